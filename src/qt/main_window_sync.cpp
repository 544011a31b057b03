// The mirror of GameWindow's state in the main window's widgets: controls,
// labels, timers, the verdict mark and the small dialogs.
#include "qt/main_window.h"

#include <cstdio>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolTip>

#include "qt/small_dialogs.h"
#include "ui/game_window.h"

namespace kobanu {

namespace {

QColor FromBbggrr(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A tool button and a menu entry that run the same handler are one action.
constexpr std::pair<Control, Control> SharedControls[] = {
    {Control::NewButton, Control::NewGameMenu}, {Control::UndoButton, Control::UndoMenu},
    {Control::RestartButton, Control::RestartMenu}, {Control::HintButton, Control::HintMenu},
    {Control::SettingsButton, Control::SettingsMenu},   {Control::RecordButton, Control::RecordMenu},
    {Control::PlayButton, Control::PlayMenu},    {Control::StepButton, Control::StepMenu},
    {Control::StopButton, Control::StopMenu}, {Control::BackToWinnableButton, Control::BackToWinnableMenu},
    {Control::RedoButton, Control::RedoMenu},   {Control::PauseButton, Control::PauseMenu},
};

} // namespace

void MainWindow::Sync() {
    if (!gameWindow_) return;
    const MainWindowState& ui = gameWindow_->Ui();
    for (int i = 0; i < ControlCount; ++i)
        if (actions_[i]) actions_[i]->setEnabled(ui.enabled[i]);
    // A shared action is off when either of its controls is.
    for (auto [button, menu] : SharedControls)
        actions_[int(button)]->setEnabled(ui.IsEnabled(button) && ui.IsEnabled(menu));
    {
        QSignalBlocker b1(actions_[int(Control::AssistButton)]);
        QSignalBlocker b2(actions_[int(Control::AssistMenu)]);
        actions_[int(Control::AssistButton)]->setChecked(ui.assistDown);
        actions_[int(Control::AssistMenu)]->setChecked(ui.assistChecked);
        QSignalBlocker b3(actions_[int(Control::PauseButton)]);
        actions_[int(Control::PauseButton)]->setChecked(ui.paused);
    }
    // Another board chosen: its frame has another size, fitted afresh.
    const Renderer& renderer = gameWindow_->GetRenderer();
    if (renderer.FrameUnitsWide() != boardView_->FrameUnitsWide() ||
        renderer.FrameUnitsHigh() != boardView_->FrameUnitsHigh())
        ScheduleScaleUpdate();
    const QString caption = QString::fromStdString(ui.caption);
    if (windowTitle() != caption) setWindowTitle(caption);
    // Shown by PlaceVerdictMark (below), whole or shortened to the room.
    levelText_ = QString::fromStdString(ui.levelText);
    const QString pairs = QString::fromStdString(ui.pairsText);
    if (pairsLabel_->text() != pairs) pairsLabel_->setText(pairs);
    const QString clock = QString::fromStdString(ui.clockText);
    if (clockLabel_->text() != clock) clockLabel_->setText(clock);
    if (clockLabel_->isHidden() == ui.clockVisible) clockLabel_->setVisible(ui.clockVisible);
    // The labels follow their texts' widths (a widget given its own place
    // again does nothing).
    PlaceToolBarLabels();
    if (ui.clockTicking && !clockTimer_.isActive()) clockTimer_.start();
    if (!ui.clockTicking && clockTimer_.isActive()) clockTimer_.stop();
    SyncVerdictMark();
    boardView_->setVisible(ui.boardVisible);
    boardView_->SetFloorAround(!gameWindow_->GetRenderer().EndShown());
    QWidget* central = centralWidget();
    const QColor colour = FromBbggrr(ui.colour);
    if (central->palette().color(QPalette::Window) != colour) {
        QPalette p = central->palette();
        p.setColor(QPalette::Window, colour);
        central->setPalette(p);
    }

    const bool wasEnabled = InputEnabled();
    if (wasEnabled != ui.windowEnabled) {
        centralWidget()->setEnabled(ui.windowEnabled);
        menuBar()->setEnabled(ui.windowEnabled);
    }

    const int interval = ui.timerInterval;
    // An interval of 0 or less never ticks, as the platform's timer does; a
    // pause holds a running playback.
    const bool run = ui.timerRunning && !ui.paused && interval > 0;
    if (interval > 0 && playbackTimer_.interval() != interval) playbackTimer_.setInterval(interval);
    if (run && !playbackTimer_.isActive()) playbackTimer_.start();
    if (!run && playbackTimer_.isActive()) playbackTimer_.stop();

    SyncDialogs();
    if (!wasEnabled && ui.windowEnabled && isVisible() && !TopDialog()) {
        // The dialog has gone: the keys go to the board again.
        activateWindow();
        boardView_->setFocus();
    }
    if (debugState_) DebugState();
}

void MainWindow::SyncDialogs() {
    GameWindow& f = *gameWindow_;
    if (f.AboutDialog().shown && !About()->isVisible()) {
        // The version dialog always opens in the middle of the screen.
        if (QScreen* s = screen()) {
            const QRect r = s->availableGeometry();
            aboutWindow_->move(r.center().x() - aboutWindow_->width() / 2, r.center().y() - aboutWindow_->height() / 2);
        }
        aboutWindow_->show();
        aboutWindow_->raise();
        aboutWindow_->activateWindow();
        aboutWindow_->okButton->setFocus();
    } else if (!f.AboutDialog().shown && aboutWindow_ && aboutWindow_->isVisible()) {
        f.SetAboutPlace({aboutWindow_->y(), aboutWindow_->x()});
        aboutWindow_->hide();
    }
    if (f.GameOverDialog().shown && !GameOver()->isVisible()) {
        gameOverWindow_->move(f.GameOverDialog().place.left, f.GameOverDialog().place.top);
        gameOverWindow_->show();
        gameOverWindow_->raise();
        gameOverWindow_->activateWindow();
        gameOverWindow_->tryAgainButton->setFocus();
    } else if (!f.GameOverDialog().shown && gameOverWindow_ && gameOverWindow_->isVisible()) {
        // It opens again where the player left it.
        f.SetGameOverPlace({gameOverWindow_->y(), gameOverWindow_->x()});
        gameOverWindow_->hide();
    }
    for (DialogMirror* m : mirrors_) m->Sync(f);
}

void MainWindow::StorePlaces() {
    if (!gameWindow_) return;
    GameWindow& f = *gameWindow_;
    f.SetWindowBounds({x(), y(), width(), height()});
    // A dialog window never built was never moved: the places stay.
    if (aboutWindow_) f.SetAboutPlace({aboutWindow_->y(), aboutWindow_->x()});
    if (gameOverWindow_) f.SetGameOverPlace({gameOverWindow_->y(), gameOverWindow_->x()});
    for (DialogMirror* m : mirrors_) m->StorePlace(f);
}

void MainWindow::SyncVerdictMark() {
    const VerdictMarkState& m = gameWindow_->Ui().verdict;
    verdictText_ = QString::fromStdString(m.text);
    const QString tip = m.toolTip.empty() ? verdictText_ : QString::fromStdString(m.toolTip);
    if (verdictLabel_->toolTip() != tip) verdictLabel_->setToolTip(tip);
    // A lost position in dark amber, red while alarmed; greyed with the rest
    // of the window while a dialog is up. Bold, so that the sign is no speck
    // beside the buttons' pictures.
    QPalette p = toolBar_->palette();
    const bool lost = m.text == TextOf(Text::LostMark);
    if (lost || m.alarm) {
        const QColor c = m.alarm ? QColor(Qt::red) : QColor(0xB0, 0x50, 0x00);
        p.setColor(QPalette::Active, QPalette::WindowText, c);
        p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    }
    if (verdictLabel_->palette() != p) verdictLabel_->setPalette(p);
    if (verdictLabel_->font().bold() != lost) {
        QFont f = verdictLabel_->font();
        f.setBold(lost);
        verdictLabel_->setFont(f);
    }
    verdictLabel_->setVisible(m.visible && !m.text.empty());
    if (m.text.empty()) verdictLabel_->clear();
    PlaceVerdictMark();
    // A removal that lost the game is said once, without a box: the tip
    // shows by itself below the mark for a few seconds, and goes at once when
    // the position can be cleared again.
    if (m.alarmCount != alarmsShown_) {
        alarmsShown_ = m.alarmCount;
        if (m.alarm && m.visible && verdictLabel_->isVisible()) {
            QToolTip::showText(verdictLabel_->mapToGlobal(QPoint(0, verdictLabel_->height())), tip, verdictLabel_, {},
                               8000);
            alarmTipShown_ = true;
        }
    }
    if (alarmTipShown_ && !m.alarm) {
        alarmTipShown_ = false;
        QToolTip::hideText();
    }
}

void MainWindow::DebugState() const {
    const GameWindow& f = *gameWindow_;
    std::fprintf(stderr, "KOBANU_STATE game=%d removed=%d selected=%d enabled=%d levelText=\"%s\" caption=\"%s\" clock=\"%s\" verdict=\"%s\" alarm=%d\n",
                 int(f.CurrentGame().GameNumber()), int(f.CurrentGame().RemovedCount()), int(f.CurrentGame().SelectionCount()), int(f.Ui().windowEnabled),
                 f.Ui().levelText.c_str(), f.Ui().caption.c_str(), f.Ui().clockText.c_str(), f.Ui().verdict.text.c_str(), int(f.Ui().verdict.alarm));
    std::fflush(stderr);
}

} // namespace kobanu
