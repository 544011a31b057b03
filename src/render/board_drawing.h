#pragma once
// Which cells are drawn, in which order, and which pixels are freed first:
// the whole board after a deal, and the partial redraws after each change.
#include "model/board.h"
#include "platform/platform.h"
#include "render/tile_drawing.h"

namespace kobanu {

// Every cell from the front (bottom right) to the back, the ends and the
// apex shadow; advances progress by 2, 3 per row and 5 (progress may be null).
// Does not present. Every cell is drawn normal, and ctx.modes says so.
void DrawBoard(const DrawContext& ctx, ProgressSink* progress);
// The same drawing with every cell in the look ctx.modes holds for it: the
// board as it was shown, drawn again after a change of scale.
void DrawBoardAsShown(const DrawContext& ctx);

// Frees the tile's pixels around the cell and draws the cell in a look
// (which ctx.modes then holds for the cell).
void RedrawTile(const DrawContext& ctx, int col, int row, TileId tile, TileLook look);
// A grid cell as RedrawTile drawn normal; a phantom cell (row 8 or column 12)
// as a floor patch carrying the shadows of row 7 and column 11.
void RedrawNeighbour(const DrawContext& ctx, int col, int row, TileId tile);
// Before a grown stack is drawn: frees, in its release window, the pixels of
// the tiles behind it.
void ReleaseBehind(const DrawContext& ctx, int col, int row);
// The redraw around a cell whose stack has just changed: a tile was taken
// off (top is that tile), or a tile was put back (top is the tile it now
// covers, 255 if none). Does not present.
void RedrawChangedCell(const DrawContext& ctx, CellChange change, int col, int row, TileId top);

} // namespace kobanu
