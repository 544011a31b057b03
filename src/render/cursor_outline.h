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

} // namespace kobanu
