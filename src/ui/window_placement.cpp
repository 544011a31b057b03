#include "ui/window_placement.h"

#include <algorithm>

#include "render/render_geometry.h"

namespace kobanu {

namespace {

// Room the tool bar's eleven buttons take (up to x 321), the labels right
// of them from x 366: the level and the count in their short form (about
// 105 pixels), the verdict mark's sign (about 27) and the clock (68).
constexpr int ToolBarWidth = 570;
constexpr int MinimumBoardWidth = FrameWidth * 3 / 4;   // 466
constexpr int MinimumBoardHeight = FrameHeight * 3 / 4; // 378

} // namespace

int DefaultWindowWidth(const WindowGeometry& g) { return FrameWidth + g.chromeWidth; }
int DefaultWindowHeight(const WindowGeometry& g) { return FrameHeight + g.chromeHeight; }

int MinimumWindowWidth(const WindowGeometry& g) {
    return std::max(MinimumBoardWidth + g.chromeWidth, ToolBarWidth);
}
int MinimumWindowHeight(const WindowGeometry& g) { return MinimumBoardHeight + g.chromeHeight; }

bool IsDesignedDefaultSize(const WindowBounds& b) {
    const WindowBounds designed;
    return b.width == designed.width && b.height == designed.height;
}

WindowBounds PlaceOnScreen(const WindowBounds& stored, const WindowGeometry& g) {
    WindowBounds b = stored;
    if (IsDesignedDefaultSize(b)) {
        b.width = DefaultWindowWidth(g);
        b.height = DefaultWindowHeight(g);
    }
    const ScreenRect& s = g.available;
    // No larger than the screen, with its decorations; no smaller than the
    // minimum, even on a screen smaller than that.
    b.width = std::max(std::min(b.width, s.width - g.frameWidth), MinimumWindowWidth(g));
    b.height = std::max(std::min(b.height, s.height - g.frameHeight), MinimumWindowHeight(g));
    // Moved back where it reaches past the right or bottom edge, then past
    // the left or top one (the title bar stays reachable).
    const int right = s.left + s.width, bottom = s.top + s.height;
    if (b.left + b.width + g.frameWidth > right) b.left = right - b.width - g.frameWidth;
    if (b.top + b.height + g.frameHeight > bottom) b.top = bottom - b.height - g.frameHeight;
    b.left = std::max(b.left, s.left);
    b.top = std::max(b.top, s.top);
    return b;
}

} // namespace kobanu
