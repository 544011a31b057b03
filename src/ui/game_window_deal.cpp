// Dealing: a new deal, the next game, a chosen game, a restart, and the
// level label that names the deal's level and the tiles taken.
#include "ui/game_window.h"
#include "text/texts.h"

namespace kobanu {

void GameWindow::DealGame() {
    EndPlayedDeal();
    game_->Deal(this);
    // A new board is shown as it is dealt: the pause, if any, ends with the
    // old one (drawn underneath meanwhile, so no old tile shows first).
    if (paused_) SetPaused(false);
    ui_.boardVisible = true;
    // A new deal ends any playback, of whichever board it was.
    ui_.timerRunning = false;
    playbackPaused_ = false;
    demoPlaying_ = false;
    ProgressClose();
    if (!ReadSettings().keepAssist) game_->SetAssist(false);
    UpdateLevelLabel();
    // A new deal is judged at once: the verdicts file knows the numbered
    // games, and the message after the deal needs the answer.
    lossWatch_.Dealt(deals_.OfDeal(game_->GameNumber(), game_->DealSeed()));
}

void GameWindow::ReportUnclearable(bool openSelection) {
    if (!WarnUnclearable(lossWatch_.DealVerdict(), game_->GetBoard(),
                         LevelOfGame(game_->GameNumber()) == ImpossibleLevel))
        return;
    // The message is about the deal on the screen: its caption, board and
    // status line are shown whole before the box covers part of them.
    platform_.RepaintNow();
    platform_.MessageBox(Say(Text::DealCannotBeCleared), "Error", Buttons::Ok);
    // The dialogs do not exist yet while a command-line playback starts up.
    if (openSelection && gameSelectDialog_) ShowGameSelection(game_->GameNumber() + 1);
}

void GameWindow::DealWithProgress(Status status) {
    ProgressOpen(Say(Text::Dealing), 20);
    DealGame();
    ui_.caption = GameCaption(game_->GameNumber());
    draw_->ShowStatus(status);
    ReportUnclearable(true);
}

void GameWindow::Deal(const DealChoice& choice) {
    game_->SetNextDeal(choice.game, choice.state);
    DealWithProgress(Status::ClickOnATile);
}

void GameWindow::StartGame(std::int32_t n) {
    if (layoutPlay_) return DealOnOtherBoard(n, SeedForGame(n));
    game_->SetNextDeal(n, SeedForGame(n));
    DealWithProgress(Status::ClickOnATile);
}

void GameWindow::NextGame() {
    // Numbers 1..32000 on every board, the last followed by the first.
    if (layoutPlay_) {
        const std::int32_t n = NextOtherBoardDeal();
        return DealOnOtherBoard(n, SeedForGame(n));
    }
    const AppSettings s = ReadSettings();
    Deal(dealSequence_.After(game_->GameNumber(), game_->GeneratorState(), s.randomStart, s.winnableOnly,
                             std::int32_t(platform_.Now())));
}

void GameWindow::RestartGame() {
    if (!game_->NoMovesLeft() &&
        platform_.MessageBox(Say(Text::ReallyRestart), "Sure ?", Buttons::YesNo) != Answer::Yes)
        return;
    game_->RewindToDealStart();
    DealWithProgress(Status::ClickOnATile);
}

void GameWindow::OnRestart() {
    if (layoutPlay_) return OtherBoardCommand(Control::RestartButton);
    RestartGame();
}

void GameWindow::UpdateLevelLabel() {
    if (layoutPlay_) {
        ui_.levelText = OtherBoardLevelText();
        return;
    }
    ui_.levelText = "Level : " + DifficultyCatalogue::LevelName(LevelOfGame(game_->GameNumber())) + "    " +
                    std::to_string(game_->RemovedCount()) + " /144  ";
}

std::optional<bool> GameWindow::IsGameWinnable(std::int32_t n) {
    if (n < 1 || n > MaxGameNumber) return std::nullopt;
    if (layoutPlay_) return OtherBoardDealWinnable(n);
    const SolveVerdict v = deals_.OfGame(n);
    if (v == SolveVerdict::Undecided) return std::nullopt;
    return v == SolveVerdict::Winnable;
}

} // namespace kobanu
