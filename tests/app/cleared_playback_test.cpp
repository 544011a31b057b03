// A record of a cleared game: its playback ends on the end screen, and the
// next click deals the next game without asking whether to save.
#include "app/form1_test_util.h"
#include "model/deal.h"
#include "record/record_file.h"
#include "solver/solver.h"

using namespace kobanu;
using namespace kobanu::test;

TEST_F(Form1Fixture, PlaybackOfAClearedGameEndsOnTheEndScreen) {
    Start();
    DealGenerator g{SeedForGame(1)};
    Board b;
    RecordFile rec;
    rec.gameNumber = 1;
    rec.dealSeed = DealBoard(b, g);
    const SolveResult solved = SolveBoard(b);
    ASSERT_EQ(solved.verdict, SolveVerdict::Winnable);
    ASSERT_EQ(solved.moveCount, 72);
    for (int m = 0; m < solved.moveCount; ++m) {
        const PairRecord& p = solved.moves[m];
        rec.entries[2 * m] = {p.first.col, p.first.row, b.TopTile(p.first.col, p.first.row)};
        rec.entries[2 * m + 1] = {p.second.col, p.second.row, b.TopTile(p.second.col, p.second.row)};
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
    }
    rec.removedCount = 144;
    const std::string path = DataDir() + "/cleared.rcd";
    ASSERT_EQ(WriteRecordFile(path, rec), RecordIo::Ok);

    form->StartPlayback(path);
    for (int tick = 0; tick < 72; ++tick) form->Timer1Timer();
    EXPECT_EQ(form->RemovedCount, 144);
    EXPECT_EQ(draw.endScreens, 0);
    form->Timer1Timer();
    EXPECT_EQ(draw.endScreens, 1);
    EXPECT_TRUE(form->BoardCleared);
    EXPECT_TRUE(form->RecordSaved);
    for (Ctl c : {Ctl::PrevButton, Ctl::HintButton, Ctl::RestartButton, Ctl::AssistButton, Ctl::CancelButton})
        EXPECT_FALSE(form->ui.IsEnabled(c)) << ControlName(c);
    for (Ctl c : {Ctl::NewButton, Ctl::RecButton, Ctl::PlayButton}) EXPECT_TRUE(form->ui.IsEnabled(c)) << ControlName(c);
    const auto asked = platform.messages.size();
    Click(NoTile);
    EXPECT_EQ(platform.messages.size(), asked); // no save question
    EXPECT_EQ(form->GameNumber, 2);
    EXPECT_EQ(form->RemovedCount, 0);
}
