// The board, undo, cancel, hint and assist commands, and what the window
// does when the game reports a change: the play rules themselves are the
// game's.
#include "ui/game_window.h"
#include "text/texts.h"

namespace kobanu {

void GameWindow::OnBoardPress(MouseButton, int X, int Y, int W, int H) {
    // The mouse takes over from the keyboard.
    if (layoutPlay_) {
        layoutPlay_->HideCursor();
        return;
    }
    game_->HideCursor();
    game_->Press(draw_->TileAt(X, Y, W, H));
}

void GameWindow::OnBoardRelease(MouseButton button, int X, int Y, int W, int H) {
    if (layoutPlay_) return OtherBoardRelease(button, X, Y, W, H);
    game_->Release(button, draw_->TileAt(X, Y, W, H));
}

void GameWindow::OnUndo() {
    if (layoutPlay_) return OtherBoardCommand(Control::UndoButton);
    const int removed = game_->RemovedCount();
    game_->Undo();
    // A pair taken back is a move of the player's: a resumed game's clock goes on.
    if (game_->RemovedCount() < removed) clockWaitsForPlay_ = false;
}

void GameWindow::OnRedo() {
    if (layoutPlay_) return OtherBoardCommand(Control::RedoButton);
    game_->Redo();
}

void GameWindow::OnCancel() {
    if (layoutPlay_) return OtherBoardCommand(Control::CancelButton);
    game_->Cancel();
}

void GameWindow::OnHint() {
    if (layoutPlay_) return OtherBoardCommand(Control::HintButton);
    game_->Hint();
}

void GameWindow::OnAssist() {
    // One assist for every board: the classic game holds it.
    game_->ToggleAssist();
    if (layoutPlay_) ShowOtherBoard(false);
}

// ---- pause

void GameWindow::OnPause() { SetPaused(!paused_); }

bool GameWindow::CanPause() const {
    if (layoutPlay_) return !layoutPlay_->Cleared() && !gameOverDialog_.shown;
    return game_->Dealt() && !game_->IsBoardCleared() && !gameOverDialog_.shown;
}

void GameWindow::OnMinimised() {
    // Minimising is how a player steps away: the game waits for them,
    // tiles hidden, until they end the pause themselves.
    if (!paused_ && !closing_ && CanPause()) SetPaused(true);
}

void GameWindow::SetPaused(bool paused) {
    paused_ = paused;
    draw_->SetPaused(paused);
    UpdateClock();
}

// ---- what the game reports

void GameWindow::PairRemoved() {
    // A pair of the player's own: a paused playback is given up.
    playbackPaused_ = false;
    demoPlaying_ = false;
    // The player's first removal starts the deal's clock and its statistics.
    if (!session_.started) session_ = {true, false, game_->GameNumber(), game_->DealSeed()};
    clockWaitsForPlay_ = false;
    UpdateClock();
    lossWatch_.PlayerRemovedPair();
}

void GameWindow::BoardCleared() {
    // The game reports the clear before it marks the board cleared: the
    // clock stops here, and the deal is finished.
    clock_.SetRunning(false, platform_.MonotonicMs());
    if (session_.OwesJournalLine()) JournalDeal(DealResult::Cleared);
    lossWatch_.Cleared();
    // The end screen comes next.
    ReadEndPictureForEndScreen();
}

void GameWindow::NoPairLeft() {
    ui_.windowEnabled = false;
    gameOverDialog_.shown = true;
    UpdateClock();
}

void GameWindow::ClearedBoardClicked() {
    if (!game_->RecordSaved()) {
        if (platform_.MessageBox(Say(Text::SaveThisGame), "Save ?", Buttons::YesNo) == Answer::Yes) {
            OnRecord();
            if (!game_->RecordSaved()) return; // nothing saved: the next click asks again
            ShowSettingsDialog(true);
            return;
        }
    }
    NextGame();
}

} // namespace kobanu
