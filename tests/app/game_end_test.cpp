// The two ends of a game, the game-over dialog and the dialog window rule.
#include <algorithm>

#include "app/game_window_fixture.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// Every test in this suite starts from a freshly dealt game 1 on default options.
struct GameEndTest : GameWindowFixture {
    void SetUp() override { Start(); }
};

} // namespace

TEST_F(GameEndTest, LastPairClearsTheBoardWithoutThePairSearch) {
    // With two tiles left, LeaveOnly counts 142 as removed; taking this pair brings it to the 144
    // checked below.
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
    Click(0);
    Click(1);
    Click(1);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 144);
    EXPECT_TRUE(window->CurrentGame().IsBoardCleared());
    EXPECT_EQ(draw.endScreens, 1);
    // A cleared board has no pair left, yet it must not be reported as game over.
    EXPECT_NE(Status(), Status::GameOver);
    for (Control c : {Control::UndoButton, Control::UndoMenu, Control::HintButton, Control::HintMenu, Control::RestartButton, Control::RestartMenu,
                  Control::AssistButton, Control::AssistMenu, Control::CancelButton})
        EXPECT_FALSE(window->Ui().IsEnabled(c)) << ControlName(c);
    // Any click asks whether to save; No deals the next game.
    platform.answers = {Answer::No};
    // A right click on the background works too, and the queued No is used up by the save
    // question.
    Click(NoTile, MouseButton::Right);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back(), std::make_pair(std::string("Save ?"), std::string("このゲームの結果を保存しますか？")));
    EXPECT_EQ(window->CurrentGame().GameNumber(), 2);
    EXPECT_EQ(window->Ui().caption, "Kobanu #2");
    EXPECT_FALSE(window->CurrentGame().IsBoardCleared());
    // Game 2's deal is fixed, so a change to how games are dealt shows up here.
    EXPECT_EQ(window->CurrentGame().GetBoard().TopTile(0, 0), 64); // game 2's first tile
}

// The end picture is only checked at the start and read when the board is
// first cleared. One that no longer reads by then (changed since) is told,
// and the end screen shows without it.
TEST_F(GameWindowFixture, TheEndPictureIsReadWhenTheBoardIsFirstCleared) {
    // This test uses the bare fixture because each pass calls Start itself, building a new window
    // with the current picture rule.
    for (const bool stillReads : {true, false}) {
        SCOPED_TRACE(stillReads);
        bool readable = true;
        // Every path loads except one containing End while readable is false; readable starts
        // true, so the check at start-up passes.
        platform.pictureLoads = [&](const std::string& path) { return readable || path.find("End") == std::string::npos; };
        platform.messages.clear();
        Start();
        const std::string end = DataDir() + "/End.bmp";
        const std::size_t toldAtStart = platform.messages.size();
        EXPECT_TRUE(window->GetRenderer().HasEndPicture());
        const auto readsOfEnd = [&] { return std::count(platform.picturesRead.begin(), platform.picturesRead.end(), end); };
        EXPECT_EQ(readsOfEnd(), 0);
        // Readability changes only after start-up, so just the read at clearing sees it.
        readable = stillReads;
        LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
        Click(0);
        Click(1);
        Click(1);
        ASSERT_TRUE(window->CurrentGame().IsBoardCleared());
        // Exactly one read of End.bmp happens, at the moment of clearing and not at start.
        EXPECT_EQ(readsOfEnd(), 1);
        EXPECT_EQ(window->GetRenderer().EndPicture().Empty(), !stillReads);
        if (stillReads) {
            EXPECT_EQ(platform.messages.size(), toldAtStart);
        } else {
            ASSERT_EQ(platform.messages.size(), toldAtStart + 1);
            EXPECT_EQ(platform.messages.back().second, "終了画像ファイルが開けません");
        }
        // Reads are cleared so the next pass counts from zero; messages were cleared at its top.
        platform.picturesRead.clear();
    }
}

TEST_F(GameEndTest, SaveAnsweredYesButDialogCancelledAsksAgain) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
    Click(0);
    Click(1);
    Click(1);
    platform.answers = {Answer::Yes};
    // Yes with no file answer queued leaves the file dialog cancelled, so the board stays cleared
    // and game 1 stays current.
    Click(NoTile); // file dialog cancelled: nothing saved, nothing dealt
    EXPECT_TRUE(window->CurrentGame().IsBoardCleared());
    EXPECT_EQ(window->CurrentGame().GameNumber(), 1);
    platform.fileAnswers = {DataDir() + "/cleared.rcd"};
    platform.answers = {Answer::Yes};
    platform.picturesLoad = true;
    Click(NoTile);
    EXPECT_TRUE(window->CurrentGame().RecordSaved());
    // After a save the options dialog opens in its end-of-game use on game 1, and the main window
    // stays disabled until it closes.
    EXPECT_TRUE(window->Options()->window.shown);
    EXPECT_TRUE(window->Options()->endOfGameUse);
    EXPECT_EQ(window->Options()->gameNumberLabel.text, "1");
    EXPECT_FALSE(window->Ui().windowEnabled);
    // Closing the dialog deals the next game.
    window->Run([&] { window->Options()->OnCancel(); });
    EXPECT_TRUE(window->Ui().windowEnabled);
    EXPECT_EQ(window->CurrentGame().GameNumber(), 2);
    EXPECT_FALSE(window->CurrentGame().IsBoardCleared());
    EXPECT_TRUE(std::filesystem::exists(DataDir() + "/cleared.rcd"));
}

TEST_F(GameEndTest, NoPairLeftOpensGameOverAndOnlyUndoRevives) {
    // A pair of class 0 and two single tiles of other classes.
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    // Selecting 0 and 1 and confirming on 0 removes the only pair, leaving tiles 4 and 8, which
    // cannot be matched.
    Click(0);
    Click(1);
    Click(0);
    EXPECT_TRUE(window->CurrentGame().NoMovesLeft());
    EXPECT_EQ(Status(), Status::GameOver);
    EXPECT_EQ(draw.lastStatusColour, StatusRed);
    EXPECT_TRUE(window->GameOverDialog().shown);
    EXPECT_FALSE(window->Ui().windowEnabled);
    // While the game-over dialog is shown, commands and board clicks do nothing.
    const int beeps = platform.beeps;
    EXPECT_FALSE(window->Invoke(Control::NewGameMenu));
    EXPECT_FALSE(window->Invoke(Control::RestartMenu));
    ClickCell(0, 7);
    EXPECT_EQ(platform.beeps, beeps);
    EXPECT_FALSE(window->GameSelection()->window.shown);
    // "戻る": every board click only beeps.
    window->OnGameOverBack();
    EXPECT_TRUE(window->Ui().windowEnabled);
    ClickCell(0, 7);
    EXPECT_EQ(platform.beeps, beeps + 1);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    // The hint shows "*** Game Over ***" in the current (red) colour, nothing else.
    window->Invoke(Control::HintButton);
    EXPECT_EQ(Status(), Status::GameOver);
    EXPECT_EQ(draw.lastStatusColour, StatusRed);
    EXPECT_FALSE(window->CurrentGame().HintMode());
    // Undo brings it back to life, in white.
    window->Invoke(Control::UndoButton);
    EXPECT_FALSE(window->CurrentGame().NoMovesLeft());
    EXPECT_EQ(draw.lastStatusColour, StatusWhite);
    // LeaveOnly counted 140 removed for four tiles, the pair made it 142, and undo returns it to
    // 140.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 140);
}

TEST_F(GameEndTest, AgainFromGameOverRestartsWithoutAsking) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    Click(0);
    Click(1);
    Click(0);
    const auto questions = platform.messages.size();
    // Unlike the Restart button, which asks "Sure ?", trying again from game over restarts with no
    // question.
    window->OnTryAgain();
    EXPECT_EQ(platform.messages.size(), questions);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    // A stack four high shows the full deal was rebuilt rather than the four-tile position kept.
    EXPECT_EQ(window->CurrentGame().GetBoard().Height(5, 3), 4);
    EXPECT_TRUE(window->Ui().windowEnabled);
    EXPECT_FALSE(window->GameOverDialog().shown);
}

TEST_F(GameEndTest, QuitFromGameOverAnsweredNoKeepsTheDialog) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    Click(0);
    Click(1);
    Click(0);
    // Quit only requests a close; the question comes from OnCloseRequest, and No returns false.
    window->OnGameOverQuit();
    EXPECT_EQ(platform.closeRequests, 1);
    platform.answers = {Answer::No};
    EXPECT_FALSE(window->OnCloseRequest());
    EXPECT_TRUE(window->GameOverDialog().shown);
    EXPECT_FALSE(window->Ui().windowEnabled);
}

TEST_F(GameEndTest, RestartAsksAndRebuildsTheSameDeal) {
    // The board and generator state are taken right after the deal, so equality after the restart
    // shows it reproduced both.
    const Board fresh = window->CurrentGame().GetBoard();
    const std::int32_t stateAfterDeal = window->CurrentGame().GeneratorState();
    ClickCell(2, 1);
    ClickCell(0, 7);
    ClickCell(0, 7);
    // This confirms the clicks on cells (2,1) and (0,7) removed a pair in game 1.
    ASSERT_EQ(window->CurrentGame().RemovedCount(), 2);
    platform.answers = {Answer::No};
    window->Invoke(Control::RestartButton);
    // Answering No leaves the two removed tiles off the board.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    EXPECT_EQ(platform.messages.back(), std::make_pair(std::string("Sure ?"), std::string("     やり直しますか?")));
    platform.answers = {Answer::Yes};
    window->Invoke(Control::RestartButton);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    EXPECT_EQ(window->CurrentGame().GetBoard(), fresh);
    EXPECT_EQ(window->CurrentGame().GeneratorState(), stateAfterDeal);
    EXPECT_EQ(window->Ui().caption, "Kobanu #1");
}

TEST_F(GameEndTest, NewGameFromGameOverOpensTheSelectionPresetToTheNext) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    Click(0);
    Click(1);
    Click(0);
    window->OnGameOverNewGame();
    EXPECT_FALSE(window->GameOverDialog().shown);
    EXPECT_TRUE(window->GameSelection()->window.shown);
    // The field is preset to the game after the current one: game 1 gives 2.
    EXPECT_EQ(window->GameSelection()->gameNumberField.text, "2");
    EXPECT_FALSE(window->Ui().windowEnabled);
    // The typed number replaces the preset, and OnOk deals game 321 and re-enables the window.
    window->GameSelection()->UserSetsGameNumberText("321");
    window->Run([&] { window->GameSelection()->OnOk(); });
    EXPECT_TRUE(window->Ui().windowEnabled);
    EXPECT_EQ(window->CurrentGame().GameNumber(), 321);
    EXPECT_EQ(window->Ui().caption, "Kobanu #321");
    EXPECT_FALSE(window->CurrentGame().NoMovesLeft());
}

TEST_F(GameEndTest, VersionDialogDisablesTheMainWindow) {
    EXPECT_TRUE(window->Invoke(Control::AboutMenu));
    EXPECT_TRUE(window->AboutDialog().shown);
    EXPECT_FALSE(window->Ui().windowEnabled);
    // While the version dialog disables the window, a second request is refused.
    EXPECT_FALSE(window->Invoke(Control::AboutMenu));
    window->OnAboutOk();
    EXPECT_FALSE(window->AboutDialog().shown);
    EXPECT_TRUE(window->Ui().windowEnabled);
}
