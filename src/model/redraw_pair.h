#pragma once
#include "model/board.h"
#include "model/draw_requests.h"
#include "model/history.h"

namespace kobanu {

// The pair operation on history entries k and k + 1: mode 0 takes both tiles
// off, 1 puts them back, 2 shows them highlighted, 3 normal. Each entry's
// board change comes first, then the redraw around its cell; one Present at
// the end. Entries that do not fit the board (an empty cell, a full cell)
// change nothing for that entry; callers check records before replaying them.
void RedrawPair(Board& board, const MoveHistory& history, DrawRequests& draw, int mode, int k);

} // namespace kobanu
