// Folders the game may not write: the application directory, the settings
// folder, or both. The start says once what that means; the run writes
// nothing there and says nothing more of it, at the close least of all; and
// a kept game left in such a folder is resumed once, never twice.
//
// A folder without any write permission is one the game leaves alone
// whoever runs it (root included), so taking the permissions away is a
// folder that cannot be written for these tests under any user.
#include <sys/stat.h>

#include "app/game_window_fixture.h"
#include "record/resume_file.h"

using namespace kobanu;
using namespace kobanu::test;
using kobanu::testing::Exists;
using kobanu::testing::ReadFile;
namespace fs = std::filesystem;

namespace {

struct UnwritableFolderTest : GameWindowFixture {
    std::vector<std::string> closed; // folders made read-only, opened again at the end

    void SetUp() override {
        assetDir = std::string(KOBANU_SOURCE_DIR) + "/assets";
        platform.picturesLoad = true;
    }
    void TearDown() override {
        window.reset();
        for (const std::string& dir : closed) ::chmod(dir.c_str(), 0755);
    }
    void Close(const std::string& dir) {
        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
        closed.push_back(dir);
    }
    void Open(const std::string& dir) { ASSERT_EQ(::chmod(dir.c_str(), 0755), 0); }
    std::string Kept() const { return DataDir() + "/" + ResumeFileName; }
    // A game with two pairs taken, kept in the folder, and the settings file there.
    void LeaveAKeptGame(std::int32_t game) {
        Start();
        window->Run([&] { window->StartGame(game); });
        RemoveFirstPair();
        platform.answers = {Answer::Yes};
        ASSERT_TRUE(window->OnCloseRequest());
        window.reset();
        ASSERT_TRUE(Exists(Kept()));
        ASSERT_TRUE(Exists(IniPath()));
    }
    void StartAfresh() {
        window.reset();
        draw = FakeDraw{};
        platform.messages.clear();
        platform.errorReports.clear();
        Start();
    }
    bool CloseWindow() {
        platform.answers = {Answer::Yes};
        return window->OnCloseRequest();
    }
};

} // namespace

TEST_F(UnwritableFolderTest, TheStartSaysOnceWhatItMeansAndNothingMoreIsSaidOrWritten) {
    struct Case {
        const char* what;
        bool data, settings;
    };
    const Case cases[] = {{"application folder", true, false}, {"settings folder", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& dir : closed) Open(dir);
        closed.clear();
        fs::remove_all(home.Path() + "/data");
        fs::remove_all(home.Path() + "/config");
        LeaveAKeptGame(30);
        const std::string keptBytes = ReadFile(Kept());
        const std::string ini = ReadFile(IniPath());
        if (c.data) Close(DataDir());
        if (c.settings) Close(ConfigDir());

        StartAfresh();
        ASSERT_EQ(platform.messages.size(), 1u);
        const std::string& text = platform.messages[0].second;
        const std::string dataLines = "フォルダ " + DataDir() + " に書き込めません (Permission denied)\n"
                                      "統計・難易度の記録・中断したゲームは保存されません";
        const std::string settingsLines = "フォルダ " + ConfigDir() + " に書き込めません (Permission denied)\n"
                                          "設定は保存されません";
        EXPECT_EQ(text.find(dataLines) != std::string::npos, c.data) << text;
        EXPECT_EQ(text.find(settingsLines) != std::string::npos, c.settings) << text;
        EXPECT_TRUE(platform.errorReports.empty()) << platform.errorReports[0];

        // Play on: pairs taken, a deal finished by another, the close.
        RemoveFirstPair();
        RemoveFirstPair();
        window->Run([&] { window->NextGame(); });
        RemoveFirstPair();
        EXPECT_TRUE(CloseWindow());
        ASSERT_EQ(platform.messages.size(), 2u) << platform.messages.back().second;
        EXPECT_EQ(platform.messages[1].first, "Close?");
        EXPECT_TRUE(platform.errorReports.empty()) << platform.errorReports[0];
        // Nothing changed where nothing may be written.
        if (c.data) {
            EXPECT_EQ(ReadFile(Kept()), keptBytes);
            EXPECT_FALSE(Exists(window->JournalPath()));
        }
        if (c.settings) EXPECT_EQ(ReadFile(IniPath()), ini);
    }
}

// The kept game stays in a folder that cannot be written, whatever the game
// does: it is marked as taken in the settings when it is resumed, so that
// neither a close (of the game restarted, here) nor a crash brings it back.
// Where the settings cannot take the mark either, it waits for a start that
// can write, and the start says so.
TEST_F(UnwritableFolderTest, AKeptGameThereIsResumedOnceNeverTwice) {
    LeaveAKeptGame(60);
    Close(DataDir());
    StartAfresh();
    ASSERT_EQ(window->CurrentGame().GameNumber(), 60);
    ASSERT_EQ(window->CurrentGame().RemovedCount(), 2);
    platform.answers = {Answer::Yes};
    ASSERT_TRUE(window->Invoke(Control::RestartButton));
    RemoveFirstPair();
    EXPECT_TRUE(CloseWindow());
    StartAfresh();
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    EXPECT_EQ(platform.messages.size(), 1u); // the folder's, and nothing of the kept game
    EXPECT_TRUE(Exists(Kept()));

    // Resumed, then gone without a close: still taken.
    Open(DataDir());
    fs::remove(Kept());
    LeaveAKeptGame(61);
    Close(DataDir());
    StartAfresh();
    ASSERT_EQ(window->CurrentGame().GameNumber(), 61);
    StartAfresh();
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);

    // No mark can be written: not resumed, said, and left for later.
    Open(DataDir());
    fs::remove(Kept());
    LeaveAKeptGame(62);
    Close(DataDir());
    Close(ConfigDir());
    StartAfresh();
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].second.find("前回のゲームは、フォルダに書き込めるようになってから再開します"),
              std::string::npos)
        << platform.messages[0].second;
    Open(DataDir());
    Open(ConfigDir());
    StartAfresh();
    EXPECT_EQ(window->CurrentGame().GameNumber(), 62);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].second;
}

// A kept game that cannot be read, in a folder where it can be neither set
// aside nor removed: said at one start, not at every one.
TEST_F(UnwritableFolderTest, AnUnusableKeptGameThereIsSaidOnce) {
    LeaveAKeptGame(70);
    kobanu::testing::WriteFile(Kept(), ReadFile(Kept()) + "kobanu-resume from another version\n");
    Close(DataDir());
    StartAfresh();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].second.rfind("前回のゲームを再開できません：", 0), 0u) << platform.messages[1].second;
    EXPECT_NE(platform.messages[1].second.find("を移動も削除もできません"), std::string::npos);
    StartAfresh();
    EXPECT_EQ(platform.messages.size(), 1u) << platform.messages.back().second;
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
}
