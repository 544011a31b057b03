#include "render/cursor_outline.h"

#include <algorithm>

namespace kobanu {

void DrawCursorOutline(Picture& target, const FrameBuffer& fb, TileId tile) {
    if (tile == NoTile || target.width != FrameWidth || target.height != FrameHeight) return;
    int x0 = FrameWidth, y0 = FrameHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < FrameHeight; ++y) {
        const std::uint8_t* row = fb.OwnerRow(y);
        for (int x = 0; x < FrameWidth; ++x)
            if (row[x] == tile) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    const auto owned = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < FrameWidth && y < FrameHeight && fb.Owner(x, y) == tile;
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!owned(x, y)) continue;
            // Within the band: some pixel that near is not the tile's.
            bool edge = false;
            for (int dy = -(CursorBand - 1); dy < CursorBand && !edge; ++dy)
                for (int dx = -(CursorBand - 1); dx < CursorBand && !edge; ++dx) edge = !owned(x + dx, y + dy);
            if (edge) target.At(x, y) = CursorRgb;
        }
}

} // namespace kobanu
