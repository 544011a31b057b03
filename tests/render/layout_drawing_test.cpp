#include <gtest/gtest.h>

#include <algorithm>

#include "render/cursor_outline.h"
#include "render/layout_drawing.h"
#include "render/render_geometry.h"
#include "render_fakes.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

constexpr std::uint32_t FloorRgb = 0x103050;

// A small board drawn at scale k with the synthetic sheet on a plain floor;
// colours read back as 0xBBGGRR, the sheet's and the drawing rules' order.
struct LayoutRig {
    Layout layout;
    std::vector<TileId> tiles;
    std::vector<TileLook> looks;
    int k = 1;
    TileSheet sheet{1};
    ShadeMask mask;
    Picture floor;
    Picture frame;
    std::optional<LayoutDrawing> drawing;

    LayoutRig(std::vector<TilePlace> places, int scale = 1) : k(scale), sheet(scale) {
        layout.name = "fixture";
        layout.places = std::move(places);
        // Tile 4p at place p: face p, so every place shows its own face.
        for (std::size_t p = 0; p < layout.places.size(); ++p) tiles.push_back(TileId(4 * p));
        FillSyntheticSheet(sheet);
        mask.Build(k);
        drawing.emplace(layout);
        floor = Picture(drawing->Geometry().width * k, drawing->Geometry().height * k, FloorRgb);
        Draw();
    }
    void Draw() { drawing->Draw(frame, floor, sheet, mask, {tiles, looks}); }
    FaceOrigin Origin(int p) const { return FaceOriginOf(drawing->Geometry(), layout.places[std::size_t(p)]); }
    // Pixel (dx, dy) from place p's face origin, in board units, at scale 1.
    std::uint32_t At(int p, int dx, int dy) const {
        return SwapRB(frame.At((Origin(p).x + dx) * k, (Origin(p).y + dy) * k));
    }
    int Owner(int p, int dx, int dy) const { return drawing->PlaceAt((Origin(p).x + dx) * k, (Origin(p).y + dy) * k); }
};

} // namespace

TEST(LayoutDrawing, FrameFollowsTheBoardsExtent) {
    LayoutRig one({{0, 0, 0}, {20, 0, 0}});
    LayoutRig wide({{0, 0, 0}, {40, 0, 0}});
    LayoutRig deep({{0, 0, 0}, {20, 0, 0}, {0, 30, 0}});
    EXPECT_EQ(wide.drawing->Geometry().width - one.drawing->Geometry().width, 19 * 20);
    EXPECT_EQ(deep.drawing->Geometry().height - one.drawing->Geometry().height, 53 * 30 / 2);
    EXPECT_EQ(one.frame.width, one.drawing->Geometry().width);
    // A higher tile at the top left pushes the board right and down, so that
    // nothing is cut off.
    LayoutRig raised({{0, 0, 3}, {20, 0, 0}});
    EXPECT_EQ(raised.Origin(0).x, one.Origin(0).x);
    EXPECT_EQ(raised.Origin(0).y, one.Origin(0).y);
    EXPECT_GT(raised.Origin(1).x, one.Origin(1).x);
}

TEST(LayoutDrawing, OneTileHasTheClassicTilesShape) {
    LayoutRig g({{0, 0, 0}, {6, 0, 0}});
    EXPECT_EQ(g.At(0, 0, 0), FaceColour(0, 0, 0));
    EXPECT_EQ(g.At(0, 34, 49), FaceColour(0, 49, 34));
    EXPECT_EQ(g.Owner(0, 10, 10), 0);
    // The edge leaves out the top-left corner, the side band runs five
    // units down and right with its edge-coloured first unit.
    EXPECT_EQ(g.At(0, -1, 10), EdgeColour);
    EXPECT_EQ(g.At(0, 10, -1), EdgeColour);
    EXPECT_NE(g.At(0, -1, -1), EdgeColour);
    for (int l = 0; l < 5; ++l) {
        EXPECT_EQ(g.At(0, 20, 51 + l), SideColours[l]) << l;
        EXPECT_EQ(g.At(0, 36 + l, 20), SideColours[l]) << l;
        EXPECT_EQ(g.At(0, 1 + l, 51 + l), EdgeColour) << l;
        EXPECT_EQ(g.Owner(0, 20, 51 + l), 0);
    }
    EXPECT_EQ(g.Owner(0, 20, 57), -1);
    EXPECT_EQ(g.Owner(0, 42, 20), -1);
}

TEST(LayoutDrawing, UpperTilesLieOverLowerOnesAndTakeTheirClicks) {
    // Place 2 rests half on place 0 and half on place 1; place 4 sits right
    // on place 3, a stack of two.
    LayoutRig b({{0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {6, 0, 0}, {6, 0, 1}});
    // The bridging tile's face covers the right half of place 0's face.
    EXPECT_EQ(b.Owner(2, 5, 20), 2);
    EXPECT_EQ(b.At(2, 5, 20), FaceColour(2, 20, 5));
    // Place 0's left part still shows, and clicks there go to it.
    const FaceOrigin o0 = b.Origin(0), o2 = b.Origin(2);
    ASSERT_LT(o0.x + 2, o2.x - 1);
    EXPECT_EQ(b.drawing->PlaceAt(o0.x + 2, o0.y + 20), 0);
    // A stack: the lower tile's side band, below the top one's, is the top
    // tile's to click.
    EXPECT_EQ(b.Owner(4, 20, 51), 4);
    EXPECT_EQ(b.Owner(4, 20, 56), 4);
    EXPECT_EQ(b.At(4, 20, 56), SideColours[0]); // the lower tile's own first side unit
    // Taking the top tile off gives the lower tile its whole face again.
    b.tiles[4] = NoTile;
    b.Draw();
    EXPECT_EQ(b.Owner(3, 10, 10), 3);
    EXPECT_EQ(b.At(3, 10, 10), FaceColour(3, 10, 10));
}

TEST(LayoutDrawing, FrontAndRightTilesAreDrawnLast) {
    // Side by side, the right tile covers the left one's side band; one row
    // in front covers the back one's bottom band, as on the classic board.
    LayoutRig g({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    EXPECT_EQ(g.Owner(0, 38, 20), 1);
    EXPECT_EQ(g.Owner(0, 20, 53), 2);
    const std::vector<int> order = LayoutPaintOrder(g.layout);
    EXPECT_EQ(order.front(), 0);
    // A tile on a half-offset pair is drawn after both, whatever its row.
    LayoutRig s({{0, 2, 0}, {2, 2, 0}, {1, 1, 1}, {4, 0, 0}});
    const std::vector<int> so = LayoutPaintOrder(s.layout);
    const auto at = [&so](int p) { return std::find(so.begin(), so.end(), p) - so.begin(); };
    EXPECT_GT(at(2), at(0));
    EXPECT_GT(at(2), at(1));
    EXPECT_EQ(s.Owner(2, 20, 20), 2);
}

TEST(LayoutDrawing, HigherTilesShadeTheFacesAndFloorBesideThem) {
    // A stack of two at the left, a single tile at its right and one below it.
    LayoutRig g({{0, 0, 0}, {0, 0, 1}, {2, 0, 0}, {0, 2, 0}});
    const FaceIndex right = 2, below = 3;
    // The left band of the lower tile at the right is darkened, its middle is not.
    EXPECT_EQ(g.At(2, 2, 20), Dimmed(FaceColour(right, 20, 2)));
    EXPECT_EQ(g.At(2, 20, 20), FaceColour(right, 20, 20));
    // The tile below has a stack of two behind it: its top band is darkened.
    EXPECT_EQ(g.At(3, 20, 2), Dimmed(FaceColour(below, 2, 20)));
    // Nothing is higher than the top of the stack.
    EXPECT_EQ(g.At(1, 20, 2), FaceColour(1, 2, 20));
    // The floor right of the single tile and below the tile below lies in
    // their shadow; the floor far away does not.
    const std::uint32_t floor = SwapRB(FloorRgb);
    EXPECT_EQ(g.At(2, 44, 20), Dimmed(floor));
    EXPECT_EQ(g.At(3, 20, 59), Dimmed(floor));
    EXPECT_EQ(SwapRB(g.frame.At(g.frame.width - 1, 0)), floor);
}

TEST(LayoutDrawing, MarkedTilesLookAsOnTheClassicBoard) {
    LayoutRig g({{0, 0, 0}, {2, 0, 0}});
    g.looks = {TileLook::Highlighted, TileLook::Striped};
    g.Draw();
    EXPECT_EQ(g.At(0, 10, 10), FaceColour(0, 10, 10) ^ 0xC0);
    EXPECT_EQ(g.At(1, 10, 10), FaceColour(1, 10, 10) ^ 0xC0);
    EXPECT_EQ(g.At(1, 10, 11), FaceColour(1, 11, 10));
}

TEST(LayoutDrawing, EveryScaleDrawsTheSameShapesInBlocks) {
    const std::vector<TilePlace> places = {{0, 0, 0}, {2, 0, 0}, {1, 1, 1}, {4, 1, 0}, {0, 3, 0}, {2, 3, 0}, {3, 2, 2}};
    LayoutRig one(places, 1);
    for (int k = 2; k <= MaxScale; ++k) {
        LayoutRig big(places, k);
        ASSERT_EQ(big.frame.width, one.frame.width * k);
        int differ = 0;
        for (int y = 0; y < one.frame.height; ++y)
            for (int x = 0; x < one.frame.width; ++x)
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx)
                        differ += big.drawing->PlaceAt(x * k + dx, y * k + dy) != one.drawing->PlaceAt(x, y);
        EXPECT_EQ(differ, 0) << "scale " << k;
    }
}

TEST(LayoutDrawing, CursorOutlinesTheVisiblePartOfItsTile) {
    LayoutRig g({{0, 0, 0}, {2, 0, 0}, {1, 0, 1}});
    Picture shown = g.frame;
    DrawLayoutCursor(shown, *g.drawing, 0);
    const FaceOrigin o = g.Origin(0);
    EXPECT_EQ(shown.At(o.x, o.y + 20), CursorRgb);           // its left edge
    EXPECT_NE(shown.At(o.x + 6, o.y + 20), CursorRgb);       // inside
    EXPECT_EQ(shown.At(o.x + 30, o.y + 20), g.frame.At(o.x + 30, o.y + 20)); // under place 2: not its
}
