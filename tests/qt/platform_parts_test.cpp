// The pieces of the Qt layer that need no window: folders and command line,
// file filters, text drawing and picture loading.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QStringList>
#include <QTextBrowser>

#include "qt/help_window.h"

#include "qt/app_paths.h"
#include "qt/qt_platform.h"
#include "qt/qt_text_painter.h"
#include "render/picture_scaling.h"
#include "render/render_geometry.h"
#include "render/status_line.h"
#include "qt_fixture.h"
#include "render/tile_sheet.h"
#include "settings/settings_file.h"
#include "text/texts.h"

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
    // Started from a folder since deleted: a relative record name is an
    // error, never a name in the data folder; an absolute one still plays.
    std::string record, error;
    EXPECT_FALSE(ResolveRecordArgument("", "vt1.rcd", record, error));
    EXPECT_EQ(error, "記録ファイル vt1.rcd の場所がわかりません (起動したフォルダが削除されています)");
    EXPECT_TRUE(ResolveRecordArgument("", "/abs/vt1.rcd", record, error));
    EXPECT_EQ(record, "/abs/vt1.rcd");
    EXPECT_TRUE(ResolveRecordArgument("/start", "vt1.rcd", record, error));
    EXPECT_EQ(record, "/start/vt1.rcd");
    // One local server name per application directory and user.
    EXPECT_EQ(InstanceServerName("/a/data"), InstanceServerName("/a/data"));
    EXPECT_NE(InstanceServerName("/a/data"), InstanceServerName("/b/data"));
    EXPECT_EQ(ResolveAgainst("/start/here", "../vt1.rcd"), "/start/vt1.rcd");
    EXPECT_EQ(ResolveAgainst("/start/here", "/abs/vt1.rcd"), "/abs/vt1.rcd");
}

// The folders a game holds are named as the file system knows them, so that
// the same folder reached through a symbolic link, "//" or ".." is the same
// game's (its lock and the server a second start hands over to); missing
// ones are made first, and a folder given twice is one.
TEST(AppPathsTest, AGamesFoldersAreNamedByTheirResolvedPaths) {
    TempHome home;
    const std::string real = std::filesystem::canonical(home.base).string();
    std::filesystem::create_symlink(home.base, home.base + "/link");
    const std::vector<std::string> expected = {real + "/config", real + "/data"};
    EXPECT_EQ(InstanceFolders(home.paths), expected);
    for (const std::string& other : {home.base + "/link", home.base + "//", home.base + "/data/..", home.base + "/link/."}) {
        const AppPaths p = ResolveAppPaths(other);
        EXPECT_EQ(InstanceFolders(p), expected) << other;
        EXPECT_EQ(InstanceServerName(InstanceFolders(p)[1]), InstanceServerName(expected[1])) << other;
    }
    // XDG folders that make both the same one; a new home is made first.
    const AppPaths same{home.base + "/x/kobanu", home.base + "/link/x//kobanu"};
    EXPECT_EQ(InstanceFolders(same), std::vector<std::string>{real + "/x/kobanu"});
    EXPECT_TRUE(std::filesystem::is_directory(home.base + "/x/kobanu"));
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(AppPathsTest, DefaultPicturesMissingOrDamagedAreRestored) {
    TempHome home; // copies into a fresh data folder
    const auto at = [&](const char* name) { return home.paths.dataDir + "/" + name; };
    for (const char* name : DefaultPictures) EXPECT_EQ(Slurp(at(name)), Slurp(Assets() + "/" + name)) << name;

    // A full disk at the first start cut one short; another is no picture at
    // all, a third is gone. A picture the player put in place of the
    // background is kept; so are the stale saves of a dead process removed.
    const std::string end = Slurp(at("End.bmp"));
    Spit(at("End.bmp"), end.substr(0, 4096));
    Spit(at("Pai.bmp"), "mine");
    std::filesystem::remove(at("Back_Img.bmp"));
    QImage own(20, 10, QImage::Format_RGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(QFile::decodeName(at("Back_Img.bmp").c_str()), "PNG"));
    const std::string ownBytes = Slurp(at("Back_Img.bmp"));
    const std::string stale = home.paths.configDir + "/" + TemporaryFileName("vt95.ini", 999999999, 1);
    Spit(stale, "[Game]\n");
    std::string error;
    ASSERT_TRUE(PrepareAppDirs(home.paths, Assets(), error)) << error;
    EXPECT_EQ(Slurp(at("End.bmp")), end);
    EXPECT_EQ(Slurp(at("Pai.bmp")), Slurp(Assets() + "/Pai.bmp"));
    EXPECT_EQ(Slurp(at("Back_Img.bmp")), ownBytes);
    EXPECT_FALSE(std::filesystem::exists(stale));
    // The copies went through the atomic replace: nothing else is left.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(home.paths.dataDir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> pictures(std::begin(DefaultPictures), std::end(DefaultPictures));
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(names, pictures);

    // A picture drawn for a larger frame, cut short, is restored as well.
    const std::string end2 = Slurp(at("End@2x.png"));
    Spit(at("End@2x.png"), end2.substr(0, end2.size() / 2));
    ASSERT_TRUE(PrepareAppDirs(home.paths, Assets(), error)) << error;
    EXPECT_EQ(Slurp(at("End@2x.png")), end2);

    // A folder the copies cannot go into: the start goes on, and the message
    // names the folder and each picture that is not there; nothing is said
    // when every picture is there.
    std::string notCopied = "unchanged";
    ASSERT_TRUE(PrepareAppDirs(home.paths, Assets(), error, &notCopied)) << error;
    EXPECT_EQ(notCopied, "unchanged");
    std::filesystem::remove(at("End.bmp"));
    std::filesystem::remove(at("Back_Img@3x.png"));
    ASSERT_EQ(::chmod(home.paths.dataDir.c_str(), 0555), 0);
    const bool prepared = PrepareAppDirs(home.paths, Assets(), error, &notCopied);
    ::chmod(home.paths.dataDir.c_str(), 0755);
    EXPECT_TRUE(prepared);
    EXPECT_EQ(notCopied.rfind("既定の画像をフォルダにコピーできません: " + home.paths.dataDir + "\nEnd.bmp, Back_Img@3x.png", 0), 0u)
        << notCopied;
    EXPECT_FALSE(std::filesystem::exists(at("End.bmp")));
}

struct timespec ModifiedAt(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mtim;
}

void SetModified(const std::string& path, struct timespec when) {
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

bool SameTime(struct timespec a, struct timespec b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A start trusts a copy of the installed size and time without reading it;
// any other copy is read, restored when damaged, and stamped when whole.
TEST(AppPathsTest, CopiesAreKnownBySizeAndTime) {
    TempHome home;
    const auto at = [&](const char* name) { return home.paths.dataDir + "/" + name; };
    for (const char* name : DefaultPictures)
        EXPECT_TRUE(SameTime(ModifiedAt(at(name)), ModifiedAt(Assets() + "/" + name))) << name;

    // Bytes of the right length under the installed time are not looked at:
    // what shows that nothing was read is that this damage stays.
    const std::string installed = Slurp(Assets() + "/End@2x.png");
    const struct timespec installedTime = ModifiedAt(Assets() + "/End@2x.png");
    Spit(at("End@2x.png"), std::string(installed.size(), 'x'));
    SetModified(at("End@2x.png"), installedTime);
    std::string error;
    ASSERT_TRUE(PrepareAppDirs(home.paths, Assets(), error)) << error;
    EXPECT_EQ(Slurp(at("End@2x.png")), std::string(installed.size(), 'x'));

    // Under any other time the same bytes are read, found damaged and restored.
    SetModified(at("End@2x.png"), {installedTime.tv_sec - 60, 0});
    ASSERT_TRUE(PrepareAppDirs(home.paths, Assets(), error)) << error;
    EXPECT_EQ(Slurp(at("End@2x.png")), installed);
    EXPECT_TRUE(SameTime(ModifiedAt(at("End@2x.png")), installedTime));

    // A whole copy of an earlier start that kept its own time is stamped
    // once it is found equal to the installed one; the player's own picture
    // keeps its time.
    SetModified(at("Pai@2x.bmp"), {installedTime.tv_sec - 60, 0});
    QImage own(20, 10, QImage::Format_RGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(QFile::decodeName(at("Back_Img.bmp").c_str()), "PNG"));
    const struct timespec ownTime = {installedTime.tv_sec - 120, 0};
    SetModified(at("Back_Img.bmp"), ownTime);
    ASSERT_TRUE(PrepareAppDirs(home.paths, Assets(), error)) << error;
    EXPECT_TRUE(SameTime(ModifiedAt(at("Pai@2x.bmp")), ModifiedAt(Assets() + "/Pai@2x.bmp")));
    EXPECT_TRUE(SameTime(ModifiedAt(at("Back_Img.bmp")), ownTime));
}

TEST(AppPathsTest, FoldersThatCannotBeUsedAreMessagesNotCrashes) {
    TempHome home;
    const std::string plain = home.paths.dataDir + "/Pai.bmp";
    const std::string loop = home.base + "/loop";
    std::filesystem::create_symlink("loop", loop);
    const std::string deep = home.base + "/" + std::string(300, 'd');
    struct Case {
        std::string dir;
        std::string reason;
    };
    const Case cases[] = {
        {plain + "/cfg", "Not a directory"},
        {loop + "/cfg", "Too many levels of symbolic links"},
        {deep, "File name too long"},
    };
    for (const Case& c : cases) {
        std::string error;
        AppPaths bad{c.dir, home.paths.dataDir};
        EXPECT_FALSE(PrepareAppDirs(bad, Assets(), error)) << c.dir;
        EXPECT_EQ(error.rfind("フォルダを作成できません: " + c.dir, 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // Started from a folder that has since been deleted: a relative --home
    // cannot be resolved, and that is said when its folders are made.
    char keep[PATH_MAX];
    ASSERT_NE(::getcwd(keep, sizeof keep), nullptr);
    const std::string gone = home.base + "/gone";
    std::filesystem::create_directory(gone);
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    std::filesystem::remove(gone);
    const AppPaths relative = ResolveAppPaths(std::string("portable"));
    std::string error;
    const bool prepared = PrepareAppDirs(relative, Assets(), error);
    ASSERT_EQ(::chdir(keep), 0);
    EXPECT_FALSE(prepared);
    EXPECT_EQ(error.rfind("フォルダを作成できません: portable/config", 0), 0u) << error;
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
    painter.DrawText(pic, 465, 110, "Click On A Tile            ", TextStyle::Status, 1, white, fill);
    int filled = 0, text = 0, outside = 0, topByte = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const std::uint32_t p = pic.At(x, y);
            topByte += (p >> 24) != 0;
            if (x < 465 || y < 110 || y > 140) outside += p != floor;
            filled += p == fill;
            text += p != fill && p != floor; // glyph pixels, white or blended
        }
    EXPECT_EQ(topByte, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(text, 150);
    // The box is as high as a line and runs past the words into the padding.
    EXPECT_EQ(pic.At(465, 111), fill);
    EXPECT_EQ(pic.At(600, 111), fill);
    EXPECT_GT(filled, 130 * 12);
    // Same call, same pixels: the status line must not depend on where it is drawn.
    Picture again(622, 504, floor);
    painter.DrawText(again, 465, 110, "Click On A Tile            ", TextStyle::Status, 1, white, fill);
    EXPECT_TRUE(again == pic);
    // Without a background only the glyphs change.
    Picture clear(622, 504, floor);
    painter.DrawText(clear, 250, 460, "     Push mouse button     ", TextStyle::EndScreen, 1, 0, std::nullopt);
    int changed = 0, foreign = 0;
    for (std::uint32_t p : clear.pixels) {
        changed += p != floor;
        foreign += p == fill;
    }
    EXPECT_GT(changed, 20);
    EXPECT_EQ(foreign, 0);
}

// Every status text, drawn where the renderer puts it on a picture wider
// than the frame, shows its last letter inside the frame and keeps to the
// status line's height, at every scale; and a larger scale draws the same
// text larger, not wider apart.
TEST(TextPainterTest, EveryStatusTextFitsTheFrameAtEveryScale) {
    QtTextPainter painter;
    const std::uint32_t floor = 0x102030, fill = 0x009600, white = 0xFFFFFF;
    const Status statuses[] = {Status::ClickOnATile,   Status::ClickOnASecondTile, Status::ClickOnSelectedTile,
                               Status::NotFreeTile,    Status::NotMatchedTile,     Status::GameOver,
                               Status::ClickRightButton, Status::DemoRunning,     Status::DemoStopped,
                               Status::DemoCleared};
    std::map<std::string, int> inkEndAtOne;
    // The demo's lines are in the player's language; the others are the
    // same in both.
    std::vector<std::string> texts;
    for (Language language : {Language::Japanese, Language::English}) {
        SetLanguage(language);
        for (Status status : statuses) texts.push_back(StatusText(status));
    }
    SetLanguage(Language::Japanese);
    for (int k = 1; k <= 4; ++k)
        for (const std::string& text : texts) {
            Picture pic(2 * FrameWidth * k, FrameHeight * k, floor);
            painter.DrawText(pic, StatusX * k, StatusY * k, text, TextStyle::Status, k, white, fill);
            int inkEnd = 0, lowest = 0;
            for (int y = 0; y < pic.height; ++y)
                for (int x = 0; x < pic.width; ++x) {
                    const std::uint32_t p = pic.At(x, y);
                    if (p != floor) lowest = std::max(lowest, y);
                    if (p != floor && p != fill) inkEnd = std::max(inkEnd, x + 1);
                }
            EXPECT_LE(inkEnd, FrameWidth * k) << '"' << text << "\" at scale " << k;
            EXPECT_GT(inkEnd, (StatusX + 80) * k) << '"' << text << "\" at scale " << k;
            EXPECT_LT(lowest, (StatusY + StatusLineHeight) * k) << '"' << text << "\" at scale " << k;
            if (k == 1)
                inkEndAtOne[text] = inkEnd - StatusX;
            else
                EXPECT_NEAR(double(inkEnd - StatusX * k) / inkEndAtOne[text], k, 0.05 * k) << text;
        }
}

// The floor and end picture we ship for larger frames are found beside the
// 1x files and taken by the renderer: each stands for its 1x picture.
TEST(PictureFileTest, ShippedLargerPicturesStandForTheirScale1Pictures) {
    for (const char* name : {"Back_Img.bmp", "End.bmp"}) {
        Picture small;
        ASSERT_TRUE(LoadPictureFile(Assets() + "/" + name, small)) << name;
        for (int k : {2, 3}) {
            Picture big;
            bool found = false;
            for (const std::string& file : ScaledFileCandidates(Assets() + "/" + name, k))
                if (LoadPictureFile(file, big)) {
                    found = true;
                    break;
                }
            ASSERT_TRUE(found) << name << " at " << k;
            EXPECT_TRUE(StandsFor(big, small, k)) << name << " at " << k;
            Picture reduced;
            ReduceByBoxes(big, k, reduced);
            RecordProperty(std::string(name) + "_" + std::to_string(k) + "x", std::to_string(MeanDifference(reduced, small)));
        }
    }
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

// A BMP of 32 bits per pixel, which Qt reads but does not write.
std::string Bmp32(const QImage& source) {
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    std::string b(54, '\0');
    const auto put = [&b](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = char(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, std::uint32_t(54 + img.width() * img.height() * 4));
    put(10, 54);
    put(14, 40);
    put(18, std::uint32_t(img.width()));
    put(22, std::uint32_t(img.height()));
    b[26] = 1;
    b[28] = 32;
    for (int y = img.height() - 1; y >= 0; --y)
        b.append(reinterpret_cast<const char*>(img.constScanLine(y)), std::size_t(img.width()) * 4);
    return b;
}

std::string Encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buffer, format));
    return bytes.toStdString();
}

// A 24-bit BMP with rows padded to four bytes, bottom-up or top-down, its
// rows starting at dataOffset.
std::string Bmp24(int width, int height, bool topDown, std::uint32_t dataOffset) {
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    std::string b(dataOffset, '\0');
    const auto put = [&b](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = char(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, std::uint32_t(dataOffset + stride * std::size_t(height)));
    put(10, dataOffset);
    put(14, 40);
    put(18, std::uint32_t(width));
    put(22, std::uint32_t(topDown ? -height : height));
    b[26] = 1;
    b[28] = 24;
    for (int row = 0; row < height; ++row) {
        std::string line(stride, '\0');
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) line[std::size_t(x) * 3 + std::size_t(c)] = char((row * 37 + x * 11 + c * 101) & 0xFF);
        b += line;
    }
    return b;
}

// Our own reading of plain 24-bit BMPs, from their bytes and from a file a
// few rows at a time, gives the pixels Qt's reader gives.
TEST(PictureFileTest, PlainBmpsReadAsQtReadsThem) {
    TempHome home;
    const std::string shipped = Slurp(Assets() + "/Back_Img.bmp");
    const std::string cases[] = {shipped, Bmp24(5, 3, false, 54), Bmp24(5, 3, true, 54), Bmp24(4, 2, false, 70),
                                 Bmp24(1, 1, false, 54)};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        QImage reference;
        ASSERT_TRUE(reference.loadFromData(QByteArray::fromStdString(cases[i]), "BMP")) << i;
        reference = reference.convertToFormat(QImage::Format_RGB32);
        Picture p;
        ASSERT_TRUE(DecodePictureBytes(cases[i], p)) << i;
        ASSERT_EQ(p.width, reference.width()) << i;
        ASSERT_EQ(p.height, reference.height()) << i;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                ASSERT_EQ(p.At(x, y), reference.pixel(x, y) & 0x00FFFFFFu) << i << " at " << x << "," << y;
        const std::string file = home.base + "/case" + std::to_string(i) + ".bmp";
        Spit(file, cases[i]);
        Picture fromFile;
        ASSERT_TRUE(LoadPictureFile(file, fromFile)) << i;
        EXPECT_EQ(fromFile, p) << i;
        // Cut short by one byte, it is refused as any cut picture is.
        Spit(file, cases[i].substr(0, cases[i].size() - 1));
        Picture keep(3, 3, 7);
        std::string error;
        EXPECT_FALSE(LoadPictureFile(file, keep, &error)) << i;
        EXPECT_EQ(keep, Picture(3, 3, 7)) << i;
    }
}

// The tile sheet and the pictures against the bad files a player can pick.
TEST(PictureFileTest, BadFilesAreRefusedAndGoodOnesConverted) {
    TempHome home;
    const std::string dir = home.base + "/pics";
    std::filesystem::create_directory(dir);
    const std::string designed = Slurp(Assets() + "/Pai.bmp");
    QImage sheet;
    ASSERT_TRUE(sheet.loadFromData(QByteArray::fromStdString(designed), "BMP"));
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ::mkfifo((dir + "/fifo.bmp").c_str(), 0644);
    std::filesystem::create_directory(dir + "/folder.bmp");
    struct Case {
        const char* name;
        std::string bytes; // empty: made above
        bool sheetOk, pictureOk;
    };
    const Case cases[] = {
        {"designed.bmp", designed, true, true},
        {"text.bmp", "this is not a picture\n", false, false},
        {"png-renamed.bmp", Encoded(small, "PNG"), false, true},
        {"sheet.png", Encoded(sheet, "PNG"), true, true},
        {"100x100.bmp", Encoded(small, "BMP"), false, true},
        {"8bit-sheet.bmp", Encoded(sheet.convertToFormat(QImage::Format_Indexed8), "BMP"), true, true},
        {"8bit-100x100.bmp", Encoded(small.convertToFormat(QImage::Format_Indexed8), "BMP"), false, true},
        {"32bit-sheet.bmp", Bmp32(sheet), true, true},
        {"32bit-100x100.bmp", Bmp32(small), false, true},
        {"cut-sheet.bmp", designed.substr(0, 100000), false, false},
        {"cut-100x100.bmp", Encoded(small, "BMP").substr(0, 20000), false, false},
        {"empty.bmp", "", false, false},
        {"fifo.bmp", "", false, false},
        {"folder.bmp", "", false, false},
    };
    const auto refSheet = std::make_unique<TileSheet>();
    ASSERT_TRUE(LoadTileSheetFile(Assets() + "/Pai.bmp", *refSheet));
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        if (!c.bytes.empty() || std::string(c.name) == "empty.bmp") Spit(path, c.bytes);
        std::string error;
        EXPECT_EQ(CheckTileSheetFile(path, DecodePictureBytes, error), c.sheetOk) << c.name << ": " << error;
        auto loaded = std::make_unique<TileSheet>();
        if (c.sheetOk) {
            ASSERT_TRUE(LoadTileSheetFile(path, *loaded, &error, DecodePictureBytes)) << c.name;
            // Every lossless form of the sheet gives the same faces.
            if (std::string(c.name) != "8bit-sheet.bmp")
                EXPECT_TRUE(*loaded == *refSheet) << c.name;
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
        }
        Picture p(3, 3, 7);
        EXPECT_EQ(LoadPictureFile(path, p, &error), c.pictureOk) << c.name << ": " << error;
        if (!c.pictureOk) EXPECT_EQ(p, Picture(3, 3, 7)) << c.name;
    }

    // A header that promises a picture of gigabytes is refused before it is
    // decoded.
    QImage wide(8192, 8192, QImage::Format_Mono);
    wide.fill(0);
    Spit(dir + "/huge.png", Encoded(wide, "PNG"));
    Picture p;
    std::string error;
    EXPECT_FALSE(LoadPictureFile(dir + "/huge.png", p, &error));

    // A folder whose name is not UTF-8 holds pictures like any other.
    const std::string odd = home.base + "/\xff\xfe\x80";
    std::filesystem::create_directory(odd);
    Spit(odd + "/End.bmp", Slurp(Assets() + "/End.bmp"));
    EXPECT_TRUE(LoadPictureFile(odd + "/End.bmp", p, &error)) << error;
    EXPECT_EQ(p.width, 622);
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
