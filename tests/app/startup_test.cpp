// Start-up from stored settings, and shutdown with its twelve writes.
#include <sys/stat.h>

#include "app/game_window_fixture.h"
#include "model/deal.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// Reads the whole file as one string; a file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

using StartupTest = GameWindowFixture;

TEST_F(StartupTest, StoredPlacesAppliedOnlyWhenPositive) {
    // Left=0 and Height=-3 are not positive, so they fall back to the defaults 307 and 575, while
    // Top=40 and Width=100 are kept.
    WriteIni("[Desktop]\nLeft=0\nTop=40\nWidth=100\nHeight=-3\n[Mode]\nInterval=0x3E8\n");
    Start();
    // A size of no window at all is no size: the default (bad_files_test.cpp).
    EXPECT_EQ(window->Ui().bounds, (WindowBounds{307, 40, 100, 575}));
    // The interval is stored as the hex text 0x3E8, which must be read as 1000.
    EXPECT_EQ(window->Ui().timerInterval, 1000);
}

TEST_F(StartupTest, GameNumberWithoutSeedShowsTheNumberButDealsGameOne) {
    // With no RndData, the caption keeps number 500, but the board and seed are game one's. Seed
    // 21930 is also what a close writes for GameNo=1.
    WriteIni("[Game]\nGameNo=500\n");
    Start();
    EXPECT_EQ(window->Ui().caption, "Kobanu #500");
    EXPECT_EQ(window->CurrentGame().GetBoard().TopTile(0, 0), 85);
    EXPECT_EQ(window->CurrentGame().DealSeed(), 21930);
}

TEST_F(StartupTest, RememberedGameIsDealtFromItsLow16BitSeed) {
    // The stored seed 39799 already fits in 16 bits. A deal without a stored rating shows "---",
    // with 0 of 144 tiles removed.
    WriteIni("[Game]\nGameNo=32000\nRndData=39799\n");
    Start();
    EXPECT_EQ(window->Ui().caption, "Kobanu #32000");
    EXPECT_EQ(window->CurrentGame().GetBoard().TopTile(0, 0), 94);
    EXPECT_EQ(window->Ui().levelText, "Level : ---    0 /144  ");
}

TEST_F(StartupTest, RandomGameIgnoresTheStoredOne) {
    // With RndOn=2 the game number comes from the clock: time 1000000001 gives game 2, and the
    // stored 500 and its seed are ignored.
    WriteIni("[Mode]\nRndOn=2\n[Game]\nGameNo=500\nRndData=61960\n");
    platform.now = 1000000001;
    Start();
    EXPECT_EQ(window->CurrentGame().GameNumber(), 2);
    EXPECT_EQ(window->CurrentGame().GetBoard().TopTile(0, 0), 64);
}

TEST_F(StartupTest, CloseAnsweredNoWritesNothingYesWritesTwelveKeys) {
    Start();
    platform.answers = {Answer::No};
    // Answering No keeps the window open, and no settings file may appear.
    EXPECT_FALSE(window->OnCloseRequest());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    EXPECT_EQ(platform.messages.back(), std::make_pair(std::string("Close?"), std::string("      終了しますか？")));
    window->SetWindowBounds({10, 20, 640, 600});
    platform.answers = {Answer::Yes};
    EXPECT_TRUE(window->OnCloseRequest());
    const std::string ini = ReadFile(IniPath());
    // These values come from the bounds just set and from game one's default deal.
    for (const char* kv : {"Left=10", "Top=20", "Width=640", "Height=600", "GameNo=1", "RndData=21930"})
        EXPECT_NE(ini.find(kv), std::string::npos) << kv;
    for (const char* sec : {"[Desktop]", "[Game]", "[Form6]", "[Form5]", "[Form4]"})
        EXPECT_NE(ini.find(sec), std::string::npos) << sec;
    // A restart deals the same game again, untouched.
    FakeDraw draw2;
    // The second window shares the platform fake and the folders but has its own draw fake, so it
    // reads back exactly what the first one wrote.
    StartOptions o;
    o.configDir = ConfigDir();
    o.dataDir = DataDir();
    o.drawOverride = &draw2;
    GameWindow again(platform, o);
    EXPECT_EQ(again.CurrentGame().GameNumber(), 1);
    EXPECT_EQ(again.CurrentGame().GetBoard(), window->CurrentGame().GetBoard());
}

// Nothing could be saved: said once, and the window closes all the same,
// so that the player is never kept from quitting.
TEST_F(StartupTest, CloseGoesOnAfterOneReportWhenTheSettingsCannotBeWritten) {
    WriteIni("[Game]\nGameNo=7\n");
    Start();
    ::chmod(IniPath().c_str(), 0444);
    platform.answers = {Answer::Yes};
    EXPECT_TRUE(window->OnCloseRequest());
    EXPECT_TRUE(window->Closing());
    ASSERT_EQ(platform.errorReports.size(), 1u);
    EXPECT_EQ(platform.errorReports[0], "設定ファイル " + IniPath() + " に書き込めません");
    EXPECT_EQ(ReadFile(IniPath()), "[Game]\nGameNo=7\n");
}

TEST_F(StartupTest, UnclearableDealWarnsAtStartUpWithoutOpeningADialog) {
    // Stores only the low 16 bits of game 12's seed, as the window itself keeps it.
    WriteIni("[Game]\nGameNo=12\nRndData=" + std::to_string(SeedForGame(12) & 0xFFFF) + "\n");
    Start();
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back(), std::make_pair(std::string("Error"), std::string("この面はクリア不可能です")));
    EXPECT_TRUE(window->Ui().windowEnabled);
    EXPECT_FALSE(window->GameSelection()->window.shown);
    // A later deal of it opens the game selection preset to the next game.
    window->StartGame(12);
    EXPECT_TRUE(window->GameSelection()->window.shown);
    EXPECT_EQ(window->GameSelection()->gameNumberField.text, "13");
    EXPECT_FALSE(window->Ui().windowEnabled);
}

TEST_F(StartupTest, UnclearableDealRatedImpossibleIsNotReported) {
    Start();
    // Rating 4 shows as 不可能 and silences the unclearable report.
    window->MutableCatalogue().RateGame(12, 4);
    platform.messages.clear();
    window->StartGame(12);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->Ui().levelText, "Level : 不可能    0 /144  ");
}

TEST_F(StartupTest, GamesPastThe32000thAreUnrated) {
    Start();
    // Game 32000 can still be rated, but 32001 shows "---" and is compared against its full,
    // unmasked seed.
    window->MutableCatalogue().RateGame(32000, 2);
    window->StartGame(32000);
    EXPECT_EQ(window->Ui().levelText, "Level : やや難問    0 /144  ");
    window->NextGame();
    EXPECT_EQ(window->CurrentGame().GameNumber(), 32001);
    EXPECT_EQ(window->Ui().caption, "Kobanu #32001");
    EXPECT_EQ(window->Ui().levelText, "Level : ---    0 /144  ");
    EXPECT_EQ(window->CurrentGame().DealSeed(), SeedForGame(32001));
}

TEST_F(StartupTest, AssistSurvivesADealOnlyWithHelpReset) {
    Start();
    // Assist is switched on and then cleared by the next deal. After HelpReset=1 is written while
    // the window runs, the assist is expected to survive the following deal.
    window->Invoke(Control::AssistMenu);
    window->StartGame(3);
    EXPECT_FALSE(window->CurrentGame().AssistOn());
    EXPECT_FALSE(window->Ui().assistChecked);
    WriteIni("[Mode]\nHelpReset=1\n");
    window->Invoke(Control::AssistMenu);
    window->StartGame(4);
    EXPECT_TRUE(window->CurrentGame().AssistOn());
    EXPECT_TRUE(window->Ui().assistDown);
}
