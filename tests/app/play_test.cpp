// The play protocol of the main window, driven through recording fakes.
#include "app/game_window_fixture.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct PlayTest : GameWindowFixture {
    void SetUp() override { Start(); }
    // Game 1: (col 2, row 1) and (col 0, row 7) are a free pair of class 25.
    TileId A() const { return window->CurrentGame().GetBoard().TopTile(2, 1); }
    TileId B() const { return window->CurrentGame().GetBoard().TopTile(0, 7); }
    bool Enabled(Control c) const { return window->Ui().IsEnabled(c); }
};

} // namespace

TEST_F(PlayTest, FirstStartState) {
    EXPECT_EQ(window->Ui().bounds, (WindowBounds{307, 115, 622, 575}));
    EXPECT_EQ(window->CurrentGame().GameNumber(), 1);
    EXPECT_EQ(window->CurrentGame().DealSeed(), 21930);
    EXPECT_EQ(window->Ui().caption, "Kobanu #1");
    EXPECT_EQ(window->Ui().levelText, "Level : ---    0 /144  ");
    EXPECT_EQ(Status(), Status::ClickOnATile);
    EXPECT_EQ(draw.lastStatusColour, StatusWhite);
    EXPECT_EQ(window->Ui().timerInterval, 1000);
    EXPECT_FALSE(window->CurrentGame().AssistOn());
    EXPECT_FALSE(window->Ui().assistDown);
    EXPECT_FALSE(window->Ui().assistChecked);
    for (int i = 0; i < ControlCount; ++i) {
        const Control c = Control(i);
        // Nothing to play back, and nothing undone to take again.
        const bool off = c == Control::StepButton || c == Control::StepMenu || c == Control::StopButton ||
                         c == Control::StopMenu || c == Control::RedoButton || c == Control::RedoMenu;
        EXPECT_EQ(window->Ui().IsEnabled(c), !off) << ControlName(c);
    }
    EXPECT_EQ(window->Ui().pairsText, "組 13"); // game 1 as dealt
    EXPECT_EQ(window->GameOverDialog().place.top, 256);
    EXPECT_EQ(window->GameOverDialog().place.left, 367);
    // The progress bar of start-up: 2, 4, 6, 8, 10, 13 ... 28, then the maximum 30.
    std::vector<int> positions;
    for (auto& s : platform.progressLog)
        if (s.exists && (positions.empty() || positions.back() != s.position)) positions.push_back(s.position);
    EXPECT_EQ(positions, (std::vector<int>{0, 2, 4, 6, 8, 10, 13, 16, 19, 22, 25, 28, 30}));
    EXPECT_FALSE(platform.progressLog.back().exists);
    EXPECT_EQ(platform.progressLog.front().taskText, "起動中．．．");
}

TEST_F(PlayTest, SelectWithdrawAndRemove) {
    Click(A());
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 1);
    EXPECT_EQ(Status(), Status::ClickOnASecondTile);
    EXPECT_EQ(draw.calls.back().what, "ShowStatus");
    // Re-clicking the first withdraws it.
    Click(A());
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    EXPECT_EQ(Status(), Status::ClickOnATile);
    Click(A());
    Click(B());
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 2);
    EXPECT_EQ(Status(), Status::ClickOnSelectedTile);
    // A right click on the first of two does nothing; on the second withdraws it.
    draw.Take();
    Click(A(), MouseButton::Right);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 2);
    EXPECT_TRUE(draw.calls.empty());
    Click(B(), MouseButton::Right);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 1);
    EXPECT_EQ(Status(), Status::ClickOnASecondTile);
    Click(B());
    // Any third tile does nothing, no beep.
    const int beeps = platform.beeps;
    ClickCell(0, 0);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 2);
    EXPECT_EQ(platform.beeps, beeps);
    // Clicking either selected tile removes the pair.
    const TileId a = A(), b = B();
    draw.Take();
    Click(b);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    EXPECT_EQ(window->CurrentGame().GetBoard().Height(2, 1), 0);
    EXPECT_EQ(window->CurrentGame().GetBoard().Height(0, 7), 0);
    EXPECT_EQ(window->CurrentGame().History()[0], (MoveEntry{2, 1, a}));
    EXPECT_EQ(window->CurrentGame().History()[1], (MoveEntry{0, 7, b}));
    EXPECT_EQ(window->Ui().levelText, "Level : ---    2 /144  ");
    EXPECT_FALSE(Enabled(Control::StepButton));
    EXPECT_EQ(Status(), Status::ClickOnATile);
    const auto calls = draw.Take();
    std::vector<FakeDraw::Call> changed;
    for (auto& c : calls)
        if (c.what == "Changed") changed.push_back(c);
    EXPECT_EQ(changed, (std::vector<FakeDraw::Call>{{"Changed", 0, 2, 1, a}, {"Changed", 0, 0, 7, b}}));
}

TEST_F(PlayTest, RefusedClicks) {
    struct Case {
        const char* name;
        std::function<void(PlayTest&)> act;
        int beeps;
        kobanu::Status status;
        int selection;
    };
    // (0, 3) is blocked by LeftEnd at the start; (0, 0) is free but of another class than A.
    const std::vector<Case> cases = {
        {"background", [](PlayTest& t) { t.ClickBackground(); }, 1, Status::ClickOnATile, 0},
        {"not free", [](PlayTest& t) { t.ClickCell(0, 3); }, 1, Status::NotFreeTile, 0},
        {"not free, one selected", [](PlayTest& t) { t.Click(t.A()); t.ClickCell(0, 3); }, 1, Status::NotFreeTile, 1},
        {"not matched", [](PlayTest& t) { t.Click(t.A()); t.ClickCell(0, 0); }, 1, Status::NotMatchedTile, 1},
        {"background with one selected", [](PlayTest& t) { t.Click(t.A()); t.ClickBackground(); }, 1, Status::ClickOnASecondTile, 1},
        {"press and release on different tiles",
         [](PlayTest& t) {
             t.window->BoardPress(MouseButton::Left, t.A(), 0, 1, 1);
             t.window->BoardRelease(MouseButton::Left, t.B(), 0, 1, 1);
         },
         0, Status::ClickOnATile, 0},
        {"right click, nothing selected", [](PlayTest& t) { t.ClickCell(0, 0, MouseButton::Right); }, 0, Status::ClickOnATile, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->Invoke(Control::CancelButton);
        draw.lastStatus = Status::ClickOnATile;
        const int beeps = platform.beeps;
        c.act(*this);
        EXPECT_EQ(platform.beeps - beeps, c.beeps);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(window->CurrentGame().SelectionCount(), c.selection);
        EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    }
    EXPECT_NE(ClassOf(window->CurrentGame().GetBoard().TopTile(0, 0)), ClassOf(A()));
}

TEST_F(PlayTest, FlowersMatchAcrossFaces) {
    // Tile 137 (face 35) at (7, 5) and 138 (face 36) in LeftEnd are one class.
    ASSERT_EQ(window->CurrentGame().GetBoard().TopTile(7, 5), 137);
    ASSERT_EQ(window->CurrentGame().GetBoard().TopTile(LeftEnd, SpecialRow), 138);
    Click(137);
    Click(138);
    Click(138);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
}

TEST_F(PlayTest, UndoPutsThePairBackHighlightedOnce) {
    const Board fresh = window->CurrentGame().GetBoard();
    window->Invoke(Control::UndoButton); // nothing removed yet: nothing happens
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    Click(A());
    Click(B());
    Click(A());
    ClickCell(0, 0); // a selection blocks undo
    ASSERT_EQ(window->CurrentGame().SelectionCount(), 1);
    window->Invoke(Control::UndoButton);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    window->Invoke(Control::CancelButton);
    draw.Take();
    const int repaints = platform.repaints;
    window->Invoke(Control::UndoButton);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    EXPECT_EQ(window->CurrentGame().GetBoard(), fresh);
    EXPECT_EQ(platform.repaints, repaints + 1);
    const auto calls = draw.Take();
    // Put back, shown highlighted, presented, then normal again.
    std::vector<std::string> kinds;
    for (auto& c : calls) kinds.push_back(c.what + (c.what == "RedrawTile" ? std::to_string(c.d) : ""));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Changed", "Changed", "Present", "RedrawTile1", "RedrawTile1", "Present",
                                               "RedrawTile0", "RedrawTile0", "Present", "ShowStatus"}));
    EXPECT_EQ(Status(), Status::ClickOnATile);
}

TEST_F(PlayTest, HintWalksEveryPairAndStopsAtTheLast) {
    Click(A()); // a selection is withdrawn by the hint
    window->Invoke(Control::HintButton);
    EXPECT_TRUE(window->CurrentGame().HintMode());
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    EXPECT_EQ(Status(), Status::ClickRightButton);
    for (Control c : {Control::UndoButton, Control::UndoMenu, Control::RecordMenu, Control::RecordButton, Control::PlayMenu, Control::PlayButton})
        EXPECT_FALSE(Enabled(c)) << ControlName(c);
    EXPECT_TRUE(Enabled(Control::CancelButton));
    for (int i = 1; i < 13; ++i) window->Invoke(Control::HintButton);
    EXPECT_EQ(window->CurrentGame().HintIndex(), 12);
    window->Invoke(Control::HintButton);
    EXPECT_EQ(window->CurrentGame().HintIndex(), 12);
    // A left click on the background is ignored while the hint is shown.
    const int beeps = platform.beeps;
    ClickBackground();
    EXPECT_TRUE(window->CurrentGame().HintMode());
    EXPECT_EQ(platform.beeps, beeps);
    // A right click ends it and enables the controls again.
    ClickBackground(MouseButton::Right);
    EXPECT_FALSE(window->CurrentGame().HintMode());
    EXPECT_EQ(window->CurrentGame().HintIndex(), 0);
    for (Control c : {Control::UndoButton, Control::UndoMenu, Control::RecordMenu, Control::RecordButton, Control::PlayMenu, Control::PlayButton})
        EXPECT_TRUE(Enabled(c)) << ControlName(c);
}

// A new deal while a hint is shown ends the hint with it: undo, REC and
// PLAY come back with the new board (they once stayed off until the next
// hint ended).
TEST_F(PlayTest, ANewDealWhileAHintIsShownGivesBackTheCommandsTheHintTookAway) {
    window->Invoke(Control::HintButton);
    ASSERT_FALSE(Enabled(Control::RecordButton));
    window->StartGame(5);
    EXPECT_FALSE(window->CurrentGame().HintMode());
    for (Control c : {Control::UndoButton, Control::UndoMenu, Control::RecordMenu, Control::RecordButton, Control::PlayMenu, Control::PlayButton})
        EXPECT_TRUE(Enabled(c)) << ControlName(c);
}

// A left click on a tile while the hint is shown ends the hint and is that
// click: the player need not right-click first.
TEST_F(PlayTest, ALeftClickOnATileEndsTheHintAndCountsAsThatClick) {
    struct Case {
        const char* what;
        int col, row;
        int selected;
        kobanu::Status status;
        int beeps;
    };
    const Case cases[] = {
        {"a free tile is selected", 2, 1, 1, Status::ClickOnASecondTile, 0},
        {"a tile that is not free beeps", 5, 2, 0, Status::NotFreeTile, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->Invoke(Control::CancelButton);
        window->Invoke(Control::HintButton);
        ASSERT_TRUE(window->CurrentGame().HintMode());
        const BoardPos far{0, 7}; // the second tile of the pair the hint shows first
        const int beeps = platform.beeps;
        draw.Take();
        ClickCell(c.col, c.row);
        EXPECT_FALSE(window->CurrentGame().HintMode());
        EXPECT_EQ(window->CurrentGame().SelectionCount(), c.selected);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(platform.beeps, beeps + c.beeps);
        for (Control ctl : {Control::UndoButton, Control::RecordButton, Control::PlayButton, Control::CancelButton})
            EXPECT_TRUE(Enabled(ctl)) << ControlName(ctl);
        // The hint pair's far tile is drawn normal again.
        bool unmarked = false;
        for (auto& call : draw.Take())
            if (call.what == "RedrawTile" && call.a == far.col && call.b == far.row && call.d == 0)
                unmarked = true;
        EXPECT_TRUE(unmarked);
    }
}

TEST_F(PlayTest, QuickRemovalTakesAMatchingSecondTileAtOnce) {
    // Off unless set: the confirming click is still needed.
    Click(A());
    Click(B());
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 2);
    window->Invoke(Control::CancelButton);

    WriteIni("[Mode]\nQuickRemove=1\n");
    window.reset();
    Start();
    EXPECT_TRUE(window->CurrentGame().QuickRemoval());
    window->Invoke(Control::AssistMenu);
    Click(A());
    // A tile of another class still beeps and keeps the first.
    const int beeps = platform.beeps;
    ClickCell(0, 0);
    EXPECT_EQ(platform.beeps, beeps + 1);
    EXPECT_EQ(Status(), Status::NotMatchedTile);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 1);
    draw.Take();
    const BoardPos b{0, 7};
    Click(B());
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    EXPECT_EQ(window->CurrentGame().GetBoard().Height(2, 1), 0);
    EXPECT_EQ(window->CurrentGame().GetBoard().Height(b.col, b.row), 0);
    EXPECT_EQ(window->CurrentGame().History()[1].col, b.col);
    EXPECT_EQ(window->CurrentGame().History()[1].row, b.row);
    EXPECT_EQ(Status(), Status::ClickOnATile);
    EXPECT_EQ(window->Ui().levelText, "Level : ---    2 /144  ");
    // The assist marks went with the selection, and undo brings the pair back.
    int marked = 0;
    for (auto& call : draw.Take()) marked += call.what == "RedrawTile" && call.d == 2;
    EXPECT_EQ(marked, 0);
    window->Invoke(Control::UndoButton);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    EXPECT_EQ(window->CurrentGame().GetBoard().TopTile(2, 1), A());
    // Re-clicking the first tile still withdraws it.
    Click(A());
    Click(A());
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
}

TEST_F(PlayTest, AssistMarksFreePartnersOnly) {
    window->Invoke(Control::AssistMenu);
    EXPECT_TRUE(window->CurrentGame().AssistOn());
    EXPECT_TRUE(window->Ui().assistDown);
    EXPECT_TRUE(window->Ui().assistChecked);
    draw.Take();
    Click(A());
    std::vector<FakeDraw::Call> marks;
    for (auto& c : draw.Take())
        if (c.what == "RedrawTile" && c.d == 2) marks.push_back(c);
    ASSERT_EQ(marks.size(), 1u); // the only free partner of A in game 1
    EXPECT_EQ(marks[0], (FakeDraw::Call{"RedrawTile", 0, 7, B(), 2}));
    Click(B()); // second selection clears the marks
    bool unmarked = false;
    for (auto& c : draw.Take())
        if (c.what == "RedrawTile" && c.a == 0 && c.b == 7 && c.d == 0) unmarked = true;
    EXPECT_TRUE(unmarked);
    Click(B(), MouseButton::Right); // withdrawing the second brings the marks back
    bool marked = false;
    for (auto& c : draw.Take())
        if (c == FakeDraw::Call{"RedrawTile", 0, 7, B(), 2}) marked = true;
    EXPECT_TRUE(marked);
}
