// The board, undo, cancel, hint and assist commands, and what the window
// does when the game reports a change: the play rules themselves are the
// game's; here only the controls follow them.
#include "ui/game_window.h"

namespace kobanu {

void GameWindow::OnBoardPress(MouseButton, int X, int Y, int W, int H) {
    // The mouse takes over from the keyboard.
    game_->HideCursor();
    game_->Press(draw->TileAt(X, Y, W, H));
}

void GameWindow::OnBoardRelease(MouseButton button, int X, int Y, int W, int H) {
    game_->Release(button, draw->TileAt(X, Y, W, H));
}

void GameWindow::OnBoardKey(CursorKey key) { game_->CursorInput(key); }

void GameWindow::OnUndo() { game_->Undo(); }

void GameWindow::OnCancel() { game_->Cancel(); }

void GameWindow::OnHint() { game_->Hint(); }

void GameWindow::OnAssistButton() {
    game_->ToggleAssist();
    ui.assistChecked = game_->AssistOn();
}

void GameWindow::OnAssistMenu() {
    game_->ToggleAssist();
    ui.assistChecked = game_->AssistOn();
    ui.assistDown = game_->AssistOn();
}

// ---- what the game reports

void GameWindow::HintStarted() {
    SetEnabled({Control::UndoButton, Control::UndoMenu, Control::RecordMenu, Control::RecordButton,
                Control::PlayMenu, Control::PlayButton},
               false);
}

void GameWindow::HintEnded(bool byRightClick) {
    SetEnabled({Control::UndoButton, Control::UndoMenu, Control::RecordMenu, Control::RecordButton,
                Control::PlayMenu, Control::PlayButton},
               true);
    if (byRightClick) ui.Enable(Control::CancelButton, true);
}

void GameWindow::PairRemoved() {
    SetEnabled({Control::StepButton, Control::StepMenu}, false);
    // The player's first removal starts the deal's clock and its statistics.
    if (!session_.started) session_ = {true, false, game_->GameNumber(), game_->DealSeed()};
    UpdateClock();
    removedByPlayer_ = true;
}

void GameWindow::BoardCleared() {
    // The game reports the clear before it marks the board cleared: the
    // clock stops here, and the deal is finished.
    clock_.SetRunning(false, platform_.MonotonicMs());
    if (session_.started && !session_.journaled) JournalDeal(DealResult::Cleared);
    SetEnabled({Control::UndoButton, Control::UndoMenu, Control::HintButton, Control::HintMenu, Control::RestartButton,
                Control::RestartMenu, Control::AssistButton, Control::AssistMenu, Control::CancelButton,
                Control::BackToWinnableButton, Control::BackToWinnableMenu, Control::SafeHintMenu, Control::DemoMenu},
               false);
    ClearVerdictMark();
}

void GameWindow::NoPairLeft() {
    ui.windowEnabled = false;
    gameOverDialog.shown = true;
    UpdateClock();
}

void GameWindow::ClearedBoardClicked() {
    if (!game_->RecordSaved()) {
        if (platform_.MessageBox("このゲームの結果を保存しますか？", "Save ?", Buttons::YesNo) == Answer::Yes) {
            OnRecord();
            if (!game_->RecordSaved()) return; // nothing saved: the next click asks again
            ShowSettingsDialog(true);
            return;
        }
    }
    NextGame();
}

} // namespace kobanu
