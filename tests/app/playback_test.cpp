// REC, PLAY, Step and STOP, and records that come from outside.
#include "app/form1_test_util.h"
#include "model/deal.h"
#include "model/pairs.h"
#include "record/record_file.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// A record of the first `pairs` moves of a game, each time the first pair
// the hint would show.
RecordFile MakeRecord(std::int32_t game, int pairs) {
    RecordFile rec;
    rec.gameNumber = game;
    DealGenerator g{SeedForGame(game)};
    Board b;
    rec.dealSeed = DealBoard(b, g);
    PairList list;
    for (int m = 0; m < pairs; ++m) {
        if (FindPairs(b, list) == 0) break;
        const auto p = list.records[0];
        rec.entries[2 * m] = {p.first.col, p.first.row, b.TopTile(p.first.col, p.first.row)};
        rec.entries[2 * m + 1] = {p.second.col, p.second.row, b.TopTile(p.second.col, p.second.row)};
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
        rec.removedCount = std::int16_t(2 * m + 2);
    }
    return rec;
}

const std::vector<Ctl> GameControls = {Ctl::PrevButton,   Ctl::P_back,   Ctl::HintButton, Ctl::P_hint,
                                       Ctl::RestartButton, Ctl::P_restart, Ctl::AssistButton, Ctl::P_assist,
                                       Ctl::REC1,         Ctl::RecButton, Ctl::PLAY1,      Ctl::PlayButton,
                                       Ctl::NewButton,    Ctl::P_newgame};

struct PlaybackTest : Form1Fixture {
    void SetUp() override { Start(); }
    std::string Write(const RecordFile& rec, const std::string& name = "rec.rcd") {
        const std::string path = DataDir() + "/" + name;
        EXPECT_EQ(WriteRecordFile(path, rec), RecordIo::Ok);
        return path;
    }
    void Play(const std::string& path) {
        platform.fileAnswers = {path};
        ASSERT_TRUE(form->Invoke(Ctl::PLAY1));
    }
    bool On(Ctl c) const { return form->ui.IsEnabled(c); }
};

} // namespace

TEST_F(PlaybackTest, RunsPairByPairOnTheTimerAndEndsWithTheGameLive) {
    const RecordFile rec = MakeRecord(7, 5);
    Play(Write(rec));
    EXPECT_EQ(platform.fileRequests.back().title, "PLAY: Select recall file");
    EXPECT_EQ(platform.fileRequests.back().fileName, "vt1.rcd");
    EXPECT_EQ(platform.fileRequests.back().filter, "記録 file|*.rcd|全てのファイル(*.*)|*.*");
    EXPECT_EQ(form->GameNumber, 7);
    EXPECT_EQ(form->ui.caption, "Kobanu #7");
    EXPECT_EQ(Status(), std::make_pair(100, 0));
    EXPECT_TRUE(form->PlaybackRunning);
    EXPECT_TRUE(form->ui.timerRunning);
    for (Ctl c : GameControls) EXPECT_FALSE(On(c)) << ControlName(c);
    EXPECT_TRUE(On(Ctl::STOP1));
    EXPECT_FALSE(On(Ctl::CancelButton));
    // Board clicks are ignored while it runs.
    ClickCell(0, 0);
    EXPECT_EQ(form->SelectionCount, 0);
    for (int tick = 1; tick <= 5; ++tick) {
        const int repaints = platform.repaints;
        form->Timer1Timer();
        EXPECT_EQ(form->RemovedCount, 2 * tick);
        EXPECT_EQ(platform.repaints, repaints + 1); // the highlighted pair is seen first
    }
    EXPECT_TRUE(form->PlaybackRunning);
    form->Timer1Timer(); // the tick after the last pair ends it
    EXPECT_FALSE(form->PlaybackRunning);
    EXPECT_FALSE(form->ui.timerRunning);
    for (Ctl c : GameControls) EXPECT_TRUE(On(c)) << ControlName(c);
    EXPECT_FALSE(On(Ctl::STOP1));
    EXPECT_FALSE(On(Ctl::Step1));
    EXPECT_TRUE(On(Ctl::CancelButton));
    EXPECT_EQ(Status(), std::make_pair(1, 0));
    EXPECT_EQ(form->ui.label1, "Level : ---    10 /144  ");
    // The directory of the chosen file is remembered for the next dialog.
    platform.fileAnswers = {std::nullopt};
    form->Invoke(Ctl::REC1);
    EXPECT_EQ(platform.fileRequests.back().initialDir, DataDir() + "/");
    EXPECT_EQ(platform.fileRequests.back().fileName, "vt7.rcd");
}

TEST_F(PlaybackTest, EmptyRecordEndsAtTheFirstTick) {
    Play(Write(MakeRecord(3, 0)));
    EXPECT_TRUE(form->PlaybackRunning);
    form->Timer1Timer();
    EXPECT_FALSE(form->PlaybackRunning);
    EXPECT_EQ(form->RemovedCount, 0);
    EXPECT_EQ(Status(), std::make_pair(1, 0));
}

TEST_F(PlaybackTest, StopStepAndResume) {
    Play(Write(MakeRecord(1, 4)));
    form->Timer1Timer();
    ASSERT_TRUE(form->Invoke(Ctl::STOP1));
    EXPECT_FALSE(form->PlaybackRunning);
    EXPECT_TRUE(On(Ctl::Step1));
    EXPECT_TRUE(On(Ctl::StepButton));
    EXPECT_FALSE(On(Ctl::STOP1));
    for (Ctl c : GameControls) EXPECT_TRUE(On(c)) << ControlName(c);
    EXPECT_EQ(Status(), std::make_pair(100, 0)); // STOP leaves the line blank
    // Undo, then Step removes the same pair again.
    const Board afterOne = form->board;
    form->Invoke(Ctl::P_back);
    EXPECT_EQ(form->RemovedCount, 0);
    EXPECT_TRUE(On(Ctl::Step1));
    form->Invoke(Ctl::Step1);
    EXPECT_EQ(form->RemovedCount, 2);
    EXPECT_EQ(form->board, afterOne);
    form->Invoke(Ctl::Step1);
    form->Invoke(Ctl::Step1);
    form->Invoke(Ctl::Step1);
    EXPECT_EQ(form->RemovedCount, 8);
    EXPECT_TRUE(On(Ctl::Step1));
    form->Invoke(Ctl::Step1); // one more Step ends the playback
    EXPECT_FALSE(On(Ctl::Step1));
    EXPECT_FALSE(On(Ctl::STOP1));
    EXPECT_EQ(Status(), std::make_pair(1, 0));
}

TEST_F(PlaybackTest, PausedBoardPlaysAndAHandRemovalEndsThePause) {
    Play(Write(MakeRecord(1, 4)));
    form->Invoke(Ctl::STOP1);
    ClickCell(2, 1);
    ClickCell(0, 7);
    ClickCell(0, 7);
    EXPECT_EQ(form->RemovedCount, 2);
    EXPECT_FALSE(On(Ctl::Step1));
    // PLAY now opens the file dialog instead of resuming.
    platform.fileAnswers = {std::nullopt};
    const auto requests = platform.fileRequests.size();
    form->Invoke(Ctl::PLAY1);
    EXPECT_EQ(platform.fileRequests.size(), requests + 1);
    EXPECT_FALSE(form->PlaybackRunning);
}

TEST_F(PlaybackTest, ResumeKeepsGoingFromThePausedPosition) {
    Play(Write(MakeRecord(1, 3)));
    form->Invoke(Ctl::STOP1);
    form->Invoke(Ctl::PLAY1);
    EXPECT_TRUE(form->PlaybackRunning);
    EXPECT_TRUE(form->ui.timerRunning);
    EXPECT_FALSE(On(Ctl::Step1));
    EXPECT_TRUE(On(Ctl::STOP1));
    form->Timer1Timer();
    EXPECT_EQ(form->RemovedCount, 2);
}

TEST_F(PlaybackTest, RecWhilePausedWritesThePositionReached) {
    Play(Write(MakeRecord(1, 30)));
    for (int i = 0; i < 20; ++i) form->Timer1Timer();
    form->Invoke(Ctl::STOP1);
    ASSERT_EQ(form->RemovedCount, 40);
    const std::string out = DataDir() + "/paused";
    platform.fileAnswers = {out};
    form->Invoke(Ctl::REC1);
    EXPECT_EQ(platform.fileRequests.back().title, "REC: Select save file");
    EXPECT_TRUE(form->RecordSaved);
    RecordFile back;
    std::string error;
    ASSERT_EQ(ReadRecordFile(out, back, error), RecordIo::Ok); // written under exactly the typed name
    EXPECT_EQ(back.removedCount, 40);
    EXPECT_EQ(back.gameNumber, 1);
    form->StartPlayback(out); // PLAY itself would resume the paused playback
    for (int i = 0; i < 25; ++i) form->Timer1Timer();
    EXPECT_EQ(form->RemovedCount, 40);
    EXPECT_FALSE(form->PlaybackRunning);
}

TEST_F(PlaybackTest, RefusedRecordsLeaveTheGameAsItWas) {
    ClickCell(2, 1);
    ClickCell(0, 7);
    ClickCell(0, 7);
    const Board before = form->board;
    RecordFile bad = MakeRecord(1, 2);
    bad.gameNumber = 40000;
    const std::string badGame = Write(bad, "badgame.rcd");
    RecordFile odd = MakeRecord(1, 2);
    odd.removedCount = 3;
    const std::string oddCount = Write(odd, "odd.rcd");
    const std::string shortFile = DataDir() + "/short.rcd";
    std::ofstream(shortFile) << "abc";
    for (const auto& path : {badGame, oddCount, shortFile, DataDir() + "/missing.rcd"}) {
        SCOPED_TRACE(path);
        platform.messages.clear();
        Play(path);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].first, "Error");
        EXPECT_FALSE(form->PlaybackRunning);
        EXPECT_EQ(form->board, before);
        EXPECT_EQ(form->RemovedCount, 2);
        EXPECT_EQ(form->GameNumber, 1);
    }
    EXPECT_EQ(platform.messages[0].second, "ファイルが開けません");
    // The folder of the chosen file is stored even when it could not be read.
    platform.fileAnswers = {std::nullopt};
    form->Invoke(Ctl::PLAY1);
    EXPECT_EQ(platform.fileRequests.back().initialDir, DataDir() + "/");
}

TEST_F(PlaybackTest, APairThatDoesNotFitStopsThePlayback) {
    RecordFile rec = MakeRecord(1, 3);
    std::swap(rec.entries[2], rec.entries[4]); // move 2 now names tiles of two classes
    Play(Write(rec));
    form->Timer1Timer();
    EXPECT_EQ(form->RemovedCount, 2);
    const Board before = form->board;
    form->Timer1Timer();
    EXPECT_EQ(form->RemovedCount, 2);
    EXPECT_EQ(form->board, before);
    EXPECT_FALSE(form->PlaybackRunning);
    EXPECT_TRUE(On(Ctl::Step1)); // stopped as STOP would
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().first, "Error");
    EXPECT_NE(platform.messages.back().second.find("2"), std::string::npos);
}

TEST_F(PlaybackTest, RecordOnTheCommandLinePlaysAtStartUp) {
    const std::string path = Write(MakeRecord(9, 2));
    form.reset();
    Start({path, "ignored"});
    EXPECT_TRUE(form->PlaybackRunning);
    EXPECT_EQ(form->ui.caption, "Kobanu #9");
    form->Timer1Timer();
    form->Timer1Timer();
    form->Timer1Timer();
    EXPECT_EQ(form->RemovedCount, 4);
    EXPECT_FALSE(form->PlaybackRunning);
}

TEST_F(PlaybackTest, UnreadableRecordOnTheCommandLineDealsNothing) {
    form.reset();
    platform.messages.clear();
    Start({DataDir() + "/nothing.rcd"});
    EXPECT_EQ(form->ui.caption, "Form1");
    EXPECT_FALSE(form->gameDealt);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back(), std::make_pair(std::string("Error"), std::string("ファイルが開けません")));
    // Board clicks do nothing before a game is dealt.
    ClickBackground();
    EXPECT_EQ(platform.beeps, 0);
}
