// REC, PLAY, Step and STOP, and records that come from outside.
#include "app/game_window_fixture.h"
#include "model/deal.h"
#include "model/pairs.h"
#include "record/record_file.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// A record of the first `pairs` moves of a game, each time the first pair
// the hint would show.
RecordFile MakeRecord(std::int32_t game, int pairs) {
    // Deals the game as the window would, from SeedForGame. Move m fills entries 2m and 2m+1 and
    // sets removedCount to 2m+2; for example, 5 pairs give entries 0 to 9 and a count of 10.
    RecordFile rec;
    rec.gameNumber = game;
    DealGenerator g{SeedForGame(game)};
    Board b;
    // The seed returned by the deal is stored. The foreignSeed case below shows the window
    // refusing a record whose seed does not match its moves.
    rec.dealSeed = DealBoard(b, g);
    PairList list;
    for (int m = 0; m < pairs; ++m) {
        if (FindPairs(b, list) == 0) break;
        const auto p = list.records[0];
        rec.entries[2 * m] = {p.first.col, p.first.row, b.TopTile(p.first.col, p.first.row)};
        rec.entries[2 * m + 1] = {p.second.col, p.second.row, b.TopTile(p.second.col, p.second.row)};
        // Removing the pair on the local board keeps the next FindPairs in step with the board the
        // window reaches after replaying these moves.
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
        rec.removedCount = std::int16_t(2 * m + 2);
    }
    return rec;
}

// These controls are off while a playback runs and come back when it ends.
const std::vector<Control> GameControls = {Control::UndoButton,   Control::UndoMenu,   Control::HintButton, Control::HintMenu,
                                       Control::RestartButton, Control::RestartMenu, Control::AssistButton, Control::AssistMenu,
                                       Control::RecordMenu,         Control::RecordButton, Control::PlayMenu,      Control::PlayButton,
                                       Control::NewButton,    Control::NewGameMenu};

struct PlaybackTest : GameWindowFixture {
    void SetUp() override { Start(); }
    std::string Write(const RecordFile& rec, const std::string& name = "rec.rcd") {
        const std::string path = DataDir() + "/" + name;
        // A failed write fails the calling test at once, instead of surfacing later as a refused
        // record.
        EXPECT_EQ(WriteRecordFile(path, rec), RecordIo::Ok);
        return path;
    }
    void Play(const std::string& path) {
        // The fake file dialog answers with this path, so PlayMenu opens exactly this record.
        platform.fileAnswers = {path};
        ASSERT_TRUE(window->Invoke(Control::PlayMenu));
    }
    bool On(Control c) const { return window->Ui().IsEnabled(c); }
};

} // namespace

TEST_F(PlaybackTest, RunsPairByPairOnTheTimerAndEndsWithTheGameLive) {
    const RecordFile rec = MakeRecord(7, 5);
    Play(Write(rec));
    EXPECT_EQ(platform.fileRequests.back().title, "PLAY: Select recall file");
    // The suggested name follows the current game: vt1.rcd here for game 1, and vt7.rcd later once
    // game 7 is on the board.
    EXPECT_EQ(platform.fileRequests.back().fileName, "vt1.rcd");
    EXPECT_EQ(platform.fileRequests.back().filter, "記録 file|*.rcd|全てのファイル(*.*)|*.*");
    EXPECT_EQ(window->CurrentGame().GameNumber(), 7);
    EXPECT_EQ(window->Ui().caption, "Kobanu #7");
    EXPECT_EQ(Status(), Status::Blank);
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
    EXPECT_TRUE(window->Ui().timerRunning);
    for (Control c : GameControls) EXPECT_FALSE(On(c)) << ControlName(c);
    EXPECT_TRUE(On(Control::StopMenu));
    EXPECT_FALSE(On(Control::CancelButton));
    // Board clicks are ignored while it runs.
    ClickCell(0, 0);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    // Five ticks replay the five pairs: 2, 4, 6, 8, 10 removed. Each tick repaints once.
    for (int tick = 1; tick <= 5; ++tick) {
        const int repaints = platform.repaints;
        window->OnPlaybackTick();
        EXPECT_EQ(window->CurrentGame().RemovedCount(), 2 * tick);
        EXPECT_EQ(platform.repaints, repaints + 1); // the highlighted pair is seen first
    }
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
    // The sixth tick finds no move left and ends the playback, giving the controls back.
    window->OnPlaybackTick(); // the tick after the last pair ends it
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
    EXPECT_FALSE(window->Ui().timerRunning);
    for (Control c : GameControls) EXPECT_TRUE(On(c)) << ControlName(c);
    EXPECT_FALSE(On(Control::StopMenu));
    EXPECT_FALSE(On(Control::StepMenu));
    EXPECT_TRUE(On(Control::CancelButton));
    EXPECT_EQ(Status(), Status::ClickOnATile);
    // Ten tiles were removed by the replayed record.
    EXPECT_EQ(window->Ui().levelText, "Level : ---    10 /144  ");
    // The directory of the chosen file is remembered for the next dialog.
    platform.fileAnswers = {std::nullopt};
    window->Invoke(Control::RecordMenu);
    EXPECT_EQ(platform.fileRequests.back().initialDir, DataDir() + "/");
    EXPECT_EQ(platform.fileRequests.back().fileName, "vt7.rcd");
}

TEST_F(PlaybackTest, EmptyRecordEndsAtTheFirstTick) {
    // A record with no moves still starts a playback; it ends on the first tick with nothing
    // removed.
    Play(Write(MakeRecord(3, 0)));
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
    window->OnPlaybackTick();
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    EXPECT_EQ(Status(), Status::ClickOnATile);
}

TEST_F(PlaybackTest, StopStepAndResume) {
    Play(Write(MakeRecord(1, 4)));
    // One tick removes the first pair before STOP.
    window->OnPlaybackTick();
    ASSERT_TRUE(window->Invoke(Control::StopMenu));
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
    EXPECT_TRUE(On(Control::StepMenu));
    EXPECT_TRUE(On(Control::StepButton));
    EXPECT_FALSE(On(Control::StopMenu));
    for (Control c : GameControls) EXPECT_TRUE(On(c)) << ControlName(c);
    EXPECT_EQ(Status(), Status::Blank); // STOP leaves the line blank
    // Undo, then Step removes the same pair again.
    const Board afterOne = window->CurrentGame().GetBoard();
    // Undo goes back to 0. The next Step then replays the pair just undone, so the playback
    // position follows the undo.
    window->Invoke(Control::UndoMenu);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    EXPECT_TRUE(On(Control::StepMenu));
    window->Invoke(Control::StepMenu);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    EXPECT_EQ(window->CurrentGame().GetBoard(), afterOne);
    window->Invoke(Control::StepMenu);
    window->Invoke(Control::StepMenu);
    window->Invoke(Control::StepMenu);
    // Three more Steps reach 8, all four pairs of the record.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 8);
    EXPECT_TRUE(On(Control::StepMenu));
    window->Invoke(Control::StepMenu); // one more Step ends the playback
    EXPECT_FALSE(On(Control::StepMenu));
    EXPECT_FALSE(On(Control::StopMenu));
    EXPECT_EQ(Status(), Status::ClickOnATile);
}

TEST_F(PlaybackTest, PausedBoardPlaysAndAHandRemovalEndsThePause) {
    Play(Write(MakeRecord(1, 4)));
    window->Invoke(Control::StopMenu);
    // The first pair of game 1 is removed by hand. A hand removal ends the stopped playback, so
    // Step is switched off.
    ClickCell(2, 1);
    ClickCell(0, 7);
    ClickCell(0, 7);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    EXPECT_FALSE(On(Control::StepMenu));
    // PLAY now opens the file dialog instead of resuming.
    platform.fileAnswers = {std::nullopt};
    const auto requests = platform.fileRequests.size();
    window->Invoke(Control::PlayMenu);
    EXPECT_EQ(platform.fileRequests.size(), requests + 1);
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
}

TEST_F(PlaybackTest, RecSaysWhereTheFileWentAndNothingWhenNothingWasWritten) {
    // No such folder is created, so writing into it fails.
    const std::string folder = DataDir() + "/no-such-folder";
    struct Case {
        std::optional<std::string> answer;
        std::vector<std::pair<std::string, std::string>> said;
    };
    const Case cases[] = {
        {DataDir() + "/game.rcd", {{"REC", Say(Text::RecordSaved, {DataDir() + "/game.rcd"})}}},
        {std::nullopt, {}},                                       // the dialog cancelled
        {folder + "/game.rcd", {{"Error", "ファイルが開けません"}}}, // not written: no word of a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("cancelled"));
        platform.messages.clear();
        platform.fileAnswers = {c.answer};
        window->Invoke(Control::RecordButton);
        EXPECT_EQ(platform.messages, c.said);
    }
}

TEST_F(PlaybackTest, PlayOverAGameUnderWayAsksFirst) {
    const std::string path = Write(MakeRecord(7, 3));
    // A fresh deal is given up without a question.
    platform.messages.clear();
    platform.fileAnswers = {std::nullopt};
    // Nothing has been removed yet, so PLAY goes straight to the file dialog without asking.
    ASSERT_TRUE(window->Invoke(Control::PlayButton));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.fileRequests.size(), 1u);
    ClickCell(2, 1);
    ClickCell(0, 7);
    ClickCell(0, 7);
    const Board before = window->CurrentGame().GetBoard();
    // No: nothing changes, not even a file dialog.
    platform.answers = {Answer::No};
    const auto requests = platform.fileRequests.size();
    // After one pair is removed, PLAY asks first. Answering No stops before any file dialog is
    // opened.
    ASSERT_TRUE(window->Invoke(Control::PlayButton));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], std::make_pair(std::string("Sure ?"), std::string(TextOf(Text::PlayOverGame))));
    EXPECT_EQ(platform.fileRequests.size(), requests);
    EXPECT_EQ(window->CurrentGame().GameNumber(), 1);
    EXPECT_EQ(window->CurrentGame().GetBoard(), before);
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
    // Yes: the record's deal replaces it.
    platform.answers = {Answer::Yes};
    Play(path);
    EXPECT_EQ(window->CurrentGame().GameNumber(), 7);
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
}

TEST_F(PlaybackTest, ResumeKeepsGoingFromThePausedPosition) {
    Play(Write(MakeRecord(1, 3)));
    window->Invoke(Control::StopMenu);
    // PLAY on a stopped playback resumes it rather than asking for a file.
    window->Invoke(Control::PlayMenu);
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
    EXPECT_TRUE(window->Ui().timerRunning);
    EXPECT_FALSE(On(Control::StepMenu));
    EXPECT_TRUE(On(Control::StopMenu));
    window->OnPlaybackTick();
    // STOP came before any tick, so the first tick after resuming removes the first pair.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
}

TEST_F(PlaybackTest, RecWhilePausedWritesThePositionReached) {
    Play(Write(MakeRecord(1, 30)));
    // The record holds 30 pairs; 20 ticks replay 20 of them, so 40 tiles are removed.
    for (int i = 0; i < 20; ++i) window->OnPlaybackTick();
    window->Invoke(Control::StopMenu);
    ASSERT_EQ(window->CurrentGame().RemovedCount(), 40);
    const std::string out = DataDir() + "/paused";
    platform.fileAnswers = {out};
    platform.messages.clear();
    window->Invoke(Control::RecordMenu);
    EXPECT_EQ(platform.fileRequests.back().title, "REC: Select save file");
    EXPECT_TRUE(window->CurrentGame().RecordSaved());
    // The player is told where the file went.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], std::make_pair(std::string("REC"), Say(Text::RecordSaved, {out})));
    RecordFile back;
    std::string error;
    ASSERT_EQ(ReadRecordFile(out, back, error), RecordIo::Ok); // written under exactly the typed name
    // The saved record holds the position reached, not the length of the record that was playing.
    EXPECT_EQ(back.removedCount, 40);
    EXPECT_EQ(back.gameNumber, 1);
    window->StartPlayback(out); // PLAY itself would resume the paused playback
    for (int i = 0; i < 25; ++i) window->OnPlaybackTick();
    // The 20 saved pairs are replayed and the 21st tick ends the playback, so the remaining ticks
    // change nothing.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 40);
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
}

TEST_F(PlaybackTest, RefusedRecordsLeaveTheGameAsItWas) {
    ClickCell(2, 1);
    ClickCell(0, 7);
    ClickCell(0, 7);
    const Board before = window->CurrentGame().GetBoard();
    RecordFile bad = MakeRecord(1, 2);
    // Four refused inputs follow: an unknown game number, an odd removed count, a three-byte file,
    // and a path that does not exist.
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
        // The question of a game under way (answered yes), then the refusal.
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[0].second, TextOf(Text::PlayOverGame));
        EXPECT_EQ(platform.messages[1].first, "Error");
        EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
        EXPECT_EQ(window->CurrentGame().GetBoard(), before);
        EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
        EXPECT_EQ(window->CurrentGame().GameNumber(), 1);
    }
    // The last case is the missing file, so this is its message.
    EXPECT_EQ(platform.messages[1].second, "ファイルが開けません");
    // The folder of the chosen file is stored even when it could not be read.
    platform.fileAnswers = {std::nullopt};
    window->Invoke(Control::PlayMenu);
    EXPECT_EQ(platform.fileRequests.back().initialDir, DataDir() + "/");
}

TEST_F(PlaybackTest, ARecordThatDoesNotFitItsDealIsRefusedWhole) {
    // A game in progress, with its controls as play leaves them.
    ClickCell(2, 1);
    ClickCell(0, 7);
    ClickCell(0, 7);
    const Board before = window->CurrentGame().GetBoard();
    const MainWindowState uiBefore = window->Ui();
    RecordFile swapped = MakeRecord(1, 3);
    // Entries 2 and 4 are the first tiles of moves 2 and 3. Swapping them breaks move 2, while
    // move 1 still fits.
    std::swap(swapped.entries[2], swapped.entries[4]); // move 2 names tiles of two classes
    RecordFile foreignSeed = MakeRecord(1, 3);
    // The moves are those of game 1, but the seed deals game 2, so move 1 already fails to fit.
    foreignSeed.dealSeed = SeedForGame(2); // only the seed changed
    const std::pair<RecordFile, const char*> cases[] = {
        {swapped, "記録の 2 手目がこの配置に合いません"},
        {foreignSeed, "記録の 1 手目がこの配置に合いません"},
    };
    for (const auto& [rec, message] : cases) {
        SCOPED_TRACE(message);
        platform.messages.clear();
        Play(Write(rec));
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[0], std::make_pair(std::string("Sure ?"), std::string(TextOf(Text::PlayOverGame))));
        EXPECT_EQ(platform.messages[1], std::make_pair(std::string("Error"), std::string(message)));
        // PlaybackError keeps the same text the error message showed.
        EXPECT_EQ(window->PlaybackError(), message);
        // Nothing was dealt or replayed, and every control is as it was.
        EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
        // The record is checked whole before anything is dealt: move 1 of the swapped record fits,
        // yet it is not replayed either.
        EXPECT_EQ(window->CurrentGame().GetBoard(), before);
        EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
        EXPECT_EQ(window->Ui().caption, uiBefore.caption);
        for (int c = 0; c < ControlCount; ++c)
            EXPECT_EQ(window->Ui().IsEnabled(Control(c)), uiBefore.IsEnabled(Control(c))) << ControlName(Control(c));
        EXPECT_FALSE(window->Ui().timerRunning);
    }
    // PLAY asks for a file again, and the game goes on.
    const std::size_t asked = platform.fileRequests.size();
    platform.fileAnswers = {std::nullopt};
    window->Invoke(Control::PlayMenu);
    EXPECT_EQ(platform.fileRequests.size(), asked + 1);
    // The hand-played game keeps its own history, so undo returns its pair.
    EXPECT_TRUE(window->Invoke(Control::UndoButton));
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
}

TEST_F(PlaybackTest, RecordOnTheCommandLinePlaysAtStartUp) {
    const std::string path = Write(MakeRecord(9, 2));
    window.reset();
    // The first argument is taken as the record and the second is not used; the record is played
    // at start-up.
    Start({path, "ignored"});
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
    EXPECT_EQ(window->Ui().caption, "Kobanu #9");
    window->OnPlaybackTick();
    window->OnPlaybackTick();
    window->OnPlaybackTick();
    // Two ticks replay the two pairs (4 tiles) and the third ends the playback.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 4);
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
}

// A record that cannot be played at start leaves a game to play all the
// same: the remembered one, dealt with its caption as at any start.
TEST_F(PlaybackTest, UnreadableRecordOnTheCommandLineDealsTheRememberedGame) {
    window.reset();
    // The stored seed is cut to its low 16 bits, which is why the check below compares only those
    // bits of DealSeed.
    WriteIni("[Game]\nGameNo=5\nRndData=" + std::to_string(SeedForGame(5) & 0xFFFF) + "\n");
    const std::string damaged = DataDir() + "/damaged.rcd";
    std::ofstream(damaged) << "not a record";
    const std::pair<std::string, std::string> cases[] = {
        {DataDir() + "/nothing.rcd", "ファイルが開けません"},
        {damaged, "記録ファイルが短すぎます (12 バイト)"},
    };
    for (const auto& [record, message] : cases) {
        SCOPED_TRACE(record);
        window.reset();
        platform.messages.clear();
        // The counter is reset so each start must show exactly one full draw: the remembered deal.
        draw.fullDraws = 0;
        Start({record});
        // The playback's message comes last: the deal raised none.
        ASSERT_FALSE(platform.messages.empty());
        // Earlier messages may come from start-up itself; only the last one must be the playback's
        // refusal.
        EXPECT_EQ(platform.messages.back(), std::make_pair(std::string("Error"), message));
        EXPECT_TRUE(window->CurrentGame().Dealt());
        EXPECT_EQ(window->Ui().caption, "Kobanu #5");
        EXPECT_EQ(window->CurrentGame().GameNumber(), 5);
        EXPECT_EQ(window->CurrentGame().DealSeed() & 0xFFFF, SeedForGame(5) & 0xFFFF);
        EXPECT_EQ(draw.fullDraws, 1);
        EXPECT_EQ(Status(), Status::ClickOnATile);
        EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
        EXPECT_FALSE(window->Ui().timerRunning);
        EXPECT_TRUE(window->Ui().IsEnabled(Control::HintButton));
        EXPECT_FALSE(window->Ui().IsEnabled(Control::StopButton));
        // The progress window of the deal came and went.
        EXPECT_FALSE(platform.progressLog.back().exists);
        // The game plays: the hint finds a pair.
        window->Invoke(Control::HintButton);
        EXPECT_EQ(Status(), Status::ClickRightButton);
    }
}
