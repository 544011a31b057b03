#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/deal.h"
#include "model/layout.h"
#include "model/pairs.h"
#include "support/english_texts.h"

using namespace kobanu;

namespace {

// Every place of the classic board: the general rule against Board::IsFree
// (which only ever answers for the top tile of a stack).
void ExpectSameDecisions(const Board& b, const LayoutRules& rules, int deal, int step) {
    auto present = [&b](int q) {
        const ClassicSlot s = TurtleSlot(q);
        return s.slot < b.Height(s.col, s.row);
    };
    for (int p = 0; p < rules.PlaceCount(); ++p) {
        if (!present(p)) continue;
        const ClassicSlot s = TurtleSlot(p);
        const bool classic = s.slot == b.Height(s.col, s.row) - 1 && b.IsFree(s.col, s.row);
        ASSERT_EQ(rules.IsFree(p, present), classic)
            << "deal " << deal << " step " << step << " cell " << s.col << "," << s.row << " slot " << s.slot;
    }
}

} // namespace

TEST(Layout, TurtleIsTheClassicBoardPlaceForPlace) {
    const Layout& t = TurtleLayout();
    EXPECT_EQ(t.name, "turtle");
    ASSERT_EQ(int(t.places.size()), TileCount);
    EXPECT_EQ(LayoutProblem(t), "");
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            for (int s = 0; s < MaxHeight; ++s) {
                const int p = TurtlePlace(c, r, s);
                ASSERT_EQ(p >= 0, s < LayoutTable[r][c]);
                if (p < 0) continue;
                EXPECT_EQ(TurtleSlot(p).col, c);
                EXPECT_EQ(TurtleSlot(p).row, r);
                EXPECT_EQ(TurtleSlot(p).slot, s);
            }
    // The apex lies one level above the four centre stacks and covers them.
    const TilePlace apex = t.places[std::size_t(TurtlePlace(Apex, SpecialRow, 0))];
    for (int r : {3, 4})
        for (int c : {5, 6}) {
            const TilePlace top = t.places[std::size_t(TurtlePlace(c, r, 3))];
            EXPECT_EQ(apex.z, top.z + 1);
            EXPECT_TRUE(Overlap(apex, {top.x, top.y, apex.z}));
        }
}

// The general rule decides as the classic rule does on every place of the
// classic board, over many deals and the positions play reaches from them:
// removing random free pairs as a player would, and random free tiles one at
// a time, which reaches positions no pair play does.
TEST(Layout, GeneralFreeRuleDecidesAsTheClassicRule) {
    const LayoutRules rules(TurtleLayout());
    std::mt19937 rng(7);
    int positions = 0;
    for (int deal = 1; deal <= 32000; deal += 97) {
        Board b = DealtGame(deal);
        const bool singles = deal % 2 == 0;
        for (int step = 0;; ++step) {
            ExpectSameDecisions(b, rules, deal, step);
            ++positions;
            if (singles) {
                std::vector<BoardPos> free;
                for (int r = 0; r < Rows; ++r)
                    for (int c = 0; c < Cols; ++c)
                        if (b.Height(c, r) && b.IsFree(c, r)) free.push_back({std::int16_t(c), std::int16_t(r)});
                if (free.empty()) break;
                const BoardPos x = free[rng() % free.size()];
                b.RemoveTop(x.col, x.row);
            } else {
                PairList pairs;
                const int n = FindPairs(b, pairs);
                if (n == 0) break;
                const PairRecord& pr = pairs.records[std::size_t(rng() % unsigned(n))];
                b.RemoveTop(pr.first.col, pr.first.row);
                b.RemoveTop(pr.second.col, pr.second.row);
            }
        }
    }
    EXPECT_GT(positions, 10000);
}

// The rule on a small board with half-tile offsets: the fixture is read
// from the picture above each case.
TEST(Layout, FreeRuleWithHalfOffsets) {
    struct Case {
        const char* what;
        std::vector<TilePlace> places; // place 0 is the one asked about
        bool free;
    };
    const std::vector<Case> cases = {
        {"alone", {{4, 4, 0}}, true},
        {"one side only", {{4, 4, 0}, {2, 4, 0}}, true},
        {"both sides", {{4, 4, 0}, {2, 4, 0}, {6, 4, 0}}, false},
        {"sides half a row off still hold", {{4, 4, 0}, {2, 3, 0}, {6, 5, 0}}, false},
        {"sides a whole row off do not", {{4, 4, 0}, {2, 2, 0}, {6, 6, 0}}, true},
        {"a gap of half a tile is no neighbour", {{4, 4, 0}, {1, 4, 0}, {6, 4, 0}}, true},
        {"sides on another level do not hold", {{4, 4, 0}, {2, 4, 1}, {6, 4, 1}}, true},
        {"covered straight above", {{4, 4, 0}, {4, 4, 1}}, false},
        {"covered half off to a corner", {{4, 4, 0}, {5, 5, 1}}, false},
        {"a tile beside it one level up", {{4, 4, 0}, {6, 4, 1}}, true},
        {"a tile two levels up is not one level up", {{4, 4, 0}, {4, 4, 2}}, true},
    };
    for (const Case& c : cases) {
        const Layout l{"fixture", c.places};
        const LayoutRules rules(l);
        EXPECT_EQ(rules.IsFree(0, [](int) { return true; }), c.free) << c.what;
        // Without its neighbours every tile is free.
        EXPECT_TRUE(rules.IsFree(0, [](int q) { return q == 0; })) << c.what;
    }
}

TEST(Layout, ProblemsAreNamed) {
    std::vector<TilePlace> many;
    for (int i = 0; i < 146; ++i) many.push_back({2 * (i % 20), 2 * (i / 20), 0});
    const struct {
        std::vector<TilePlace> places;
        const char* reason; // a piece of the reason, "" when playable
    } cases[] = {
        {{}, "no tiles"},
        {{{0, 0, 0}}, "odd number"},
        {many, "more than the 144"},
        {{{0, 0, 0}, {1, 1, 0}}, "lie on each other"},
        {{{0, 0, 0}, {0, 0, 0}}, "lie on each other"},
        {{{0, 0, 0}, {-2, 0, 0}}, "out of range"},
        {{{0, 0, 0}, {0, 0, 40}}, "out of range"},
        {{{0, 0, 0}, {1, 1, 1}}, ""},
        {{{0, 0, 0}, {2, 1, 0}}, ""},
    };
    for (const auto& c : cases) {
        const std::string why = LayoutProblem({"x", c.places});
        if (std::string(c.reason).empty())
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(LayoutDeal, TurtleDealsExactlyTheClassicDeal) {
    for (int game : {1, 2, 777, 12345, 32000}) {
        const Board b = DealtGame(game);
        const std::vector<TileId> tiles = DealPlaces(TileCount, SeedForGame(game));
        ASSERT_EQ(int(tiles.size()), TileCount);
        for (int p = 0; p < TileCount; ++p) {
            const ClassicSlot s = TurtleSlot(p);
            ASSERT_EQ(tiles[std::size_t(p)], b.stacks[s.row][s.col][s.slot]) << "game " << game << " place " << p;
        }
    }
}

TEST(LayoutDeal, EveryKindPairedAndEveryIdOnce) {
    for (int count : {2, 10, 72, 100, 142, 144}) {
        std::set<std::vector<TileId>> distinct;
        for (int game = 1; game <= 32000; game += 1601) {
            const std::vector<TileId> tiles = DealPlaces(count, SeedForGame(game));
            ASSERT_EQ(int(tiles.size()), count);
            EXPECT_EQ(tiles, DealPlaces(count, SeedForGame(game))) << "the same number deals the same";
            int perClass[ClassCount] = {};
            std::set<TileId> ids;
            for (TileId t : tiles) {
                ASSERT_LT(t, TileCount);
                EXPECT_TRUE(ids.insert(t).second) << "tile " << int(t) << " twice";
                ++perClass[ClassOf(t)];
            }
            int halves = 0;
            for (int k = 0; k < ClassCount; ++k) {
                EXPECT_EQ(perClass[k] % 2, 0) << "class " << k << ", " << count;
                halves += perClass[k] == 2;
            }
            // Whole kinds of four, but for one pair when the count asks for it.
            EXPECT_EQ(halves, count % 4 == 2 ? 1 : 0) << count;
            distinct.insert(tiles);
        }
        EXPECT_GT(distinct.size(), 15u) << "numbers deal different boards of " << count;
    }
}
