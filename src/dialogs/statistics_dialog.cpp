/*
 * Fills the statistics window from one read of the journal. The summary's counts become the totals
 * and streak lines, and a note reports an unreadable, damaged or empty journal. Each level's
 * figures become a row of the level table, and the recent entries fill both the recent games table
 * and the chart with its caption. The small helpers format the times, dates and minutes that go
 * into the cells.
 */
#include "dialogs/statistics_dialog.h"

#include "catalogue/catalogue.h"
#include "game/game_clock.h"
#include "text/texts.h"

namespace kobanu {

namespace {

std::string TimeText(std::int64_t ms) { return FormatClock(ms); }

// "2026-12-17T10:23:45" as "12/17 10:23".
std::string ShortDate(const std::string& date) {
    // A text shorter than 16 characters is shown as stored, so the fixed offsets below never reach
    // past its end.
    if (date.size() < 16) return date;
    return date.substr(5, 2) + "/" + date.substr(8, 2) + " " + date.substr(11, 5);
}

// Whole minutes, rounded down: 150000 ms gives 2.
std::string Minutes(std::int64_t ms) { return Say(Text::Minutes, {std::to_string(ms / 60000)}); }

} // namespace

std::string ResultText(const JournalEntry& e) {
    switch (e.result) {
    case DealResult::Cleared: return Say(e.demo ? Text::ResultClearedByDemo : Text::ResultCleared);
    case DealResult::Stuck: return Say(Text::ResultStuck);
    case DealResult::Abandoned: return Say(Text::ResultAbandoned);
    }
    // A result that none of the cases names gives an empty cell.
    return "";
}

void StatisticsDialog::Fill(JournalRead read, const JournalContents& journal) {
    const StatsSummary& s = journal.summary;
    totalsLabel.text = Say(Text::StatsTotals, {std::to_string(s.played), std::to_string(s.clearedByPlayer),
                                               std::to_string(s.SharePercent()), std::to_string(s.stuck),
                                               std::to_string(s.abandoned)});
    // Clears with the demo are added only when there are any, apart from the player's own clears.
    if (s.clearedWithDemo > 0) totalsLabel.text += Say(Text::StatsDemoClears, {std::to_string(s.clearedWithDemo)});
    streakLabel.text = Say(Text::StatsStreak, {std::to_string(s.currentStreak), std::to_string(s.bestStreak)});

    // Only one note is shown, chosen in this order: unreadable, then damaged lines, then no games
    // yet.
    if (read == JournalRead::Unreadable) {
        noteLabel = {Say(Text::StatsJournalUnreadable), true};
    } else if (journal.damagedLines > 0) {
        noteLabel = {Say(Text::StatsLinesSkipped, {std::to_string(journal.damagedLines)}), true};
    } else if (s.played == 0) {
        noteLabel = {Say(Text::StatsNoGamesYet), true};
    } else {
        noteLabel = {"", false};
    }

    levelTable.header = {Say(Text::HeaderLevel), Say(Text::HeaderPlayed), Say(Text::HeaderCleared),
                         Say(Text::HeaderFastest), Say(Text::HeaderMedian)};
    levelTable.rows.clear();
    for (const LevelStats& l : s.levels) {
        // A level with no clear has no time to show, so its fastest and median cells read "-".
        const bool any = l.cleared > 0;
        levelTable.rows.push_back({DifficultyCatalogue::LevelName(l.level), std::to_string(l.played),
                                   std::to_string(l.cleared), any ? TimeText(l.bestMs) : "-",
                                   any ? TimeText(l.medianMs) : "-"});
    }

    recentTable.header = {Say(Text::HeaderDate),   Say(Text::HeaderGameNumber), Say(Text::HeaderLevel),
                          Say(Text::HeaderResult), Say(Text::HeaderTime),       Say(Text::HeaderTilesTaken)};
    recentTable.rows.clear();
    for (const JournalEntry& e : RecentGames(journal.recent, RecentCount))
        recentTable.rows.push_back({ShortDate(e.date), std::to_string(e.game), DifficultyCatalogue::LevelName(e.level),
                                    ResultText(e), TimeText(e.timeMs), std::to_string(e.removed)});

    const TimeChart c = ChartOfRecentTimes(journal.recent, ChartGames);
    chart.picture = DrawTimeChart(c, ChartWidth, ChartHeight);
    // The caption takes its scale and grid from the chart just drawn, so the two always agree.
    chartCaption.text = Say(Text::ChartCaption, {std::to_string(ChartGames), Minutes(c.scaleMs), Minutes(c.gridMs)});
}

} // namespace kobanu
