/*
 * Checks what the renderer paints into its frame buffer. Each case stacks tiles on a Board with
 * Place, has the rig's renderer draw a cell, a single tile or a cast shadow, and then reads back
 * each pixel's colour with At and its owning tile with Owner. DrawingRig returns the board, sheet,
 * owner map and frame to a known state before every case, so a pixel still reading Marker was
 * never painted. The coordinates used here follow one layout: a cell's base point lies 38 pixels
 * per column right of x 58 and 53 pixels per row below y 40, and each level of height moves the
 * face 5 pixels up and left.
 */
#include <gtest/gtest.h>

#include "render_fakes.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// Reset fills every frame with this colour, so any pixel that still reads Marker after a draw was
// left unpainted.
constexpr std::uint32_t Marker = 0x123456; // a frame colour no drawing produces

// Stacks are indexed [row][col] although the arguments come column first. Ids rise by one per
// level, so the top tile is firstTile + height - 1; for example, Place(b, 5, 3, 4, 40) tops the
// stack with 43.
void Place(Board& b, int col, int row, int height, TileId firstTile) {
    for (int s = 0; s < height; ++s) b.stacks[row][col][s] = TileId(firstTile + s);
    b.heights[row][col] = std::uint8_t(height);
}

struct DrawingRig : RenderRig {
    DrawingRig() { Reset(); }
    // An empty board, a free owner map and a frame of Marker, for the next case.
    void Reset() {
        board.Clear();
        // The sheet is refilled because some cases overwrite sheet pixels, as
        // HighlightFlipsTheTopBitsOfRed does.
        FillSyntheticSheet(r.Sheet());
        // Pixels keep the first owner that claims them, so without this an earlier case's tiles
        // would block later drawing.
        r.Buffer().ResetOwnerMap();
        r.Buffer().Fill(Marker);
    }
};

} // namespace

TEST(TileDrawing, OneHighTileAtTopLeftCell) {
    DrawingRig g;
    Place(g.board, 0, 0, 1, 8); // face 2
    g.r.DrawCell(0, 0, TileLook::Normal);
    // Face origin (53, 35); edges at x 52 and 88, y 34 and 85.
    EXPECT_EQ(g.At(53, 35), FaceColour(2, 0, 0));
    // Face pixel (87, 84) is sheet row 49, column 34, so the face shows 35 columns by 50 rows,
    // framed by a one-pixel edge.
    EXPECT_EQ(g.At(87, 84), FaceColour(2, 49, 34));
    EXPECT_EQ(g.Owner(53, 35), 8);
    // One point on each of the left, right, top and bottom edges; edge pixels belong to the tile
    // as well.
    for (auto [x, y] : {std::pair{52, 36}, {88, 36}, {54, 34}, {54, 85}}) {
        EXPECT_EQ(g.At(x, y), EdgeColour) << x << "," << y;
        EXPECT_EQ(g.Owner(x, y), 8);
    }
    // The sheet's 36th column is never shown: x 88 is edge, not face.
    EXPECT_EQ(g.At(88, 60), EdgeColour);
    // The side band is five layers wide and ends at (93, 90).
    for (int k = 0; k < 5; ++k) {
        // Layer k is column 89 + k on the right side and row 86 + k on the bottom side, both
        // coloured SideColours[k].
        EXPECT_EQ(g.At(89 + k, 60), SideColours[k]) << k;
        EXPECT_EQ(g.At(70, 86 + k), SideColours[k]) << k;
    }
    EXPECT_EQ(g.At(93, 90), SideColours[4]);
    EXPECT_EQ(g.Owner(93, 90), 8);
    // One pixel past the band to the right, below, and beside the face stays unowned floor.
    EXPECT_EQ(g.Owner(94, 90), FloorOwner);
    EXPECT_EQ(g.Owner(93, 91), FloorOwner);
    EXPECT_EQ(g.Owner(94, 60), FloorOwner);
}

TEST(TileDrawing, FourHighStackShowsItsTopTileAndAWideSide) {
    DrawingRig g;
    Place(g.board, 5, 3, 4, 40); // top tile 43, face 10
    g.r.DrawCell(5, 3, TileLook::Normal);
    EXPECT_EQ(g.At(228, 179), FaceColour(10, 0, 0));
    EXPECT_EQ(g.Owner(228, 179), 43);
    const std::uint32_t grey = 0x969696, olive = 0x507878, brown = 0x007896;
    const std::uint32_t fromFace[5] = {grey, grey, olive, brown, brown};
    // A four-high side has 20 layers, with the five-colour pattern repeated once per tile; layer
    // 7, for example, is fromFace[2]. The right side starts at x 264: face columns 228..262, then
    // the edge at 263.
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(g.At(264 + k, 204), fromFace[k % 5]) << "right side layer " << k;
        // The bottom side starts at y 230: face rows 179..228, then the edge at 229.
        EXPECT_EQ(g.At(253, 230 + k), fromFace[k % 5]) << "bottom side layer " << k;
    }
    EXPECT_EQ(g.Owner(284, 204), FloorOwner);
    EXPECT_EQ(g.Owner(253, 250), FloorOwner);
}

TEST(TileDrawing, OutlineLeavesThreeCornersOpenAndClosesTheFourth) {
    DrawingRig g;
    // Side widths 0, 5 and 20 show that which corners are open does not depend on the side band.
    for (int side : {0, 5, 20}) {
        g.Reset();
        const int x = 100, y = 100;
        g.r.DrawTile(x, y, side, 17, TileLook::Normal, 0);
        // The face covers x 100..134 and y 100..149, so the edges run at x 99 and 135 and y 99 and
        // 150. These nine pixels are the top-left, top-right and bottom-left corners of that
        // outline.
        const std::pair<int, int> never[] = {{x - 1, y - 1}, {x, y - 1},      {x - 1, y},
                                             {x + 34, y - 1}, {x + 35, y - 1}, {x + 35, y},
                                             {x - 1, y + 49}, {x - 1, y + 50}, {x, y + 50}};
        for (auto [px, py] : never) {
            EXPECT_EQ(g.Owner(px, py), FloorOwner) << "side " << side << " at " << px << "," << py;
            EXPECT_EQ(g.At(px, py), Marker);
        }
        for (auto [px, py] : {std::pair{x + 34, y + 50}, {x + 35, y + 50}, {x + 35, y + 49}}) {
            EXPECT_EQ(g.Owner(px, py), 17) << "side " << side << " at " << px << "," << py;
            EXPECT_EQ(g.At(px, py), EdgeColour);
        }
    }
}

TEST(TileDrawing, FirstWriterKeepsThePixel) {
    DrawingRig g;
    FrameBuffer& fb = g.r.Buffer();
    fb.PutPixel(10, 10, 0x0000FF, 3);
    // Dropped, colour and owner alike, because tile 3 already owns the pixel.
    fb.PutPixel(10, 10, 0x00FF00, 4);
    EXPECT_EQ(g.Owner(10, 10), 3);
    EXPECT_EQ(g.At(10, 10), 0x0000FFu);
    EXPECT_EQ(g.r.Frame().At(10, 10), 0xFF0000u); // the frame holds red in its third byte
    // Floor painting leaves the pixel free, so it can be painted again.
    fb.PutPixel(11, 10, 0x111111, FloorOwner);
    fb.PutPixel(11, 10, 0x222222, FloorOwner);
    EXPECT_EQ(g.At(11, 10), 0x222222u);
    EXPECT_EQ(g.Owner(11, 10), FloorOwner);
    fb.PutPixel(-1, 0, 0, 1); // outside: ignored, no crash
    // One past the last column and row is out of range, just as -1 is at the near side.
    fb.PutPixel(FrameWidth, FrameHeight, 0, 1);
}

TEST(TileDrawing, HighlightFlipsTheTopBitsOfRed) {
    struct Case {
        TileLook look;
        std::uint32_t whiteRow0, blackRow1;
    };
    DrawingRig g;
    // Highlighted XORs 0xC0 into the red byte of both rows, Striped into row 0 only, and Normal
    // into neither: 0xFF ^ 0xC0 is 0x3F and 0x00 ^ 0xC0 is 0xC0.
    for (const Case c : {Case{TileLook::Highlighted, 0xFFFF3F, 0x0000C0}, Case{TileLook::Striped, 0xFFFF3F, 0x000000},
                         Case{TileLook::Normal, 0xFFFFFF, 0x000000}}) {
        g.Reset();
        g.r.Sheet().At(0, 0, 0) = 0xFFFFFF;
        g.r.Sheet().At(0, 1, 0) = 0x000000;
        g.r.DrawTile(200, 200, 0, 0, c.look, 0);
        EXPECT_EQ(g.At(200, 200), c.whiteRow0) << "look " << int(c.look);
        EXPECT_EQ(g.At(200, 201), c.blackRow1) << "look " << int(c.look);
    }
    g.Reset();
    g.r.Sheet().At(0, 0, 0) = 0xFFFFFF;
    g.r.DrawTile(200, 200, 0, 0, TileLook::Highlighted, 0);
    EXPECT_EQ(g.r.Frame().At(200, 200), 0x3FFFFFu); // R 63, G 255, B 255
}

TEST(TileDrawing, HigherNeighbourBehindDimsABandUnlessMarked) {
    // Cell (3, 3), two high, face origin (162, 189); a neighbour on its left.
    struct Case {
        int leftHeight;
        TileLook look;
        bool row10Dimmed, row11Dimmed, row10Marked;
    };
    // A four-high left neighbour dims rows 10 and 11 of face column 0, while one of equal height
    // casts nothing. Highlighted marks both rows instead of dimming them; Striped marks row 10 and
    // leaves row 11 dimmed.
    const Case cases[] = {
        {4, TileLook::Normal, true, true, false},     {2, TileLook::Normal, false, false, false},
        {4, TileLook::Highlighted, false, false, true}, {4, TileLook::Striped, false, true, true},
    };
    DrawingRig g;
    for (const Case& c : cases) {
        g.Reset();
        Place(g.board, 2, 3, c.leftHeight, 0);
        Place(g.board, 3, 3, 2, 20); // top tile 21, face 5
        g.r.DrawCell(3, 3, c.look);
        const std::uint32_t p10 = FaceColour(5, 10, 0), p11 = FaceColour(5, 11, 0);
        // Where a pixel is marked, the XOR replaces the dimming rather than adding to it.
        const std::uint32_t want10 = c.row10Marked ? p10 ^ 0xC0 : c.row10Dimmed ? Dimmed(p10) : p10;
        const std::uint32_t want11 = c.row11Dimmed ? Dimmed(p11) : c.look == TileLook::Highlighted ? p11 ^ 0xC0 : p11;
        EXPECT_EQ(g.At(162, 199), want10) << c.leftHeight << " look " << int(c.look);
        EXPECT_EQ(g.At(162, 200), want11) << c.leftHeight << " look " << int(c.look);
        // Outside the left band the face is untouched.
        EXPECT_EQ(g.At(169, 199), c.row10Marked ? FaceColour(5, 10, 7) ^ 0xC0 : FaceColour(5, 10, 7));
    }
}

TEST(TileDrawing, ShadowBandsHaveSlantedEnds) {
    // Face pixel (j, i) of a one-high tile at (3, 3), whose face origin is (167, 194).
    struct Case {
        int col, row; // the higher neighbour
        int j, i;
        bool dimmed;
    };
    // From above, the band covers rows i 0..6 and starts at column i + 3 (row 0 at j 3, row 6 at j
    // 9), running to column 34. From the left, it covers columns j 0..6 from row j + 2 down to row
    // 49. The corner neighbour dims the square j, i 0..6.
    const Case cases[] = {
        {3, 2, 3, 0, true},  {3, 2, 2, 0, false}, {3, 2, 9, 6, true},  {3, 2, 8, 6, false},
        {3, 2, 34, 6, true}, {3, 2, 20, 7, false}, // the band from above
        {2, 3, 0, 2, true},  {2, 3, 0, 1, false}, {2, 3, 6, 8, true},  {2, 3, 6, 7, false},
        {2, 3, 6, 49, true}, {2, 3, 7, 30, false}, // the band from the left
        {2, 2, 0, 0, true},  {2, 2, 6, 6, true},  {2, 2, 7, 6, false}, {2, 2, 6, 7, false}, // the corner
    };
    DrawingRig g;
    for (const Case& c : cases) {
        g.Reset();
        Place(g.board, c.col, c.row, 2, 0);
        Place(g.board, 3, 3, 1, 20); // face 5
        g.r.DrawCell(3, 3, TileLook::Normal);
        const std::uint32_t p = FaceColour(5, c.i, c.j);
        EXPECT_EQ(g.At(167 + c.j, 194 + c.i), c.dimmed ? Dimmed(p) : p)
            << "neighbour " << c.col << "," << c.row << " pixel " << c.j << "," << c.i;
    }
}

TEST(TileDrawing, EmptyCellShowsTheBandOfItsUpperNeighbourOnTheFloor) {
    DrawingRig g;
    Place(g.board, 3, 2, 1, 0);
    g.r.DrawCell(3, 3, TileLook::Normal); // empty: a floor patch around the base point (172, 199)
    const int bx = 172, by = 199;
    // The band's top row starts at dx -3 (dx -4 is plain), and at dx 37 it ends after dy 6.
    EXPECT_EQ(g.At(bx - 3, by - 6), Dimmed(g.Floor(bx - 3, by - 6)));
    EXPECT_EQ(g.At(bx - 4, by - 6), g.Floor(bx - 4, by - 6));
    EXPECT_EQ(g.At(bx + 37, by + 6), Dimmed(g.Floor(bx + 37, by + 6)));
    EXPECT_EQ(g.At(bx + 37, by + 7), g.Floor(bx + 37, by + 7));
    EXPECT_EQ(g.At(bx - 6, by + 52), g.Floor(bx - 6, by + 52));
    EXPECT_EQ(g.Owner(bx, by), FloorOwner);
    // The patch is 44 x 59 pixels.
    EXPECT_EQ(g.At(bx - 7, by), Marker);
    EXPECT_EQ(g.At(bx + 38, by), Marker);
    EXPECT_EQ(g.At(bx, by - 7), Marker);
    EXPECT_EQ(g.At(bx, by + 53), Marker);
}

TEST(TileDrawing, RowSevenCastsOntoTheFloorBelow) {
    DrawingRig g;
    Place(g.board, 4, 7, 1, 0);
    // Mask bits 1, 2 and 4 select regions 0, 1 and 2, which lie on the cells below, right and
    // below-right. For example, (210, 464) is column 4's base point one row down.
    g.r.CastShadow(4, 7, 1 | 4);
    // Region 0 from (210, 464), region 2 from (248, 464).
    const int ox = 210, oy = 464;
    struct P {
        int dx, dy;
        bool dimmed;
    };
    // Offsets are measured from region 0's origin. Dx 38, dy 0 is region 2's origin, and dx 44
    // shows region 2 reaching past region 0's right end at dx 37.
    for (const P p : {P{-3, -6, true}, P{-4, -6, false}, P{37, 6, true}, P{-6, 6, false}, P{38 - 6 + 6, 0, true},
                      P{44, 6, true}, P{32, -6, true}}) {
        const int x = ox + p.dx, y = oy + p.dy;
        EXPECT_EQ(g.At(x, y), p.dimmed ? Dimmed(g.Floor(x, y)) : g.Floor(x, y)) << p.dx << "," << p.dy;
    }
    EXPECT_EQ(g.At(ox, oy + 7), Marker);
    EXPECT_EQ(g.At(ox - 7, oy), Marker);
    EXPECT_EQ(g.At(ox + 45, oy), Marker);
    // An emptied caster repaints plain floor; owned pixels are never touched.
    g.board.heights[7][4] = 0;
    // Tile 9 now owns this pixel, so the second cast must leave its blue in place.
    g.r.Buffer().PutPixel(ox + 10, oy, 0x0000FF, 9);
    g.r.CastShadow(4, 7, 1 | 4);
    EXPECT_EQ(g.At(ox + 20, oy), g.Floor(ox + 20, oy));
    EXPECT_EQ(g.At(ox + 10, oy), 0x0000FFu);
}

TEST(TileDrawing, ColumnElevenCastsOntoTheFloorToItsRight) {
    DrawingRig g;
    Place(g.board, 11, 2, 1, 0);
    // Region 1 starts at column 12's base point on row 2, and region 2 starts on row 3. The band's
    // first row is dy = dx + 2: dy -4 at dx -6 and dy 8 at dx 6.
    g.r.CastShadow(11, 2, 2 | 4); // region 1 from (514, 146), region 2 from (514, 199)
    struct P {
        int x, y;
        bool dimmed;
    };
    for (const P p : {P{508, 142, true}, P{508, 141, false}, P{520, 154, true}, P{520, 153, false},
                      P{514, 196, true}, P{508, 193, true}, P{520, 205, true}}) {
        EXPECT_EQ(g.At(p.x, p.y), p.dimmed ? Dimmed(g.Floor(p.x, p.y)) : g.Floor(p.x, p.y)) << p.x << "," << p.y;
    }
    // x 521 is one past region 1's right end at dx 6, and y 206 one past region 2's bottom at dy
    // 6.
    EXPECT_EQ(g.At(521, 160), Marker);
    EXPECT_EQ(g.At(514, 206), Marker);
}

TEST(TileDrawing, RightEndsLeaveTheStripBelowColumnElevenAlone) {
    DrawingRig g;
    Place(g.board, NearRightEnd, SpecialRow, 1, 140);
    // For this cell, region 0 starts at dx 7, so x 520 stays unpainted while x 521 onwards is
    // dimmed.
    g.r.CastShadow(NearRightEnd, SpecialRow, 1); // region 0 from (514, 278), from dx 7
    EXPECT_EQ(g.At(520, 275), Marker);
    EXPECT_EQ(g.At(521, 272), Dimmed(g.Floor(521, 272)));
    EXPECT_EQ(g.At(551, 284), Dimmed(g.Floor(551, 284)));
}

TEST(TileDrawing, ApexDarkensTheStacksBelowItOnce) {
    DrawingRig g;
    Place(g.board, Apex, SpecialRow, 1, 143);
    g.r.CastShadow(Apex, SpecialRow, 7);
    // Mask 7 asks for every region. The frame is all Marker, so a once-dimmed pixel reads dim, and
    // one dimmed twice would read neither value.
    const std::uint32_t dim = Dimmed(Marker);
    int dimmed = 0;
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x) {
            const std::uint32_t p = g.At(x, y);
            ASSERT_TRUE(p == Marker || p == dim) << x << "," << y; // never dimmed twice
            if (p == dim) {
                ++dimmed;
                EXPECT_TRUE(x >= 245 && x <= 291 && y >= 203 && y <= 264) << x << "," << y;
            }
        }
    EXPECT_GT(dimmed, 0);
    struct P {
        int x, y;
        bool dimmed;
    };
    // Probes sit just inside and just outside the dimmed shape's edges; on row 256, for example, x
    // 248 is dimmed and x 247 is not.
    for (const P p : {P{248, 256, true}, P{247, 256, false}, P{248, 255, false}, P{284, 264, true},
                      P{285, 256, true}, P{283, 205, true}, P{283, 204, false}, P{282, 210, false}, P{291, 255, true},
                      P{289, 205, false}}) {
        EXPECT_EQ(g.At(p.x, p.y), p.dimmed ? dim : Marker) << p.x << "," << p.y;
    }
    // Owners are not consulted and not changed.
    EXPECT_EQ(g.Owner(248, 256), FloorOwner);

    // With the apex cell empty, nothing is painted here at all, whereas an emptied row-seven
    // caster repaints plain floor.
    g.Reset(); // the apex is gone
    g.r.CastShadow(Apex, SpecialRow, 7);
    for (int y = 200; y < 270; ++y)
        for (int x = 240; x < 300; ++x) ASSERT_EQ(g.At(x, y), Marker);
}

TEST(TileDrawing, SpecialCellsSitBesideTheGrid) {
    struct Case {
        int s;
        int faceX, faceY;   // when present
        int floorX, floorY; // the patch's point when absent
    };
    DrawingRig g;
    // For the three end cells the floor point lies 5 pixels right of and below the face origin; at
    // the apex the two coincide.
    for (const Case c : {Case{Apex, 242, 200, 242, 200}, Case{FarRightEnd, 547, 220, 552, 225},
                         Case{NearRightEnd, 509, 220, 514, 225}, Case{LeftEnd, 15, 220, 20, 225}}) {
        g.Reset();
        Place(g.board, c.s, SpecialRow, 1, 136); // face 34
        g.r.DrawCell(c.s, SpecialRow, TileLook::Normal);
        EXPECT_EQ(g.At(c.faceX, c.faceY), FaceColour(34, 0, 0)) << c.s;
        // faceX + 40 is the fifth side layer: 35 face columns, the edge at + 35, then layers at +
        // 36..+ 40.
        EXPECT_EQ(g.At(c.faceX + 40, c.faceY + 25), SideColours[4]) << c.s; // side 5 wide
        EXPECT_EQ(g.Owner(c.faceX + 41, c.faceY + 25), FloorOwner) << c.s;

        g.Reset(); // the cell is empty now
        g.r.DrawCell(c.s, SpecialRow, TileLook::Normal);
        EXPECT_EQ(g.At(c.floorX - 6, c.floorY - 6), g.Floor(c.floorX - 6, c.floorY - 6)) << c.s;
        EXPECT_EQ(g.At(c.floorX - 7, c.floorY), Marker) << c.s;
    }
}

TEST(ReleaseWindows, FreeExactlyTheCellsWindow) {
    struct Case {
        int col, row, x0, x1, y0, y1;
    };
    // For grid cells the window runs 40 pixels either side of the base point across, and from 40
    // above to 59 below. Cell (5, 3), with base point (248, 199), thus gives x 208..288 and y
    // 159..258.
    const Case cases[] = {
        {0, 0, 18, 98, 0, 99},         {11, 7, 436, 516, 371, 470},          {5, 3, 208, 288, 159, 258},
        {Apex, 8, 222, 302, 177, 276}, {FarRightEnd, 8, 507, 587, 177, 276}, {NearRightEnd, 8, 469, 549, 177, 276},
        {LeftEnd, 8, 0, 80, 177, 276},
    };
    DrawingRig g;
    for (const Case& c : cases) {
        g.Reset();
        FrameBuffer& fb = g.r.Buffer();
        for (int y = 0; y < FrameHeight; ++y)
            for (int x = 0; x < FrameWidth; ++x) fb.PutPixel(x, y, 0, (x + y) % 2 ? 50 : 60);
        fb.ReleaseTileArea(c.col, c.row, 50);
        fb.ReleaseTileArea(c.col, c.row, NoTile); // nothing
        for (int y = 0; y < FrameHeight; ++y)
            for (int x = 0; x < FrameWidth; ++x) {
                const bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                // Only tile 50's pixels inside the window become FloorOwner; the 60s stay
                // everywhere, and so do the 50s outside.
                const std::uint8_t want = (x + y) % 2 ? (inside ? FloorOwner : 50) : 60;
                ASSERT_EQ(fb.Owner(x, y), want) << "cell " << c.col << "," << c.row << " at " << x << "," << y;
            }
    }
}
