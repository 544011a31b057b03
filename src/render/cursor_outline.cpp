/*
 * Outlines the tile under the keyboard cursor. It finds the box around every pixel the owner map
 * gives to the tile, then lets PaintCursorBand colour the tile's pixels that lie near a pixel it
 * does not own.
 */
#include "render/cursor_outline.h"

#include <algorithm>

namespace kobanu {

void DrawCursorOutline(Picture& target, const FrameBuffer& fb, TileId tile) {
    const int W = fb.Width(), H = fb.Height(), band = CursorBand * fb.Scale();
    // A target of another size would not match the owner map, so nothing is drawn.
    if (tile == NoTile || target.width != W || target.height != H) return;
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* row = fb.OwnerRow(y);
        for (int x = 0; x < W; ++x)
            if (row[x] == tile) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    const auto owned = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < W && y < H && fb.Owner(x, y) == tile;
    };
    // If the tile owns no pixel, the box stays inverted and nothing is painted.
    PaintCursorBand(target, x0, y0, x1, y1, band, owned);
}

} // namespace kobanu
