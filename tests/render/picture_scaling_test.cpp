#include <gtest/gtest.h>

#include "render/picture_scaling.h"
#include "render_fakes.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

Picture Row(std::initializer_list<std::uint32_t> pixels) {
    Picture p(int(pixels.size()), 1);
    std::copy(pixels.begin(), pixels.end(), p.pixels.begin());
    return p;
}

} // namespace

TEST(EnlargeSmoothly, MixesTheFourPixelsAroundEachCentre) {
    Picture out;
    // Centres of the new pixels fall at -1/4, 1/4, 3/4 and 5/4 of the old ones.
    EnlargeSmoothly(Row({0x000000, 0x0000FF}), 2, out);
    ASSERT_EQ(out.width, 4);
    ASSERT_EQ(out.height, 2);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(out.At(0, y), 0x00u); // the edge repeats
        EXPECT_EQ(out.At(1, y), 0x40u); // 255 / 4, rounded
        EXPECT_EQ(out.At(2, y), 0xBFu);
        EXPECT_EQ(out.At(3, y), 0xFFu);
    }
    // Channels are mixed apart, none spills into another or into the top byte.
    EnlargeSmoothly(Row({0xFF00FF, 0x00FF00}), 3, out);
    for (std::uint32_t p : out.pixels) {
        EXPECT_EQ(p >> 24, 0u);
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
        EXPECT_EQ(((p >> 8) & 0xFF) + (p & 0xFF), 255u);
    }
    // Scale 1 copies; a flat picture stays flat at every scale.
    const Picture patterned = PatternedFloor();
    EnlargeSmoothly(patterned, 1, out);
    EXPECT_EQ(out, patterned);
    for (int k = 2; k <= MaxScale; ++k) {
        EnlargeSmoothly(Picture(7, 5, 0x123456), k, out);
        EXPECT_EQ(out, Picture(7 * k, 5 * k, 0x123456)) << k;
    }
    EnlargeSmoothly(Picture(), 2, out);
    EXPECT_TRUE(out.Empty());
}

TEST(EnlargeSmoothly, ReducedAgainItComesBackClose) {
    const Picture floor = PatternedFloor();
    for (int k = 2; k <= MaxScale; ++k) {
        Picture big, back;
        EnlargeSmoothly(floor, k, big);
        ReduceByBoxes(big, k, back);
        ASSERT_EQ(back.width, floor.width);
        EXPECT_LT(MeanDifference(back, floor), 12.0) << k; // the pattern changes every pixel
        EXPECT_TRUE(StandsFor(big, floor, k)) << k;
        // Something else of the right size does not stand for it, nor a wrong size.
        EXPECT_FALSE(StandsFor(Picture(big.width, big.height, 0x808080), floor, k)) << k;
        EXPECT_FALSE(StandsFor(big, floor, k + 1)) << k;
    }
}

TEST(ReduceByBoxes, AveragesEachBlockAndDropsTheRest) {
    Picture p(5, 3, 0);
    p.At(0, 0) = 0x0000FF;
    p.At(1, 1) = 0x00FF00;
    p.At(4, 2) = 0xFFFFFF; // beyond the last whole block
    Picture out;
    ReduceByBoxes(p, 2, out);
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 1);
    EXPECT_EQ(out.At(0, 0), 0x004040u); // 255 / 4 rounded, in two channels
    EXPECT_EQ(out.At(1, 0), 0u);
    EXPECT_EQ(MeanDifference(Picture(1, 1, 0x000000), Picture(1, 1, 0x030303)), 3.0);
    EXPECT_EQ(MeanDifference(Picture(1, 1), Picture(2, 1)), 255.0);
}

TEST(ScaledFileName, MarksTheNameBeforeItsExtension) {
    struct Case {
        const char* path;
        int k;
        const char* want;
        const char* png;
    };
    const Case cases[] = {
        {"Pai.bmp", 2, "Pai@2x.bmp", "Pai@2x.png"},
        {"/home/a.b/End.bmp", 3, "/home/a.b/End@3x.bmp", "/home/a.b/End@3x.png"},
        {"dir.v2/Back_Img", 2, "dir.v2/Back_Img@2x", "dir.v2/Back_Img@2x.png"},
        {"dir/.hidden", 4, "dir/.hidden@4x", "dir/.hidden@4x.png"},
        {"tiles.png", 2, "tiles@2x.png", nullptr},
    };
    EXPECT_EQ(ScaledFileName("Pai.bmp", 1), "Pai.bmp");
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledFileName(c.path, c.k), c.want) << c.path;
        const std::vector<std::string> names = ScaledFileCandidates(c.path, c.k);
        ASSERT_EQ(names.size(), c.png ? 2u : 1u) << c.path;
        EXPECT_EQ(names[0], c.want);
        if (c.png) EXPECT_EQ(names[1], c.png);
    }
}
