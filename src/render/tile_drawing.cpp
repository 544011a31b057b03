#include "render/tile_drawing.h"

#include <algorithm>

#include "render/render_geometry.h"

namespace kobanu {

namespace {

constexpr std::uint32_t HighlightBits = 0xC0; // the top two bits of red

// The outline around the face, one board unit wide: it leaves out the
// corner pixel and its two neighbours at the top-left, top-right and
// bottom-left corners, and closes the bottom-right one. (X, Y) is the face
// origin in frame pixels.
void DrawEdge(FrameBuffer& fb, int X, int Y, int k, TileId tile) {
    fb.PutRect(X + k, Y - k, X + 34 * k, Y, EdgeColour, tile);              // top
    fb.PutRect(X + k, Y + 50 * k, X + 36 * k, Y + 51 * k, EdgeColour, tile); // bottom
    fb.PutRect(X - k, Y + k, X, Y + 49 * k, EdgeColour, tile);              // left
    fb.PutRect(X + 35 * k, Y + k, X + 36 * k, Y + 50 * k, EdgeColour, tile); // right
}

void DrawFace(const DrawContext& ctx, int X, int Y, int k, TileId tile, TileLook look, int shade) {
    const FaceIndex face = tile < TileCount ? ctx.board.Face(tile) : 0;
    if (face >= FaceCount) return;
    const int w = FaceWidth * k;
    for (int i = 0; i < FaceHeight * k; ++i) {
        // Stripes are one board row high.
        const bool marked = look == TileLook::Highlighted || (look == TileLook::Striped && (i / k) % 2 == 0);
        const std::uint32_t* src = ctx.sheet.Row(face, i);
        if (marked) {
            ctx.fb.PutRow(X, Y + i, w, tile, [src](int j) { return src[j] ^ HighlightBits; });
        } else if (shade == 0) {
            ctx.fb.PutRow(X, Y + i, w, tile, [src](int j) { return src[j]; });
        } else {
            const std::uint8_t* bands = ctx.mask.Row(i);
            ctx.fb.PutRow(X, Y + i, w, tile,
                          [src, bands, shade](int j) { return (bands[j] & shade) ? Dimmed(src[j]) : src[j]; });
        }
    }
}

// The side band, layer after layer: layer l is the line along the bottom
// and the right of the block moved l board units down and right, whose first
// unit at each end is edge-coloured, so that the block's corner lines run at
// 45 degrees. At scale k every board unit is a k x k block: the tile owns
// exactly the pixels it owns at scale 1, enlarged, which the redraw rules
// rely on (a pixel one tile leaves to the floor at one scale but not at
// another would be painted by overlapping floor patches in another order).
void DrawSide(FrameBuffer& fb, int X, int Y, int k, int side, TileId tile) {
    for (int l = 0; l < side; ++l) {
        const int bottom = Y + (51 + l) * k, right = X + (36 + l) * k;
        // The edge-coloured units first: they form the block's corner lines.
        fb.PutRect(X + (1 + l) * k, bottom, X + (2 + l) * k, bottom + k, EdgeColour, tile);
        fb.PutRect(right, Y + l * k, right + k, Y + (1 + l) * k, EdgeColour, tile);
        const std::uint32_t c = SideColours[l % 5];
        fb.PutRect(X + (2 + l) * k, bottom, X + (37 + l) * k, bottom + k, c, tile);
        fb.PutRect(right, Y + (1 + l) * k, right + k, Y + (51 + l) * k, c, tile);
    }
}

void DrawFloorPatch(const DrawContext& ctx, int X, int Y, int k, int shade) {
    FrameBuffer& fb = ctx.fb;
    for (int dy = -6 * k; dy < 53 * k; ++dy) {
        const int y = Y + dy;
        if (unsigned(y) >= unsigned(fb.Height())) continue;
        const std::uint32_t* floor = fb.FloorRow(0, y);
        const std::uint8_t* bands = ctx.mask.Row(dy);
        const int x0 = X - 6 * k;
        fb.PutRowRgb(x0, y, 44 * k, FloorOwner, [=](int i) {
            const std::uint32_t c = floor[x0 + i];
            return (bands[i - 6 * k] & shade) ? Dimmed(c) : c;
        });
    }
}

} // namespace

void DrawTile(const DrawContext& ctx, int x, int y, int side, TileId tile, TileLook look, int shade) {
    const int k = ctx.fb.Scale();
    if (tile == NoTile) {
        DrawFloorPatch(ctx, x * k, y * k, k, shade);
        return;
    }
    DrawEdge(ctx.fb, x * k, y * k, k, tile);
    DrawFace(ctx, x * k, y * k, k, tile, look, shade);
    DrawSide(ctx.fb, x * k, y * k, k, side, tile);
}

void DrawCell(const DrawContext& ctx, int col, int row, TileLook look) {
    const Board& b = ctx.board;
    if (IsSpecialCell(col, row)) {
        const int h = b.Height(col, row);
        const int level = col == Apex ? ApexLevel : h;
        DrawTile(ctx, SpecialBaseX(col) - 5 * level, SpecialBaseY - 5 * level, 5 * h, b.TopTile(col, row), look, 0);
        return;
    }
    if (!IsGridCell(col, row)) return;
    const int h = b.Height(col, row);
    // Only a strictly higher neighbour behind casts a band onto this cell.
    int shade = 0;
    if (row >= 1 && b.Height(col, row - 1) > h) shade |= ShadeAbove;
    if (col >= 1 && b.Height(col - 1, row) > h) shade |= ShadeLeft;
    if (col >= 1 && row >= 1 && b.Height(col - 1, row - 1) > h) shade |= ShadeCorner;
    DrawTile(ctx, CellBaseX(col) - 5 * h, CellBaseY(row) - 5 * h, 5 * h, b.TopTile(col, row), look, shade);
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
    const int k = ctx.fb.Scale();
    FrameBuffer& fb = ctx.fb;
    for (int r = 0; r < 3; ++r) {
        const ShadowRegion& reg = ShadowRegions[r];
        if (!(regions & reg.bit)) continue;
        const int ox = (bx + 38 * reg.dcol) * k;
        const int oy = (by + 53 * reg.drow) * k;
        const int first = (r == 0 ? firstColumn0 : -6) * k;
        const int end = reg.w * k;
        for (int dy = -6 * k; dy < reg.h * k; ++dy) {
            const std::uint8_t* bands = ctx.mask.Row(dy);
            const int y = oy + dy;
            if (apex) {
                if (dy < -2 * k) continue;
                const int from = std::max(first, r == 2 ? 0 : -2 * k);
                for (int dx = from; dx < end; ++dx)
                    if (bands[dx] & reg.bit) fb.DimInPlace(ox + dx, y);
                continue;
            }
            if (unsigned(y) >= unsigned(fb.Height())) continue;
            const std::uint32_t* floor = fb.FloorRow(0, y);
            const std::uint8_t bit = reg.bit;
            fb.PutRowRgb(ox + first, y, end - first, FloorOwner, [=](int i) {
                const std::uint32_t c = floor[ox + first + i];
                return present && (bands[first + i] & bit) ? Dimmed(c) : c;
            });
        }
    }
}

} // namespace kobanu
