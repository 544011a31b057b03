// The solver in the window: the live verdict beside the level label, back to
// the last winnable position, the safe hint and the demo.
#include "ui/game_window.h"
#include "text/texts.h"

namespace kobanu {

namespace {

const char* TipText(VerdictTip tip) {
    switch (tip) {
    case VerdictTip::None: return "";
    case VerdictTip::Winnable: return TextOf(Text::TipWinnable);
    case VerdictTip::Lost:
        return TextOf(Text::TipLostPosition);
    case VerdictTip::LostDeal: return TextOf(Text::TipLostDeal);
    case VerdictTip::LostByRemoval:
        return TextOf(Text::TipJustLost);
    }
    return "";
}

const char* MarkText(SolveVerdict verdict) {
    switch (verdict) {
    case SolveVerdict::Winnable: return TextOf(Text::WinnableMark);
    case SolveVerdict::NotWinnable: return TextOf(Text::LostMark);
    case SolveVerdict::Undecided: break;
    }
    return "";
}

} // namespace

void GameWindow::OptionsChanged() { lossWatch_.SetShown(ReadSettings().showVerdict); }

// ---- the live verdict

void GameWindow::AskVerdictIfMoved() {
    if (!game_) return;
    if (layoutPlay_) {
        if (const auto question = lossWatch_.QuestionAfterCommand(layoutPlay_->Cleared()))
            verdicts_->AskLayout(*question, layoutRules_, layoutPlay_->Game().Tiles());
        return;
    }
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
    if (layoutPlay_) return OtherBoardCommand(Control::BackToWinnableButton);
    if (game_->BackToWinnable() > 0) clockWaitsForPlay_ = false;
}

void GameWindow::OnGameOverBackToWinnable() {
    gameOverDialog_.shown = false;
    ui_.windowEnabled = true;
    OnBackToWinnable();
}

void GameWindow::OnSafeHint() {
    if (layoutPlay_) return OtherBoardSafeHint();
    if (game_->SafeHint()) {
        // A pair the solver found: the deal is no longer the player's alone.
        game_->MarkSafeHintUsed();
        return;
    }
    platform_.MessageBox(Say(Text::LostPosition), "Info", Buttons::Ok);
}

void GameWindow::OnDemo() {
    if (layoutPlay_) return OtherBoardDemo();
    if (!game_->PrepareDemo()) {
        platform_.MessageBox(Say(Text::LostPosition), "Info", Buttons::Ok);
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
