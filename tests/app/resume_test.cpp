// The unfinished game kept at shutdown and restored at the next start.
#include <functional>

#include "app/game_window_fixture.h"
#include "model/deal.h"
#include "record/resume_file.h"
#include "stats/journal_reader.h"
#include "support/temp_dir.h"
#include "stats/stats_journal.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct ResumeTest : GameWindowFixture {
    void SetUp() override { Start(); }
    std::string Kept() const { return DataDir() + "/" + ResumeFileName; }
    std::string SetAside() const { return DataDir() + "/" + DamagedResumeFileName; }
    bool Close() {
        platform.answers = {Answer::Yes};
        return window->OnCloseRequest();
    }
    // The next start of the program, in the same home.
    void StartAgain(std::vector<std::string> args = {}) {
        window.reset();
        draw = FakeDraw{};
        platform.messages.clear();
        platform.repaints = 0;
        Start(std::move(args));
    }
    std::size_t JournalLines() {
        JournalContents c;
        ReadJournal(window->JournalPath(), c);
        return std::size_t(c.summary.played);
    }
    // The messages other than those about the pictures the fake does not load.
    std::vector<std::pair<std::string, std::string>> Messages() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& m : platform.messages)
            if (m.second.rfind("牌のimageファイルが開けません", 0) != 0 && m.second.rfind("終了画像ファイルが開けません", 0) != 0 &&
                m.second.rfind("背景画像ファイルが開けません", 0) != 0)
                out.push_back(m);
        return out;
    }
};

} // namespace

TEST_F(ResumeTest, CloseMidGameAndTheNextStartIsAtTheSamePosition) {
    WriteIni("[Game]\nGameNo=12\nRndData=0\n");
    Start();
    window->Run([&] { window->StartGame(321); });
    RemoveFirstPair();
    RemoveFirstPair();
    const Board afterTwo = window->CurrentGame().GetBoard();
    RemoveFirstPair();
    ASSERT_TRUE(window->Invoke(Control::HintButton));
    ASSERT_TRUE(window->Invoke(Control::CancelButton));
    RemoveFirstPair();
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    platform.ms += 83000;
    ClickCell(0, 0); // a selection is not part of the position
    const Game& before = window->CurrentGame();
    const Board board = before.GetBoard();
    const int removed = before.RemovedCount();
    const MoveHistory history = before.History();
    const DealTally tally = before.Tally();
    ASSERT_EQ(removed, 6);
    ASSERT_TRUE(Close());
    ASSERT_TRUE(std::filesystem::exists(Kept()));
    EXPECT_EQ(JournalLines(), 0u); // not finished: no line

    StartAgain();
    const Game& g = window->CurrentGame();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g.GameNumber(), 321);
    EXPECT_EQ(window->Ui().caption, "Kobanu #321");
    EXPECT_EQ(g.RemovedCount(), removed);
    EXPECT_EQ(g.GetBoard(), board);
    EXPECT_EQ(g.SelectionCount(), 0);
    for (int i = 0; i < removed; ++i) EXPECT_EQ(g.History()[i], history[i]) << i;
    EXPECT_EQ(g.Tally(), tally);
    EXPECT_EQ(window->ClockMs(), 83000);
    EXPECT_EQ(window->Ui().levelText, "Level : ---    6 /144  ");
    EXPECT_EQ(Status(), Status::ClickOnATile);
    // Kept until a newer one replaces it: a crash now would bring it back as it was.
    const std::string keptBytes = kobanu::testing::ReadFile(Kept());
    EXPECT_GT(keptBytes.size(), std::size_t(RecordFileSize));
    // At once: one full draw of the deal, then the removed cells, no playback.
    EXPECT_EQ(draw.fullDraws, 1);
    int changed = 0, marked = 0;
    for (const auto& c : draw.calls) {
        changed += c.what == "Changed";
        marked += c.what == "RedrawTile";
    }
    EXPECT_EQ(changed, removed);
    EXPECT_EQ(marked, 0);
    EXPECT_FALSE(g.PlaybackRunning());
    EXPECT_EQ(platform.repaints, 0);
    // The history came back with it: undo goes on from there.
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    EXPECT_EQ(g.GetBoard(), afterTwo);
    EXPECT_NE(kobanu::testing::ReadFile(Kept()), keptBytes); // the undo is kept at once
    // Playing on and leaving it gives it its line, with the time from before.
    platform.ms += 1000;
    window->Run([&] { window->StartGame(2); });
    JournalContents c;
    ReadJournal(window->JournalPath(), c);
    ASSERT_EQ(c.recent.size(), 1u);
    EXPECT_EQ(c.recent[0].game, 321);
    EXPECT_EQ(c.recent[0].timeMs, 84000);
    EXPECT_EQ(c.recent[0].undos, tally.undos + 1);
    // Another deal: the kept game is gone with it.
    EXPECT_FALSE(std::filesystem::exists(Kept()));
}

// The resumed game's clock goes on from the time kept, as a fresh deal's
// starts: at the player's first move, not when the window appears.
TEST_F(ResumeTest, TheResumedClockWaitsForThePlayersFirstMove) {
    struct Case {
        const char* what;
        std::function<void(ResumeTest&)> firstMove;
    };
    const Case cases[] = {
        {"a removal", [](ResumeTest& t) { t.RemoveFirstPair(); }},
        {"an undo", [](ResumeTest& t) { ASSERT_TRUE(t.window->Invoke(Control::UndoButton)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAgain();
        window->Run([&] { window->StartGame(77); });
        RemoveFirstPair();
        RemoveFirstPair();
        platform.ms += 7000;
        ASSERT_TRUE(Close());
        StartAgain();
        ASSERT_EQ(window->CurrentGame().GameNumber(), 77);
        EXPECT_EQ(window->ClockMs(), 7000);
        EXPECT_FALSE(window->Ui().clockTicking);
        EXPECT_EQ(window->Ui().clockText, "0:07");
        platform.ms += 60000; // the window appears, the player looks
        PairList pairs;
        ASSERT_GT(FindPairs(window->CurrentGame().GetBoard(), pairs), 0);
        ClickCell(pairs.records[0].first.col, pairs.records[0].first.row);
        ASSERT_EQ(window->CurrentGame().SelectionCount(), 1); // a selection alone starts nothing
        ASSERT_TRUE(window->Invoke(Control::CancelButton));
        EXPECT_EQ(window->ClockMs(), 7000);
        c.firstMove(*this);
        EXPECT_TRUE(window->Ui().clockTicking);
        platform.ms += 2000;
        EXPECT_EQ(window->ClockMs(), 9000);
    }
}

TEST_F(ResumeTest, ClearedStuckOrUntouchedGamesAreNotKept) {
    struct Case {
        const char* what;
        std::function<void(ResumeTest&)> play;
        std::size_t lines;
    };
    const Case cases[] = {
        {"untouched", [](ResumeTest&) {}, 0},
        {"removed and undone to the start",
         [](ResumeTest& t) {
             t.RemoveFirstPair();
             t.window->Invoke(Control::UndoButton);
         },
         1},
        {"stuck",
         [](ResumeTest& t) {
             t.RemoveFirstPair();
             t.LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
             t.Click(0);
             t.Click(1);
             t.Click(0);
         },
         1},
        {"cleared",
         [](ResumeTest& t) {
             t.RemoveFirstPair();
             t.LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
             t.Click(0);
             t.Click(1);
             t.Click(1);
         },
         1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(DataDir() + "/" + StatsJournalFileName);
        // A file left from an older run must not outlive this close either.
        kobanu::testing::WriteFile(Kept(), "old");
        StartAgain();
        std::filesystem::remove(SetAside());
        kobanu::testing::WriteFile(Kept(), "old");
        c.play(*this);
        ASSERT_TRUE(Close()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Kept())) << c.what;
        EXPECT_EQ(JournalLines(), c.lines) << c.what;
    }
}

TEST_F(ResumeTest, ADamagedOrMismatchingFileIsSetAsideAndTheNormalStartFollows) {
    RecordFile rec;
    rec.gameNumber = 40;
    rec.dealSeed = SeedForGame(40);
    rec.removedCount = 2;
    const Board b = DealtGame(40);
    // Two tiles that are not free together: the record does not fit its deal.
    rec.entries[0] = {5, 3, std::int16_t(b.TopTile(5, 3))};
    rec.entries[1] = {6, 3, std::int16_t(b.TopTile(6, 3))};
    const std::string mismatching = EncodeResume(rec, {});
    // A pair that fits the deal of game 41, recorded under the number 40.
    RecordFile other;
    other.gameNumber = 40;
    other.dealSeed = SeedForGame(41);
    other.removedCount = 2;
    {
        const Board b41 = DealtGame(41);
        PairList pairs;
        ASSERT_GT(FindPairs(b41, pairs), 0);
        const PairRecord p = pairs.records[0];
        other.entries[0] = {p.first.col, p.first.row, std::int16_t(b41.TopTile(p.first.col, p.first.row))};
        other.entries[1] = {p.second.col, p.second.row, std::int16_t(b41.TopTile(p.second.col, p.second.row))};
    }
    std::string error;
    ASSERT_TRUE(RecordFitsItsDeal(other, error)) << error;
    const std::string wrongNumber = EncodeResume(other, {1000, 0, 0, false, false, true});
    rec.removedCount = 0;
    const std::string nothingRemoved = EncodeRecord(rec);
    rec.removedCount = 2;
    rec.entries = other.entries;
    rec.gameNumber = 41;
    const std::string newerVersion = EncodeRecord(rec) + "kobanu-resume time_ms=5 undos=0 hints=0 demo=0 safehint=0 played=1 redos=3\n";
    const std::pair<const char*, std::string> files[] = {
        {"garbage", "not a record at all"},
        {"short", EncodeRecord(rec).substr(0, 1000)},
        {"does not fit its deal", mismatching},
        {"no pair removed", nothingRemoved},
        {"another game's number", wrongNumber},
        {"a line of another version", newerVersion},
    };
    WriteIni("[Game]\nGameNo=17\nRndData=" + std::to_string(SeedForGame(17)) + "\n");
    for (const auto& [what, bytes] : files) {
        std::filesystem::remove(SetAside());
        kobanu::testing::WriteFile(Kept(), bytes);
        StartAgain();
        const auto m = Messages();
        ASSERT_EQ(m.size(), 1u) << what;
        EXPECT_EQ(m[0].first, "Error");
        EXPECT_EQ(m[0].second.rfind("前回のゲームを再開できません：", 0), 0u) << m[0].second;
        EXPECT_NE(m[0].second.find("ファイルは resume.rcd.damaged として残しました"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(Kept())) << what;
        EXPECT_EQ(kobanu::testing::ReadFile(SetAside()), bytes) << what;
        // The remembered game, fresh.
        EXPECT_EQ(window->CurrentGame().GameNumber(), 17) << what;
        EXPECT_EQ(window->CurrentGame().GetBoard(), DealtGame(17)) << what;
        EXPECT_EQ(window->Ui().caption, "Kobanu #17");
    }
    // Something that is no file at all is moved aside just the same.
    std::filesystem::remove(SetAside());
    std::filesystem::create_directory(Kept());
    StartAgain();
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(SetAside()));
}

TEST_F(ResumeTest, ARecordOnTheCommandLineOrTheSettingOffLeaveTheKeptGameAlone) {
    RemoveFirstPair();
    ASSERT_TRUE(Close());
    const std::string kept = kobanu::testing::ReadFile(Kept());
    ASSERT_GT(kept.size(), std::size_t(RecordFileSize));

    // A record named on the command line plays that one instead.
    RecordFile rec;
    rec.gameNumber = 8;
    rec.dealSeed = SeedForGame(8);
    ASSERT_EQ(WriteRecordFile(DataDir() + "/eight.rcd", rec), RecordIo::Ok);
    StartAgain({DataDir() + "/eight.rcd"});
    EXPECT_EQ(window->CurrentGame().GameNumber(), 8);
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
    EXPECT_EQ(kobanu::testing::ReadFile(Kept()), kept);

    // The setting off: neither restored nor written, and the deal is finished.
    WriteIni("[Mode]\nResumeOn=0\n");
    StartAgain();
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    RemoveFirstPair();
    ASSERT_TRUE(Close());
    EXPECT_EQ(kobanu::testing::ReadFile(Kept()), kept);
    EXPECT_EQ(JournalLines(), 1u);
}

TEST_F(ResumeTest, PairsThatDoNotFitAreNotTakenOffAtAll) {
    RecordFile rec;
    rec.gameNumber = 40;
    rec.dealSeed = SeedForGame(40);
    const Board b = DealtGame(40);
    PairList pairs;
    ASSERT_GT(FindPairs(b, pairs), 0);
    const PairRecord p = pairs.records[0];
    rec.entries[0] = {p.first.col, p.first.row, std::int16_t(b.TopTile(p.first.col, p.first.row))};
    rec.entries[1] = {p.second.col, p.second.row, std::int16_t(b.TopTile(p.second.col, p.second.row))};
    // The second pair names two covered tiles of the centre.
    rec.entries[2] = {5, 3, std::int16_t(b.stacks[3][5][0])};
    rec.entries[3] = {6, 3, std::int16_t(b.stacks[3][6][0])};
    rec.removedCount = 4;
    std::string error;
    EXPECT_FALSE(RecordFitsItsDeal(rec, error));
    EXPECT_EQ(error, "記録の 2 手目がこの配置に合いません");
    Game& g = window->MutableGame();
    g.LoadRecord(rec);
    window->Run([&] { g.Deal(nullptr); });
    draw.Take();
    error.clear();
    EXPECT_FALSE(g.TakeRecordedPairsAtOnce(error));
    EXPECT_EQ(error, "記録の 2 手目がこの配置に合いません");
    EXPECT_EQ(g.GetBoard(), b); // not even the first pair, which would fit
    EXPECT_EQ(g.RemovedCount(), 0);
    EXPECT_TRUE(draw.calls.empty());
}

// The kept game follows play: a crash (no close at all) loses at most the
// move being made, and a game that ends, restarts or gives way to another
// deal takes its file with it.
TEST_F(ResumeTest, ACrashLosesNothingAndAnEndedGameIsNotKept) {
    window->Run([&] { window->StartGame(55); });
    RemoveFirstPair();
    platform.ms += 4000;
    RemoveFirstPair();
    ASSERT_TRUE(std::filesystem::exists(Kept()));
    const Board board = window->CurrentGame().GetBoard();
    const std::int64_t clockAtMove = window->ClockMs();
    platform.ms += 9000; // played on without a move: only the clock moved
    StartAgain();        // the process was gone without its close
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(window->CurrentGame().GameNumber(), 55);
    EXPECT_EQ(window->CurrentGame().GetBoard(), board);
    EXPECT_EQ(window->ClockMs(), clockAtMove);
    // Killed again at once: the same game once more, nothing lost.
    StartAgain();
    EXPECT_EQ(window->CurrentGame().GetBoard(), board);

    struct Case {
        const char* what;
        std::function<void(ResumeTest&)> end;
    };
    const Case cases[] = {
        {"another deal", [](ResumeTest& t) { t.window->Run([&] { t.window->NextGame(); }); }},
        {"restarted",
         [](ResumeTest& t) {
             t.platform.answers = {Answer::Yes};
             ASSERT_TRUE(t.window->Invoke(Control::RestartButton));
         }},
        {"cleared",
         [](ResumeTest& t) {
             t.LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
             t.Click(0);
             t.Click(1);
             t.Click(1);
         }},
        {"stuck",
         [](ResumeTest& t) {
             t.LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
             t.Click(0);
             t.Click(1);
             t.Click(0);
         }},
    };
    for (const Case& c : cases) {
        StartAgain();
        window->Run([&] { window->StartGame(56); });
        RemoveFirstPair();
        ASSERT_TRUE(std::filesystem::exists(Kept())) << c.what;
        c.end(*this);
        EXPECT_FALSE(std::filesystem::exists(Kept())) << c.what;
        StartAgain();
        EXPECT_EQ(window->CurrentGame().RemovedCount(), 0) << c.what;
    }
}

// A folder that keeps the file whatever is asked of it (here a folder with
// something in it stands where the file should go): the game it held is
// remembered as taken, and no later start resumes it a second time.
TEST_F(ResumeTest, AKeptGameThatCannotBeRemovedIsNotResumedAgain) {
    window->Run([&] { window->StartGame(60); });
    RemoveFirstPair();
    const std::string taken = kobanu::testing::ReadFile(Kept());
    StartAgain();
    ASSERT_EQ(window->CurrentGame().GameNumber(), 60);
    // The file can no longer be replaced nor removed.
    std::filesystem::remove(Kept());
    std::filesystem::create_directories(Kept() + "/in-the-way");
    platform.messages.clear();
    window->Run([&] { window->NextGame(); });
    EXPECT_EQ(Messages().size(), 1u); // said once
    RemoveFirstPair();
    RemoveFirstPair();
    EXPECT_EQ(Messages().size(), 1u);
    // Whatever the folder holds at the next start is that taken game.
    std::filesystem::remove_all(Kept());
    kobanu::testing::WriteFile(Kept(), taken);
    StartAgain();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    EXPECT_NE(window->CurrentGame().GameNumber(), 60);
    EXPECT_FALSE(std::filesystem::exists(Kept())); // this folder let it go
    // A newer kept game is resumed as ever: the mark was for that file only.
    window->Run([&] { window->StartGame(61); });
    RemoveFirstPair();
    StartAgain();
    EXPECT_EQ(window->CurrentGame().GameNumber(), 61);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
}
