// The deal's clock as the main window's logic drives it, on a fake monotonic
// clock: when it starts, what holds it, what does not, what stops it and
// what resets it.
#include "app/game_window_fixture.h"
#include "platform/handler_error.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct ClockTest : GameWindowFixture {
    void SetUp() override {
        platform.ms = 1000000;
        platform.picturesLoad = true; // the settings dialog opens only with its pictures
        Start();
    }
    // The clock's display after the refresh timer ticked.
    std::string Shown() {
        window->Run([&] { window->OnClockTick(); });
        return window->Ui().clockText;
    }
    void Wait(std::int64_t ms) { platform.ms += ms; }
    // A pair that leaves no other: the board is stuck after it goes.
    void LeaveAStuckEnd() { LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}}); }
};

} // namespace

TEST_F(ClockTest, StartsAtTheFirstRemovalAndShowsMinutesAndSeconds) {
    EXPECT_EQ(Shown(), "0:00");
    EXPECT_FALSE(window->Ui().clockTicking);
    Wait(90000); // looking at the fresh deal is not counted
    Click(window->CurrentGame().GetBoard().TopTile(0, 0)); // a selection alone starts nothing
    ASSERT_EQ(window->CurrentGame().SelectionCount(), 1);
    ASSERT_TRUE(window->Invoke(Control::CancelButton));
    Wait(1000);
    EXPECT_EQ(window->ClockMs(), 0);
    RemoveFirstPair();
    EXPECT_TRUE(window->Ui().clockTicking);
    Wait(65400);
    EXPECT_EQ(window->ClockMs(), 65400);
    EXPECT_EQ(Shown(), "1:05");
    // Undo, cancel and hints go on with the clock.
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    ASSERT_TRUE(window->Invoke(Control::HintButton));
    ASSERT_TRUE(window->Invoke(Control::CancelButton));
    Wait(600);
    EXPECT_EQ(window->ClockMs(), 66000);
    EXPECT_TRUE(window->Ui().clockTicking);
}

// With the board in view a dialog or a question is thinking time like any
// other: the player who wants the clock to stand pauses.
TEST_F(ClockTest, RunsWhileADialogOrABoxIsOpen) {
    struct Case {
        const char* what;
        std::function<void(ClockTest&)> enter, leave;
    };
    const Case cases[] = {
        {"the settings dialog", [](ClockTest& t) { t.window->Invoke(Control::SettingsButton); },
         [](ClockTest& t) { t.window->Run([&] { t.window->Options()->OnCancel(); }); }},
        {"the version dialog", [](ClockTest& t) { t.window->Invoke(Control::AboutMenu); },
         [](ClockTest& t) { t.window->Run([&] { t.window->OnAboutOk(); }); }},
        {"the statistics window", [](ClockTest& t) { t.window->Invoke(Control::StatisticsMenu); },
         [](ClockTest& t) { t.window->Run([&] { t.window->OnStatisticsClose(); }); }},
        {"the game selection dialog", [](ClockTest& t) { t.window->Invoke(Control::NewButton); },
         [](ClockTest& t) { t.window->Run([&] { t.window->GameSelection()->OnCancel(); }); }},
    };
    RemoveFirstPair();
    std::int64_t expected = 0;
    for (const Case& c : cases) {
        c.enter(*this);
        ASSERT_FALSE(window->Ui().windowEnabled) << c.what;
        EXPECT_TRUE(window->Ui().clockTicking) << c.what;
        Wait(100000);
        expected += 100000;
        EXPECT_EQ(window->ClockMs(), expected) << c.what;
        c.leave(*this);
        EXPECT_TRUE(window->Ui().clockTicking) << c.what;
    }
    // A question, a file dialog (REC cancelled) and an error report count
    // the time the player takes over them.
    platform.msPerModal = 100000;
    platform.answers = {Answer::No};
    ASSERT_TRUE(window->Invoke(Control::RestartButton));
    ASSERT_EQ(platform.messages.back().first, "Sure ?");
    ASSERT_TRUE(window->Invoke(Control::RecordButton));
    window->Run([] { throw HandlerError("x"); });
    EXPECT_EQ(window->ClockMs(), expected + 300000);
    EXPECT_TRUE(window->Ui().clockTicking);
}

TEST_F(ClockTest, StandsWhilePausedHiddenOrPlayingBack) {
    struct Case {
        const char* what;
        std::function<void(ClockTest&)> enter, leave;
    };
    const Case cases[] = {
        {"the pause", [](ClockTest& t) { t.window->Invoke(Control::PauseButton); },
         [](ClockTest& t) { t.window->Invoke(Control::PauseButton); }},
        {"the window hidden", [](ClockTest& t) { t.window->OnWindowSeen(false); },
         [](ClockTest& t) { t.window->OnWindowSeen(true); }},
        {"a playback or the demo running",
         [](ClockTest& t) { t.window->Run([&] { t.window->MutableGame().StartPlaybackRun(); }); },
         [](ClockTest& t) { t.window->Run([&] { t.window->MutableGame().StopPlayback(); }); }},
    };
    RemoveFirstPair();
    std::int64_t expected = 0;
    for (const Case& c : cases) {
        Wait(1000);
        expected += 1000;
        c.enter(*this);
        EXPECT_FALSE(window->Ui().clockTicking) << c.what;
        Wait(100000);
        EXPECT_EQ(window->ClockMs(), expected) << c.what;
        c.leave(*this);
        EXPECT_TRUE(window->Ui().clockTicking) << c.what;
        EXPECT_EQ(window->ClockMs(), expected) << c.what;
    }
}

TEST_F(ClockTest, StopsWhenClearedOrStuckAndUndoGoesOn) {
    RemoveFirstPair();
    Wait(5000);
    LeaveAStuckEnd();
    Click(0);
    Click(1);
    Click(0);
    ASSERT_TRUE(window->CurrentGame().NoMovesLeft());
    Wait(60000);
    EXPECT_EQ(window->ClockMs(), 5000);
    EXPECT_FALSE(window->Ui().clockTicking);
    window->Run([&] { window->OnGameOverBack(); });
    Wait(60000);
    EXPECT_EQ(window->ClockMs(), 5000); // back on the stuck board: still stopped
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    Wait(2000);
    EXPECT_EQ(window->ClockMs(), 7000); // undone out of it: play goes on, so does the clock

    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
    Click(0);
    Click(1);
    Click(1);
    ASSERT_TRUE(window->CurrentGame().IsBoardCleared());
    Wait(60000);
    EXPECT_EQ(window->ClockMs(), 7000);
    EXPECT_EQ(Shown(), "0:07");
    EXPECT_FALSE(window->Ui().clockTicking);
}

TEST_F(ClockTest, RestartAndANewDealResetIt) {
    const std::function<void(ClockTest&)> newDeals[] = {
        [](ClockTest& t) { t.window->Invoke(Control::RestartButton); }, // answered Yes
        [](ClockTest& t) { t.window->Run([&] { t.window->StartGame(9); }); },
        [](ClockTest& t) { t.window->Run([&] { t.window->NextGame(); }); },
    };
    for (const auto& deal : newDeals) {
        RemoveFirstPair();
        Wait(3000);
        ASSERT_EQ(window->ClockMs(), 3000);
        deal(*this);
        EXPECT_EQ(window->ClockMs(), 0);
        EXPECT_EQ(window->Ui().clockText, "0:00");
        EXPECT_FALSE(window->Ui().clockTicking);
        Wait(3000);
        EXPECT_EQ(window->ClockMs(), 0); // until the next first removal
    }
}

TEST_F(ClockTest, TheSettingHidesItAndTheDialogSwitchesIt) {
    WriteIni("[Mode]\nClockOn=0\n");
    Start();
    EXPECT_FALSE(window->Ui().clockVisible);
    RemoveFirstPair();
    Wait(4000);
    EXPECT_FALSE(window->Ui().clockTicking); // nothing to refresh
    EXPECT_EQ(window->ClockMs(), 4000);    // but the statistics still have their time
    ASSERT_TRUE(window->Invoke(Control::SettingsButton));
    window->Run([&] {
        window->Options()->UserSetsShowClock(true);
        window->Options()->OnOk();
    });
    EXPECT_TRUE(window->Ui().clockVisible);
    EXPECT_TRUE(window->Ui().clockTicking);
    EXPECT_EQ(window->Ui().clockText, "0:04");
}
