// The play protocol of the main window, driven through recording fakes.
#include "app/form1_test_util.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct PlayTest : Form1Fixture {
    void SetUp() override { Start(); }
    // Game 1: (col 2, row 1) and (col 0, row 7) are a free pair of class 25.
    TileId A() const { return form->board.TopTile(2, 1); }
    TileId B() const { return form->board.TopTile(0, 7); }
    bool Enabled(Ctl c) const { return form->ui.IsEnabled(c); }
};

} // namespace

TEST_F(PlayTest, FirstStartState) {
    EXPECT_EQ(form->ui.bounds, (WindowBounds{307, 115, 622, 575}));
    EXPECT_EQ(form->GameNumber, 1);
    EXPECT_EQ(form->DealSeed, 21930);
    EXPECT_EQ(form->ui.caption, "Kobanu #1");
    EXPECT_EQ(form->ui.label1, "Level : ---    0 /144  ");
    EXPECT_EQ(Status(), std::make_pair(1, 0));
    EXPECT_EQ(draw.lastStatusColour, StatusWhite);
    EXPECT_EQ(form->ui.timerInterval, 1000);
    EXPECT_FALSE(form->AssistOn);
    EXPECT_FALSE(form->ui.assistDown);
    EXPECT_FALSE(form->ui.assistChecked);
    for (int i = 0; i < CtlCount; ++i) {
        const Ctl c = Ctl(i);
        const bool off = c == Ctl::StepButton || c == Ctl::Step1 || c == Ctl::StopButton || c == Ctl::STOP1;
        EXPECT_EQ(form->ui.IsEnabled(c), !off) << ControlName(c);
    }
    EXPECT_EQ(form->form4.place.top, 256);
    EXPECT_EQ(form->form4.place.left, 367);
    // The progress bar of start-up: 2, 4, 6, 8, 10, 13 ... 28, then the maximum 30.
    std::vector<int> positions;
    for (auto& s : platform.progressLog)
        if (s.exists && (positions.empty() || positions.back() != s.position)) positions.push_back(s.position);
    EXPECT_EQ(positions, (std::vector<int>{0, 2, 4, 6, 8, 10, 13, 16, 19, 22, 25, 28, 30}));
    EXPECT_FALSE(platform.progressLog.back().exists);
    EXPECT_EQ(platform.progressLog.front().label1, "起動中．．．");
}

TEST_F(PlayTest, SelectWithdrawAndRemove) {
    Click(A());
    EXPECT_EQ(form->SelectionCount, 1);
    EXPECT_EQ(Status(), std::make_pair(1, 1));
    EXPECT_EQ(draw.calls.back().what, "ShowStatus");
    // Re-clicking the first withdraws it.
    Click(A());
    EXPECT_EQ(form->SelectionCount, 0);
    EXPECT_EQ(Status(), std::make_pair(1, 0));
    Click(A());
    Click(B());
    EXPECT_EQ(form->SelectionCount, 2);
    EXPECT_EQ(Status(), std::make_pair(1, 2));
    // A right click on the first of two does nothing; on the second withdraws it.
    draw.Take();
    Click(A(), MouseButton::Right);
    EXPECT_EQ(form->SelectionCount, 2);
    EXPECT_TRUE(draw.calls.empty());
    Click(B(), MouseButton::Right);
    EXPECT_EQ(form->SelectionCount, 1);
    EXPECT_EQ(Status(), std::make_pair(1, 1));
    Click(B());
    // Any third tile does nothing, no beep.
    const int beeps = platform.beeps;
    ClickCell(0, 0);
    EXPECT_EQ(form->SelectionCount, 2);
    EXPECT_EQ(platform.beeps, beeps);
    // Clicking either selected tile removes the pair.
    const TileId a = A(), b = B();
    draw.Take();
    Click(b);
    EXPECT_EQ(form->RemovedCount, 2);
    EXPECT_EQ(form->SelectionCount, 0);
    EXPECT_EQ(form->board.Height(2, 1), 0);
    EXPECT_EQ(form->board.Height(0, 7), 0);
    EXPECT_EQ(form->history[0], (MoveEntry{2, 1, a}));
    EXPECT_EQ(form->history[1], (MoveEntry{0, 7, b}));
    EXPECT_EQ(form->ui.label1, "Level : ---    2 /144  ");
    EXPECT_FALSE(Enabled(Ctl::StepButton));
    EXPECT_EQ(Status(), std::make_pair(1, 0));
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
        std::pair<int, int> status;
        int selection;
    };
    // (0, 3) is blocked by LeftEnd at the start; (0, 0) is free but of another class than A.
    const std::vector<Case> cases = {
        {"background", [](PlayTest& t) { t.ClickBackground(); }, 1, {1, 0}, 0},
        {"not free", [](PlayTest& t) { t.ClickCell(0, 3); }, 1, {2, 0}, 0},
        {"not free, one selected", [](PlayTest& t) { t.Click(t.A()); t.ClickCell(0, 3); }, 1, {2, 1}, 1},
        {"not matched", [](PlayTest& t) { t.Click(t.A()); t.ClickCell(0, 0); }, 1, {3, 1}, 1},
        {"background with one selected", [](PlayTest& t) { t.Click(t.A()); t.ClickBackground(); }, 1, {1, 1}, 1},
        {"press and release on different tiles",
         [](PlayTest& t) {
             t.form->BoardPress(MouseButton::Left, t.A(), 0, 1, 1);
             t.form->BoardRelease(MouseButton::Left, t.B(), 0, 1, 1);
         },
         0, {1, 0}, 0},
        {"right click, nothing selected", [](PlayTest& t) { t.ClickCell(0, 0, MouseButton::Right); }, 0, {1, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->CancelButtonClick();
        draw.lastKind = 1;
        draw.lastDetail = 0;
        const int beeps = platform.beeps;
        c.act(*this);
        EXPECT_EQ(platform.beeps - beeps, c.beeps);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(form->SelectionCount, c.selection);
        EXPECT_EQ(form->RemovedCount, 0);
    }
    EXPECT_NE(ClassOf(form->board.TopTile(0, 0)), ClassOf(A()));
}

TEST_F(PlayTest, FlowersMatchAcrossFaces) {
    // Tile 137 (face 35) at (7, 5) and 138 (face 36) in LeftEnd are one class.
    ASSERT_EQ(form->board.TopTile(7, 5), 137);
    ASSERT_EQ(form->board.TopTile(LeftEnd, SpecialRow), 138);
    Click(137);
    Click(138);
    Click(138);
    EXPECT_EQ(form->RemovedCount, 2);
}

TEST_F(PlayTest, UndoPutsThePairBackHighlightedOnce) {
    const Board fresh = form->board;
    form->PrevButtonClick(); // nothing removed yet: nothing happens
    EXPECT_EQ(form->RemovedCount, 0);
    Click(A());
    Click(B());
    Click(A());
    ClickCell(0, 0); // a selection blocks undo
    ASSERT_EQ(form->SelectionCount, 1);
    form->PrevButtonClick();
    EXPECT_EQ(form->RemovedCount, 2);
    form->CancelButtonClick();
    draw.Take();
    const int repaints = platform.repaints;
    form->PrevButtonClick();
    EXPECT_EQ(form->RemovedCount, 0);
    EXPECT_EQ(form->board, fresh);
    EXPECT_EQ(platform.repaints, repaints + 1);
    const auto calls = draw.Take();
    // Put back, shown highlighted, presented, then normal again.
    std::vector<std::string> kinds;
    for (auto& c : calls) kinds.push_back(c.what + (c.what == "RedrawTile" ? std::to_string(c.d) : ""));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Changed", "Changed", "Present", "RedrawTile1", "RedrawTile1", "Present",
                                               "RedrawTile0", "RedrawTile0", "Present", "ShowStatus"}));
    EXPECT_EQ(Status(), std::make_pair(1, 0));
}

TEST_F(PlayTest, HintWalksEveryPairAndStopsAtTheLast) {
    Click(A()); // a selection is withdrawn by the hint
    form->HintButtonClick();
    EXPECT_TRUE(form->HintMode);
    EXPECT_EQ(form->SelectionCount, 0);
    EXPECT_EQ(Status(), std::make_pair(4, 1));
    for (Ctl c : {Ctl::PrevButton, Ctl::P_back, Ctl::REC1, Ctl::RecButton, Ctl::PLAY1, Ctl::PlayButton})
        EXPECT_FALSE(Enabled(c)) << ControlName(c);
    EXPECT_TRUE(Enabled(Ctl::CancelButton));
    for (int i = 1; i < 13; ++i) form->HintButtonClick();
    EXPECT_EQ(form->HintIndex, 12);
    form->HintButtonClick();
    EXPECT_EQ(form->HintIndex, 12);
    // Left clicks are ignored while the hint is shown.
    Click(A());
    EXPECT_EQ(form->SelectionCount, 0);
    // A right click ends it and enables the controls again.
    ClickBackground(MouseButton::Right);
    EXPECT_FALSE(form->HintMode);
    EXPECT_EQ(form->HintIndex, 0);
    for (Ctl c : {Ctl::PrevButton, Ctl::P_back, Ctl::REC1, Ctl::RecButton, Ctl::PLAY1, Ctl::PlayButton})
        EXPECT_TRUE(Enabled(c)) << ControlName(c);
}

TEST_F(PlayTest, AssistMarksFreePartnersOnly) {
    form->P_assistClick();
    EXPECT_TRUE(form->AssistOn);
    EXPECT_TRUE(form->ui.assistDown);
    EXPECT_TRUE(form->ui.assistChecked);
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
