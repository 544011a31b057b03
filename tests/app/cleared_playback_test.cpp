// A record of a cleared game: its playback ends on the end screen, and the
// next click deals the next game without asking whether to save.
#include "app/game_window_fixture.h"
#include "model/deal.h"
#include "record/record_file.h"
#include "solver/solver.h"

using namespace kobanu;
using namespace kobanu::test;

TEST_F(GameWindowFixture, PlaybackOfAClearedGameEndsOnTheEndScreen) {
    Start();
    DealGenerator g{SeedForGame(1)};
    Board b;
    RecordFile rec;
    rec.gameNumber = 1;
    rec.dealSeed = DealBoard(b, g);
    const SolveResult solved = SolveBoard(b);
    ASSERT_EQ(solved.verdict, SolveVerdict::Winnable);
    // The solver's winning line for deal 1 is written into the record: 72 pairs clear all 144
    // tiles.
    ASSERT_EQ(solved.moveCount, 72);
    for (int m = 0; m < solved.moveCount; ++m) {
        const PairRecord& p = solved.moves[m];
        // Each pair fills entries 2m and 2m+1, and each tile is read before its stack is cut,
        // since after RemoveTop the spot shows the tile beneath.
        rec.entries[2 * m] = {p.first.col, p.first.row, b.TopTile(p.first.col, p.first.row)};
        rec.entries[2 * m + 1] = {p.second.col, p.second.row, b.TopTile(p.second.col, p.second.row)};
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
    }
    rec.removedCount = 144;
    const std::string path = DataDir() + "/cleared.rcd";
    ASSERT_EQ(WriteRecordFile(path, rec), RecordIo::Ok);

    window->StartPlayback(path);
    // Seventy-two ticks replay one pair each, so the board is cleared but the end screen is not
    // yet drawn.
    for (int tick = 0; tick < 72; ++tick) window->OnPlaybackTick();
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 144);
    EXPECT_EQ(draw.endScreens, 0);
    // Only the tick after the last pair ends the playback and draws the end screen.
    window->OnPlaybackTick();
    EXPECT_EQ(draw.endScreens, 1);
    EXPECT_TRUE(window->CurrentGame().IsBoardCleared());
    EXPECT_TRUE(window->CurrentGame().RecordSaved());
    for (Control c : {Control::UndoButton, Control::HintButton, Control::RestartButton, Control::AssistButton, Control::CancelButton})
        EXPECT_FALSE(window->Ui().IsEnabled(c)) << ControlName(c);
    for (Control c : {Control::NewButton, Control::RecordButton, Control::PlayButton}) EXPECT_TRUE(window->Ui().IsEnabled(c)) << ControlName(c);
    const auto asked = platform.messages.size();
    // The record counts as saved, so a click on no tile deals game 2 with no question.
    Click(NoTile);
    EXPECT_EQ(platform.messages.size(), asked); // no save question
    EXPECT_EQ(window->CurrentGame().GameNumber(), 2);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
}
