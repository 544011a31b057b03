// Which deals can be cleared, as the game asks it: the shipped verdicts, the
// solver for any other deal, the solver stopped by a newer question, and the
// random plays behind the computed levels.
#include <gtest/gtest.h>

#include <atomic>

#include "model/deal.h"
#include "model/pairs.h"
#include "solver/deal_verdicts.h"
#include "solver/playouts.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

const std::string VerdictsFile = std::string(KOBANU_SOURCE_DIR) + "/assets/verdicts.bin";

} // namespace

TEST(DealVerdicts, LostDealsAreLostByTheFileAndTheSolver) {
    DealVerdicts withFile, withoutFile;
    ASSERT_TRUE(withFile.Load(VerdictsFile));
    EXPECT_FALSE(withoutFile.Load("/nonexistent/verdicts.bin"));
    for (std::int32_t game : {12, 76, 84, 1221, 1222}) {
        EXPECT_EQ(withFile.OfGame(game), SolveVerdict::NotWinnable) << game;
        EXPECT_EQ(withoutFile.OfGame(game), SolveVerdict::NotWinnable) << game;
    }
    for (std::int32_t game : {1, 13, 1223, 32000}) {
        EXPECT_EQ(withFile.OfGame(game), SolveVerdict::Winnable) << game;
        EXPECT_EQ(withoutFile.OfGame(game), SolveVerdict::Winnable) << game;
    }
    // The two quick patterns catch 12 and 76 but not 84.
    EXPECT_TRUE(IsUnclearable(DealtGame(12)));
    EXPECT_TRUE(IsUnclearable(DealtGame(76)));
    EXPECT_FALSE(IsUnclearable(DealtGame(84)));
}

TEST(DealVerdicts, EveryDealThePatternsCatchIsLost) {
    DealVerdicts verdicts;
    ASSERT_TRUE(verdicts.Load(VerdictsFile));
    DealGenerator gen;
    int caught = 0, lost = 0;
    for (std::int32_t game = 1; game <= MaxGameNumber; ++game) {
        Board b;
        const std::int32_t seed = DealBoard(b, gen);
        const bool isLost = verdicts.OfDeal(game, seed) == SolveVerdict::NotWinnable;
        lost += isLost;
        if (IsUnclearable(b)) {
            ++caught;
            EXPECT_TRUE(isLost) << "game " << game;
        }
    }
    EXPECT_EQ(lost, 900);
    EXPECT_GT(caught, 0);
    EXPECT_LT(caught, lost); // the patterns miss some
}

TEST(DealVerdicts, DealsBeyondTheFileAreSolved) {
    DealVerdicts verdicts;
    ASSERT_TRUE(verdicts.Load(VerdictsFile));
    // Past 32000 and from foreign seeds the board decides: game 84's deal under
    // any number is lost, game 1's is winnable.
    EXPECT_EQ(verdicts.OfDeal(40000, SeedForGame(84)), SolveVerdict::NotWinnable);
    EXPECT_EQ(verdicts.OfDeal(84, SeedForGame(1)), SolveVerdict::Winnable);
    EXPECT_EQ(verdicts.OfDeal(0, SeedForGame(12)), SolveVerdict::NotWinnable);
    // Game n's own seed as the settings keep it, its low 16 bits.
    EXPECT_EQ(verdicts.OfDeal(84, SeedForGame(84) & 0xFFFF), SolveVerdict::NotWinnable);
    EXPECT_EQ(DealVerdicts::OfBoard(DealtGame(84)), SolveVerdict::NotWinnable);
}

TEST(SolveCancel, ASetFlagStopsTheSolverUndecided) {
    // 19757 needs the longest proof of all deals; with the flag set it stops.
    const Board hard = DealtGame(19757);
    std::atomic<bool> cancel{true};
    SolveOptions options;
    options.cancel = &cancel;
    const SolveResult stopped = SolveBoard(hard, options);
    EXPECT_EQ(stopped.verdict, SolveVerdict::Undecided);
    EXPECT_LT(stopped.nodes, 100u);
    cancel = false;
    EXPECT_EQ(SolveBoard(hard, options).verdict, SolveVerdict::NotWinnable);
}

TEST(RandomPlayouts, CountsClearedPlaysAndIsRepeatable) {
    const Board deal = DealtGame(1);
    const PlayoutSummary a = RandomPlayouts(deal, 200, 7), b = RandomPlayouts(deal, 200, 7);
    EXPECT_EQ(a.plays, 200);
    EXPECT_EQ(a.cleared, b.cleared);
    EXPECT_EQ(a.tilesLeft, b.tilesLeft);
    EXPECT_GE(a.cleared, 0);
    EXPECT_LE(a.cleared, 200);
    // Plays that did not clear the board left at least two tiles each.
    EXPECT_GE(a.tilesLeft, 2 * (a.plays - a.cleared));

    // A lost deal is never cleared; an empty board always is.
    const PlayoutSummary lost = RandomPlayouts(DealtGame(12), 100, 1);
    EXPECT_EQ(lost.cleared, 0);
    EXPECT_GT(lost.tilesLeft, 0);
    Board empty = deal;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            while (empty.Height(c, r)) empty.RemoveTop(c, r);
    const PlayoutSummary none = RandomPlayouts(empty, 10, 1);
    EXPECT_EQ(none.cleared, 10);
    EXPECT_EQ(none.tilesLeft, 0);

    // Two free tiles of one class and nothing else: every play takes them.
    Board two;
    two.heights[0][0] = two.heights[0][11] = 1;
    two.stacks[0][0][0] = 0;
    two.stacks[0][11][0] = 1;
    EXPECT_EQ(RandomPlayouts(two, 5, 3).cleared, 5);
}
