#pragma once
// Where the main window opens and how small it may become. The stored place
// and size come from the settings file, written on another screen or at
// another scale maybe; the window must open whole on the screen it has now.
#include "ui/controls.h"

namespace kobanu {

// A rectangle in the window system's (logical) pixels.
struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// What the window system tells about the window and its screen.
struct WindowGeometry {
    ScreenRect available;   // the screen's area for windows (no panels)
    int chromeWidth = 0;    // the window's size minus its board area
    int chromeHeight = 0;   // (menu bar and tool bar)
    int frameWidth = 0;     // the decorations around the window: title bar,
    int frameHeight = 0;    // borders (all sides together)
};

// The window's size whose board area is the frame's 622 x 504 at scale 1.
int DefaultWindowWidth(const WindowGeometry& g);
int DefaultWindowHeight(const WindowGeometry& g);

// The smallest window size at which the board stays playable: a board area
// of three quarters of the frame (tile faces of 26 x 37 pixels at scale 1),
// never narrower than the tool bar's buttons and the level text need.
int MinimumWindowWidth(const WindowGeometry& g);
int MinimumWindowHeight(const WindowGeometry& g);

// The designed size in the settings' absence (622 x 575), which leaves the
// board 23 pixels too high for its frame: the window opens at its default
// size instead.
bool IsDesignedDefaultSize(const WindowBounds& b);

// The place and size to open the window with: the stored bounds, the
// default size for the designed one, at least the minimum size, no larger
// than the screen, and moved onto the screen where it reaches past an edge.
WindowBounds PlaceOnScreen(const WindowBounds& stored, const WindowGeometry& g);

} // namespace kobanu
