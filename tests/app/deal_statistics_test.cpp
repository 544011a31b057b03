// Each finished deal's line in the statistics journal, as play writes it, and
// a journal that cannot be written.
#include <sys/stat.h>

#include "app/game_window_fixture.h"
#include "model/deal.h"
#include "solver/verdicts.h"
#include "stats/journal_reader.h"
#include "stats/stats_journal.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct DealStatisticsTest : GameWindowFixture {
    void SetUp() override {
        assetDir = std::string(KOBANU_SOURCE_DIR) + "/assets";
        platform.ms = 5000;
        Start();
    }
    std::vector<JournalEntry> Journal() {
        std::vector<JournalEntry> entries;
        int damaged = -1;
        EXPECT_NE(ReadJournalEntries(window->JournalPath(), [&](JournalEntry&& e) { entries.push_back(std::move(e)); },
                                     damaged),
                  JournalRead::Unreadable);
        EXPECT_EQ(damaged, 0);
        return entries;
    }
    void ClearTheBoard() {
        LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
        Click(0);
        Click(1);
        Click(1);
        ASSERT_TRUE(window->CurrentGame().IsBoardCleared());
    }
    void GetStuck() {
        LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
        Click(0);
        Click(1);
        Click(0);
        ASSERT_TRUE(window->CurrentGame().NoMovesLeft());
    }
};

} // namespace

TEST_F(DealStatisticsTest, AnAbandonedDealIsWrittenWithItsTallyAnUntouchedOneIsNot) {
    window->Run([&] { window->StartGame(5); }); // game 1 untouched: no line
    EXPECT_TRUE(Journal().empty());
    RemoveFirstPair();
    ASSERT_TRUE(window->Invoke(Control::HintButton));
    ASSERT_TRUE(window->Invoke(Control::HintButton)); // the next pair: two hints
    ASSERT_TRUE(window->Invoke(Control::CancelButton));
    RemoveFirstPair();
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    platform.ms += 42000;
    platform.now = 1797500000;
    window->Run([&] { window->StartGame(7); });

    const auto lines = Journal();
    ASSERT_EQ(lines.size(), 1u);
    const JournalEntry& e = lines[0];
    EXPECT_EQ(e.date, JournalDate(1797500000));
    EXPECT_EQ(e.game, 5);
    EXPECT_EQ(e.level, window->LevelOfGame(5)); // a fresh directory starts with the computed levels
    Verdicts v;
    ASSERT_TRUE(LoadVerdicts(assetDir + "/verdicts.bin", v));
    EXPECT_EQ(e.verdict, IsWinnableGame(v, 5) ? DealVerdict::Clearable : DealVerdict::Unclearable);
    EXPECT_EQ(e.result, DealResult::Abandoned);
    EXPECT_EQ(e.removed, 2);
    EXPECT_EQ(e.timeMs, 42000);
    EXPECT_EQ(e.undos, 1);
    EXPECT_EQ(e.hints, 2);
    EXPECT_FALSE(e.demo);
    EXPECT_FALSE(e.safeHint);
}

TEST_F(DealStatisticsTest, ClearedOnceStuckWhenLeftSoAndTheDemosHelpIsKept) {
    RemoveFirstPair();
    ClearTheBoard();
    ASSERT_EQ(Journal().size(), 1u); // written as the board clears
    EXPECT_EQ(Journal()[0].result, DealResult::Cleared);
    EXPECT_EQ(Journal()[0].removed, 144);
    platform.answers = {Answer::No};
    Click(NoTile); // no save: the next game, without a second line
    ASSERT_EQ(window->CurrentGame().GameNumber(), 2);
    EXPECT_EQ(Journal().size(), 1u);

    // Stuck, "戻る", then a restart: a stuck deal.
    RemoveFirstPair();
    GetStuck();
    window->Run([&] { window->OnTryAgain(); });
    ASSERT_EQ(Journal().size(), 2u);
    EXPECT_EQ(Journal()[1].result, DealResult::Stuck);
    EXPECT_EQ(Journal()[1].removed, 142);

    // The demo took pairs (or a playback did): cleared, but not by the player.
    RemoveFirstPair();
    window->MutableGame().MarkDemoUsed();
    window->MutableGame().MarkSafeHintUsed();
    ClearTheBoard();
    ASSERT_EQ(Journal().size(), 3u);
    EXPECT_TRUE(Journal()[2].demo);
    EXPECT_TRUE(Journal()[2].safeHint);
    EXPECT_FALSE(Journal()[2].ClearedByPlayer());
}

TEST_F(DealStatisticsTest, PairsAPlaybackTookMarkTheDealAsHelped) {
    RecordFile rec;
    rec.gameNumber = 3;
    rec.dealSeed = SeedForGame(3);
    Board b = DealtGame(3);
    PairList pairs;
    ASSERT_GT(FindPairs(b, pairs), 0);
    const PairRecord p = pairs.records[0];
    rec.entries[0] = {p.first.col, p.first.row, b.TopTile(p.first.col, p.first.row)};
    rec.entries[1] = {p.second.col, p.second.row, b.TopTile(p.second.col, p.second.row)};
    rec.removedCount = 2;
    ASSERT_EQ(WriteRecordFile(DataDir() + "/r.rcd", rec), RecordIo::Ok);
    platform.fileAnswers = {DataDir() + "/r.rcd"};
    ASSERT_TRUE(window->Invoke(Control::PlayButton));
    while (window->CurrentGame().PlaybackRunning()) window->Run([&] { window->OnPlaybackTick(); });
    EXPECT_TRUE(window->CurrentGame().Tally().demoUsed);
    // Watching a playback is not playing: no line until the player removes a pair.
    window->Run([&] { window->StartGame(4); });
    EXPECT_TRUE(Journal().empty());
}

TEST_F(DealStatisticsTest, AJournalThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
    // A folder where the journal should be, then the whole application directory gone.
    std::filesystem::create_directory(window->JournalPath());
    platform.messages.clear(); // the pictures the fake platform does not load
    RemoveFirstPair();
    ClearTheBoard();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], std::make_pair(std::string("Error"), "統計ファイル " + window->JournalPath() +
                                                                             " に書き込めません"));
    std::filesystem::remove_all(DataDir());
    platform.answers = {Answer::No};
    Click(NoTile); // the next game
    ASSERT_EQ(window->CurrentGame().GameNumber(), 2);
    RemoveFirstPair();
    window->Run([&] { window->StartGame(9); });
    EXPECT_EQ(window->CurrentGame().GameNumber(), 9);
    RemoveFirstPair();
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    // Only the save question came after the one report.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].first, "Save ?");
    EXPECT_TRUE(platform.errorReports.empty());
}

TEST_F(DealStatisticsTest, TheStatisticsWindowShowsTheJournal) {
    RemoveFirstPair();
    ClearTheBoard();
    ASSERT_TRUE(window->Invoke(Control::StatisticsMenu));
    const StatisticsDialog& d = window->Statistics();
    EXPECT_TRUE(d.window.shown);
    EXPECT_FALSE(window->Ui().windowEnabled);
    EXPECT_EQ(d.totalsLabel.text, "遊んだ面 1　クリア 1（100%）　手詰まり 0　中断 0");
    EXPECT_EQ(d.streakLabel.text, "連続クリア：現在 1　最高 1");
    ASSERT_EQ(d.recentTable.rows.size(), 1u);
    EXPECT_EQ(d.recentTable.rows[0][1], "1");
    EXPECT_EQ(d.recentTable.rows[0][3], "クリア");
    EXPECT_FALSE(d.noteLabel.visible);
    window->Run([&] { window->OnStatisticsClose(); });
    EXPECT_FALSE(window->Statistics().window.shown);
    EXPECT_TRUE(window->Ui().windowEnabled);
}
