#pragma once
// Drawing of one cell: a stack's top tile with its edge, face and side band,
// or a patch of floor; and the floor shadows a raised cell casts. Everything
// goes through FrameBuffer::PutPixel, so a cell drawn later never paints over
// a tile drawn earlier.
#include <cstdint>

#include "model/board.h"
#include "render/frame_buffer.h"
#include "render/shade_mask.h"
#include "render/tile_sheet.h"

namespace kobanu {

// Draw modes.
inline constexpr int DrawNormal = 0;
inline constexpr int DrawHighlighted = 1;
inline constexpr int DrawStriped = 2;

// What the drawing reads and writes.
struct DrawContext {
    FrameBuffer& fb;
    const ShadeMask& mask;
    const TileSheet& sheet;
    const Board& board;
};

// One tile with face origin (x, y); tile 255 paints a 44 x 59 floor patch
// around (x, y) instead, leaving it free.
void DrawTile(const DrawContext& ctx, int x, int y, int side, TileId tile, int mode, int shade);
// What cell (col, row) shows now; row 8 is the special cell col.
void DrawCell(const DrawContext& ctx, int col, int row, int mode);
// The floor shadows of cell (col, row) in the given regions (bits 1, 2, 4);
// for the apex, the darkening of the stacks below it.
void CastShadow(const DrawContext& ctx, int col, int row, int regions);

} // namespace kobanu
