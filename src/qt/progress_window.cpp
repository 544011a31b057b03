#include "qt/progress_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include "ui/controls.h"

namespace kobanu {

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& text, int y, int h, int pixels, bool bold) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixels);
    // A bold title is the regular face emboldened: the bold face would be
    // a second large font file to open at every start, for this one line.
    if (bold) f.setStyleName(QStringLiteral("Regular"));
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(0, y, 202, h);
    return l;
}

} // namespace

ProgressWindow::ProgressWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("progressWindow");
    setWindowTitle("Working");
    setFixedSize(202, 119);
    // The window only reports; it must not take the focus from the game.
    setAttribute(Qt::WA_ShowWithoutActivating);
    taskLabel = MakeLabel(this, "", 12, 30, 21, true);
    waitLabel = MakeLabel(this, tr("ちょっとお待ちください"), 46, 18, 12, false);
    migrationLabel = MakeLabel(this, tr("旧データの更新中"), 66, 12, 9, false);
    taskLabel->setObjectName("taskLabel");
    waitLabel->setObjectName("waitLabel");
    migrationLabel->setObjectName("migrationLabel");
    migrationLabel->hide();
    progressBar = new QProgressBar(this);
    progressBar->setObjectName("progressBar");
    progressBar->setGeometry(16, 86, 170, 18);
    progressBar->setTextVisible(false);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center().x() - width() / 2, r.center().y() - height() / 2);
    }
}

void ProgressWindow::Apply(const ProgressWindowState& state) {
    const QString text = QString::fromStdString(state.taskText);
    if (taskLabel->text() != text) {
        taskLabel->setText(text);
        labelsChanged_ = true;
    }
    if (migrationLabel->isVisibleTo(this) != state.migrationNoteVisible) {
        migrationLabel->setVisible(state.migrationNoteVisible);
        labelsChanged_ = true;
    }
    const int value = std::min(state.position, state.maximum);
    if (progressBar->maximum() != state.maximum || progressBar->value() != value) barChanged_ = true;
    // The bar would repaint itself at once for most new values; PaintNow
    // paints it, once.
    progressBar->setUpdatesEnabled(false);
    progressBar->setRange(0, state.maximum);
    progressBar->setValue(value);
    progressBar->setUpdatesEnabled(true);
}

void ProgressWindow::PaintNow() {
    if (!isVisible()) {
        show();
        // A new window can be painted only once the window system has shown
        // it; wait a moment for that, without taking any user input.
        QElapsedTimer waited;
        waited.start();
        while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        labelsChanged_ = true;
    }
    // Most steps only move the bar: the words are drawn again only when
    // they changed.
    if (labelsChanged_) {
        repaint();
    } else if (barChanged_) {
        progressBar->repaint();
    }
    labelsChanged_ = barChanged_ = false;
}

} // namespace kobanu
