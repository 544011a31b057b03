#include "dialogs/statistics_dialog.h"

#include "catalogue/catalogue.h"
#include "game/game_clock.h"

namespace kobanu {

namespace {

std::string TimeText(std::int64_t ms) { return FormatClock(ms); }

// "2026-12-17T10:23:45" as "12/17 10:23".
std::string ShortDate(const std::string& date) {
    if (date.size() < 16) return date;
    return date.substr(5, 2) + "/" + date.substr(8, 2) + " " + date.substr(11, 5);
}

std::string Minutes(std::int64_t ms) { return std::to_string(ms / 60000) + " 分"; }

} // namespace

std::string ResultText(const JournalEntry& e) {
    switch (e.result) {
    case DealResult::Cleared: return e.demo ? "クリア（デモ）" : "クリア";
    case DealResult::Stuck: return "手詰まり";
    case DealResult::Abandoned: return "中断";
    }
    return "";
}

void StatisticsDialog::Fill(JournalRead read, const JournalContents& journal) {
    const StatsSummary& s = journal.summary;
    totalsLabel.text = "遊んだ面 " + std::to_string(s.played) + "　クリア " + std::to_string(s.clearedByPlayer) + "（" +
                       std::to_string(s.SharePercent()) + "%）　手詰まり " + std::to_string(s.stuck) + "　中断 " +
                       std::to_string(s.abandoned);
    if (s.clearedWithDemo > 0) totalsLabel.text += "　デモでクリア " + std::to_string(s.clearedWithDemo);
    streakLabel.text =
        "連続クリア：現在 " + std::to_string(s.currentStreak) + "　最高 " + std::to_string(s.bestStreak);

    if (read == JournalRead::Unreadable) {
        noteLabel = {"統計ファイルが読めません", true};
    } else if (journal.damagedLines > 0) {
        noteLabel = {"読めない行 " + std::to_string(journal.damagedLines) + " 行を飛ばしました", true};
    } else if (s.played == 0) {
        noteLabel = {"まだ記録がありません", true};
    } else {
        noteLabel = {"", false};
    }

    levelTable.header = {"レベル", "遊んだ面", "クリア", "最速", "中央値"};
    levelTable.rows.clear();
    for (const LevelStats& l : s.levels) {
        const bool any = l.cleared > 0;
        levelTable.rows.push_back({DifficultyCatalogue::LevelName(l.level), std::to_string(l.played),
                                   std::to_string(l.cleared), any ? TimeText(l.bestMs) : "-",
                                   any ? TimeText(l.medianMs) : "-"});
    }

    recentTable.header = {"日時", "ゲームNo.", "レベル", "結果", "時間", "取った牌"};
    recentTable.rows.clear();
    for (const JournalEntry& e : RecentGames(journal.recent, RecentCount))
        recentTable.rows.push_back({ShortDate(e.date), std::to_string(e.game), DifficultyCatalogue::LevelName(e.level),
                                    ResultText(e), TimeText(e.timeMs), std::to_string(e.removed)});

    const TimeChart c = ChartOfRecentTimes(journal.recent, ChartGames);
    chart.picture = DrawTimeChart(c, ChartWidth, ChartHeight);
    chartCaption.text = "最近 " + std::to_string(ChartGames) + " 面の時間（上端 " + Minutes(c.scaleMs) + "、線は " +
                        Minutes(c.gridMs) + "ごと）";
}

} // namespace kobanu
