#pragma once
// Small builders shared by the game selection and settings windows.
#include <algorithm>
#include <string>

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QWindow>
#include <QString>

namespace kobanu {

inline QString U(const std::string& s) { return QString::fromStdString(s); }

// Labels take the size of their text, at least the designed box. Our
// Japanese face is taller than the box was drawn for, so the text is
// centred on the box instead of hanging below it.
inline void FitLabel(QLabel* l, const QRect& box) {
    const QSize hint = l->sizeHint();
    const int h = std::max(box.height(), hint.height());
    l->setGeometry(box.x(), box.y() - (h - box.height()) / 2, std::max(box.width(), hint.width()), h);
}

template <class Label = QLabel>
Label* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& box, int pixels = 0) {
    auto* l = new Label(text, parent);
    l->setObjectName(name);
    if (pixels > 0) {
        QFont f = l->font();
        f.setPixelSize(pixels);
        l->setFont(f);
    }
    l->setProperty("box", box);
    FitLabel(l, box);
    return l;
}

inline void SetLabel(QLabel* l, const std::string& text, bool visible) {
    const QString t = U(text);
    if (l->text() != t) {
        l->setText(t);
        FitLabel(l, l->property("box").toRect());
    }
    l->setVisible(visible);
}

inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& r) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    // Enter or the space bar presses the focused button.
    b->setAutoDefault(true);
    return b;
}

// Shows a dialog window where it was last left, over the main window, which
// owns it.
inline void OpenDialogAt(QWidget* dialog, QWidget& mainWindow, int left, int top) {
    if (dialog->parentWidget() != &mainWindow) dialog->setParent(&mainWindow, dialog->windowFlags());
    dialog->move(left, top);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace kobanu
