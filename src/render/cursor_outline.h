#pragma once
// The keyboard cursor's look: a band along the edge of the part of a tile
// that can be seen, painted over a copy of the frame. The owner map says
// which pixels are the tile's, so the band follows whatever covers it.
#include <cstdint>

#include "model/board.h"
#include "render/frame_buffer.h"
#include "platform/picture.h"

namespace kobanu {

inline constexpr int CursorBand = 4;               // pixels
inline constexpr std::uint32_t CursorRgb = 0xE8103C; // 0x00RRGGBB

// target is the presented copy of fb's frame, of the same size.
void DrawCursorOutline(Picture& target, const FrameBuffer& fb, TileId tile);

// The band itself, on the pixels of the box x0..x1, y0..y1 (inclusive) that
// owned(x, y) says are the tile's: those with some pixel within band that is
// not. owned must answer false outside the picture.
template <class Owned>
void PaintCursorBand(Picture& target, int x0, int y0, int x1, int y1, int band, const Owned& owned) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!owned(x, y)) continue;
            bool edge = false;
            for (int dy = -(band - 1); dy < band && !edge; ++dy)
                for (int dx = -(band - 1); dx < band && !edge; ++dx) edge = !owned(x + dx, y + dy);
            if (edge) target.At(x, y) = CursorRgb;
        }
}

} // namespace kobanu
