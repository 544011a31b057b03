#pragma once
// What the statistics window and `kobanu-cli stats` show, worked out from the
// journal's entries: totals, the share the player cleared, streaks, best and
// median times per level, the recent games and a chart of their times.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "stats/stats_journal.h"
#include "platform/picture.h"

namespace kobanu {

struct LevelStats {
    int level = -1;            // -1 unrated, 0..4
    int played = 0;
    int cleared = 0;           // by the player
    std::int64_t bestMs = 0;   // of the player's clears; 0 when there is none
    std::int64_t medianMs = 0;
    friend bool operator==(const LevelStats&, const LevelStats&) = default;
};

struct StatsSummary {
    int played = 0;
    int clearedByPlayer = 0;
    int clearedWithDemo = 0;   // cleared, but the demo took pairs
    int stuck = 0;
    int abandoned = 0;
    // Runs of deals the player cleared, one after another in the journal;
    // any other finished deal ends a run.
    int currentStreak = 0;
    int bestStreak = 0;
    // Levels with at least one deal, easiest first, unrated last.
    std::vector<LevelStats> levels;

    // The share cleared by the player, in whole percent (rounded half up);
    // 0 when nothing was played.
    int SharePercent() const;
    friend bool operator==(const StatsSummary&, const StatsSummary&) = default;
};

// The summary worked out one entry at a time, in the journal's order, so that
// a journal of any length is summed without holding its entries: only the
// times of the player's clears are kept, for the medians.
class StatsTally {
public:
    StatsTally();
    void Add(const JournalEntry& e);
    StatsSummary Summary() const;

private:
    static constexpr int Slots = 6; // index 0..4 the levels, 5 unrated
    StatsSummary sums_;
    LevelStats levels_[Slots];
    std::vector<std::int64_t> times_[Slots];
    int run_ = 0;
};

StatsSummary Summarise(const std::vector<JournalEntry>& entries);

// The middle time; for an even count the mean of the two middle ones,
// rounded down. 0 for none.
std::int64_t MedianMs(std::vector<std::int64_t> times);

// The last n entries, newest first.
std::vector<JournalEntry> RecentGames(const std::vector<JournalEntry>& entries, std::size_t n);

struct ChartBar {
    std::int64_t timeMs = 0;
    DealResult result = DealResult::Abandoned;
    bool demo = false;
};

// The times of the recent games, oldest on the left, in slots for n games.
struct TimeChart {
    std::size_t slotCount = 0;
    std::vector<ChartBar> bars;
    std::int64_t scaleMs = 60000; // the time at the chart's top: whole minutes, at least the longest bar
    std::int64_t gridMs = 60000;  // the time between two grid lines
};

TimeChart ChartOfRecentTimes(const std::vector<JournalEntry>& entries, std::size_t n);

// The chart's colours (0x00RRGGBB), one for each kind of bar.
inline constexpr std::uint32_t ChartBackground = 0xFFFFFF;
inline constexpr std::uint32_t ChartGrid = 0xD8D8D8;
inline constexpr std::uint32_t ChartAxis = 0x606060;
inline constexpr std::uint32_t ChartCleared = 0x2E8B57;
inline constexpr std::uint32_t ChartClearedWithDemo = 0x7F9FBF;
inline constexpr std::uint32_t ChartStuck = 0xC04040;
inline constexpr std::uint32_t ChartAbandoned = 0xA8A8A8;

std::uint32_t ChartColour(const ChartBar& bar);

// The chart as a picture of width x height pixels: a bar per game rising from
// the bottom line, a grid line every gridMs.
Picture DrawTimeChart(const TimeChart& chart, int width, int height);

} // namespace kobanu
