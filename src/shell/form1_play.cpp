// The press and release protocol on the board, cancel, undo and the removal
// of a confirmed pair.
#include "model/redraw_pair.h"
#include "shell/form1.h"

namespace kobanu {

// The press only remembers the tile under the pointer; the release acts only when it lands on the
// same tile.
void TForm1::VimgMouseDown(MouseButton, int X, int Y, int W, int H) { PressedTile = draw->TileAt(X, Y, W, H); }

void TForm1::VimgMouseUp(MouseButton button, int X, int Y, int W, int H) {
    const TileId t = draw->TileAt(X, Y, W, H);
    // The tile is looked up before these early returns. A cleared board turns any release into the
    // end-of-game step, and a board with no moves left only beeps.
    if (PlaybackRunning) return;
    if (BoardCleared) {
        EndOfGameClick();
        return;
    }
    if (NoMovesLeft) {
        platform_.Beep();
        return;
    }
    if (t != PressedTile) return;
    // Before any game is dealt (a failed command-line playback) the board is empty.
    if (!gameDealt) return;
    // NoTile has no location, so col and row fall back to 0; every branch checks t before using
    // them.
    const int col = t == NoTile ? 0 : board.locCol[t];
    const int row = t == NoTile ? 0 : board.locRow[t];

    // The right button ends hint mode and takes back the last selected tile, but only when it is
    // the one clicked.
    if (button == MouseButton::Right) {
        if (HintMode) {
            EndHintMode();
            SetEnabled({Ctl::PrevButton, Ctl::P_back, Ctl::REC1, Ctl::RecButton, Ctl::PLAY1, Ctl::PlayButton,
                        Ctl::CancelButton},
                       true);
        }
        if (SelectionCount == 0) {
            draw->ShowStatus(1, 0);
            return;
        }
        if (t == NoTile) return;
        // A selection occupies history from RemovedCount on, so its last tile is at RemovedCount +
        // SelectionCount - 1.
        const MoveEntry& last = history[RemovedCount + SelectionCount - 1];
        if (last.col == col && last.row == row) {
            --SelectionCount;
            draw->RedrawTile(col, row, t, 0);
            // When the second tile is taken back, the first remains, and its partners are marked
            // again if assist is on. With none left, the marks are cleared.
            MarkCandidates(SelectionCount == 1 && AssistOn ? 2 : 0);
            draw->ShowStatus(1, SelectionCount);
        }
        return;
    }

    if (HintMode) return;
    if (t == NoTile) {
        platform_.Beep();
        draw->ShowStatus(1, SelectionCount);
        return;
    }
    // With two selected, clicking either one removes the pair; any other tile is ignored.
    if (SelectionCount == 2) {
        if (t == history[RemovedCount].tile || t == history[RemovedCount + 1].tile) RemoveConfirmedPair();
        return;
    }
    if (!board.IsFree(col, row)) {
        platform_.Beep();
        draw->ShowStatus(2, SelectionCount);
        return;
    }
    if (SelectionCount == 1) {
        const TileId first = TileId(history[RemovedCount].tile);
        // Clicking the first selected tile again deselects it and clears its partner marks.
        if (t == first) {
            SelectionCount = 0;
            draw->RedrawTile(col, row, t, 0);
            MarkCandidates(0);
            draw->ShowStatus(1, 0);
            return;
        }
        // The second tile must share the first one's match class; otherwise beep with status 3.
        if (ClassOf(t) != ClassOf(first)) {
            platform_.Beep();
            draw->ShowStatus(3, 1);
            return;
        }
    }
    Select(t, col, row);
}

void TForm1::Select(TileId t, int col, int row) {
    // Selections are written just past the removed pairs, so a confirmed pair already sits where
    // the next RemovedCount + 2 will pass over it.
    history[RemovedCount + SelectionCount] = {std::int16_t(col), std::int16_t(row), std::int16_t(t)};
    // Assist marks the first tile's free partners only for the first selection. The second
    // selection clears the marks.
    MarkCandidates(SelectionCount == 0 && AssistOn ? 2 : 0);
    draw->RedrawTile(col, row, t, 1);
    ++SelectionCount;
    draw->ShowStatus(1, SelectionCount);
}

void TForm1::RemoveConfirmedPair() {
    SelectionCount = 0;
    RedrawPair(board, history, *draw, 0, RemovedCount);
    RemovedCount = std::int16_t(RemovedCount + 2);
    UpdateLevelLabel();
    SetEnabled({Ctl::StepButton, Ctl::Step1}, false);
    // RemovedCount reaching TileCount means the board is cleared. Undo, hint, restart, assist and
    // cancel go off, and RecordSaved is reset so the next click offers to save.
    if (RemovedCount == TileCount) {
        SetEnabled({Ctl::PrevButton, Ctl::P_back, Ctl::HintButton, Ctl::P_hint, Ctl::RestartButton, Ctl::P_restart,
                    Ctl::AssistButton, Ctl::P_assist, Ctl::CancelButton},
                   false);
        draw->ShowEndScreen();
        BoardCleared = true;
        RecordSaved = false;
        return;
    }
    // Otherwise the pair list is refreshed, and an empty list ends the game through NoPairLeft.
    if (FindPairs(board, pairs) > 0)
        draw->ShowStatus(1, 0);
    else
        NoPairLeft();
}

void TForm1::NoPairLeft() {
    draw->SetStatusColour(StatusRed);
    draw->ShowStatus(4, 0);
    platform_.Beep();
    NoMovesLeft = true;
    // The main window stays disabled, and Form4 stays shown, until one of its buttons is pressed.
    ui.windowEnabled = false;
    form4.shown = true;
}

void TForm1::EndOfGameClick() {
    if (!RecordSaved) {
        if (platform_.MessageBox("このゲームの結果を保存しますか？", "Save ?", Buttons::YesNo) == Answer::Yes) {
            RecButtonClick();
            if (!RecordSaved) return; // nothing saved: the next click asks again
            ShowSettingsDialog(true);
            return;
        }
    }
    // Reached when the result was already saved or the player declines to save: the next game is
    // dealt.
    NextGame();
}

void TForm1::CancelButtonClick() {
    if (HintMode) {
        EndHintMode();
        SetEnabled({Ctl::PrevButton, Ctl::P_back, Ctl::REC1, Ctl::RecButton, Ctl::PLAY1, Ctl::PlayButton}, true);
    }
    // Takes the selections back from the last to the first, like repeated right-clicks, updating
    // the assist marks after each.
    while (SelectionCount > 0) {
        const MoveEntry& e = history[RemovedCount + SelectionCount - 1];
        draw->RedrawTile(e.col, e.row, TileId(e.tile), 0);
        --SelectionCount;
        MarkCandidates(SelectionCount == 1 && AssistOn ? 2 : 0);
        draw->ShowStatus(1, SelectionCount);
    }
}

void TForm1::PrevButtonClick() {
    // Undo needs an empty selection and at least one removed pair.
    if (SelectionCount != 0 || RemovedCount < 2) return;
    RemovedCount = std::int16_t(RemovedCount - 2);
    UpdateLevelLabel();
    RedrawPair(board, history, *draw, 1, RemovedCount);
    RedrawPair(board, history, *draw, 2, RemovedCount);
    // The window is repainted at once between the second and third RedrawPair steps.
    platform_.RepaintNow();
    RedrawPair(board, history, *draw, 3, RemovedCount);
    // Taking back a pair clears the no-moves state and its red status colour.
    NoMovesLeft = false;
    draw->SetStatusColour(StatusWhite);
    draw->ShowStatus(1, 0);
}

} // namespace kobanu
