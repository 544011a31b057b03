// Totals, streaks, times per level and the chart, worked out from a small
// journal whose every sum is known (fixtures/small.log).
#include <gtest/gtest.h>

#include "stats/journal_reader.h"
#include "support/temp_dir.h"
#include "stats/stats_journal.h"
#include "stats/stats_summary.h"

using namespace kobanu;

namespace {

JournalContents Fixture() {
    return ParseJournal(kobanu::testing::ReadFile(std::string(KOBANU_SOURCE_DIR) + "/tests/stats/fixtures/small.log"));
}

} // namespace

TEST(StatsSummary, SumsAndStreaksOfTheFixture) {
    const JournalContents j = Fixture();
    ASSERT_EQ(j.recent.size(), 11u);
    EXPECT_EQ(j.damagedLines, 1);
    EXPECT_EQ(Summarise(j.recent), j.summary); // summed as read, or all at once
    const StatsSummary& s = j.summary;
    EXPECT_EQ(s.played, 11);
    EXPECT_EQ(s.clearedByPlayer, 8);
    EXPECT_EQ(s.clearedWithDemo, 1); // game 14: cleared, but not by the player alone
    EXPECT_EQ(s.stuck, 1);
    EXPECT_EQ(s.abandoned, 1);
    EXPECT_EQ(s.SharePercent(), 73); // 8 of 11
    // Runs: 10-11, 13, 15-16, 18-19-20; the demo's clear of 14 breaks a run.
    EXPECT_EQ(s.bestStreak, 3);
    EXPECT_EQ(s.currentStreak, 3);
    const std::vector<LevelStats> levels = {
        {0, 4, 4, 200000, 275000},  // 200, 250, 300, 350 s: the middle two averaged
        {1, 3, 1, 500000, 500000},
        {2, 3, 3, 70000, 80000},
        {-1, 1, 0, 0, 0},            // unrated last; no clear of the player's own
    };
    EXPECT_EQ(s.levels, levels);
}

TEST(StatsSummary, StreaksEndWhereTheyShould) {
    const auto run = [](std::string pattern) {
        // c: cleared by the player, d: cleared with the demo, s: stuck, a: abandoned
        std::vector<JournalEntry> entries;
        for (char ch : pattern) {
            JournalEntry e;
            e.result = ch == 's' ? DealResult::Stuck : ch == 'a' ? DealResult::Abandoned : DealResult::Cleared;
            e.removed = e.result == DealResult::Cleared ? 144 : 0;
            e.demo = ch == 'd';
            entries.push_back(e);
        }
        const StatsSummary s = Summarise(entries);
        return std::make_pair(s.currentStreak, s.bestStreak);
    };
    EXPECT_EQ(run(""), std::make_pair(0, 0));
    EXPECT_EQ(run("ccc"), std::make_pair(3, 3));
    EXPECT_EQ(run("cccsc"), std::make_pair(1, 3));
    EXPECT_EQ(run("ccdcc"), std::make_pair(2, 2));
    EXPECT_EQ(run("cacccca"), std::make_pair(0, 4));
    EXPECT_EQ(Summarise({}).SharePercent(), 0);
}

TEST(StatsSummary, ADealTheDemoFinishedIsNoClearStreakOrBestTime) {
    // The demo's clear is the fastest of the level, and comes between two of
    // the player's own.
    const auto entry = [](bool demo, std::int64_t ms) {
        JournalEntry e;
        e.level = 1;
        e.result = DealResult::Cleared;
        e.removed = 144;
        e.timeMs = ms;
        e.demo = demo;
        return e;
    };
    const StatsSummary s = Summarise({entry(false, 300000), entry(true, 1000), entry(false, 500000)});
    EXPECT_EQ(s.played, 3);
    EXPECT_EQ(s.clearedByPlayer, 2);
    EXPECT_EQ(s.clearedWithDemo, 1);
    EXPECT_EQ(s.bestStreak, 1);
    EXPECT_EQ(s.currentStreak, 1);
    ASSERT_EQ(s.levels.size(), 1u);
    EXPECT_EQ(s.levels[0].cleared, 2);
    EXPECT_EQ(s.levels[0].bestMs, 300000);
    EXPECT_EQ(s.levels[0].medianMs, 400000);
}

TEST(StatsSummary, MedianAndRecentGames) {
    EXPECT_EQ(MedianMs({}), 0);
    EXPECT_EQ(MedianMs({7}), 7);
    EXPECT_EQ(MedianMs({9, 1, 5}), 5);
    EXPECT_EQ(MedianMs({4, 1, 3, 2}), 2); // (2 + 3) / 2, rounded down
    const JournalContents j = Fixture();
    const auto recent = RecentGames(j.recent, 3);
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].game, 20);
    EXPECT_EQ(recent[2].game, 18);
    EXPECT_EQ(RecentGames(j.recent, 50).size(), 11u);
}

TEST(StatsSummary, ChartScaleAndPixels) {
    const JournalContents j = Fixture();
    const TimeChart c = ChartOfRecentTimes(j.recent, 20);
    ASSERT_EQ(c.bars.size(), 11u);
    EXPECT_EQ(c.bars.front().timeMs, 300000); // oldest on the left
    // The longest is 8:20: a top of 10 minutes, a line every 2.
    EXPECT_EQ(c.scaleMs, 600000);
    EXPECT_EQ(c.gridMs, 120000);

    const Picture p = DrawTimeChart(c, 400, 96);
    ASSERT_EQ(p.width, 400);
    const int bottom = 94, slot = 19; // (400 - 4) / 20 slots
    const auto barX = [&](int i) { return 2 + i * slot + 3; };
    EXPECT_EQ(p.At(barX(0), bottom), ChartAxis);
    EXPECT_EQ(p.At(barX(0), bottom - 1), ChartCleared);
    EXPECT_EQ(p.At(barX(2), bottom - 1), ChartStuck);
    EXPECT_EQ(p.At(barX(4), bottom - 1), ChartClearedWithDemo);
    EXPECT_EQ(p.At(barX(7), bottom - 1), ChartAbandoned);
    // Bar 5 (8:20 of 10:00) rises 76 of 92 rows, and no further.
    EXPECT_EQ(p.At(barX(5), bottom - 76), ChartCleared);
    EXPECT_NE(p.At(barX(5), bottom - 77), ChartCleared);
    // Empty slots show the grid: the 2-minute line lies 18 rows up.
    EXPECT_EQ(p.At(barX(15), bottom - 1), ChartBackground);
    EXPECT_EQ(p.At(barX(15), bottom - 18), ChartGrid);
    // A one-second game still shows.
    const Picture tiny = DrawTimeChart({20, {{1000, DealResult::Cleared, false}}, 600000, 600000}, 400, 96);
    EXPECT_EQ(tiny.At(barX(0), bottom - 1), ChartCleared);
    // Too small to draw in: only the background, nothing out of bounds.
    EXPECT_EQ(DrawTimeChart(c, 5, 5), Picture(5, 5, ChartBackground));
}
