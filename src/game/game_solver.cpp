// The commands that ask the solver: back to the last winnable position, the
// safe hint and the demo's line.
#include "game/game.h"
#include "solver/solver.h"

namespace kobanu {

namespace {

bool Winnable(const Board& board) { return SolveBoard(board).verdict == SolveVerdict::Winnable; }

} // namespace

Board Game::BoardAfter(int removed) const {
    Board b = board_;
    for (int e = removedCount_ - 1; e >= removed && e >= 0; --e) {
        const MoveEntry& m = history_[std::size_t(e)];
        if (InBoard(m.col, m.row) && m.tile >= 0 && m.tile < TileCount) b.PushTile(m.col, m.row, TileId(m.tile));
    }
    return b;
}

int Game::BackToWinnable() {
    Cancel();
    if (removedCount_ < 2 || Winnable(board_)) return 0;
    // Along one game the positions that can be cleared come first: a later
    // position is reached from every earlier one. So the last of them is found
    // by halving, and only the pairs after it are taken back.
    int lost = removedCount_ / 2, good = -1; // in pairs removed
    while (lost - good > 1) {
        const int mid = (good + lost) / 2;
        if (Winnable(BoardAfter(2 * mid))) good = mid;
        else lost = mid;
    }
    const int target = good < 0 ? 0 : 2 * good;
    int taken = 0;
    while (removedCount_ > target) {
        TakeBackPair();
        ++tally_.undos; // each pair put back, as undo would
        ++taken;
    }
    draw_->SetStatusColour(StatusWhite);
    draw_->ShowStatus(Status::ClickOnATile);
    return taken;
}

bool Game::SafeHint() {
    Cancel();
    lastSafeHint_.reset();
    const int n = FindPairs(board_, pairs_);
    if (n == 0) return false;
    const SolveResult r = SolveBoard(board_);
    if (r.verdict != SolveVerdict::Winnable || r.moveCount == 0) return false;
    // The first pair of a winning line keeps the position winnable.
    const PairRecord& line = r.moves[0];
    for (int i = 0; i < n; ++i) {
        const PairRecord& p = pairs_.records[std::size_t(i)];
        if ((p.first == line.first && p.second == line.second) || (p.first == line.second && p.second == line.first)) {
            hintIndex_ = std::int16_t(i);
            ShowHintPair(TileLook::Highlighted);
            draw_->ShowStatus(Status::ClickRightButton);
            hintMode_ = true;
            events_.HintStarted();
            lastSafeHint_ = p;
            return true;
        }
    }
    return false; // a winning line always starts with a removable pair
}

bool Game::PrepareDemo() {
    Cancel();
    const SolveResult r = SolveBoard(board_);
    if (r.verdict != SolveVerdict::Winnable) return false;
    // The tiles are read off a copy played along, since a later pair may
    // take a tile that an earlier one uncovers.
    // The line is written where redo would read.
    DropRedo();
    Board b = board_;
    int e = removedCount_;
    for (int m = 0; m < r.moveCount && e + 1 < TileCount; ++m) {
        for (const BoardPos& at : {r.moves[std::size_t(m)].first, r.moves[std::size_t(m)].second}) {
            history_[std::size_t(e++)] = {at.col, at.row, std::int16_t(b.TopTile(at.col, at.row))};
            b.RemoveTop(at.col, at.row);
        }
    }
    playbackLength_ = std::int16_t(e);
    return true;
}

} // namespace kobanu
