/*
 * Takes the tiles of history entries k and k + 1 off the board or puts them back, calling the
 * optional callback after each entry that changed a stack. RedrawAroundEach turns a renderer into
 * such a callback, so each cell is redrawn before the next entry changes the board. ForPairEntries
 * walks the entries for all three operations.
 */
#include "model/pair_change.h"

namespace kobanu {

namespace {

// Entries k and k + 1 that lie in the history and name a cell of the board,
// in that order.
template <class Each>
void ForPairEntries(const MoveHistory& history, int k, Each each) {
    // With k = -1 only entry 0 is visited; with k = TileCount - 1 only the last.
    for (int e = k; e <= k + 1 && e < TileCount; ++e) {
        if (e < 0) continue;
        const MoveEntry& m = history[e];
        if (InBoard(m.col, m.row)) each(m);
    }
}

} // namespace

void TakePairOff(Board& board, const MoveHistory& history, int k, const StackChanged& changed) {
    ForPairEntries(history, k, [&](const MoveEntry& m) {
        // Read before the removal, so the callback is told which tile went.
        const TileId top = board.TopTile(m.col, m.row);
        if (board.RemoveTop(m.col, m.row) && changed) changed({m.col, m.row, top});
    });
}

void PutPairBack(Board& board, const MoveHistory& history, int k, const StackChanged& changed) {
    ForPairEntries(history, k, [&](const MoveEntry& m) {
        if (m.tile < 0 || m.tile >= TileCount) return;
        const TileId covered = board.TopTile(m.col, m.row);
        if (board.PushTile(m.col, m.row, TileId(m.tile)) && changed) changed({m.col, m.row, covered});
    });
}

StackChanged RedrawAroundEach(DrawRequests& draw, CellChange change) {
    return [&draw, change](const StackChange& c) { draw.RedrawChangedCell(change, c.col, c.row, c.top); };
}

void RedrawPairTiles(const Board& board, const MoveHistory& history, DrawRequests& draw, TileLook look, int k) {
    ForPairEntries(history, k, [&](const MoveEntry& m) { draw.RedrawTile(m.col, m.row, board.TopTile(m.col, m.row), look); });
}

} // namespace kobanu
