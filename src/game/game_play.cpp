// The press and release protocol on the board and cancel. A tile is selected
// by a release on the tile it was pressed on; two matching selected tiles
// wait for a third click on either of them, which removes the pair (with
// quick removal the second tile removes it).
#include "game/game.h"

namespace kobanu {

void Game::Release(MouseButton button, TileId t) {
    if (!ReleaseReachesBoard(t)) return;
    if (button == MouseButton::Right)
        RightRelease(t);
    else
        LeftRelease(t);
}

bool Game::ReleaseReachesBoard(TileId t) {
    if (playbackRunning_) return false;
    if (boardCleared_) {
        events_.ClearedBoardClicked();
        return false;
    }
    if (noMovesLeft_) {
        events_.Beep();
        return false;
    }
    if (t != pressedTile_) return false;
    // Before any game is dealt (a failed command-line playback) the board is empty.
    return dealt_;
}

void Game::RightRelease(TileId t) {
    if (hintMode_) {
        EndHintMode();
        events_.HintEnded(true);
    }
    if (selectionCount_ == 0) {
        draw_->ShowStatus(Status::ClickOnATile);
        return;
    }
    if (t == NoTile) return;
    // Only the tile selected last can be let go.
    const int col = board_.locCol[t], row = board_.locRow[t];
    const MoveEntry& last = history_[removedCount_ + selectionCount_ - 1];
    if (last.col != col || last.row != row) return;
    --selectionCount_;
    draw_->RedrawTile(col, row, t, TileLook::Normal);
    MarkCandidates(selectionCount_ == 1 && assistOn_ ? TileLook::Striped : TileLook::Normal);
    draw_->ShowStatus(SelectionPrompt(selectionCount_));
}

void Game::LeftRelease(TileId t) {
    if (hintMode_) {
        // A left click on a tile ends the hint and then counts as that
        // click; on the background it does nothing.
        if (t == NoTile) return;
        EndHintMode();
        events_.HintEnded(true);
    }
    if (t == NoTile) {
        events_.Beep();
        draw_->ShowStatus(SelectionPrompt(selectionCount_));
        return;
    }
    if (selectionCount_ == 2) {
        if (t == history_[removedCount_].tile || t == history_[removedCount_ + 1].tile) RemoveConfirmedPair();
        return;
    }
    const int col = board_.locCol[t], row = board_.locRow[t];
    if (!board_.IsFree(col, row)) {
        events_.Beep();
        draw_->ShowStatus(Status::NotFreeTile);
        return;
    }
    if (selectionCount_ == 1)
        ReleaseWithOneSelected(t, col, row);
    else
        Select(t, col, row);
}

void Game::ReleaseWithOneSelected(TileId t, int col, int row) {
    const TileId first = TileId(history_[removedCount_].tile);
    if (t == first) {
        selectionCount_ = 0;
        draw_->RedrawTile(col, row, t, TileLook::Normal);
        MarkCandidates(TileLook::Normal);
        draw_->ShowStatus(Status::ClickOnATile);
        return;
    }
    if (ClassOf(t) != ClassOf(first)) {
        events_.Beep();
        draw_->ShowStatus(Status::NotMatchedTile);
        return;
    }
    if (quickRemoval_) {
        // The matching second tile goes with the first at once.
        history_[removedCount_ + 1] = {std::int16_t(col), std::int16_t(row), std::int16_t(t)};
        MarkCandidates(TileLook::Normal);
        selectionCount_ = 2;
        RemoveConfirmedPair();
        return;
    }
    Select(t, col, row);
}

void Game::Select(TileId t, int col, int row) {
    // The selection takes the history's next place, where redo would read.
    DropRedo();
    history_[removedCount_ + selectionCount_] = {std::int16_t(col), std::int16_t(row), std::int16_t(t)};
    MarkCandidates(selectionCount_ == 0 && assistOn_ ? TileLook::Striped : TileLook::Normal);
    draw_->RedrawTile(col, row, t, TileLook::Highlighted);
    ++selectionCount_;
    draw_->ShowStatus(SelectionPrompt(selectionCount_));
}

void Game::Cancel() {
    if (hintMode_) {
        EndHintMode();
        events_.HintEnded(false);
    }
    while (selectionCount_ > 0) {
        const MoveEntry& e = history_[removedCount_ + selectionCount_ - 1];
        draw_->RedrawTile(e.col, e.row, TileId(e.tile), TileLook::Normal);
        --selectionCount_;
        MarkCandidates(selectionCount_ == 1 && assistOn_ ? TileLook::Striped : TileLook::Normal);
        draw_->ShowStatus(SelectionPrompt(selectionCount_));
    }
}

} // namespace kobanu
