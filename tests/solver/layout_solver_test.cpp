// The solver on boards other than the classic one, against a plain
// exhaustive search on small boards and against the classic path on the
// classic board given as a layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "model/deal.h"
#include "model/layout.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

// The free rule straight from the geometry, apart from LayoutRules.
bool FreeByGeometry(const std::vector<TilePlace>& ps, std::uint32_t present, int p) {
    const TilePlace& t = ps[std::size_t(p)];
    bool left = false, right = false;
    for (int q = 0; q < int(ps.size()); ++q) {
        if (q == p || !(present >> q & 1)) continue;
        const TilePlace& o = ps[std::size_t(q)];
        const bool rowsMeet = o.y - t.y < 2 && t.y - o.y < 2;
        if (o.z == t.z + 1 && o.x - t.x < 2 && t.x - o.x < 2 && rowsMeet) return false;
        if (o.z == t.z && rowsMeet && o.x == t.x - 2) left = true;
        if (o.z == t.z && rowsMeet && o.x == t.x + 2) right = true;
    }
    return !(left && right);
}

// Every order of every pair, with the positions known to lose remembered.
struct Exhaustive {
    const std::vector<TilePlace>& ps;
    const std::vector<TileId>& tiles;
    std::unordered_map<std::uint32_t, bool> known;

    bool Winnable(std::uint32_t present) {
        if (present == 0) return true;
        if (auto it = known.find(present); it != known.end()) return it->second;
        bool win = false;
        const int n = int(ps.size());
        for (int a = 0; a < n && !win; ++a) {
            if (!(present >> a & 1) || !FreeByGeometry(ps, present, a)) continue;
            for (int b = a + 1; b < n && !win; ++b)
                if ((present >> b & 1) && ClassOf(tiles[std::size_t(a)]) == ClassOf(tiles[std::size_t(b)]) &&
                    FreeByGeometry(ps, present, b))
                    win = Winnable(present & ~(1u << a) & ~(1u << b));
        }
        known[present] = win;
        return win;
    }
};

// A small board: places on three levels, none lying on another of its
// level, at any half-tile offset.
std::vector<TilePlace> RandomPlaces(std::mt19937& rng, int count) {
    std::vector<TilePlace> ps;
    while (int(ps.size()) < count) {
        const int z = int(rng() % 5) < 3 ? 0 : int(rng() % 5) < 3 ? 1 : 2;
        const TilePlace t{int(rng() % 11), int(rng() % 6), z};
        if (std::none_of(ps.begin(), ps.end(), [&](const TilePlace& o) { return o.z == t.z && Overlap(o, t); }))
            ps.push_back(t);
    }
    return ps;
}

// Tiles of a few classes, each with two or four tiles, so that how a class
// of four is paired matters.
std::vector<TileId> RandomTiles(std::mt19937& rng, int count) {
    std::vector<TileId> tiles;
    for (int k = 0; int(tiles.size()) < count; ++k) {
        const int take = count - int(tiles.size()) >= 4 && rng() % 3 != 0 ? 4 : 2;
        for (int i = 0; i < take; ++i) tiles.push_back(TileId(4 * k + i));
    }
    std::shuffle(tiles.begin(), tiles.end(), rng);
    return tiles;
}

} // namespace

TEST(LayoutSolver, AgreesWithExhaustiveSearchOnSmallBoards) {
    std::mt19937 rng(2024);
    int winnable = 0, lost = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const int count = 8 + 2 * int(rng() % 7); // 8..20
        const Layout layout{"small", RandomPlaces(rng, count)};
        ASSERT_EQ(LayoutProblem(layout), "");
        const LayoutRules rules(layout);
        // Half the positions from the real deal of such a board, half with
        // classes of four.
        const std::vector<TileId> tiles =
            trial % 2 ? DealPlaces(count, SeedForGame(trial)) : RandomTiles(rng, count);
        Exhaustive brute{layout.places, tiles, {}};
        const bool expected = brute.Winnable((1u << count) - 1);
        const LayoutSolveResult r = SolveLayout(rules, tiles);
        ASSERT_NE(r.verdict, SolveVerdict::Undecided) << "trial " << trial;
        ASSERT_EQ(r.verdict == SolveVerdict::Winnable, expected) << "trial " << trial;
        if (expected) {
            ++winnable;
            // The line clears the board under the rule read from the geometry.
            ASSERT_EQ(int(r.moves.size()), count / 2);
            std::uint32_t present = (1u << count) - 1;
            for (const auto& [a, b] : r.moves) {
                ASSERT_TRUE(FreeByGeometry(layout.places, present, a) && FreeByGeometry(layout.places, present, b));
                ASSERT_EQ(ClassOf(tiles[std::size_t(a)]), ClassOf(tiles[std::size_t(b)]));
                present &= ~(1u << a) & ~(1u << b);
            }
            EXPECT_EQ(present, 0u);
        } else {
            ++lost;
            EXPECT_TRUE(r.moves.empty());
        }
        // A position part way through, where some tiles have gone.
        std::vector<TileId> later = tiles;
        if (expected && r.moves.size() > 2) {
            for (std::size_t i = 0; i < 2; ++i) later[std::size_t(r.moves[i][0])] = later[std::size_t(r.moves[i][1])] = NoTile;
            EXPECT_EQ(SolveLayout(rules, later).verdict, SolveVerdict::Winnable) << "trial " << trial;
        }
    }
    // Both answers are well represented.
    EXPECT_GT(winnable, 300);
    EXPECT_GT(lost, 100);
}

// Towers of three levels, where the search fails deep and explains each
// failure by many classes. An explanation that leaves out a class its
// failure needs (an explanation cut short, say, that drops the classes it
// has not tried) makes the search learn a false fact, and these winnable
// deals come out lost.
TEST(LayoutSolver, ExplanationsStayTrueOnTowers) {
    struct Case {
        std::vector<TilePlace> places;
        std::vector<TileId> tiles;
    };
    auto towers = [](int w, int h, int count) {
        std::vector<TilePlace> ps;
        for (int z = 0; z < 3; ++z)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) ps.push_back({2 * x, 2 * y, z});
        ps.resize(std::size_t(count));
        return ps;
    };
    const Case cases[] = {
        {towers(3, 3, 24), {8, 21, 7, 10, 17, 0, 2, 14, 6, 13, 22, 20, 3, 4, 23, 15, 19, 16, 12, 1, 11, 9, 5, 18}},
        {towers(5, 2, 28), {9, 25, 22, 26, 6, 14, 12, 0, 21, 10, 27, 3, 18, 2,
                            19, 16, 5, 24, 20, 15, 17, 4, 1, 23, 8, 11, 7, 13}},
    };
    for (const Case& c : cases) {
        const Layout layout{"towers", c.places};
        ASSERT_EQ(LayoutProblem(layout), "");
        Exhaustive brute{layout.places, c.tiles, {}};
        const int count = int(c.tiles.size());
        ASSERT_TRUE(brute.Winnable((1u << count) - 1));
        const LayoutRules rules(layout);
        const LayoutSolveResult r = SolveLayout(rules, c.tiles);
        ASSERT_EQ(r.verdict, SolveVerdict::Winnable) << count << " tiles";
        EXPECT_TRUE(ReplayClearsLayout(rules, c.tiles, r.moves));
    }
}

TEST(LayoutSolver, ClassicBoardAsLayoutDecidesAsTheClassicPath) {
    const LayoutRules rules(TurtleLayout());
    for (int game = 1; game <= 32000; game += 641) {
        const SolveResult classic = SolveBoard(DealtGame(game));
        const LayoutSolveResult general = SolveLayout(rules, DealPlaces(TileCount, SeedForGame(game)));
        EXPECT_EQ(general.verdict, classic.verdict) << "game " << game;
        if (general.verdict == SolveVerdict::Winnable) EXPECT_EQ(int(general.moves.size()), TileCount / 2);
    }
}

// The few classic deals whose layout search runs long enough to start over
// (with the facts it learned kept) must still agree with the classic path,
// which never starts over, and hand out a line that clears the board.
TEST(LayoutSolver, LongSearchesThatStartOverAgreeWithTheClassicPath) {
    const LayoutRules rules(TurtleLayout());
    for (const int game : {20048, 22737}) {
        const SolveResult classic = SolveBoard(DealtGame(game));
        const std::vector<TileId> tiles = DealPlaces(TileCount, SeedForGame(game));
        const LayoutSolveResult general = SolveLayout(rules, tiles);
        EXPECT_GT(general.nodes, 1350u) << "game " << game << " no longer goes past the restart";
        EXPECT_EQ(general.verdict, classic.verdict) << "game " << game;
        if (general.verdict == SolveVerdict::Winnable) EXPECT_TRUE(ReplayClearsLayout(rules, tiles, general.moves));
    }
}

TEST(LayoutSolver, PositionsThatDoNotFitAreUndecidedOrLost) {
    const Layout layout{"four", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}}};
    const LayoutRules rules(layout);
    EXPECT_EQ(SolveLayout(rules, {0, 1, 2}).verdict, SolveVerdict::Undecided) << "a place short";
    EXPECT_EQ(SolveLayout(rules, {0, 1, 1, 0}).verdict, SolveVerdict::Undecided) << "a tile twice";
    EXPECT_EQ(SolveLayout(rules, {0, 1, 2, 200}).verdict, SolveVerdict::Undecided) << "no such tile";
    EXPECT_EQ(SolveLayout(rules, {0, 1, 2, 4}).verdict, SolveVerdict::NotWinnable) << "an odd class";
    // A row of four: the middle two are held until an end goes, so the line
    // must begin at an end.
    const LayoutSolveResult r = SolveLayout(rules, {0, 4, 5, 1});
    ASSERT_EQ(r.verdict, SolveVerdict::Winnable);
    EXPECT_TRUE(ReplayClearsLayout(rules, {0, 4, 5, 1}, r.moves));
    EXPECT_FALSE(ReplayClearsLayout(rules, {0, 4, 5, 1}, {{{1, 2}}, {{0, 3}}})) << "the middle is not free";
}
