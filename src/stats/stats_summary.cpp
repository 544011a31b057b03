/*
 * Turns journal entries into the numbers and the chart of the statistics screen. StatsTally takes
 * entries one at a time in journal order, keeping totals, per-level counts, per-level clear times
 * and the running streak; Summary derives the best and median times from those. Summarise runs a
 * tally over a vector. ChartOfRecentTimes takes the last n entries with a minute grid, and
 * DrawTimeChart paints them into a Picture, coloured by ChartColour according to each result.
 */
#include "stats/stats_summary.h"

#include <algorithm>

namespace kobanu {

int StatsSummary::SharePercent() const {
    if (played <= 0) return 0;
    // Rounds to the nearest whole percent with halves going up: 2 clears in 3 plays gives (400 +
    // 3) / 6 = 67.
    return int((std::int64_t(clearedByPlayer) * 200 + played) / (2 * std::int64_t(played)));
}

std::int64_t MedianMs(std::vector<std::int64_t> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    if (n % 2 == 1) return times[n / 2];
    // For an even count, takes the midpoint of the two middle times as the lower plus half the
    // gap, which avoids overflowing a sum; 1000 and 1003 give 1001.
    return times[n / 2 - 1] + (times[n / 2] - times[n / 2 - 1]) / 2;
}

StatsTally::StatsTally() {
    // Six slots: 0..4 for the levels and the last for unrated, which also takes any level outside
    // 0..4.
    for (int i = 0; i < Slots; ++i) levels_[i].level = i < 5 ? i : -1;
}

void StatsTally::Add(const JournalEntry& e) {
    ++sums_.played;
    const int slot = e.level >= 0 && e.level <= 4 ? e.level : 5;
    ++levels_[slot].played;
    // Only a clear without the demo extends the streak and records a time; any other result resets
    // run_, so currentStreak counts the trailing player clears.
    if (e.ClearedByPlayer()) {
        ++sums_.clearedByPlayer;
        ++levels_[slot].cleared;
        times_[slot].push_back(e.timeMs);
        sums_.bestStreak = std::max(sums_.bestStreak, ++run_);
        return;
    }
    run_ = 0;
    if (e.result == DealResult::Cleared) ++sums_.clearedWithDemo;
    else if (e.result == DealResult::Stuck) ++sums_.stuck;
    else ++sums_.abandoned;
}

StatsSummary StatsTally::Summary() const {
    StatsSummary s = sums_;
    s.currentStreak = run_;
    s.levels.clear();
    for (int i = 0; i < Slots; ++i) {
        // Slots with no plays are left out, so levels run in order with unrated last.
        if (levels_[i].played == 0) continue;
        LevelStats l = levels_[i];
        if (!times_[i].empty()) {
            l.bestMs = *std::min_element(times_[i].begin(), times_[i].end());
            l.medianMs = MedianMs(times_[i]);
        }
        s.levels.push_back(l);
    }
    return s;
}

StatsSummary Summarise(const std::vector<JournalEntry>& entries) {
    StatsTally tally;
    for (const JournalEntry& e : entries) tally.Add(e);
    return tally.Summary();
}

std::vector<JournalEntry> RecentGames(const std::vector<JournalEntry>& entries, std::size_t n) {
    const std::size_t count = std::min(n, entries.size());
    // Reverse iterators give the newest entry first, unlike JournalContents::recent.
    return std::vector<JournalEntry>(entries.rbegin(), entries.rbegin() + std::ptrdiff_t(count));
}

TimeChart ChartOfRecentTimes(const std::vector<JournalEntry>& entries, std::size_t n) {
    TimeChart c;
    c.slotCount = n;
    const std::size_t count = std::min(n, entries.size());
    std::int64_t longest = 0;
    // count never exceeds size, so the start index cannot underflow; the bars run oldest first.
    for (std::size_t i = entries.size() - count; i < entries.size(); ++i) {
        const JournalEntry& e = entries[i];
        c.bars.push_back({e.timeMs, e.result, e.demo});
        longest = std::max(longest, e.timeMs);
    }
    // Grid lines a readable number of minutes apart, at most six of them.
    constexpr std::int64_t Minute = 60000;
    constexpr std::int64_t Steps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1440};
    // Rounds the longest time up to whole minutes (at least one), then picks the smallest step
    // that needs at most six grid lines. For 23.5 minutes: minutes = 24, step 1 needs 24 lines, 2
    // needs 12, and 5 needs 5, so step = 5 and the scale is 25 minutes.
    const std::int64_t minutes = std::max<std::int64_t>(1, (longest + Minute - 1) / Minute);
    std::int64_t step = Steps[std::size(Steps) - 1];
    for (std::int64_t s : Steps)
        if ((minutes + s - 1) / s <= 6) {
            step = s;
            break;
        }
    c.gridMs = step * Minute;
    // Rounding the step count up makes the chart's top a grid line at or above the longest bar.
    c.scaleMs = ((minutes + step - 1) / step) * step * Minute;
    return c;
}

std::uint32_t ChartColour(const ChartBar& bar) {
    switch (bar.result) {
    case DealResult::Cleared: return bar.demo ? ChartClearedWithDemo : ChartCleared;
    case DealResult::Stuck: return ChartStuck;
    case DealResult::Abandoned: return ChartAbandoned;
    }
    return ChartAbandoned;
}

Picture DrawTimeChart(const TimeChart& chart, int width, int height) {
    Picture p(std::max(width, 0), std::max(height, 0), ChartBackground);
    // Below 8 pixels in either direction, only the background is drawn.
    if (width < 8 || height < 8) return p;
    const int left = 2, right = width - 2, top = 2, bottom = height - 2; // bottom: the base line's row
    const int plot = bottom - top;
    const auto rowOf = [&](std::int64_t ms) {
        // Maps a time to a row, clamped at the top; a scale of at least 1 avoids dividing by zero.
        return bottom - int(std::min<std::int64_t>(plot, ms * plot / std::max<std::int64_t>(1, chart.scaleMs)));
    };
    if (chart.gridMs > 0)
        for (std::int64_t t = chart.gridMs; t <= chart.scaleMs; t += chart.gridMs) {
            const int y = rowOf(t);
            for (int x = left; x < right; ++x) p.At(x, y) = ChartGrid;
        }
    // Using the larger of the slot count and the bar count keeps every bar inside the plot. Each
    // slot is at least one pixel wide and has a one-pixel gap on each side once it is 4 pixels
    // wide.
    const std::size_t slots = std::max(chart.slotCount, chart.bars.size());
    if (slots > 0) {
        const int slotWidth = std::max(1, (right - left) / int(slots));
        const int gap = slotWidth >= 4 ? 1 : 0;
        for (std::size_t i = 0; i < chart.bars.size(); ++i) {
            const ChartBar& b = chart.bars[i];
            // Any time at all shows as at least one row.
            const int y0 = b.timeMs > 0 ? std::min(rowOf(b.timeMs), bottom - 1) : bottom;
            const int x0 = left + int(i) * slotWidth + gap;
            const int x1 = std::min(right, x0 + slotWidth - 2 * gap);
            for (int y = y0; y < bottom; ++y)
                for (int x = x0; x < x1; ++x) p.At(x, y) = ChartColour(b);
        }
    }
    for (int x = left; x < right; ++x) p.At(x, bottom) = ChartAxis;
    // The vertical axis lies one column left of the plot.
    for (int y = top; y <= bottom; ++y) p.At(left - 1, y) = ChartAxis;
    return p;
}

} // namespace kobanu
