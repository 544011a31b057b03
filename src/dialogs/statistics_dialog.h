#pragma once
// StatisticsDialog: the statistics window. Each opening reads the journal
// afresh and fills the totals, the streaks, a table of times per level, a
// table of the recent games and the chart of their times.
#include <string>
#include <vector>

#include "dialogs/dialog_controls.h"
#include "stats/journal_reader.h"
#include "stats/stats_journal.h"
#include "stats/stats_summary.h"
#include "text/texts.h"

namespace kobanu {

// A table of text: a header and rows of as many cells.
struct TableState {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

class StatisticsDialog {
public:
    static constexpr std::size_t RecentCount = 10;   // rows of the recent games
    static constexpr std::size_t ChartGames = 20;    // bars of the chart
    static constexpr int ChartWidth = 400;
    static constexpr int ChartHeight = 96;
    static_assert(RecentCount <= JournalRecentKept && ChartGames <= JournalRecentKept,
                  "a read of the journal keeps the entries the window shows");

    // Fills every control from a journal as ReadJournal left it.
    void Fill(JournalRead read, const JournalContents& journal);

    DialogWindowState window{Say(Text::StatisticsTitle), false, {}};
    LabelState totalsLabel;
    LabelState streakLabel;
    LabelState noteLabel{"", false};   // an empty, damaged or unreadable journal
    TableState levelTable;
    TableState recentTable;
    LabelState chartCaption;
    ImageState chart;
};

// The texts the window shows for a deal's time and result.
std::string ResultText(const JournalEntry& entry);

} // namespace kobanu
