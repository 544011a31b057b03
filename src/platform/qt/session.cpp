/*
 * Builds a run's main window, the platform on top of it and the two dialog mirrors, which the
 * window is told about. Start then makes TForm1 and its dialogs; only after that succeeds is the
 * window attached to it.
 */
#include "platform/qt/session.h"

#include <exception>

#include <QFont>

#include "platform/qt/form5_window.h"
#include "platform/qt/form6_window.h"

namespace kobanu {

Session::Session(const std::string& assetDir) : window(assetDir), platform(window, assetDir) {
    form5Window = std::make_unique<Form5Window>(window);
    form6Window = std::make_unique<Form6Window>(window);
    window.AddDialog(form5Window.get());
    window.AddDialog(form6Window.get());
}

Session::~Session() {
    // Detaching first keeps the window from reaching a TForm1 that is being destroyed.
    window.Detach();
    form1.reset();
}

bool Session::Start(StartOptions options) {
    try {
        form1 = std::make_unique<TForm1>(platform, std::move(options));
        form1->CreateDialogs();
    } catch (const std::exception& e) {
        // On failure form1 stays empty, so a half-built TForm1 is never attached.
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
