/*
 * Builds the fixed 202 by 119 progress window: a bold headline, a fixed wait message, a hidden
 * note label and a bar without text, centred on the primary screen's free area. Apply copies a
 * progress state into these widgets, and PaintNow shows and paints them at once, for work that
 * does not return to the event loop.
 */
#include "platform/qt/progress_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include "shell/controls.h"

namespace kobanu {

namespace {

// Each label spans the window's full 202-pixel width, so centred text stays centred whatever its
// length.
QLabel* MakeLabel(QWidget* parent, const char* text, int y, int h, int pixels, bool bold) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    QFont f = l->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(0, y, 202, h);
    return l;
}

} // namespace

TForm2Window::TForm2Window()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Form2");
    setWindowTitle("Working");
    setFixedSize(202, 119);
    // The window only reports; it must not take the focus from the game.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Label1 = MakeLabel(this, "", 12, 30, 21, true);
    Label2 = MakeLabel(this, "ちょっとお待ちください", 46, 18, 12, false);
    Label3 = MakeLabel(this, "旧データの更新中", 66, 12, 9, false);
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Label3->setObjectName("Label3");
    Label3->hide();
    Bar1 = new QProgressBar(this);
    Bar1->setObjectName("Bar1");
    Bar1->setGeometry(16, 86, 170, 18);
    Bar1->setTextVisible(false);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center().x() - width() / 2, r.center().y() - height() / 2);
    }
}

void TForm2Window::Apply(const ProgressWindowState& state) {
    const QString text = QString::fromStdString(state.label1);
    // The text is set only when it differs, so a repeated Apply does not redraw the label.
    if (Label1->text() != text) Label1->setText(text);
    Label3->setVisible(state.label3Visible);
    Bar1->setRange(0, state.maximum);
    // Qt ignores a value outside the range, so the position is clamped: with a maximum of 30, a
    // position of 35 shows a full bar.
    Bar1->setValue(std::min(state.position, state.maximum));
}

void TForm2Window::PaintNow() {
    if (!isVisible()) {
        show();
        // A new window can be painted only once the window system has shown
        // it; wait a moment for that, without taking any user input.
        QElapsedTimer waited;
        waited.start();
        // Waits at most 200 ms, in slices of up to 10 ms; without a native window handle it does
        // not wait.
        while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    // The window is painted now rather than queued for a later paint event.
    repaint();
}

} // namespace kobanu
