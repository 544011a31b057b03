// Which deal comes next, and which deal a start deals.
#include <gtest/gtest.h>

#include <string>

#include "game/deal_sequence.h"
#include "model/deal.h"

namespace kobanu {
namespace {

// Loads the verdicts file from the assets so each deal's verdict is known; the sequence under test
// reads it through deals.
class DealSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(deals.Load(std::string(KOBANU_SOURCE_DIR) + "/assets/verdicts.bin")); }
    DealVerdicts deals;
    DealSequence seq{deals};
};

TEST_F(DealSequenceTest, TheNextGameGoesOnFromTheGeneratorAndWrapsAfterTheLastNumber) {
    // Dealing a game leaves the generator at the next game's seed, so SeedForGame(1221) is the
    // state after game 1220.
    const std::int32_t after1220 = SeedForGame(1221); // where dealing game 1220 leaves the generator
    struct Case {
        const char* name;
        std::int32_t current, state;
        bool winnableOnly;
        DealChoice want;
    };
    const Case cases[] = {
        {"the next number", 1220, after1220, false, {1221, after1220}},
        // 1221 and 1222 cannot be cleared: each skipped deal moves the generator on.
        {"past the lost deals", 1220, after1220, true, {1223, AdvanceGenerator(after1220, 2 * TileCount)}},
        {"a winnable next deal is kept", 1222, SeedForGame(1223), true, {1223, SeedForGame(1223)}},
        {"past 32000 the generator goes on", MaxGameNumber, 12345, false, {MaxGameNumber + 1, 12345}},
        {"after the last number, game 1", LastGameNumber, 777, false, {1, SeedForGame(1)}},
        {"after the last number, game 1 even when winnable only", LastGameNumber, 777, true, {1, SeedForGame(1)}},
    };
    // After takes the current game, the generator state, the random flag, the winnable-only flag
    // and a time. Random is off in all these cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seq.After(c.current, c.state, false, c.winnableOnly, 0), c.want);
    }
    // The two lost deals that the skip case relies on.
    EXPECT_EQ(deals.OfGame(1221), SolveVerdict::NotWinnable);
    EXPECT_EQ(deals.OfGame(1222), SolveVerdict::NotWinnable);
}

// A random game is RandomGameNumber of the time, dealt from its own seed, whatever the current
// game and state. With winnable only it never lands on a lost deal, and when the random deal is
// not lost the two choices agree.
TEST_F(DealSequenceTest, ARandomGameIsDealtFromItsOwnSeedAndSkipsLostDealsOnRequest) {
    for (std::int32_t now = 0; now < 400; now += 7) {
        const DealChoice any = seq.After(5, 99, true, false, now);
        EXPECT_EQ(any.game, RandomGameNumber(now));
        EXPECT_EQ(any.state, SeedForGame(any.game));
        const DealChoice winnable = seq.After(5, 99, true, true, now);
        EXPECT_NE(deals.OfGame(winnable.game), SolveVerdict::NotWinnable) << now;
        if (deals.OfGame(any.game) != SolveVerdict::NotWinnable) EXPECT_EQ(winnable, any);
    }
}

// AtStart takes a given game, a given state, the random flag, winnable only, the stored game and
// state, and the time. A given game wins over random and is dealt from its seed unless a state is
// also given. With neither, the stored pair is used, unless random picks from the time.
TEST_F(DealSequenceTest, AStartDealsTheGivenTheRandomOrTheStoredGame) {
    EXPECT_EQ(seq.AtStart(7, std::nullopt, true, false, 50, 60, 0), (DealChoice{7, SeedForGame(7)}));
    EXPECT_EQ(seq.AtStart(7, 4242, false, false, 50, 60, 0), (DealChoice{7, 4242}));
    EXPECT_EQ(seq.AtStart(std::nullopt, std::nullopt, false, false, 50, 60, 0), (DealChoice{50, 60}));
    // Nothing stored (0 or less): game 1 from the base state.
    EXPECT_EQ(seq.AtStart(std::nullopt, std::nullopt, false, false, -1, -1, 0), (DealChoice{1, BaseSeed}));
    const DealChoice random = seq.AtStart(std::nullopt, std::nullopt, true, false, 50, 60, 1234);
    EXPECT_EQ(random, (DealChoice{RandomGameNumber(1234), SeedForGame(RandomGameNumber(1234))}));
}

// The warning is given only for a lost deal the player has not rated impossible; an undecided deal
// falls back to IsUnclearable.
TEST(WarnUnclearable, OnlyALostDealNotRatedImpossible) {
    const Board board = DealtBoard(SeedForGame(84));
    EXPECT_TRUE(WarnUnclearable(SolveVerdict::NotWinnable, board, false));
    EXPECT_FALSE(WarnUnclearable(SolveVerdict::NotWinnable, board, true));
    EXPECT_FALSE(WarnUnclearable(SolveVerdict::Winnable, board, false));
    // Undecided: the two quick patterns decide; deal 84 shows neither.
    EXPECT_EQ(WarnUnclearable(SolveVerdict::Undecided, board, false), IsUnclearable(board));
}

} // namespace
} // namespace kobanu
