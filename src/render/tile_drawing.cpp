#include "render/tile_drawing.h"

#include "render/render_geometry.h"

namespace kobanu {

namespace {

constexpr std::uint32_t HighlightBits = 0xC0; // the top two bits of red

void DrawEdge(FrameBuffer& fb, int x, int y, TileId tile) {
    // The bottom-right corner is closed; the other three corners stay open.
    fb.PutPixel(x + 35, y + 50, EdgeColour, tile);
    fb.PutPixel(x + 34, y + 50, EdgeColour, tile);
    fb.PutPixel(x + 35, y + 49, EdgeColour, tile);
    for (int i = 1; i <= 33; ++i) {
        fb.PutPixel(x + i, y - 1, EdgeColour, tile);
        fb.PutPixel(x + i, y + 50, EdgeColour, tile);
    }
    for (int i = 1; i <= 48; ++i) {
        fb.PutPixel(x - 1, y + i, EdgeColour, tile);
        fb.PutPixel(x + 35, y + i, EdgeColour, tile);
    }
}

void DrawFace(const DrawContext& ctx, int x, int y, TileId tile, int mode, int shade) {
    const FaceIndex face = tile < TileCount ? ctx.board.Face(tile) : 0;
    if (face >= FaceCount) return;
    const auto& pic = ctx.sheet.colour[face];
    for (int i = 0; i < FaceHeight; ++i) {
        const bool marked = mode == DrawHighlighted || (mode == DrawStriped && i % 2 == 0);
        for (int j = 0; j < FaceWidth; ++j) {
            std::uint32_t p = pic[i][j];
            if (marked)
                p ^= HighlightBits;
            else if (ctx.mask.At(j, i) & shade)
                p = Dimmed(p);
            ctx.fb.PutPixel(x + j, y + i, p, tile);
        }
    }
}

void DrawSide(FrameBuffer& fb, int x, int y, int side, TileId tile) {
    for (int k = 0; k < side; ++k) {
        // The edge-coloured pixels first: they form the block's corner lines.
        fb.PutPixel(x + k + 1, y + k + 51, EdgeColour, tile);
        fb.PutPixel(x + k + 36, y + k, EdgeColour, tile);
        const std::uint32_t c = SideColours[k % 5];
        for (int m = 1; m <= 36; ++m) fb.PutPixel(x + k + m, y + k + 51, c, tile);
        for (int m = 1; m <= 50; ++m) fb.PutPixel(x + k + 36, y + k + m, c, tile);
    }
}

void DrawFloorPatch(const DrawContext& ctx, int x, int y, int shade) {
    for (int dy = -6; dy <= 52; ++dy)
        for (int dx = -6; dx <= 37; ++dx) {
            const std::uint32_t c = ctx.fb.BackgroundAt(x + dx, y + dy);
            ctx.fb.PutPixel(x + dx, y + dy, (ctx.mask.At(dx, dy) & shade) ? Dimmed(c) : c, FloorOwner);
        }
}

} // namespace

void DrawTile(const DrawContext& ctx, int x, int y, int side, TileId tile, int mode, int shade) {
    if (tile == NoTile) {
        DrawFloorPatch(ctx, x, y, shade);
        return;
    }
    DrawEdge(ctx.fb, x, y, tile);
    DrawFace(ctx, x, y, tile, mode, shade);
    DrawSide(ctx.fb, x, y, side, tile);
}

void DrawCell(const DrawContext& ctx, int col, int row, int mode) {
    const Board& b = ctx.board;
    if (IsSpecialCell(col, row)) {
        const int h = b.Height(col, row);
        const int level = col == Apex ? ApexLevel : h;
        DrawTile(ctx, SpecialBaseX(col) - 5 * level, SpecialBaseY - 5 * level, 5 * h, b.TopTile(col, row), mode, 0);
        return;
    }
    if (!IsGridCell(col, row)) return;
    const int h = b.Height(col, row);
    // Only a strictly higher neighbour behind casts a band onto this cell.
    int shade = 0;
    if (row >= 1 && b.Height(col, row - 1) > h) shade |= ShadeAbove;
    if (col >= 1 && b.Height(col - 1, row) > h) shade |= ShadeLeft;
    if (col >= 1 && row >= 1 && b.Height(col - 1, row - 1) > h) shade |= ShadeCorner;
    DrawTile(ctx, CellBaseX(col) - 5 * h, CellBaseY(row) - 5 * h, 5 * h, b.TopTile(col, row), mode, shade);
}

void CastShadow(const DrawContext& ctx, int col, int row, int regions) {
    const bool special = IsSpecialCell(col, row);
    if (!special && !IsGridCell(col, row)) return;
    const bool present = ctx.board.Height(col, row) > 0;
    const bool apex = special && col == Apex;
    int bx = special ? SpecialBaseX(col) : CellBaseX(col);
    int by = special ? SpecialBaseY : CellBaseY(row);
    if (apex) {
        // The apex darkens whatever lies under it, which it cannot undo:
        // nothing to do while it is off the board.
        if (!present) return;
        bx = ApexShadowX;
        by = ApexShadowY;
    }
    // The two right-hand ends leave the strip below column 11's shadow alone.
    const int firstColumn0 = special && (col == FarRightEnd || col == NearRightEnd) ? 7 : -6;
    for (int r = 0; r < 3; ++r) {
        const ShadowRegion& reg = ShadowRegions[r];
        if (!(regions & reg.bit)) continue;
        const int ox = bx + 38 * reg.dcol;
        const int oy = by + 53 * reg.drow;
        const int firstColumn = r == 0 ? firstColumn0 : -6;
        for (int dy = -6; dy < reg.h; ++dy)
            for (int dx = firstColumn; dx < reg.w; ++dx) {
                const bool inBand = ctx.mask.At(dx, dy) & reg.bit;
                if (apex) {
                    if (dy >= -2 && dx >= -2 && (r != 2 || dx >= 0) && inBand) ctx.fb.DimInPlace(ox + dx, oy + dy);
                } else {
                    const std::uint32_t c = ctx.fb.BackgroundAt(ox + dx, oy + dy);
                    ctx.fb.PutPixel(ox + dx, oy + dy, present && inBand ? Dimmed(c) : c, FloorOwner);
                }
            }
    }
}

} // namespace kobanu
