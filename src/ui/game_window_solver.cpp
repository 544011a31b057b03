// The solver in the window: the live verdict beside the level label, back to
// the last winnable position, the safe hint and the demo.
#include "ui/game_window.h"

namespace kobanu {

namespace {

const char* TipText(VerdictTip tip) {
    switch (tip) {
    case VerdictTip::None: return "";
    case VerdictTip::Winnable: return "この局面からクリアできます";
    case VerdictTip::Lost:
        return "この局面からはクリアできません。\n"
               "「クリア可能な局面まで戻す」(Ctrl+Shift+B) で戻れます";
    case VerdictTip::LostDeal: return "この面は最初からクリアできません";
    case VerdictTip::LostByRemoval:
        return "いま取った組で、クリアできなくなりました。\n"
               "「クリア可能な局面まで戻す」(Ctrl+Shift+B) で戻れます";
    }
    return "";
}

const char* MarkText(SolveVerdict verdict) {
    switch (verdict) {
    case SolveVerdict::Winnable: return WinnableMark;
    case SolveVerdict::NotWinnable: return LostMark;
    case SolveVerdict::Undecided: break;
    }
    return "";
}

} // namespace

void GameWindow::OptionsChanged() { lossWatch_.SetShown(ReadSettings().showVerdict); }

// ---- the live verdict

void GameWindow::AskVerdictIfMoved() {
    if (!game_) return;
    if (const auto question = lossWatch_.QuestionAfterCommand(game_->IsBoardCleared()))
        verdicts_->Ask(*question, game_->GetBoard());
}

void GameWindow::OnVerdict(std::uint64_t positionId, SolveVerdict verdict) {
    lossWatch_.Answer(positionId, verdict);
    MirrorVerdictMark();
}

void GameWindow::MirrorVerdictMark() const {
    const VerdictMark& m = lossWatch_.Mark();
    VerdictMarkState& ui = ui_.verdict;
    ui.visible = m.visible;
    ui.text = MarkText(m.verdict);
    ui.alarm = m.alarm;
    ui.alarmCount = m.alarmCount;
    ui.toolTip = TipText(m.tip);
}

// ---- the commands

void GameWindow::OnBackToWinnable() {
    if (game_->BackToWinnable() > 0) clockWaitsForPlay_ = false;
}

void GameWindow::OnGameOverBackToWinnable() {
    gameOverDialog_.shown = false;
    ui_.windowEnabled = true;
    OnBackToWinnable();
}

void GameWindow::OnSafeHint() {
    if (game_->SafeHint()) {
        // A pair the solver found: the deal is no longer the player's alone.
        game_->MarkSafeHintUsed();
        return;
    }
    platform_.MessageBox(LostPositionMessage, "Info", Buttons::Ok);
}

void GameWindow::OnDemo() {
    if (!game_->PrepareDemo()) {
        platform_.MessageBox(LostPositionMessage, "Info", Buttons::Ok);
        return;
    }
    // The solver's line is played as a record would be: the same timer,
    // Step and STOP, and every pair can be taken back afterwards.
    playbackError_.clear();
    RunPlayback();
    // Nothing on the board tells the player the solver is playing, nor how
    // to take the game back.
    demoPlaying_ = true;
    draw_->ShowStatus(Status::DemoRunning);
}

} // namespace kobanu
