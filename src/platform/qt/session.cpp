#include "platform/qt/session.h"

#include <exception>

#include <QFont>

namespace kobanu {

Session::Session(const std::string& assetDir) : window(assetDir), platform(window, assetDir) {}

Session::~Session() {
    window.Detach();
    form1.reset();
}

bool Session::Start(StartOptions options) {
    try {
        form1 = std::make_unique<TForm1>(platform, std::move(options));
        form1->CreateDialogs();
    } catch (const std::exception& e) {
        form1.reset();
        platform.ErrorReport(e.what());
        return false;
    }
    window.Attach(*form1);
    return true;
}

QFont UiFont() {
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(12);
    return f;
}

} // namespace kobanu
