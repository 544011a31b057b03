// The pieces of the Qt layer that need no window: folders and command line,
// file filters, text drawing and picture loading.
#include <filesystem>
#include <fstream>
#include <map>

#include <QListWidget>
#include <QStringList>
#include <QTextBrowser>

#include "qt/help_window.h"

#include "qt/app_paths.h"
#include "qt/qt_platform.h"
#include "qt/qt_text_painter.h"
#include "qt_fixture.h"

namespace kobanu::qttest {
namespace {

CommandLine Parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    static char prog[] = "kobanu";
    argv.push_back(prog);
    for (auto& w : words) argv.push_back(w.data());
    return ParseCommandLine(int(argv.size()), argv.data());
}

TEST(CommandLineTest, HomeOptionAndRecordNames) {
    struct Case {
        std::vector<std::string> words;
        std::optional<std::string> home;
        std::vector<std::string> args;
        bool error;
    };
    const Case cases[] = {
        {{}, std::nullopt, {}, false},
        {{"a.rcd", "b.rcd"}, std::nullopt, {"a.rcd", "b.rcd"}, false},
        {{"--home", "/h", "a.rcd"}, "/h", {"a.rcd"}, false},
        {{"a.rcd", "--home=/h"}, "/h", {"a.rcd"}, false},
        {{"--", "--home"}, std::nullopt, {"--home"}, false},
        {{"--home"}, std::nullopt, {}, true},
        {{"--home="}, "", {}, true},
    };
    for (const Case& c : cases) {
        const CommandLine cl = Parse(c.words);
        EXPECT_EQ(cl.home, c.home);
        EXPECT_EQ(cl.args, c.args);
        EXPECT_EQ(!cl.error.empty(), c.error);
    }
}

TEST(AppPathsTest, HomeMovesBothFoldersElseXdg) {
    std::map<std::string, std::string> env;
    const EnvLookup lookup = [&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
    env["HOME"] = "/home/p";
    AppPaths p = ResolveAppPaths(std::nullopt, lookup);
    EXPECT_EQ(p.configDir, "/home/p/.config/kobanu");
    EXPECT_EQ(p.dataDir, "/home/p/.local/share/kobanu");
    env["XDG_CONFIG_HOME"] = "/cfg";
    env["XDG_DATA_HOME"] = "relative/ignored";
    p = ResolveAppPaths(std::nullopt, lookup);
    EXPECT_EQ(p.configDir, "/cfg/kobanu");
    EXPECT_EQ(p.dataDir, "/home/p/.local/share/kobanu");
    env["KOBANU_HOME"] = "/portable";
    p = ResolveAppPaths(std::nullopt, lookup);
    EXPECT_EQ(p.configDir, "/portable/config");
    EXPECT_EQ(p.dataDir, "/portable/data");
    p = ResolveAppPaths(std::string("/given"), lookup);
    EXPECT_EQ(p.configDir, "/given/config");
    EXPECT_EQ(p.dataDir, "/given/data");

    EXPECT_EQ(ResolveAgainst("/start/here", "rec/vt1.rcd"), "/start/here/rec/vt1.rcd");
    EXPECT_EQ(ResolveAgainst("/start/here", "../vt1.rcd"), "/start/vt1.rcd");
    EXPECT_EQ(ResolveAgainst("/start/here", "/abs/vt1.rcd"), "/abs/vt1.rcd");
}

TEST(AppPathsTest, FirstStartCopiesOnlyMissingPictures) {
    TempHome home; // copies into a fresh data folder
    for (const char* name : DefaultPictures)
        EXPECT_EQ(std::filesystem::file_size(home.paths.dataDir + "/" + name),
                  std::filesystem::file_size(Assets() + "/" + name))
            << name;
    // A picture the player replaced is kept.
    const std::string pai = home.paths.dataDir + "/Pai.bmp";
    std::ofstream(pai, std::ios::trunc) << "mine";
    std::filesystem::remove(home.paths.dataDir + "/End.bmp");
    std::string error;
    ASSERT_TRUE(PrepareAppDirs(home.paths, Assets(), error)) << error;
    EXPECT_EQ(std::filesystem::file_size(pai), 4u);
    EXPECT_TRUE(std::filesystem::exists(home.paths.dataDir + "/End.bmp"));
    // A folder that cannot be made is reported.
    AppPaths bad{pai + "/cfg", home.paths.dataDir};
    EXPECT_FALSE(PrepareAppDirs(bad, Assets(), error));
    EXPECT_NE(error.find(pai), std::string::npos);
}

TEST(FileFilterTest, PairsBecomeQtNameFilters) {
    EXPECT_EQ(ConvertFileFilter("記録 file|*.rcd|全てのファイル(*.*)|*.*"),
              (QStringList{QString::fromUtf8("記録 file (*.rcd)"), QString::fromUtf8("全てのファイル(*.*) (*.*)")}));
    EXPECT_EQ(ConvertFileFilter("Pictures|*.bmp;*.png"), QStringList{"Pictures (*.bmp *.png)"});
    EXPECT_EQ(ConvertFileFilter(""), QStringList{"(*)"});
}

TEST(TextPainterTest, StatusTextOnItsOwnBackground) {
    QtTextPainter painter;
    const std::uint32_t floor = 0x102030, fill = 0x009600, white = 0xFFFFFF;
    Picture pic(622, 504, floor);
    painter.DrawText(pic, 465, 110, "Click On A Tile            ", TextStyle::Status, white, fill);
    int filled = 0, text = 0, outside = 0, topByte = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const std::uint32_t p = pic.At(x, y);
            topByte += (p >> 24) != 0;
            if (x < 465 || y < 110 || y > 140) outside += p != floor;
            filled += p == fill;
            text += p == white;
        }
    EXPECT_EQ(topByte, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(text, 30);
    // The box runs to the right edge (the text is clipped there) and is as high as a line.
    EXPECT_EQ(pic.At(621, 111), fill);
    EXPECT_GT(filled, 157 * 12);
    // Same call, same pixels: the status line must not depend on where it is drawn.
    Picture again(622, 504, floor);
    painter.DrawText(again, 465, 110, "Click On A Tile            ", TextStyle::Status, white, fill);
    EXPECT_TRUE(again == pic);
    // Without a background only the glyphs change.
    Picture clear(622, 504, floor);
    painter.DrawText(clear, 250, 460, "     Push mouse button     ", TextStyle::EndScreen, 0, std::nullopt);
    int changed = 0, foreign = 0;
    for (std::uint32_t p : clear.pixels) {
        changed += p != floor;
        foreign += p == fill;
    }
    EXPECT_GT(changed, 20);
    EXPECT_EQ(foreign, 0);
}

TEST(PictureFileTest, LoadsBmpIntoRgbAndRefusesMissing) {
    Picture p;
    ASSERT_TRUE(LoadPictureFile(Assets() + "/Back_Img.bmp", p));
    EXPECT_EQ(p.width, 622);
    EXPECT_EQ(p.height, 504);
    for (std::uint32_t px : p.pixels) ASSERT_EQ(px >> 24, 0u);
    Picture keep(3, 3, 7);
    EXPECT_FALSE(LoadPictureFile("/nonexistent/x.bmp", keep));
    EXPECT_FALSE(LoadPictureFile(Assets() + "/icons", keep));
    EXPECT_EQ(keep, Picture(3, 3, 7));
}

} // namespace
} // namespace kobanu::qttest

namespace kobanu::qttest {
namespace {

TEST(HelpWindowTest, TopicsAreTheExistingPagesTheIndexLinks) {
    TempHome home;
    const std::string dir = home.base + "/help";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/index.html")
        << "<html><body><h1>目次</h1><ul><li><a href=\"rules.html\">遊び方</a></li>"
           "<li><a href=\"cmds.html\"><b>コマンド</b> 一覧</a></li><li><a href=\"gone.html\">なし</a></li>"
           "<li><a href=\"rules.html#end\">遊び方 (終わり)</a></li><li><a href=\"https://x.invalid/a.html\">外</a></li>"
           "</ul></body></html>";
    std::ofstream(dir + "/rules.html") << "<html><body><p>RULES-PAGE</p></body></html>";
    std::ofstream(dir + "/cmds.html") << "<html><body><p>COMMANDS-PAGE</p></body></html>";
    HelpWindow help(dir);
    help.ShowTopics();
    QStringList titles;
    for (int i = 0; i < help.Topics()->count(); ++i) titles << help.Topics()->item(i)->text();
    EXPECT_EQ(titles, (QStringList{QString::fromUtf8("目次"), QString::fromUtf8("遊び方"),
                                   QString::fromUtf8("コマンド 一覧")}));
    EXPECT_TRUE(help.isVisible());
    help.Topics()->setCurrentRow(2);
    EXPECT_TRUE(help.Page()->toPlainText().contains("COMMANDS-PAGE"));
    help.Topics()->setCurrentRow(1);
    EXPECT_TRUE(help.Page()->toPlainText().contains("RULES-PAGE"));
    // Without pages the window says so instead of staying blank.
    HelpWindow none(home.base + "/nothing");
    EXPECT_EQ(none.Topics()->count(), 0);
    EXPECT_FALSE(none.Page()->toPlainText().isEmpty());
}

} // namespace
} // namespace kobanu::qttest
