// The solver's answers checked independently: winning sequences replayed on
// the board model, "not winnable" confirmed by a plain exhaustive search.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>

#include "model/deal.h"
#include "model/pairs.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

// Plays the moves on the board model itself, checking every pair.
bool ClearsOnTheModel(Board b, const SolveResult& r) {
    for (int m = 0; m < r.moveCount; ++m) {
        const PairRecord& p = r.moves[m];
        if (b.Height(p.first.col, p.first.row) == 0 || b.Height(p.second.col, p.second.row) == 0) return false;
        if (p.first == p.second) return false;
        if (!b.IsFree(p.first.col, p.first.row) || !b.IsFree(p.second.col, p.second.row)) return false;
        if (ClassOf(b.TopTile(p.first.col, p.first.row)) != ClassOf(b.TopTile(p.second.col, p.second.row)))
            return false;
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
    }
    return b.TilesLeft() == 0;
}

// Exhaustive search over every removable pair, remembering positions seen.
// Tiles only ever leave the tops of their stacks, so the heights are the position.
bool PlainSearch(Board& b, std::unordered_set<std::string>& seen) {
    if (b.TilesLeft() == 0) return true;
    std::string key(reinterpret_cast<const char*>(b.heights), sizeof b.heights);
    if (!seen.insert(key).second) return false;
    PairList list;
    const int n = FindPairs(b, list);
    for (int i = 0; i < n; ++i) {
        const PairRecord p = list.records[i];
        const TileId a = b.TopTile(p.first.col, p.first.row), c = b.TopTile(p.second.col, p.second.row);
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
        const bool ok = PlainSearch(b, seen);
        b.PushTile(p.second.col, p.second.row, c);
        b.PushTile(p.first.col, p.first.row, a);
        if (ok) return true;
    }
    return false;
}

// A position reached by random legal play, down to at most `left` tiles
// (or earlier when play gets stuck).
Board PlayedDown(Board b, int left, std::mt19937& rng) {
    PairList list;
    while (b.TilesLeft() > left) {
        const int n = FindPairs(b, list);
        if (n == 0) break;
        const PairRecord p = list.records[std::uniform_int_distribution<int>(0, n - 1)(rng)];
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
    }
    return b;
}

} // namespace

TEST(SolverCheck, FreshDealsWinningSequencesClearTheBoard) {
    int winnable = 0, not_winnable = 0;
    for (std::int32_t game = 1; game <= 150; ++game) {
        const Board b = DealtGame(game);
        const SolveResult r = SolveBoard(b);
        ASSERT_NE(r.verdict, SolveVerdict::Undecided) << game;
        if (r.verdict == SolveVerdict::Winnable) {
            ++winnable;
            EXPECT_EQ(r.moveCount, 72) << game;
            EXPECT_TRUE(ClearsOnTheModel(b, r)) << game;
            EXPECT_TRUE(ReplayClears(b, r.moves.data(), r.moveCount)) << game;
        } else {
            ++not_winnable;
            EXPECT_EQ(r.moveCount, 0) << game;
        }
    }
    EXPECT_GT(winnable, 130);
    EXPECT_GT(not_winnable, 0); // game 12 at least
}

TEST(SolverCheck, PlayedDownPositionsAgreeWithAPlainSearch) {
    std::mt19937 rng(20261216);
    int yes = 0, no = 0;
    for (int i = 0; i < 300; ++i) {
        // Down a winning line to 20 tiles, then a few random moves that may spoil it.
        const std::int32_t game = 1 + i * 37 % 32000;
        Board b = DealtGame(game);
        const SolveResult line = SolveBoard(b);
        if (line.verdict == SolveVerdict::Winnable)
            for (int m = 0; m < 62; ++m) {
                b.RemoveTop(line.moves[m].first.col, line.moves[m].first.row);
                b.RemoveTop(line.moves[m].second.col, line.moves[m].second.row);
            }
        else
            b = PlayedDown(b, 20, rng);
        b = PlayedDown(b, b.TilesLeft() - 2 * (i % 6), rng);
        const SolveResult r = SolveBoard(b);
        std::unordered_set<std::string> seen;
        Board copy = b;
        const bool plain = PlainSearch(copy, seen);
        ASSERT_NE(r.verdict, SolveVerdict::Undecided);
        EXPECT_EQ(r.verdict == SolveVerdict::Winnable, plain) << "sample " << i;
        if (plain) {
            ++yes;
            EXPECT_TRUE(ClearsOnTheModel(b, r)) << "sample " << i;
        } else {
            ++no;
        }
    }
    EXPECT_GT(yes, 10);
    EXPECT_GT(no, 10);
}

TEST(SolverCheck, UnclearablePatternsAreNeverWinnable) {
    // Deals the quick test flags, as dealt.
    for (std::int32_t game : {12, 76, 182, 200}) {
        const Board b = DealtGame(game);
        ASSERT_TRUE(IsUnclearable(b)) << game;
        EXPECT_EQ(SolveBoard(b).verdict, SolveVerdict::NotWinnable) << game;
    }
    // Both patterns built into game 1 by swapping tiles.
    const Board g1 = DealtGame(1);
    auto swapTiles = [](Board& b, TileId x, TileId y) {
        const BoardPos px = b.Location(x), py = b.Location(y);
        for (int s = 0; s < b.Height(px.col, px.row); ++s)
            if (b.stacks[px.row][px.col][s] == x) b.stacks[px.row][px.col][s] = y;
        for (int s = 0; s < b.Height(py.col, py.row); ++s)
            if (b.stacks[py.row][py.col][s] == y) b.stacks[py.row][py.col][s] = x;
        std::swap(b.locCol[x], b.locCol[y]);
        std::swap(b.locRow[x], b.locRow[y]);
    };
    // Three tiles of one class in the four-high stack (5,3): 58 107 13 76.
    Board three = g1;
    const TileId bottom = three.stacks[3][5][0];
    swapTiles(three, three.stacks[3][5][1], TileId((bottom & ~3) | ((bottom + 1) & 3)));
    swapTiles(three, three.stacks[3][5][2], TileId((bottom & ~3) | ((bottom + 2) & 3)));
    ASSERT_TRUE(IsUnclearable(three));
    EXPECT_EQ(SolveBoard(three).verdict, SolveVerdict::NotWinnable);
    // Three partners of Apex (112) in the centre stacks.
    Board apex = g1;
    swapTiles(apex, apex.stacks[3][5][0], 113);
    swapTiles(apex, apex.stacks[3][6][0], 114);
    swapTiles(apex, apex.stacks[4][5][0], 115);
    ASSERT_TRUE(IsUnclearable(apex));
    EXPECT_EQ(SolveBoard(apex).verdict, SolveVerdict::NotWinnable);
}

TEST(SolverCheck, SameBoardSameAnswer) {
    std::mt19937 rng(7);
    for (std::int32_t game : {1, 2, 32000}) {
        const Board b = PlayedDown(DealtGame(game), 100, rng);
        const SolveResult a = SolveBoard(b), c = SolveBoard(b);
        EXPECT_EQ(a.verdict, c.verdict);
        ASSERT_EQ(a.moveCount, c.moveCount);
        for (int m = 0; m < a.moveCount; ++m) EXPECT_EQ(a.moves[m], c.moves[m]);
    }
    // An empty board is already cleared.
    EXPECT_EQ(SolveBoard(Board{}).verdict, SolveVerdict::Winnable);
}
