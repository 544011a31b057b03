// The two ends of a game, the game-over dialog and the dialog window rule.
#include "app/form1_test_util.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct GameEndTest : Form1Fixture {
    void SetUp() override { Start(); }

    // Leaves only the given tiles on the board, one high each, as if the rest
    // had been removed.
    void LeaveOnly(std::vector<std::pair<TileId, BoardPos>> tiles) {
        Board& b = form->board;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                while (b.Height(c, r)) b.RemoveTop(c, r);
        for (auto [t, p] : tiles) {
            b.heights[p.row][p.col] = 1;
            b.stacks[p.row][p.col][0] = t;
            b.locCol[t] = std::uint8_t(p.col);
            b.locRow[t] = std::uint8_t(p.row);
        }
        form->RemovedCount = std::int16_t(TileCount - tiles.size());
    }
};

} // namespace

TEST_F(GameEndTest, LastPairClearsTheBoardWithoutThePairSearch) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
    Click(0);
    Click(1);
    Click(1);
    EXPECT_EQ(form->RemovedCount, 144);
    EXPECT_TRUE(form->BoardCleared);
    EXPECT_EQ(draw.endScreens, 1);
    EXPECT_NE(Status(), std::make_pair(4, 0));
    for (Ctl c : {Ctl::PrevButton, Ctl::P_back, Ctl::HintButton, Ctl::P_hint, Ctl::RestartButton, Ctl::P_restart,
                  Ctl::AssistButton, Ctl::P_assist, Ctl::CancelButton})
        EXPECT_FALSE(form->ui.IsEnabled(c)) << ControlName(c);
    // Any click asks whether to save; No deals the next game.
    platform.answers = {Answer::No};
    Click(NoTile, MouseButton::Right);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back(), std::make_pair(std::string("Save ?"), std::string("このゲームの結果を保存しますか？")));
    EXPECT_EQ(form->GameNumber, 2);
    EXPECT_EQ(form->ui.caption, "Kobanu #2");
    EXPECT_FALSE(form->BoardCleared);
    EXPECT_EQ(form->board.TopTile(0, 0), 64); // game 2's first tile
}

TEST_F(GameEndTest, SaveAnsweredYesButDialogCancelledAsksAgain) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
    Click(0);
    Click(1);
    Click(1);
    platform.answers = {Answer::Yes};
    Click(NoTile); // file dialog cancelled: nothing saved, nothing dealt
    EXPECT_TRUE(form->BoardCleared);
    EXPECT_EQ(form->GameNumber, 1);
    platform.fileAnswers = {DataDir() + "/cleared.rcd"};
    platform.answers = {Answer::Yes};
    platform.picturesLoad = true;
    Click(NoTile);
    EXPECT_TRUE(form->RecordSaved);
    EXPECT_TRUE(form->form6->window.shown);
    EXPECT_TRUE(form->form6->EndOfGameUse);
    EXPECT_EQ(form->form6->Label2.text, "1");
    EXPECT_FALSE(form->ui.windowEnabled);
    // Closing the dialog deals the next game.
    form->Run([&] { form->form6->Button2Click(); });
    EXPECT_TRUE(form->ui.windowEnabled);
    EXPECT_EQ(form->GameNumber, 2);
    EXPECT_FALSE(form->BoardCleared);
    EXPECT_TRUE(std::filesystem::exists(DataDir() + "/cleared.rcd"));
}

TEST_F(GameEndTest, NoPairLeftOpensGameOverAndOnlyUndoRevives) {
    // A pair of class 0 and two single tiles of other classes.
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    Click(0);
    Click(1);
    Click(0);
    EXPECT_TRUE(form->NoMovesLeft);
    EXPECT_EQ(Status(), std::make_pair(4, 0));
    EXPECT_EQ(draw.lastStatusColour, StatusRed);
    EXPECT_TRUE(form->form4.shown);
    EXPECT_FALSE(form->ui.windowEnabled);
    // While the game-over dialog is shown, commands and board clicks do nothing.
    const int beeps = platform.beeps;
    EXPECT_FALSE(form->Invoke(Ctl::P_newgame));
    EXPECT_FALSE(form->Invoke(Ctl::P_restart));
    ClickCell(0, 7);
    EXPECT_EQ(platform.beeps, beeps);
    EXPECT_FALSE(form->form5->window.shown);
    // "戻る": every board click only beeps.
    form->Form4RetButtonClick();
    EXPECT_TRUE(form->ui.windowEnabled);
    ClickCell(0, 7);
    EXPECT_EQ(platform.beeps, beeps + 1);
    EXPECT_EQ(form->SelectionCount, 0);
    // The hint shows "*** Game Over ***" in the current (red) colour, nothing else.
    form->HintButtonClick();
    EXPECT_EQ(Status(), std::make_pair(4, 0));
    EXPECT_EQ(draw.lastStatusColour, StatusRed);
    EXPECT_FALSE(form->HintMode);
    // Undo brings it back to life, in white.
    form->PrevButtonClick();
    EXPECT_FALSE(form->NoMovesLeft);
    EXPECT_EQ(draw.lastStatusColour, StatusWhite);
    EXPECT_EQ(form->RemovedCount, 140);
}

TEST_F(GameEndTest, AgainFromGameOverRestartsWithoutAsking) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    Click(0);
    Click(1);
    Click(0);
    const auto questions = platform.messages.size();
    form->Form4AgnButtonClick();
    EXPECT_EQ(platform.messages.size(), questions);
    EXPECT_EQ(form->RemovedCount, 0);
    EXPECT_EQ(form->board.Height(5, 3), 4);
    EXPECT_TRUE(form->ui.windowEnabled);
    EXPECT_FALSE(form->form4.shown);
}

TEST_F(GameEndTest, QuitFromGameOverAnsweredNoKeepsTheDialog) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    Click(0);
    Click(1);
    Click(0);
    form->Form4EndButtonClick();
    EXPECT_EQ(platform.closeRequests, 1);
    platform.answers = {Answer::No};
    EXPECT_FALSE(form->FormClose());
    EXPECT_TRUE(form->form4.shown);
    EXPECT_FALSE(form->ui.windowEnabled);
}

TEST_F(GameEndTest, RestartAsksAndRebuildsTheSameDeal) {
    const Board fresh = form->board;
    const DealGenerator genAfterDeal = form->gen;
    form->history[0] = {2, 1, form->board.TopTile(2, 1)};
    ClickCell(2, 1);
    ClickCell(0, 7);
    ClickCell(0, 7);
    ASSERT_EQ(form->RemovedCount, 2);
    platform.answers = {Answer::No};
    form->RestartButtonClick();
    EXPECT_EQ(form->RemovedCount, 2);
    EXPECT_EQ(platform.messages.back(), std::make_pair(std::string("Sure ?"), std::string("     やり直しますか?")));
    platform.answers = {Answer::Yes};
    form->RestartButtonClick();
    EXPECT_EQ(form->RemovedCount, 0);
    EXPECT_EQ(form->board, fresh);
    EXPECT_EQ(form->gen.state, genAfterDeal.state);
    EXPECT_EQ(form->ui.caption, "Kobanu #1");
}

TEST_F(GameEndTest, NewGameFromGameOverOpensTheSelectionPresetToTheNext) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    Click(0);
    Click(1);
    Click(0);
    form->Form4NewButtonClick();
    EXPECT_FALSE(form->form4.shown);
    EXPECT_TRUE(form->form5->window.shown);
    EXPECT_EQ(form->form5->Edit1.text, "2");
    EXPECT_FALSE(form->ui.windowEnabled);
    form->form5->UserSetsEdit1Text("321");
    form->Run([&] { form->form5->Button1Click(); });
    EXPECT_TRUE(form->ui.windowEnabled);
    EXPECT_EQ(form->GameNumber, 321);
    EXPECT_EQ(form->ui.caption, "Kobanu #321");
    EXPECT_FALSE(form->NoMovesLeft);
}

TEST_F(GameEndTest, VersionDialogDisablesTheMainWindow) {
    EXPECT_TRUE(form->Invoke(Ctl::P_ver));
    EXPECT_TRUE(form->form3.shown);
    EXPECT_FALSE(form->ui.windowEnabled);
    EXPECT_FALSE(form->Invoke(Ctl::P_ver));
    form->Form3Button1Click();
    EXPECT_FALSE(form->form3.shown);
    EXPECT_TRUE(form->ui.windowEnabled);
}
