#pragma once
// Drawing of one cell: a stack's top tile with its edge, face and side band,
// or a patch of floor; and the floor shadows a raised cell casts. Everything
// goes through the frame's first-writer rule (FrameBuffer::PutPixel), so a
// cell drawn later never paints over a tile drawn earlier. Positions and
// sizes are given in board units; the drawing is made at the frame's scale.
#include <cstdint>

#include "model/board.h"
#include "model/draw_requests.h"
#include "render/frame_buffer.h"
#include "render/shade_mask.h"
#include "render/tile_sheet.h"

namespace kobanu {

// The look each cell was last drawn in whole (released and redrawn), so
// that a change of scale can draw the marks of selection, hint and assist
// again. Row 8 holds the special cells.
struct CellModes {
    TileLook look[Rows][Cols] = {};
};

// What the drawing reads and writes. The frame, the mask and the sheet are
// all at one scale.
struct DrawContext {
    FrameBuffer& fb;
    const ShadeMask& mask;
    const TileSheet& sheet;
    const Board& board;
    CellModes* modes = nullptr; // kept up to date when given
};

// One tile with face origin (x, y) and a side side units wide; tile 255
// paints a 44 x 59 floor patch around (x, y) instead, leaving it free.
void DrawTile(const DrawContext& ctx, int x, int y, int side, TileId tile, TileLook look, int shade);
// What cell (col, row) shows now; row 8 is the special cell col.
void DrawCell(const DrawContext& ctx, int col, int row, TileLook look);
// The floor shadows of cell (col, row) in the given regions (bits 1, 2, 4);
// for the apex, the darkening of the stacks below it.
void CastShadow(const DrawContext& ctx, int col, int row, int regions);

} // namespace kobanu
