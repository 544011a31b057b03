/*
 * Checks how the frame is sized for a window area: ScaleForArea picks the whole-number scale to
 * render at, and FitPicture places a picture in the area, centred and with its shape kept, each
 * through a table of cases.
 */
#include <gtest/gtest.h>

#include "render/frame_fit.h"
#include "render/render_geometry.h"

using namespace kobanu;

// The expected k is the least scale at which the scaled 622 x 504 default frame reaches the area
// in width or height, at least 1 and at most MaxScale; for 1245 x 1009, twice is 1244 x 1008,
// short both ways, so 3.
TEST(ScaleForArea, TheSmallestScaleThatNeedsNoEnlargement) {
    struct Case {
        int w, h, k;
        const char* what;
    };
    const Case cases[] = {
        {622, 504, 1, "the default board at a device pixel ratio of 1"},
        {622, 527, 1, "a board a little higher than the frame: the frame 1:1 with a margin"},
        {623, 505, 2, "a pixel more each way"},
        {1244, 1008, 2, "the default board at a ratio of 2"},
        {777, 630, 2, "the default board at a ratio of 1.25"},
        {933, 756, 2, "... and at 1.5"},
        {1181, 957, 2, "a maximised window on a 1280 x 1024 screen"},
        {1245, 1009, 3, "just over twice the frame"},
        {622, 2000, 1, "a tall narrow area: the width decides"},
        {3000, 504, 1, "a wide low area: the height decides"},
        {9000, 7000, MaxScale, "beyond the largest scale"},
        {0, 0, 1, "no area yet"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleForArea(c.w, c.h), c.k) << c.what;
}

// A larger picture shrinks by the tighter ratio: 1244 x 1008 in 1000 x 1000 becomes 1000 x 810,
// with 190 spare rows giving 95 above; an odd margin rounds down, 23 giving 11, and a zero side
// gives an empty rect.
TEST(FitPicture, CentredWithItsShapeKept) {
    struct Case {
        int pw, ph, aw, ah;
        bool mayEnlarge;
        FitRect want;
        const char* what;
    };
    const Case cases[] = {
        {622, 504, 622, 504, false, {0, 0, 622, 504}, "pixel for pixel"},
        {622, 504, 622, 527, false, {0, 11, 622, 504}, "a smaller frame keeps its size"},
        {1244, 1008, 1181, 957, false, {0, 0, 1181, 957}, "reduced to the width"},
        {1244, 1008, 2000, 1008, false, {378, 0, 1244, 1008}, "a wide area: margins left and right"},
        {1244, 1008, 1000, 1000, false, {0, 95, 1000, 810}, "a square area: margins above and below"},
        {300, 200, 622, 504, true, {0, 44, 622, 415}, "a small end picture fills the area"},
        {300, 200, 622, 504, false, {161, 152, 300, 200}, "... or keeps its size"},
        {0, 504, 622, 504, false, {}, "no picture"},
        {622, 504, 0, 504, false, {}, "no area"},
    };
    for (const Case& c : cases) EXPECT_EQ(FitPicture(c.pw, c.ph, c.aw, c.ah, c.mayEnlarge), c.want) << c.what;
}
