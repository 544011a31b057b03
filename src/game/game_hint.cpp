// The hint, which walks the removable pairs, and the assist, which marks the
// free partners of a first selection.
#include "game/game.h"

namespace kobanu {

void Game::ShowHintPair(TileLook look) {
    // hintIndex_ indexes pairs_, which FindPairs refills, so an index outside its count draws
    // nothing.
    if (hintIndex_ < 0 || hintIndex_ >= pairs_.count) return;
    const PairRecord& p = pairs_.records[hintIndex_];
    draw_->RedrawTile(p.first.col, p.first.row, board_.TopTile(p.first.col, p.first.row), look);
    draw_->RedrawTile(p.second.col, p.second.row, board_.TopTile(p.second.col, p.second.row), look);
}

void Game::Hint() {
    const int n = FindPairs(board_, pairs_);
    if (n == 0) {
        draw_->ShowStatus(Status::GameOver);
        return;
    }
    // The first call cancels any selection and enters hint mode at pair 0; later calls step to the
    // next pair and change nothing on the last one. Each pair shown adds one to tally_.hints.
    if (!hintMode_) {
        Cancel();
        hintIndex_ = 0;
        ++tally_.hints;
        ShowHintPair(TileLook::Highlighted);
        draw_->ShowStatus(Status::ClickRightButton);
        hintMode_ = true;
        events_.HintStarted();
        return;
    }
    if (hintIndex_ + 1 < n) {
        ShowHintPair(TileLook::Normal);
        ++hintIndex_;
        ++tally_.hints;
        ShowHintPair(TileLook::Highlighted);
        draw_->Present();
    }
}

void Game::EndHintMode() {
    hintMode_ = false;
    // The pair is redrawn normal before the index goes back to 0, so the pair still shown is the
    // one redrawn.
    ShowHintPair(TileLook::Normal);
    hintIndex_ = 0;
    draw_->Present();
}

void Game::MarkCandidates(TileLook look) {
    // The first selected tile sits at history_[removedCount_], just past the removed pairs; a tile
    // id out of range marks nothing.
    const MoveEntry& f = history_[removedCount_];
    if (f.tile < 0 || f.tile >= TileCount) return;
    const MatchClass cls = ClassOf(TileId(f.tile));
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col) {
            if (board_.Height(col, row) == 0) continue;
            const TileId top = board_.TopTile(col, row);
            if (ClassOf(top) != cls || !board_.IsFree(col, row)) continue;
            if (col == f.col && row == f.row) continue;
            draw_->RedrawTile(col, row, top, look);
        }
}

} // namespace kobanu
