/*
 * Tests for the board model: tile-to-face and class tables, the deal generator and its seeds,
 * dealt boards, the free rule, the guards on removing and pushing tiles, unclearable patterns,
 * pair finding and generator skipping. Boards come from DealtGame(n), or from DealBoard with a
 * DealGenerator whose state runs on from one deal into the next. The expected numbers are pinned
 * values for known games.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "model/board.h"
#include "model/deal.h"
#include "model/pairs.h"

using namespace kobanu;

namespace {

// Reads the top tile of every column of row 0, left to right, so a whole first row compares as one
// vector.
std::vector<int> Row0(const Board& b) {
    std::vector<int> v;
    for (int c = 0; c < Cols; ++c) v.push_back(b.TopTile(c, 0));
    return v;
}

} // namespace

// Pins the ids at the edges of the face table and checks that the layout table's heights add up to
// one cell per tile, 144.
TEST(Tables, FacesAndClasses) {
    EXPECT_EQ(FaceOfTile(0), 0);
    EXPECT_EQ(FaceOfTile(135), 33);
    EXPECT_EQ(FaceOfTile(136), 34);
    EXPECT_EQ(FaceOfTile(143), 41);
    EXPECT_EQ(ClassOf(137), ClassOf(138)); // faces 35 and 36 match
    EXPECT_EQ(ClassOf(143), 35);
    int total = 0;
    for (auto& row : LayoutTable)
        for (auto h : row) total += h;
    EXPECT_EQ(total, 144);
}

// A default-constructed generator starts from BaseSeed, so these five values fix its stepping.
TEST(Generator, FirstValuesFromBaseSeed) {
    DealGenerator g;
    EXPECT_EQ(g.NextRandom(), 43861);
    EXPECT_EQ(g.NextRandom(), 22187);
    EXPECT_EQ(g.NextRandom(), 44375);
    EXPECT_EQ(g.NextRandom(), 23215);
    EXPECT_EQ(g.NextRandom(), 46431);
}

// Besides two pinned times, zero, negative and the largest int32 times must still give a game
// number from 1 to 32000.
TEST(Generator, RandomGameNumberForGivenTimes) {
    EXPECT_EQ(RandomGameNumber(1000000001), 2);
    EXPECT_EQ(RandomGameNumber(1162166437), 21732);
    for (std::int32_t t : {0, -1, -1234567, 2147483647}) {
        auto n = RandomGameNumber(t);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 32000);
    }
}

// The stacks array is indexed [row][column] while Height, TopTile and IsFree take (column, row).
TEST(Deal, Game1) {
    Board b = DealtGame(1);
    EXPECT_EQ(Row0(b), (std::vector<int>{85, 22, 72, 94, 95, 86, 6, 73, 123, 14, 143, 74}));
    EXPECT_EQ(b.Height(5, 3), 4);
    EXPECT_EQ(std::vector<int>(b.stacks[3][5], b.stacks[3][5] + 4), (std::vector<int>{58, 107, 13, 76}));
    EXPECT_EQ(b.TopTile(Apex, SpecialRow), 112);
    EXPECT_EQ(b.TopTile(FarRightEnd, SpecialRow), 124);
    EXPECT_EQ(b.TopTile(NearRightEnd, SpecialRow), 111);
    EXPECT_EQ(b.TopTile(LeftEnd, SpecialRow), 138);
    // Every tile exactly once, where TileLocation says.
    std::set<int> seen;
    // Every cell's height must match LayoutTable, no tile may appear twice, and Location must give
    // back the (column, row) the tile was found at.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            EXPECT_EQ(b.Height(c, r), LayoutTable[r][c]);
            for (int s = 0; s < b.Height(c, r); ++s) {
                TileId t = b.stacks[r][c][s];
                EXPECT_TRUE(seen.insert(t).second);
                EXPECT_EQ(b.Location(t), (BoardPos{std::int16_t(c), std::int16_t(r)}));
            }
        }
    EXPECT_EQ(seen.size(), 144u);
}

// Dealing game 1 must leave the generator state exactly at SeedForGame(2), so a second DealBoard
// on the same generator reproduces game 2.
TEST(Deal, Game2AndNextGameContinuesTheGenerator) {
    EXPECT_EQ(SeedForGame(2) & 0xFFFF, 61960);
    std::vector<int> game2{64, 38, 9, 3, 129, 74, 85, 40, 111, 142, 130, 99};
    EXPECT_EQ(Row0(DealtGame(2)), game2);
    Board b;
    DealGenerator g; // game 1 from BaseSeed, then straight on
    DealBoard(b, g);
    EXPECT_EQ(g.state, SeedForGame(2));
    DealBoard(b, g);
    EXPECT_EQ(Row0(b), game2);
}

// Only the low 16 bits of a seed affect the deal: the full seed and its masked form give equal
// boards.
TEST(Deal, Game32000AndLow16BitSeed) {
    const auto seed = SeedForGame(32000);
    EXPECT_EQ(seed & 0xFFFF, 39799);
    EXPECT_EQ(Row0(DealtGame(32000)), (std::vector<int>{94, 98, 18, 12, 119, 80, 23, 4, 50, 128, 139, 78}));
    Board full, low;
    DealGenerator g1{seed}, g2{seed & 0xFFFF};
    DealBoard(full, g1);
    DealBoard(low, g2);
    EXPECT_EQ(full, low);
}

// Pairs are (row, column); row 8 uses Apex, FarRightEnd and LeftEnd as its columns.
TEST(FreeRule, FreshDealHas35FreeTiles) {
    Board b = DealtGame(1);
    std::set<std::pair<int, int>> expected{
        {0, 0}, {0, 11}, {1, 2}, {1, 3}, {1, 8}, {1, 9}, {2, 1}, {2, 3}, {2, 4}, {2, 7}, {2, 8}, {2, 10},
        {3, 3}, {3, 4}, {3, 7}, {3, 8}, {4, 3}, {4, 4}, {4, 7}, {4, 8}, {5, 1}, {5, 3}, {5, 4}, {5, 7},
        {5, 8}, {5, 10}, {6, 2}, {6, 3}, {6, 8}, {6, 9}, {7, 0}, {7, 11}, {8, Apex}, {8, FarRightEnd},
        {8, LeftEnd}};
    std::set<std::pair<int, int>> got;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (b.Height(c, r) > 0 && b.IsFree(c, r)) got.insert({r, c});
    EXPECT_EQ(got, expected);
}

// Two removals leave the centre stack non-empty but still blocked; once Apex is gone it is free
// exactly when it stands higher than one of its side neighbours.
TEST(FreeRule, EndsAndApexUnblock) {
    Board b = DealtGame(1);
    // Centre stays blocked under Apex whatever its height.
    b.RemoveTop(5, 3);
    b.RemoveTop(5, 3);
    EXPECT_FALSE(b.IsFree(5, 3));
    b.RemoveTop(Apex, SpecialRow);
    EXPECT_EQ(b.IsFree(5, 3), b.Height(5, 3) > b.Height(4, 3) || b.Height(5, 3) > b.Height(6, 3));
    // (3,0) frees when (3,1) empties; both rows free once LeftEnd is gone.
    EXPECT_FALSE(b.IsFree(0, 3));
    b.RemoveTop(1, 3);
    EXPECT_TRUE(b.IsFree(0, 3));
    EXPECT_FALSE(b.IsFree(0, 4));
    b.RemoveTop(LeftEnd, SpecialRow);
    EXPECT_TRUE(b.IsFree(0, 4));
    // NearRightEnd frees when FarRightEnd goes, or when (3,11) and (4,11) are empty.
    Board c = DealtGame(1);
    EXPECT_FALSE(c.IsFree(NearRightEnd, SpecialRow));
    c.RemoveTop(11, 3);
    EXPECT_FALSE(c.IsFree(NearRightEnd, SpecialRow));
    c.RemoveTop(11, 4);
    EXPECT_TRUE(c.IsFree(NearRightEnd, SpecialRow));
    Board d = DealtGame(1);
    d.RemoveTop(FarRightEnd, SpecialRow);
    EXPECT_TRUE(d.IsFree(NearRightEnd, SpecialRow));
    EXPECT_FALSE(d.IsFree(11, 3));
}

// At (5,1) both neighbours share its height of 2, so it is blocked; lowering (4,1) frees it, so a
// tile must stand strictly higher than a neighbour.
TEST(FreeRule, EqualNeighboursBlock) {
    Board b = DealtGame(1); // row 1: 0 0 1 2 2 2 2 2 2 1 0 0
    EXPECT_FALSE(b.IsFree(5, 1));
    b.RemoveTop(4, 1);
    EXPECT_TRUE(b.IsFree(5, 1));
}

// Each refused call must change nothing, so the board ends equal to the copy taken before.
TEST(Board, RemoveAndPushAreRefusedOutsideTheStack) {
    Board b = DealtGame(1);
    const Board before = b;
    const TileId t = b.TopTile(0, 0);
    EXPECT_TRUE(b.RemoveTop(0, 0));
    EXPECT_FALSE(b.RemoveTop(0, 0));       // empty cell
    EXPECT_FALSE(b.RemoveTop(4, 8));       // row 8 beyond the specials: always empty
    EXPECT_FALSE(b.RemoveTop(12, 0));      // off the board
    EXPECT_TRUE(b.PushTile(0, 0, t));
    EXPECT_FALSE(b.PushTile(0, 0, t));     // already at its layout height
    EXPECT_FALSE(b.PushTile(4, 8, t));
    EXPECT_FALSE(b.PushTile(-1, 0, t));
    EXPECT_EQ(b, before);
}

// The patterns are written straight into the stacks of copies of game 1, bypassing the deal.
TEST(Unclearable, Patterns) {
    Board b = DealtGame(1);
    EXPECT_FALSE(IsUnclearable(b));
    // Three tiles of one class in one stack.
    Board s = b;
    s.stacks[3][4][0] = 0; s.stacks[3][4][1] = 1; s.stacks[3][4][2] = 2;
    EXPECT_TRUE(IsUnclearable(s));
    // Two tiles of the Apex class in one centre stack.
    Board two = b;
    const TileId apex = b.TopTile(Apex, SpecialRow); // 112, class 28
    // Per the comments, 113 and 114 share the Apex tile's class; two of them in one centre stack
    // count as unclearable.
    two.stacks[3][5][0] = 113; two.stacks[3][5][1] = 114;
    EXPECT_TRUE(IsUnclearable(two));
    // All three partners spread over the centre stacks.
    Board three = b;
    // The test takes apex^1, ^2 and ^3 as the three other tiles of the Apex class.
    three.stacks[3][5][0] = apex ^ 1; three.stacks[3][6][0] = apex ^ 2; three.stacks[4][5][0] = apex ^ 3;
    EXPECT_TRUE(IsUnclearable(three));
    // Two partners spread out pass.
    Board twoSpread = b;
    twoSpread.stacks[3][5][0] = apex ^ 1; twoSpread.stacks[3][6][0] = apex ^ 2;
    // Game 1 may already hold an Apex-class tile elsewhere in the centre stacks, which would make
    // a third partner; the expectation is checked only when none is found outside the replaced
    // bottoms of row 3.
    bool anyOtherInCentre = false;
    for (int r = 3; r <= 4; ++r)
        for (int c = 5; c <= 6; ++c)
            for (int k = (r == 3 ? 1 : 0); k < 4; ++k)
                if (ClassOf(twoSpread.stacks[r][c][k]) == ClassOf(apex)) anyOtherInCentre = true;
    if (!anyOtherInCentre) EXPECT_FALSE(IsUnclearable(twoSpread));
}

// FindPairs returns the count and fills the list in scan order; the flower pair is two different
// faces, 137 and 138, that match by class.
TEST(FindPairs, Game1Has13PairsInScanOrder) {
    Board b = DealtGame(1);
    PairList list;
    ASSERT_EQ(FindPairs(b, list), 13);
    EXPECT_EQ(list.records[0], (PairRecord{{2, 1}, {0, 7}}));
    EXPECT_EQ(ClassOf(b.TopTile(2, 1)), 25);
    bool flowerPair = false;
    for (int i = 0; i < list.count; ++i)
        if (list.records[i] == PairRecord{{7, 5}, {LeftEnd, SpecialRow}}) flowerPair = true;
    EXPECT_TRUE(flowerPair);
    EXPECT_EQ(b.TopTile(7, 5), 137);
    EXPECT_EQ(b.TopTile(LeftEnd, SpecialRow), 138);
}

// A default Board starts empty; 48 free tiles in order give twelve classes of four, and four tiles
// make six pairs each, 12 × 6 = 72.
TEST(FindPairs, ListHoldsEveryPairBeyondTheOldRoomOf36) {
    // One-high tiles in every other column of the grid rows: all 48 are free,
    // twelve complete classes, six records each.
    Board b;
    int t = 0;
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < Cols; c += 2) {
            b.heights[r][c] = 1;
            b.stacks[r][c][0] = TileId(t++);
        }
    PairList list;
    ASSERT_EQ(FindPairs(b, list), 72);
    // Class 0 is tiles 0..3 in row 0, columns 0, 2, 4, 6: (A,B) (A,C) (A,D) (B,C) (B,D) (C,D).
    const BoardPos A{0, 0}, B{2, 0}, C{4, 0}, D{6, 0};
    const PairRecord expect[6] = {{A, B}, {A, C}, {A, D}, {B, C}, {B, D}, {C, D}};
    // Within a class, records run by first position, then by second.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list.records[i], expect[i]) << i;
    EXPECT_EQ(list.records[71], (PairRecord{{8, 7}, {10, 7}}));
}

// AdvanceGenerator must agree with stepping NextRandom one call at a time, including for zero
// steps and for 144 × 31999 steps.
TEST(Generator, SkippingWholePeriodsGivesTheSteppedState) {
    for (std::int32_t start : {BaseSeed, std::int32_t(0x7FFF), std::int32_t(-5), std::int32_t(0x12340000), 1}) {
        for (std::uint64_t steps : {0ull, 31ull, 65ull, 40000ull, 144ull * 31999ull, 200000ull}) {
            DealGenerator g{start};
            for (std::uint64_t i = 0; i < steps; ++i) g.NextRandom();
            EXPECT_EQ(AdvanceGenerator(start, steps), g.state) << start << " " << steps;
        }
    }
    // A register of zeros stays zero however far it goes.
    EXPECT_EQ(AdvanceGenerator(0, 1000000), 0);
}
