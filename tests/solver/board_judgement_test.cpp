// Every deal of another board judged in the background and kept in the
// application directory: cancelled and resumed, rated into four levels,
// kept in files that a damaged, foreign or made-up copy cannot pass for.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "solver/board_judgement.h"

using namespace kobanu;
namespace fs = std::filesystem;

namespace {

// Four stacks of three: a tile is free when it is the top of its stack, so
// some deals bury a pair under itself and cannot be cleared.
Layout Stacks(const char* name = "stacks") {
    Layout l{name, {}};
    for (int y = 0; y <= 2; y += 2)
        for (int x = 0; x <= 2; x += 2)
            for (int z = 0; z < 3; ++z) l.places.push_back({x, y, z});
    return l;
}

DealJudgement Solved(const LayoutRules& rules, std::int32_t game) {
    const SolveVerdict v = SolveLayout(rules, DealPlaces(rules.PlaceCount(), SeedForGame(game))).verdict;
    return v == SolveVerdict::Winnable ? DealJudgement::Winnable : DealJudgement::Lost;
}

class BoardJudgementTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("kobanu_judge_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

} // namespace

TEST_F(BoardJudgementTest, CancelledRunResumesAndEndsAsAStraightRun) {
    const Layout layout = Stacks();
    std::atomic<bool> cancel{false};
    JudgeControl control;
    control.appDir = dir;
    control.saveEvery = 500;
    control.cancel = &cancel;
    int lastDone = 0;
    control.progress = [&](int done, int total) {
        EXPECT_GT(done, lastDone);
        EXPECT_EQ(total, 2 * MaxGameNumber); // the deals, then their levels
        lastDone = done;
        if (done >= 7000) cancel = true;
    };
    BoardJudgement first;
    ASSERT_EQ(JudgeBoard(layout, first, control), JudgeOutcome::Cancelled);
    EXPECT_GE(first.judged, 7000);
    EXPECT_LT(first.judged, MaxGameNumber);

    // What was kept is read back, and the run goes on from there.
    BoardJudgement resumed;
    ASSERT_TRUE(LoadBoardJudgement(dir, layout, resumed));
    EXPECT_EQ(resumed.judged, first.judged);
    EXPECT_FALSE(resumed.haveLevels);
    control.cancel = nullptr;
    control.progress = nullptr;
    ASSERT_EQ(JudgeBoard(layout, resumed, control), JudgeOutcome::Done);
    ASSERT_TRUE(resumed.Complete());

    BoardJudgement straight;
    JudgeControl plain;
    ASSERT_EQ(JudgeBoard(layout, straight, plain), JudgeOutcome::Done);
    EXPECT_EQ(resumed.verdicts, straight.verdicts);
    EXPECT_EQ(resumed.levels, straight.levels);

    // The verdicts are the solver's, and both answers come up.
    const LayoutRules rules(layout);
    for (std::int32_t game : {1, 2, 3, 7000, 7001, 31999, 32000})
        EXPECT_EQ(resumed.Of(game), Solved(rules, game)) << "game " << game;
    const int winnable = resumed.WinnableCount();
    EXPECT_GT(winnable, 1000);
    EXPECT_LT(winnable, MaxGameNumber - 1000);
    EXPECT_DOUBLE_EQ(resumed.WinnableShare(), double(winnable) / MaxGameNumber);

    // Four levels of equal size over the winnable deals, none for the others.
    int perLevel[4] = {};
    for (std::int32_t game = 1; game <= MaxGameNumber; ++game) {
        const int level = resumed.LevelOf(game);
        if (resumed.Of(game) != DealJudgement::Winnable) {
            EXPECT_EQ(level, -1) << "game " << game;
            continue;
        }
        ASSERT_GE(level, 0);
        ASSERT_LE(level, 3);
        ++perLevel[level];
    }
    for (int n : perLevel) EXPECT_NEAR(n, winnable / 4.0, 1.0);

    // Both files are read back whole.
    BoardJudgement again;
    ASSERT_TRUE(LoadBoardJudgement(dir, layout, again));
    EXPECT_EQ(again.verdicts, straight.verdicts);
    EXPECT_EQ(again.levels, straight.levels);
    EXPECT_EQ(again.levelPlays, BoardLevelPlays);
}

TEST_F(BoardJudgementTest, FilesOfAnotherBoardOrDamagedAreRefused) {
    const Layout layout = Stacks();
    BoardJudgement j;
    JudgeControl control;
    control.plays = 0;
    ASSERT_EQ(JudgeBoard(layout, j, control), JudgeOutcome::Done);
    const std::string good = EncodeVerdictsFile(layout, j);
    BoardJudgement out;
    ASSERT_TRUE(DecodeVerdictsFile(good, layout, out));
    EXPECT_EQ(out.verdicts, j.verdicts);

    Layout moved = layout;
    moved.places[11].x += 4; // an edited board: another hash, another file
    EXPECT_NE(BoardFileStem(moved), BoardFileStem(layout));
    EXPECT_FALSE(DecodeVerdictsFile(good, moved, out)) << "another board's file";

    const struct {
        const char* what;
        std::size_t at; // byte changed (xor 1), or the size cut to when damage is false
        bool damage;
    } cases[] = {
        {"cut short", 8000, false},
        {"empty", 0, false},
        {"another mark", 0, true},
        {"another version", 4, true},
        {"another place count", 8, true},
        {"a verdict changed", 24 + 100, true},
        {"the checksum", good.size() - 1, true},
    };
    for (const auto& c : cases) {
        std::string bad = good;
        if (c.damage)
            bad[c.at] = char(bad[c.at] ^ 1);
        else
            bad.resize(c.at);
        EXPECT_FALSE(DecodeVerdictsFile(bad, layout, out)) << c.what;
    }
    std::string longer = good + "x";
    EXPECT_FALSE(DecodeVerdictsFile(longer, layout, out)) << "longer";

    // A file that reads well but whose verdicts are made up is not taken:
    // every winnable deal said lost and every lost one winnable.
    BoardJudgement madeUp = j;
    for (DealJudgement& v : madeUp.verdicts)
        v = v == DealJudgement::Winnable ? DealJudgement::Lost : DealJudgement::Winnable;
    ASSERT_TRUE(SaveBoardJudgement(dir, layout, madeUp));
    BoardJudgement loaded;
    EXPECT_FALSE(LoadBoardJudgement(dir, layout, loaded));
    EXPECT_EQ(loaded.judged, 0);

    // Levels only stand beside complete verdicts they agree with.
    BoardJudgement rated = j;
    rated.levels.fill(-1);
    for (int n = 0; n < MaxGameNumber; ++n)
        if (rated.verdicts[std::size_t(n)] == DealJudgement::Winnable) rated.levels[std::size_t(n)] = std::int8_t(n % 4);
    rated.haveLevels = true;
    rated.levelPlays = 5;
    const std::string levels = EncodeLevelsFile(layout, rated);
    BoardJudgement reader = j;
    ASSERT_TRUE(DecodeLevelsFile(levels, layout, reader));
    EXPECT_EQ(reader.levels, rated.levels);
    BoardJudgement partial = j;
    partial.judged = 100;
    EXPECT_FALSE(DecodeLevelsFile(levels, layout, partial)) << "verdicts not complete";
    EXPECT_FALSE(DecodeLevelsFile(levels, layout, madeUp)) << "levels for deals that cannot be cleared";
}

TEST_F(BoardJudgementTest, FileNamesKeepToSafeBytes) {
    Layout odd = Stacks("a/b c..\xe3\x81\x8b");
    const std::string stem = BoardFileStem(odd);
    EXPECT_EQ(stem.substr(0, 11), "a_b_c_____-");
    EXPECT_EQ(stem.size(), 10 + 1 + 16);
    EXPECT_EQ(stem.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"),
              std::string::npos);
    EXPECT_EQ(BoardFileStem(Stacks(std::string(60, 'x').c_str())).size(), 40 + 1 + 16);
}

TEST(NextWinnableDeal, KnownVerdictsFirstThenTheSolver) {
    const Layout layout = Stacks();
    const LayoutRules rules(layout);
    BoardJudgement j;
    j.judged = 5;
    j.verdicts.fill(DealJudgement::NotJudged);
    for (int n = 0; n < 5; ++n) j.verdicts[std::size_t(n)] = DealJudgement::Lost;
    j.verdicts[3] = DealJudgement::Winnable;
    EXPECT_EQ(NextWinnableDeal(rules, j, 1), 4);
    // Past what is known, the solver answers.
    std::int32_t expected = 6;
    while (Solved(rules, expected) != DealJudgement::Winnable) ++expected;
    EXPECT_EQ(NextWinnableDeal(rules, j, 4), expected);
    // After the last number comes the first (known lost here), then 4.
    EXPECT_EQ(NextWinnableDeal(rules, j, MaxGameNumber), 4);
}
