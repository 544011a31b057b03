// Records, playback, the assist, the safe hint, the demo and the kept game
// on a board other than the classic one, through the window's commands.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/small_board_fixture.h"
#include "record/resume_file.h"
#include "render/layout_drawing.h"
#include "solver/solver.h"
#include "stats/stats_journal.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct BoardPlayTest : SmallBoardFixture {
    std::string RecordPath() const { return DataDir() + "/small.rcd"; }

    // The small board in play on its first deal the solver can clear; the
    // solver's line for it.
    std::vector<LayoutGame::Pair> WinnableDeal(std::int32_t from = 1) {
        window->Run([&] { window->PlayBoard(SmallBoard()); });
        for (std::int32_t n = from; n < from + 200; ++n) {
            window->Run([&] { window->StartGame(n); });
            const LayoutSolveResult r = SolveLayout(Play().Game().Rules(), Play().Game().Tiles());
            if (r.verdict == SolveVerdict::Winnable) return r.moves;
        }
        ADD_FAILURE() << "no winnable deal of the small board";
        return {};
    }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            // Time passes between ticks: a clock that ran would show it.
            platform.ms += 1000;
            window->Run([&] { window->OnPlaybackTick(); });
        }
    }
    std::string Journal() const {
        std::stringstream s;
        s << std::ifstream(window->JournalPath()).rdbuf();
        return s.str();
    }
    // The journal's last line, read.
    JournalEntry LastJournalEntry() const {
        std::ifstream in(window->JournalPath());
        std::string last;
        for (std::string l; std::getline(in, l);) last = l;
        JournalEntry e;
        EXPECT_TRUE(ParseJournalLine(last, e)) << last;
        return e;
    }
    std::string Ini() const {
        std::stringstream s;
        s << std::ifstream(IniPath()).rdbuf();
        return s.str();
    }
};

} // namespace

// REC writes the board with the pairs; PLAY from the classic board deals the
// record's board and replays it pair by pair with STOP, Step and PLAY, to
// the end screen, without the clock, the journal or the remembered board.
TEST_F(BoardPlayTest, RecordIsWrittenAndPlaysBackStepByStepToTheClear) {
    Start();
    const std::vector<LayoutGame::Pair> line = WinnableDeal();
    ASSERT_FALSE(line.empty());
    const std::int32_t game = Play().GameNumber();
    for (const auto& pair : line) TakePair(pair);
    ASSERT_TRUE(Play().Cleared());
    platform.fileAnswers = {RecordPath()};
    ASSERT_TRUE(window->Invoke(Control::RecordButton));

    RecordFile rec;
    std::string error;
    ASSERT_EQ(ReadAnyRecordFile(RecordPath(), rec, error), RecordIo::Ok) << error;
    ASSERT_TRUE(rec.board);
    EXPECT_EQ(rec.board->layout.places, SmallBoard().layout.places);
    EXPECT_EQ(rec.board->layout.name, "small");
    EXPECT_EQ(rec.board->source, "test");
    EXPECT_EQ(rec.gameNumber, game);
    ASSERT_EQ(rec.removedCount, int(line.size()) * 2);
    for (std::size_t k = 0; k < line.size(); ++k) {
        EXPECT_EQ(rec.entries[2 * k].col, line[k][0]);
        EXPECT_EQ(rec.entries[2 * k + 1].col, line[k][1]);
        EXPECT_EQ(rec.entries[2 * k].row, PlaceEntryRow);
    }
    // Saved: a click on the end screen goes on without asking.
    const std::size_t before = platform.messages.size();
    ClickPlace(0);
    EXPECT_EQ(platform.messages.size(), before);
    EXPECT_EQ(Play().GameNumber(), game + 1);

    ASSERT_TRUE(window->ChooseBoard(ClassicBoardName));
    const std::string iniBefore = Ini(), journalBefore = Journal();
    platform.fileAnswers = {RecordPath()};
    ASSERT_TRUE(window->Invoke(Control::PlayButton));
    ASSERT_NE(window->OtherBoard(), nullptr);
    EXPECT_EQ(window->BoardName(), "small");
    EXPECT_EQ(window->Ui().caption, GameCaption(game) + " - small");
    EXPECT_EQ(Play().Game().RemovedPairs(), 0);
    EXPECT_TRUE(window->Ui().timerRunning);
    EXPECT_TRUE(window->Ui().IsEnabled(Control::StopButton));
    EXPECT_FALSE(window->Ui().IsEnabled(Control::UndoButton));
    // The board's input waits while the playback moves the tiles.
    ClickPlace(line[0][0]);
    EXPECT_TRUE(Play().Game().Selected().empty());

    Tick();
    EXPECT_EQ(Play().Game().RemovedPairs(), 1);
    EXPECT_GT(platform.repaints, 0); // the pair was seen highlighted first
    ASSERT_TRUE(window->Invoke(Control::StopButton));
    EXPECT_FALSE(window->Ui().timerRunning);
    ASSERT_TRUE(window->Ui().IsEnabled(Control::StepButton));
    ASSERT_TRUE(window->Invoke(Control::StepButton));
    EXPECT_EQ(Play().Game().RemovedPairs(), 2);
    ASSERT_TRUE(window->Invoke(Control::PlayButton));
    EXPECT_TRUE(window->Ui().timerRunning);
    Tick(int(line.size()) - 2);
    EXPECT_TRUE(Play().Cleared());
    EXPECT_FALSE(window->GetRenderer().EndShown()); // the last pair is seen taken first
    Tick();
    EXPECT_FALSE(window->Ui().timerRunning);
    EXPECT_TRUE(window->GetRenderer().EndShown());
    EXPECT_TRUE(window->PlaybackError().empty());
    EXPECT_EQ(window->ClockMs(), 0);
    EXPECT_EQ(Journal(), journalBefore);
    // The record's board is played, not chosen: the setting stays.
    EXPECT_EQ(Ini(), iniBefore);
}

// A record that does not fit, or whose board cannot be read, is refused
// whole: the board and the game in play stay as they were.
TEST_F(BoardPlayTest, BadRecordIsRefusedWithNothingChanged) {
    Start();
    const std::vector<LayoutGame::Pair> line = WinnableDeal();
    ASSERT_GE(line.size(), 2u);
    TakePair(line[0]);
    TakePair(line[1]);
    ASSERT_TRUE(window->SaveRecord(RecordPath()));
    std::ifstream in(RecordPath(), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RecordFile rec;
    std::string error;
    ASSERT_TRUE(DecodeRecord(good, rec, error));

    struct Case {
        const char* name;
        std::function<std::string()> bytes;
    };
    const Case cases[] = {
        {"a pair of the wrong tiles",
         [&] {
             RecordFile r = rec;
             std::swap(r.entries[2], r.entries[0]);
             std::swap(r.entries[1], r.entries[3]);
             r.entries[0].tile = std::int16_t((r.entries[0].tile + 4) % TileCount);
             return EncodeRecord(r);
         }},
        {"a place off the board",
         [&] {
             RecordFile r = rec;
             r.entries[3].col = 40;
             return EncodeRecord(r);
         }},
        {"the board cut short", [&] { return good.substr(0, good.size() - 6); }},
    };
    const int removed = Play().Game().RemovedPairs();
    const std::vector<TileId> tiles = Play().Game().Tiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = DataDir() + "/bad.rcd";
        std::ofstream(path, std::ios::binary) << c.bytes();
        platform.messages.clear();
        window->Run([&] { EXPECT_FALSE(window->StartPlayback(path)); });
        EXPECT_FALSE(window->PlaybackError().empty());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].second, window->PlaybackError());
        ASSERT_NE(window->OtherBoard(), nullptr);
        EXPECT_EQ(Play().Game().RemovedPairs(), removed);
        EXPECT_EQ(Play().Game().Tiles(), tiles);
        EXPECT_FALSE(window->Ui().timerRunning);
        EXPECT_TRUE(window->Ui().IsEnabled(Control::UndoButton));
    }
    // The good one still plays.
    window->Run([&] { EXPECT_TRUE(window->StartPlayback(RecordPath())); });
    EXPECT_TRUE(window->PlaybackError().empty());
}

// A classic record played on another board brings the classic board back.
TEST_F(BoardPlayTest, ClassicRecordLeavesTheOtherBoard) {
    Start();
    RemoveFirstPair();
    const std::string classic = DataDir() + "/classic.rcd";
    ASSERT_TRUE(window->SaveRecord(classic));
    const std::int32_t game = window->CurrentGame().GameNumber();
    WinnableDeal();
    window->Run([&] { EXPECT_TRUE(window->StartPlayback(classic)); });
    EXPECT_EQ(window->OtherBoard(), nullptr);
    EXPECT_EQ(window->GetRenderer().FrameUnitsWide(), FrameWidth);
    EXPECT_EQ(window->CurrentGame().GameNumber(), game);
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
}

// The assist stripes the free partners of the one selected tile, in the
// picture the window shows.
TEST_F(BoardPlayTest, AssistStripesThePartnersOfTheSelectedTile) {
    Start();
    window->Run([&] { window->PlayBoard(SmallBoard()); });
    for (std::int32_t n = 1; n < 50 && !Play().Game().HintPair(); ++n) window->Run([&] { window->StartGame(n); });
    const auto pair = Play().Game().HintPair();
    ASSERT_TRUE(pair);
    ClickPlace((*pair)[0]);
    const Picture without = window->GetRenderer().PresentedPicture();
    ASSERT_TRUE(window->Invoke(Control::AssistButton));
    EXPECT_TRUE(window->Ui().assistDown);
    EXPECT_EQ(Play().Looks(true)[std::size_t((*pair)[1])], TileLook::Striped);
    EXPECT_EQ(Play().Looks(true)[std::size_t((*pair)[0])], TileLook::Highlighted);
    EXPECT_NE(window->GetRenderer().PresentedPicture().pixels, without.pixels);
    // Nothing selected: nothing striped.
    ClickPlace((*pair)[0]);
    for (TileLook l : Play().Looks(true)) EXPECT_EQ(l, TileLook::Normal);
}

// The safe hint shows a pair whose removal keeps the deal winnable; on a
// lost position it says so and shows nothing. The journal line tells.
TEST_F(BoardPlayTest, SafeHintKeepsThePositionWinnable) {
    Start();
    for (std::int32_t from : {1, 40, 90}) {
        SCOPED_TRACE(from);
        WinnableDeal(from);
        while (!Play().Cleared()) {
            ASSERT_TRUE(window->Invoke(Control::SafeHintMenu));
            ASSERT_TRUE(Play().HintShown());
            std::optional<LayoutGame::Pair> shown;
            const std::vector<TileLook> looks = Play().Looks();
            std::vector<int> marked;
            for (int p = 0; p < int(looks.size()); ++p)
                if (looks[std::size_t(p)] == TileLook::Highlighted) marked.push_back(p);
            ASSERT_EQ(marked.size(), 2u);
            std::vector<TileId> after = Play().Game().Tiles();
            after[std::size_t(marked[0])] = after[std::size_t(marked[1])] = NoTile;
            if (std::count(after.begin(), after.end(), NoTile) < int(after.size()))
                EXPECT_EQ(SolveLayout(Play().Game().Rules(), after).verdict, SolveVerdict::Winnable);
            TakePair({marked[0], marked[1]});
        }
    }
    const JournalEntry e = LastJournalEntry();
    EXPECT_TRUE(e.safeHint);
    EXPECT_EQ(e.result, DealResult::Cleared);

    // A lost position: the message, no hint.
    window->Run([&] { window->PlayBoard(SmallBoard()); });
    for (std::int32_t n = 1; n < 400; ++n) {
        window->Run([&] { window->StartGame(n); });
        if (SolveLayout(Play().Game().Rules(), Play().Game().Tiles()).verdict == SolveVerdict::NotWinnable &&
            Play().Game().HintPair())
            break;
    }
    ASSERT_EQ(SolveLayout(Play().Game().Rules(), Play().Game().Tiles()).verdict, SolveVerdict::NotWinnable);
    platform.messages.clear();
    ASSERT_TRUE(window->Invoke(Control::SafeHintMenu));
    EXPECT_FALSE(Play().HintShown());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].second, Say(Text::LostPosition));
}

// The demo plays the solver's line as a playback to the clear, with STOP
// and Step, says who took the last pair, and a click deals the next game.
TEST_F(BoardPlayTest, DemoClearsTheSmallBoard) {
    Start();
    const std::vector<LayoutGame::Pair> line = WinnableDeal();
    ASSERT_GE(line.size(), 3u);
    const std::int32_t game = Play().GameNumber();
    TakePair(line[0]);
    ASSERT_TRUE(window->Invoke(Control::DemoMenu));
    EXPECT_TRUE(window->Ui().timerRunning);
    EXPECT_EQ(Play().StatusNow(), Status::DemoRunning);
    Tick();
    EXPECT_EQ(Play().Game().RemovedPairs(), 2);
    ASSERT_TRUE(window->Invoke(Control::StopButton));
    EXPECT_EQ(Play().StatusNow(), Status::DemoStopped);
    ASSERT_TRUE(window->Invoke(Control::StepButton));
    EXPECT_EQ(Play().Game().RemovedPairs(), 3);
    ASSERT_TRUE(window->Invoke(Control::PlayButton));
    EXPECT_EQ(Play().StatusNow(), Status::DemoRunning);
    for (int i = 0; i < 10 && window->Ui().timerRunning; ++i) Tick();
    EXPECT_FALSE(window->Ui().timerRunning);
    ASSERT_TRUE(Play().Cleared());
    EXPECT_EQ(Play().StatusNow(), Status::DemoCleared);
    EXPECT_FALSE(window->GetRenderer().EndShown());
    EXPECT_TRUE(LastJournalEntry().demo);
    ClickPlace(0);
    EXPECT_EQ(Play().GameNumber(), game + 1);
}

// A game on another board left at the close comes back at the next start on
// its board, even one no folder offers, with its tally; the file carries the
// board after the record.
TEST_F(BoardPlayTest, UnfinishedGameOnAnotherBoardIsResumed) {
    Start();
    const std::vector<LayoutGame::Pair> line = WinnableDeal();
    const std::int32_t game = Play().GameNumber();
    TakePair(line[0]);
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    TakePair(line[0]);
    TakePair(line[1]);
    const std::vector<TileId> tiles = Play().Game().Tiles();
    platform.answers = {Answer::Yes};
    ASSERT_TRUE(window->OnCloseRequest());

    std::string bytes;
    ASSERT_EQ(ReadResumeBytes(window->ResumePath(), bytes), ResumeRead::Ok);
    ResumeData kept;
    std::string error;
    ASSERT_TRUE(DecodeResume(bytes, kept, error)) << error;
    ASSERT_TRUE(kept.record.board);
    EXPECT_EQ(kept.record.board->layout.places, SmallBoard().layout.places);
    EXPECT_TRUE(kept.haveExtras);
    EXPECT_EQ(kept.extras.undos, 1);
    // Kept, not ended: no journal line yet.
    EXPECT_FALSE(std::filesystem::exists(window->JournalPath()));

    window.reset();
    platform.messages.clear();
    Start();
    ASSERT_NE(window->OtherBoard(), nullptr);
    EXPECT_EQ(window->BoardName(), "small");
    EXPECT_EQ(Play().GameNumber(), game);
    EXPECT_EQ(Play().Game().Tiles(), tiles);
    EXPECT_EQ(Play().Undos(), 1);
    EXPECT_TRUE(Play().Started());
    EXPECT_EQ(window->Ui().caption, GameCaption(game) + " - small");
    EXPECT_FALSE(std::filesystem::exists(DataDir() + "/" + DamagedResumeFileName));
    // Undo goes back through the pairs taken at once.
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    EXPECT_EQ(Play().Game().RemovedPairs(), 1);
    // Cleared, it is gone from the kept file and has its line.
    TakePair(line[1]);
    for (std::size_t k = 2; k < line.size(); ++k) TakePair(line[k]);
    ASSERT_TRUE(Play().Cleared());
    EXPECT_FALSE(std::filesystem::exists(window->ResumePath()));
    const JournalEntry e = LastJournalEntry();
    EXPECT_EQ(e.board, "small");
    EXPECT_EQ(e.undos, 2);
    // Its board was never chosen: the setting names none.
    EXPECT_EQ(Ini().find("Board="), std::string::npos) << Ini();
}
