#pragma once
// What the play controller asks of the renderer. The real renderer is
// render/renderer.h; tests use a recording fake.
#include <cstdint>

#include "model/board.h"
#include "platform/platform.h"

namespace kobanu {

inline constexpr std::uint32_t StatusWhite = 0xFFFFFF; // 0xBBGGRR
inline constexpr std::uint32_t StatusRed = 0x0000FF;

struct DrawRequests {
    virtual ~DrawRequests() = default;
    // Whole board after a deal; advances the progress bar, then Presents.
    virtual void FullDraw(ProgressSink* progress) = 0;
    // Release the tile's pixels around the cell and redraw its top in a mode.
    virtual void RedrawTile(int col, int row, TileId tile, int mode) = 0;
    // The redraw around a cell whose stack just changed (mode 0 removed,
    // mode 1 put back); top is the tile removed, or the tile now covered.
    virtual void RedrawChangedCell(int mode, int col, int row, TileId top) = 0;
    virtual void ShowStatus(int kind, int detail) = 0;
    virtual void SetStatusColour(std::uint32_t bbggrr) = 0;
    virtual std::uint32_t StatusColour() const = 0;
    virtual void Present() = 0;
    // Hit test: X, Y in a control of W x H pixels.
    virtual TileId TileAt(int X, int Y, int W, int H) const = 0;
    virtual void ShowEndScreen() = 0;
};

} // namespace kobanu
