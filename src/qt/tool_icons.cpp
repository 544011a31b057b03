#include "qt/tool_icons.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace kobanu {

namespace {

// A stand-in picture for an icon file that is missing: the first letter of
// the hint on a plain square, so the button stays usable.
QPixmap FallbackPixmap(const QString& hint, bool disabled) {
    QPixmap pm(ToolIconSize, ToolIconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(disabled ? Qt::gray : Qt::black);
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);
    p.drawRect(1, 1, ToolIconSize - 3, ToolIconSize - 3);
    p.drawText(pm.rect(), Qt::AlignCenter, hint.left(1));
    return pm;
}

} // namespace

int IconScaleFor(double devicePixelRatio) {
    // An icon is asked for at the ratio rounded up (a ratio of 1.25 draws
    // from the 2x pictures), and the 3x pictures serve any ratio above.
    return std::clamp(int(std::ceil(devicePixelRatio - 1e-6)), 1, 3);
}

QIcon ToolButtonIcon(const std::string& assetDir, const ToolButtonDef& def, int scale) {
    const auto file = [&](const std::string& name) {
        return QFile::decodeName((std::filesystem::path(assetDir) / "icons" / (name + ".png")).c_str());
    };
    const auto load = [&](const std::string& name, QPixmap& out) {
        return out.load(file(name)) && !out.isNull();
    };
    const QString hint = QCoreApplication::translate("MainWindow", def.hint);
    QIcon icon;
    const auto addLarger = [&](const std::string& name, QIcon::Mode mode, QIcon::State state, int k) {
        QPixmap pm;
        if (!load(name + "@" + std::to_string(k) + "x", pm)) return false;
        pm.setDevicePixelRatio(k);
        icon.addPixmap(pm, mode, state);
        return true;
    };
    // The picture at 1x, and the one drawn for the screen's scale where it
    // is there; else every other larger one, among which the icon finds the
    // one it would have found among all.
    const auto add = [&](const std::string& name, QIcon::Mode mode, QIcon::State state, bool fallback) {
        QPixmap pm;
        if (load(name, pm))
            icon.addPixmap(pm, mode, state);
        else if (fallback)
            icon.addPixmap(FallbackPixmap(hint, false), mode, state);
        else
            return;
        if (scale <= 1 || addLarger(name, mode, state, scale)) return;
        for (int k = 2; k <= 3; ++k)
            if (k != scale) addLarger(name, mode, state, k);
    };
    const std::string base = def.icon;
    if (def.control == Control::AssistButton) {
        add("assist_up", QIcon::Normal, QIcon::Off, true);
        add("assist_down", QIcon::Normal, QIcon::On, true);
        add("assist_disabled", QIcon::Disabled, QIcon::Off, false);
        add("assist_disabled", QIcon::Disabled, QIcon::On, false);
        return icon;
    }
    add(base, QIcon::Normal, QIcon::Off, true);
    if (def.disabledImage) add(base + "_disabled", QIcon::Disabled, QIcon::Off, false);
    return icon;
}

} // namespace kobanu
