#pragma once
// A pair of history entries, k and k + 1, taken off the board or put back,
// and the drawing that goes with each. The board change and the drawing are
// apart, but they alternate entry by entry: a renderer reads the board, so
// the redraw around the first entry's cell must see the board before the
// second entry changes it.
#include <functional>

#include "model/board.h"
#include "model/draw_requests.h"
#include "model/history.h"

namespace kobanu {

// What one entry did to its cell's stack. top is the tile taken off, or the
// tile the one put back now covers (NoTile if the cell was empty).
struct StackChange {
    int col = 0;
    int row = 0;
    TileId top = NoTile;
    friend bool operator==(const StackChange&, const StackChange&) = default;
};

// Called after each entry that changed the board, before the next entry does.
using StackChanged = std::function<void(const StackChange&)>;

// Takes the tiles of entries k and k + 1 off their cells, first k, then
// k + 1. An entry that does not fit the board (outside it, or its cell
// empty) changes nothing; callers check records before replaying them.
void TakePairOff(Board& board, const MoveHistory& history, int k, const StackChanged& changed = {});
// Puts the tiles of entries k and k + 1 back on their cells, first k, then
// k + 1. An entry that does not fit (outside the board, no tile, its cell at
// its layout height) changes nothing.
void PutPairBack(Board& board, const MoveHistory& history, int k, const StackChanged& changed = {});

// The drawing of a pair change, given to TakePairOff or PutPairBack: the
// redraw around each cell as it changes. Neither presents; the caller does
// once the pair is done.
StackChanged RedrawAroundEach(DrawRequests& draw, CellChange change);
// The top tiles of the cells of entries k and k + 1 redrawn in a look, the
// board unchanged.
void RedrawPairTiles(const Board& board, const MoveHistory& history, DrawRequests& draw, TileLook look, int k);

} // namespace kobanu
