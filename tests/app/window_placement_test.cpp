#include <gtest/gtest.h>

#include "ui/window_placement.h"

using namespace kobanu;

namespace {

// A window with a 48-pixel menu and tool bar, framed by a 24-pixel title bar
// and 1-pixel borders.
WindowGeometry On(ScreenRect available) {
    WindowGeometry g;
    g.available = available;
    g.chromeWidth = 0;
    g.chromeHeight = 48;
    g.frameWidth = 2;
    g.frameHeight = 25;
    return g;
}

} // namespace

TEST(WindowPlacement, DefaultAndMinimumSizes) {
    const WindowGeometry g = On({0, 0, 1280, 1024});
    EXPECT_EQ(DefaultWindowWidth(g), 622);
    EXPECT_EQ(DefaultWindowHeight(g), 504 + 48);
    // Three quarters of the frame for the board; the tool bar's buttons and
    // labels need 570.
    EXPECT_EQ(MinimumWindowWidth(g), 570);
    EXPECT_EQ(MinimumWindowHeight(g), 378 + 48);
    WindowGeometry wide = g;
    wide.chromeWidth = 120;
    EXPECT_EQ(MinimumWindowWidth(wide), 586);
    EXPECT_TRUE(IsDesignedDefaultSize(WindowBounds{}));
    EXPECT_FALSE(IsDesignedDefaultSize(WindowBounds{307, 115, 622, 576}));
}

TEST(WindowPlacement, StoredBoundsBroughtWholeOntoTheScreen) {
    struct Case {
        WindowBounds stored;
        ScreenRect screen;
        WindowBounds want;
        const char* what;
    };
    const Case cases[] = {
        {{307, 115, 622, 575}, {0, 0, 1280, 1024}, {307, 115, 622, 552}, "the designed default: board 622 x 504"},
        {{20, 40, 900, 700}, {0, 0, 1280, 1024}, {20, 40, 900, 700}, "stored and on the screen: kept"},
        {{900, 700, 900, 700}, {0, 0, 1280, 1024}, {378, 299, 900, 700}, "past the right and bottom: moved back"},
        {{20, 40, 1800, 1400}, {0, 0, 1280, 1024}, {0, 0, 1278, 999}, "larger than the screen: shrunk"},
        // Stored at a device pixel ratio of 1, opened at 2: the screen has half the pixels.
        {{300, 200, 1244, 1056}, {0, 0, 1280, 800}, {34, 0, 1244, 775}, "the scale changed"},
        {{-500, -30, 622, 575}, {0, 0, 1280, 1024}, {0, 0, 622, 552}, "before the left and top edges"},
        {{100, 100, 200, 100}, {0, 0, 1280, 1024}, {100, 100, 570, 426}, "below the minimum"},
        {{100, 100, 622, 575}, {0, 0, 400, 300}, {0, 0, 570, 426}, "a screen smaller than the minimum"},
        {{2000, 100, 622, 575}, {1280, 24, 1920, 1056}, {2000, 100, 622, 552}, "on a second screen"},
        {{2000, 10, 622, 575}, {1280, 24, 1920, 1056}, {2000, 24, 622, 552}, "under its panel"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceOnScreen(c.stored, On(c.screen)), c.want) << c.what;
}
