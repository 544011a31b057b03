// The pause through the window logic: it stops the clock, hides the board,
// holds every play command until it ends, and comes by itself when the
// window is minimised.
#include <algorithm>
#include <functional>

#include "app/game_window_fixture.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// Sets up a paused-play fixture on the fake platform, plus helpers that move fake time and capture
// everything a play command could change.
struct PauseTest : GameWindowFixture {
    void SetUp() override {
        // The platform clock starts far from zero, yet ClockMs later reads 3000 after Wait(3000).
        // So the game clock counts time from the start of play, not the platform's absolute time.
        platform.ms = 500000;
        platform.picturesLoad = true; // the settings dialog opens only with its pictures
        Start();
    }
    // Only the fake time moves here and no timer event is sent. The ClockMs checks therefore show
    // that the window reads elapsed time from this clock when asked.
    void Wait(std::int64_t ms) { platform.ms += ms; }
    // All three views must agree: the window, the UI state and the fake drawer. A pause that
    // reached only one of them fails here.
    bool Paused() const { return window->Paused() && window->Ui().paused && draw.paused; }

    // Everything a play command could change.
    struct Snapshot {
        // The defaulted operator== compares every field. Beeps, message count and file requests
        // catch commands that change no game state but still give the player feedback.
        Board board;
        MoveHistory history;
        int removed, selection;
        bool hint, assist, cursor, playback, redo;
        DealTally tally;
        int beeps;
        std::size_t messages, fileRequests;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        const Game& g = window->CurrentGame();
        // Fields are filled in declaration order of Snapshot, so a new field needs its value
        // inserted at the same place in this list.
        return {g.GetBoard(),   g.History(),     g.RemovedCount(),   g.SelectionCount(),
                g.HintMode(),   g.AssistOn(),    g.CursorShown(),    g.PlaybackRunning(),
                g.CanRedo(),    g.Tally(),       platform.beeps,     platform.messages.size(),
                platform.fileRequests.size()};
    }
};

} // namespace

TEST_F(PauseTest, StopsTheClockHidesTheBoardAndHoldsEveryPlayCommand) {
    // Two pairs go out and one comes back, leaving 2 tiles removed and a pair waiting for redo
    // that the pause must keep.
    RemoveFirstPair();
    RemoveFirstPair();
    ASSERT_TRUE(window->Invoke(Control::UndoButton)); // a pair waits for redo
    Wait(3000);
    ASSERT_TRUE(window->Ui().clockTicking);
    // Empties the draw log so the next check sees only what the pause itself drew.
    draw.Take();

    ASSERT_TRUE(window->Invoke(Control::PauseButton));
    EXPECT_TRUE(Paused());
    // Pausing draws a single Paused(1) call and no tile redraws.
    EXPECT_EQ(draw.Take(), (std::vector<FakeDraw::Call>{{"Paused", 1}}));
    EXPECT_FALSE(window->Ui().clockTicking);
    // Ten paused minutes pass, yet the clock stays at the 3000 ms reached before the pause.
    Wait(600000);
    EXPECT_EQ(window->ClockMs(), 3000);

    const Snapshot before = Take();
    // The top tile of the first free pair, so a click on it would be accepted if play were not
    // held.
    const TileId free = [&] {
        PairList pairs;
        FindPairs(window->CurrentGame().GetBoard(), pairs);
        return window->CurrentGame().GetBoard().TopTile(pairs.records[0].first.col, pairs.records[0].first.row);
    }();
    struct Command {
        const char* what;
        std::function<void(PauseTest&)> run;
    };
    // These commands reach the board directly, bypassing Invoke, so each is checked by its effect
    // alone: no change to the snapshot and nothing drawn.
    const Command commands[] = {
        {"a click on a free tile", [free](PauseTest& t) { t.Click(free); }},
        {"a click on the floor", [](PauseTest& t) { t.ClickBackground(); }},
        {"a right click", [free](PauseTest& t) { t.Click(free, MouseButton::Right); }},
        {"a key of keyboard play", [](PauseTest& t) { t.window->BoardKey(CursorKey::Down); }},
        {"a click key", [](PauseTest& t) { t.window->BoardKey(CursorKey::LeftClick); }},
        {"a playback tick", [](PauseTest& t) { t.window->Run([&] { t.window->OnPlaybackTick(); }); }},
    };
    for (const Command& c : commands) {
        c.run(*this);
        EXPECT_EQ(Take(), before) << c.what;
        EXPECT_TRUE(draw.Take().empty()) << c.what;
    }
    for (Control c : {Control::UndoButton, Control::UndoMenu, Control::RedoButton, Control::RedoMenu,
                      Control::HintButton, Control::HintMenu, Control::AssistButton, Control::AssistMenu,
                      Control::CancelButton, Control::RestartButton, Control::RestartMenu, Control::BackToWinnableButton,
                      Control::BackToWinnableMenu, Control::SafeHintMenu, Control::DemoMenu, Control::PlayButton,
                      Control::PlayMenu, Control::StepButton, Control::StepMenu, Control::StopButton}) {
        // A false return means the control refused the command. The snapshot check shows it also
        // left no beep, message or file dialog.
        EXPECT_FALSE(window->Invoke(c)) << ControlName(c);
        EXPECT_EQ(Take(), before) << ControlName(c);
    }
    EXPECT_TRUE(draw.Take().empty());
    EXPECT_EQ(window->ClockMs(), 3000);

    // Pressed again (here the menu entry): the board comes back, the clock
    // and play go on from where they were.
    ASSERT_TRUE(window->Invoke(Control::PauseMenu));
    EXPECT_FALSE(window->Paused());
    EXPECT_FALSE(draw.paused);
    EXPECT_TRUE(window->Ui().clockTicking);
    Wait(1000);
    // Play time resumes from 3000: adding 1000 gives 4000, so the paused ten minutes are not
    // counted.
    EXPECT_EQ(window->ClockMs(), 4000);
    ASSERT_TRUE(window->Invoke(Control::RedoButton));
    // The redo held through the pause still applies: 2 removed plus the redone pair gives 4.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 4);
}

TEST_F(PauseTest, APlaybackWaitsWhereItIsUntilThePauseEnds) {
    RemoveFirstPair();
    ASSERT_TRUE(window->Invoke(Control::DemoMenu));
    ASSERT_TRUE(window->CurrentGame().PlaybackRunning());
    window->Run([&] { window->OnPlaybackTick(); });
    const int reached = window->CurrentGame().RemovedCount();
    // One pair was removed by hand and the first demo tick removed another, so more than 2 tiles
    // are gone.
    ASSERT_GT(reached, 2);
    ASSERT_TRUE(window->Invoke(Control::PauseButton));
    // While paused, a running playback cannot be stopped, only resumed with the pause.
    EXPECT_FALSE(window->Ui().IsEnabled(Control::StopButton));
    for (int i = 0; i < 5; ++i) window->Run([&] { window->OnPlaybackTick(); });
    // Five ticks arrive during the pause; none removes a pair, and the playback stays running
    // rather than ending.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), reached);
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
    ASSERT_TRUE(window->Invoke(Control::PauseButton));
    window->Run([&] { window->OnPlaybackTick(); });
    // After the pause ends, one tick removes exactly one pair.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), reached + 2);
}

TEST_F(PauseTest, MinimisingPausesAndThePauseOutlastsTheRestore) {
    RemoveFirstPair();
    Wait(2000);
    window->Run([&] {
        window->OnMinimised();
        window->OnWindowSeen(false);
    });
    EXPECT_TRUE(Paused());
    window->Run([&] { window->OnWindowSeen(true); });
    Wait(50000);
    EXPECT_TRUE(Paused()); // shown again, still hidden until the player ends the pause
    // Only the 2000 ms before minimising counts; the 50 seconds shown again but paused do not.
    EXPECT_EQ(window->ClockMs(), 2000);
    EXPECT_FALSE(window->Ui().clockTicking);
    ASSERT_TRUE(window->Invoke(Control::PauseButton));
    Wait(1000);
    EXPECT_EQ(window->ClockMs(), 3000);

    // With a dialog open the clock runs, so minimising pauses all the same.
    ASSERT_TRUE(window->Invoke(Control::SettingsButton));
    window->Run([&] { window->OnMinimised(); });
    EXPECT_TRUE(Paused());
    // Cancelling the settings dialog does not end a pause that minimising started.
    window->Run([&] { window->Options()->OnCancel(); });
    Wait(5000);
    // The 5000 ms under the closed dialog are not counted.
    EXPECT_EQ(window->ClockMs(), 3000);
    EXPECT_TRUE(Paused());
}

TEST_F(PauseTest, NothingToPauseOnTheEndPictureOrUnderTheGameOverDialog) {
    RemoveFirstPair();
    // Stuck: the game-over dialog asks what comes next.
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    Click(0);
    Click(1);
    Click(0);
    ASSERT_TRUE(window->GameOverDialog().shown);
    // Under the game-over dialog, neither the pause command nor minimising pauses.
    EXPECT_FALSE(window->Invoke(Control::PauseButton));
    window->Run([&] { window->OnMinimised(); });
    EXPECT_FALSE(window->Paused());
    EXPECT_FALSE(draw.paused);
    // Back on the stuck board, undo is still open to the player: so is the pause.
    window->Run([&] { window->OnGameOverBack(); });
    // The first press pauses and the second ends the pause, so undo can follow on the live board.
    EXPECT_TRUE(window->Invoke(Control::PauseButton));
    ASSERT_TRUE(window->Invoke(Control::PauseButton));
    ASSERT_TRUE(window->Invoke(Control::UndoButton));

    // Only two tiles remain, and the clicks remove them. With the board cleared, the pause is
    // disabled and minimising does not pause.
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
    Click(0);
    Click(1);
    Click(1);
    ASSERT_TRUE(window->CurrentGame().IsBoardCleared());
    EXPECT_FALSE(window->Ui().IsEnabled(Control::PauseButton));
    EXPECT_FALSE(window->Invoke(Control::PauseMenu));
    window->Run([&] { window->OnMinimised(); });
    EXPECT_FALSE(window->Paused());
}

TEST_F(PauseTest, ANewDealEndsThePauseAfterItIsDrawn) {
    RemoveFirstPair();
    ASSERT_TRUE(window->Invoke(Control::PauseButton));
    // The game selection stays open to a paused player.
    ASSERT_TRUE(window->Invoke(Control::NewButton));
    draw.Take();
    window->Run([&] { window->GameSelection()->OnCancel(); });
    // Cancelling the game selection keeps the pause.
    EXPECT_TRUE(Paused());
    window->Run([&] { window->StartGame(9); });
    EXPECT_FALSE(window->Paused());
    EXPECT_FALSE(draw.paused);
    // The new board is drawn underneath first: no tile of the old one shows.
    const auto calls = draw.Take();
    const auto full = std::find(calls.begin(), calls.end(), FakeDraw::Call{"FullDraw"});
    const auto shown = std::find(calls.begin(), calls.end(), FakeDraw::Call{"Paused", 0});
    ASSERT_NE(full, calls.end());
    ASSERT_NE(shown, calls.end());
    // FullDraw comes before Paused(0) in the call order, so the board that reappears is already
    // the new deal.
    EXPECT_LT(full, shown);
    EXPECT_TRUE(window->Ui().IsEnabled(Control::HintButton));
}
