// What the statistics window shows for a journal: texts, tables, chart and
// the note about an empty, damaged or unreadable journal.
#include <gtest/gtest.h>

#include "dialogs/statistics_dialog.h"
#include "support/temp_dir.h"

using namespace kobanu;

namespace {

// Parses the small journal fixture from the source tree afresh on each call, so a test can change
// its own copy.
JournalContents Fixture() {
    return ParseJournal(kobanu::testing::ReadFile(std::string(KOBANU_SOURCE_DIR) + "/tests/stats/fixtures/small.log"));
}

using Rows = std::vector<std::vector<std::string>>;

} // namespace

// The fixture's one unreadable line makes the note visible. The recent table holds exactly
// RecentCount rows, and the chart keeps its fixed picture size. With one demo clear in the
// journal, the totals line ends with a demo part.
TEST(StatisticsDialog, FilledFromTheFixtureJournal) {
    StatisticsDialog d;
    d.Fill(JournalRead::Ok, Fixture());
    EXPECT_EQ(d.totalsLabel.text, "遊んだ面 11　クリア 8（73%）　手詰まり 1　中断 1　デモでクリア 1");
    EXPECT_EQ(d.streakLabel.text, "連続クリア：現在 3　最高 3");
    EXPECT_TRUE(d.noteLabel.visible);
    EXPECT_EQ(d.noteLabel.text, "読めない行 1 行を飛ばしました");
    EXPECT_EQ(d.levelTable.rows, (Rows{{"簡単", "4", "4", "3:20", "4:35"},
                                       {"そこそこ", "3", "1", "8:20", "8:20"},
                                       {"やや難問", "3", "3", "1:10", "1:20"},
                                       {"---", "1", "0", "-", "-"}}));
    ASSERT_EQ(d.recentTable.rows.size(), StatisticsDialog::RecentCount);
    EXPECT_EQ(d.recentTable.rows[0], (std::vector<std::string>{"12/12 20:11", "20", "やや難問", "クリア", "1:10", "144"}));
    EXPECT_EQ(d.recentTable.rows[6][3], "クリア（デモ）");
    EXPECT_EQ(d.recentTable.rows[3][3], "中断");
    EXPECT_EQ(d.chartCaption.text, "最近 20 面の時間（上端 10 分、線は 2 分ごと）");
    EXPECT_EQ(d.chart.picture.width, StatisticsDialog::ChartWidth);
    EXPECT_EQ(d.chart.picture.height, StatisticsDialog::ChartHeight);
}

// A missing journal gives zero totals, empty tables and its own note; an unreadable one gives
// another note. The totals line shown here has no demo part. Filling again from a good journal
// with no damaged lines hides the note.
TEST(StatisticsDialog, NoteForAnEmptyOrUnreadableJournal) {
    StatisticsDialog d;
    d.Fill(JournalRead::Missing, {});
    EXPECT_EQ(d.noteLabel.text, "まだ記録がありません");
    EXPECT_EQ(d.totalsLabel.text, "遊んだ面 0　クリア 0（0%）　手詰まり 0　中断 0");
    EXPECT_TRUE(d.levelTable.rows.empty());
    EXPECT_TRUE(d.recentTable.rows.empty());
    d.Fill(JournalRead::Unreadable, {});
    EXPECT_EQ(d.noteLabel.text, "統計ファイルが読めません");
    // Filled again from a good journal, nothing of the old state stays.
    JournalContents one = Fixture();
    one.damagedLines = 0;
    d.Fill(JournalRead::Ok, one);
    EXPECT_FALSE(d.noteLabel.visible);
}
