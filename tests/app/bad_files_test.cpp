// Files from outside at the main window: pictures that are no pictures,
// numbers of the settings file out of their ranges, a damaged catalogue.
// Each time the player is told, the game goes on, and no good file changes.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/game_window_fixture.h"
#include "model/deal.h"
#include "render/render_geometry.h"
#include "render/tile_sheet.h"
#include "settings/settings_ranges.h"

using namespace kobanu;
using namespace kobanu::test;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

struct BadFilesTest : GameWindowFixture {
    std::string Assets() const { return std::string(KOBANU_SOURCE_DIR) + "/assets"; }
    // The installed tile sheet in the application directory, and a few bad ones.
    void PutPictures() {
        fs::create_directories(DataDir());
        fs::copy_file(Assets() + "/Pai.bmp", DataDir() + "/Pai.bmp");
        std::ofstream(DataDir() + "/text.bmp") << "this is not a picture\n";
        const std::string sheet = Slurp(Assets() + "/Pai.bmp");
        std::ofstream(DataDir() + "/cut.bmp", std::ios::binary) << sheet.substr(0, 5000);
    }
    bool SheetIsTheInstalledOne() const {
        auto ref = std::make_unique<TileSheet>();
        EXPECT_TRUE(LoadTileSheetFile(Assets() + "/Pai.bmp", *ref));
        return *ref == window->GetRenderer().Sheet();
    }
    bool Told(const std::string& start) const {
        for (const auto& [title, text] : platform.messages)
            if (text.rfind(start, 0) == 0) return true;
        return false;
    }
};

} // namespace

TEST_F(BadFilesTest, AStoredTileSheetThatIsNoSheetFallsBackToTheInstalledOne) {
    PutPictures();
    for (const char* name : {"text.bmp", "cut.bmp", "missing.bmp"}) {
        SCOPED_TRACE(name);
        WriteIni(std::string("[Mode]\nPaiImage=") + name + "\n");
        platform.messages.clear();
        Start();
        EXPECT_TRUE(Told("牌のimageファイルが開けません\n")) << (platform.messages.empty() ? "" : platform.messages[0].second);
        EXPECT_TRUE(SheetIsTheInstalledOne()); // not black tiles
        EXPECT_EQ(Slurp(IniPath()), std::string("[Mode]\nPaiImage=") + name + "\n"); // nothing rewritten
        // The game is played as ever.
        ClickCell(2, 1);
        ClickCell(0, 7);
        ClickCell(0, 7);
        EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    }
}

// A start that could not copy the default pictures into the application
// folder (a full disk): the installed ones are read instead and no loader
// complains.
TEST_F(BadFilesTest, DefaultPicturesMissingFromTheFolderAreReadFromTheInstalledOnes) {
    assetDir = Assets();
    std::vector<std::string> asked;
    platform.pictureLoads = [&](const std::string& path) {
        asked.push_back(path);
        return Slurp(path).rfind("BM", 0) == 0;
    };
    Start();
    EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].second;
    EXPECT_TRUE(SheetIsTheInstalledOne());
    EXPECT_TRUE(window->GetRenderer().HasEndPicture());
    for (const char* name : {"/Back_Img.bmp", "/End.bmp"}) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), DataDir() + name), asked.end()) << name;
        EXPECT_NE(std::find(asked.begin(), asked.end(), Assets() + name), asked.end()) << name;
    }
    EXPECT_FALSE(fs::exists(DataDir() + "/End.bmp")); // nothing written by reading

    // What the start could not copy is the game's to say, with what follows.
    picturesNotCopied = "既定の画像をフォルダにコピーできません: " + DataDir() + "\nPai.bmp, End.bmp (No space left on device)";
    Start();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].second, picturesNotCopied + "\nインストールされた画像を使います。");
}

// Default pictures in the folder that cannot be used (cut on a full disk,
// no picture, unreadable): each is read from the installed copy, and one
// message names what was wrong with each of them. A picture the player chose
// is no default: it is refused as ever.
TEST_F(BadFilesTest, UnusableDefaultPicturesAreReadFromTheInstalledOnesAndToldOnce) {
    assetDir = Assets();
    // The platform reads a BMP only when it is whole, as a real one does.
    platform.pictureLoads = [&](const std::string& path) {
        if (!fs::is_regular_file(path)) return false;
        const std::string bytes = Slurp(path);
        return bytes.rfind("BM", 0) == 0 && bytes == Slurp(Assets() + path.substr(path.rfind('/')));
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> spoil;
        const char* why; // what the message says of each file, after its path
    };
    const Case cases[] = {
        {"cut to 5000 bytes",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary) << Slurp(Assets() + path.substr(path.rfind('/'))).substr(0, 5000);
         },
         nullptr},
        {"not a picture", [](const std::string& path) { std::ofstream(path) << "not a picture"; }, nullptr},
        {"empty", [](const std::string& path) { std::ofstream{path}; }, nullptr},
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/x"); }, "が開けません"},
    };
    const char* const names[] = {"Pai.bmp", "End.bmp", "Back_Img.bmp"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        for (const char* name : names) c.spoil(DataDir() + "/" + name);
        platform.messages.clear();
        // The start tried to put the installed ones in their place, and
        // could not for a full disk: that goes into the same message.
        picturesNotCopied = "既定の画像をフォルダにコピーできません: " + DataDir() +
                            "\nPai.bmp, End.bmp, Back_Img.bmp (No space left on device)";
        Start();
        ASSERT_EQ(platform.messages.size(), 1u) << platform.messages[1].second;
        const std::string& text = platform.messages[0].second;
        EXPECT_EQ(text.rfind("既定の画像ファイルが使えないため、インストールされた画像を使います\n", 0), 0u) << text;
        for (const char* name : names) {
            const std::string path = DataDir() + "/" + name;
            EXPECT_NE(text.find("\n" + path + "："), std::string::npos) << name << "\n" << text;
            if (c.why) EXPECT_NE(text.find(path + " " + c.why), std::string::npos) << text;
        }
        EXPECT_EQ(text.substr(text.size() - picturesNotCopied.size() - 1), "\n" + picturesNotCopied) << text;
        // The board is the installed pictures', not black tiles on nothing.
        EXPECT_TRUE(SheetIsTheInstalledOne());
        EXPECT_TRUE(window->GetRenderer().HasEndPicture());
        ClickCell(2, 1);
        ClickCell(0, 7);
        ClickCell(0, 7);
        EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    }
    // A chosen end picture that is none: refused with its message; the
    // installed default is not put in its place silently.
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    std::ofstream(DataDir() + "/mine.bmp") << "not a picture";
    WriteIni("[Mode]\nEndImage=mine.bmp\n");
    platform.messages.clear();
    picturesNotCopied.clear();
    Start();
    EXPECT_TRUE(Told("終了画像ファイルが開けません"));
}

// The background missing both from the folder and from the installation is
// told like the other pictures, and the board is drawn without it.
TEST_F(BadFilesTest, ABackgroundThatCannotBeReadIsTold) {
    PutPictures();
    platform.picturesLoad = false;
    Start();
    EXPECT_TRUE(Told("背景画像ファイルが開けません\nファイル " + DataDir() + "/Back_Img.bmp がありません"))
        << (platform.messages.empty() ? "" : platform.messages[0].second);
    std::ofstream(DataDir() + "/Back_Img.bmp") << "not a picture";
    platform.messages.clear();
    Start();
    EXPECT_TRUE(Told("背景画像ファイルが開けません\nファイル " + DataDir() + "/Back_Img.bmp は画像として読めません"));
}

TEST_F(BadFilesTest, TheSettingsDialogKeepsABadPictureOutOfTheSettings) {
    PutPictures();
    platform.picturesLoad = true; // the end picture of the dialog's last page
    Start();
    for (const char* name : {"text.bmp", "cut.bmp"}) {
        SCOPED_TRACE(name);
        // Chosen through the file dialog: refused there.
        window->Invoke(Control::SettingsMenu);
        platform.messages.clear();
        platform.fileAnswers = {DataDir() + "/" + name};
        window->Options()->OnBrowseTiles();
        EXPECT_TRUE(Told("牌のimageファイルが開けません\n"));
        EXPECT_EQ(window->Options()->tileFileField.text, "Pai.bmp");
        // Typed into the field and confirmed: refused at OK, not stored.
        window->Options()->UserSetsTileFile(name);
        platform.messages.clear();
        window->Options()->OnOk();
        EXPECT_TRUE(Told("牌のimageファイルが開けません\n"));
        EXPECT_EQ(window->Settings().ReadString("Mode", "PaiImage", "Pai.bmp"), "Pai.bmp");
        EXPECT_TRUE(SheetIsTheInstalledOne());
        EXPECT_TRUE(window->Ui().windowEnabled);
    }
    // The end picture field the same way, for a picture the platform refuses.
    window->Invoke(Control::SettingsMenu);
    window->Options()->UserSetsEndFile("garbage.bmp");
    platform.picturesLoad = false;
    platform.messages.clear();
    window->Options()->OnOk();
    EXPECT_TRUE(Told("終了画像ファイルが開けません"));
    EXPECT_EQ(window->Settings().ReadString("Mode", "EndImage", "End.bmp"), "End.bmp");
}

namespace {

// A plain binary PPM ("P6"): a format the core does not read itself, which
// the fake platform decodes as a real one decodes PNG.
std::string Ppm(const Picture& p) {
    std::string s = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    for (std::uint32_t c : p.pixels) s += {char(c >> 16), char(c >> 8), char(c)};
    return s;
}

bool DecodePpm(const std::string& bytes, Picture& out) {
    int w = 0, h = 0, max = 0, used = 0;
    if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || max != 255 || w < 1 || h < 1) return false;
    const std::size_t at = std::size_t(used) + 1;
    if (bytes.size() < at + std::size_t(w) * h * 3) return false;
    Picture p(w, h);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        const auto* px = reinterpret_cast<const unsigned char*>(bytes.data() + at + 3 * i);
        p.pixels[i] = std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2];
    }
    out = std::move(p);
    return true;
}

} // namespace

// A sheet of the right measures in a format only the platform reads is taken
// at start and in the settings dialog alike; one of other measures is refused
// in both with the message the file check gives.
TEST_F(BadFilesTest, ASheetInAnyFormatThePlatformReadsIsTakenAtStartAndInTheSettings) {
    PutPictures();
    platform.picturesLoad = true; // the end picture of the dialog's last page
    platform.decodes = DecodePpm;
    // The installed faces inverted: nothing like the sheet in use before.
    auto installed = std::make_unique<TileSheet>();
    ASSERT_TRUE(LoadTileSheetFile(Assets() + "/Pai.bmp", *installed));
    Picture inverted(SheetColumns, SheetPictureHeight, 0x123456);
    for (int f = 0; f < FaceCount; ++f)
        for (int r = 0; r < SheetFaceRows; ++r)
            for (int c = 0; c < SheetColumns; ++c) {
                const std::uint32_t bgr = installed->At(f, r, c) ^ 0xFFFFFF;
                inverted.At(c, 51 * f + 1 + r) = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16;
            }
    std::ofstream(DataDir() + "/mine.ppm", std::ios::binary) << Ppm(inverted);
    std::ofstream(DataDir() + "/small.ppm", std::ios::binary) << Ppm(Picture(10, 10, 0xFF0000));
    auto expected = std::make_unique<TileSheet>();
    ASSERT_TRUE(LoadTileSheetFile(DataDir() + "/mine.ppm", *expected, nullptr, DecodePpm));
    ASSERT_FALSE(*expected == *installed);
    std::string smallWhy;
    ASSERT_FALSE(CheckTileSheetFile(DataDir() + "/small.ppm", DecodePpm, smallWhy));
    const std::string refusal = "牌のimageファイルが開けません\n" + smallWhy;

    struct Case {
        const char* name;
        bool taken;
    };
    for (const Case c : {Case{"mine.ppm", true}, Case{"small.ppm", false}}) {
        SCOPED_TRACE(c.name);
        // Stored in the settings and read at start.
        WriteIni(std::string("[Mode]\nPaiImage=") + c.name + "\n");
        platform.messages.clear();
        Start();
        using Messages = decltype(platform.messages);
        EXPECT_EQ(platform.messages, (c.taken ? Messages() : Messages{{"Error", refusal}}));
        EXPECT_TRUE(window->GetRenderer().Sheet() == (c.taken ? *expected : *installed));

        // Chosen in the settings dialog and confirmed.
        WriteIni("");
        Start();
        window->Invoke(Control::SettingsMenu);
        platform.messages.clear();
        platform.fileAnswers = {DataDir() + "/" + c.name};
        window->Options()->OnBrowseTiles();
        window->Options()->OnOk();
        if (c.taken) {
            EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].second;
            EXPECT_EQ(window->Settings().ReadString("Mode", "PaiImage", ""), DataDir() + "/" + c.name);
            EXPECT_TRUE(window->GetRenderer().Sheet() == *expected);
            Picture face;
            FacePicture(*expected, 0, face);
            for (int r = 0; r < SheetFaceRows; ++r)
                for (int x = 0; x < FaceWidth; ++x)
                    ASSERT_EQ(window->Options()->tilePreview.picture.At(x, r), SwapRB(face.At(x, r)));
        } else {
            EXPECT_EQ(platform.messages, (Messages{{"Error", refusal}}));
            EXPECT_EQ(window->Settings().ReadString("Mode", "PaiImage", "Pai.bmp"), "Pai.bmp");
            EXPECT_TRUE(SheetIsTheInstalledOne());
        }
    }
}

TEST_F(BadFilesTest, SettingsNumbersOutsideTheirRangesReadAsDefaults) {
    struct Case {
        const char* ini;
        WindowBounds bounds;
        const char* caption;
        int interval;
    };
    const Case cases[] = {
        {"[Desktop]\nLeft=2147483647\nTop=16384\nWidth=0\nHeight=-3\n", {307, 115, 622, 575}, "Kobanu #1", 1000},
        {"[Desktop]\nLeft=16383\nTop=1\nWidth=2147483647\nHeight=16383\n", {16383, 1, 622, 16383}, "Kobanu #1", 1000},
        {"[Desktop]\nWidth=100\nHeight=1\n[Mode]\nInterval=0\n", {307, 115, 100, 1}, "Kobanu #1", 1000},
        {"[Game]\nGameNo=2147483647\n[Mode]\nInterval=-5\n", {307, 115, 622, 575}, "Kobanu #1", 1000},
        {"[Game]\nGameNo=0x7FFFFFFF\n[Mode]\nInterval=60001\n", {307, 115, 622, 575}, "Kobanu #1", 1000},
        {"[Game]\nGameNo=999999999\n[Mode]\nInterval=60000\n", {307, 115, 622, 575}, "Kobanu #999999999", 60000},
        {"[Game]\nGameNo=32001\nRndData=-7\n[Mode]\nInterval=1\n", {307, 115, 622, 575}, "Kobanu #32001", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(c.ini);
        Start();
        EXPECT_EQ(window->Ui().bounds, c.bounds);
        EXPECT_EQ(window->Ui().caption, c.caption);
        EXPECT_EQ(window->Ui().timerInterval, c.interval);
    }
    // The last game number there is: the next one starts again at 1, where
    // one more would have overflowed.
    WriteIni("[Game]\nGameNo=999999999\n");
    Start();
    window->NextGame();
    EXPECT_EQ(window->Ui().caption, "Kobanu #1");
    EXPECT_EQ(window->CurrentGame().GetBoard(), DealtGame(1));

    // Dialog places far off every screen.
    WriteIni("[Form4]\nTop=2147483647\nLeft=-16384\n[Form5]\nTop=-16383\n[Form6]\nLeft=99999\n");
    Start();
    EXPECT_EQ(window->GameOverDialog().place.top, 256);
    EXPECT_EQ(window->GameOverDialog().place.left, 367);
    EXPECT_EQ(window->GameSelection()->window.place.top, -16383);
    EXPECT_EQ(window->Options()->window.place.left, 367);
}

TEST_F(BadFilesTest, ASettingsFileThatCannotBeReadIsSaidAndKept) {
    fs::create_directories(ConfigDir());
    ASSERT_EQ(::mkfifo(IniPath().c_str(), 0644), 0); // must not block the start
    Start();
    EXPECT_TRUE(Told("設定ファイル " + IniPath() + " が読めません"));
    EXPECT_EQ(window->Ui().caption, "Kobanu #1");
    // Closing cannot store the settings: that is said, the window closes all
    // the same, and the pipe stays.
    platform.answers = {Answer::Yes};
    EXPECT_TRUE(window->OnCloseRequest());
    EXPECT_TRUE(fs::is_fifo(IniPath()));
}

TEST_F(BadFilesTest, ADamagedCatalogueIsRepairedKeptAndToldOnce) {
    {
        Start();
        window->MutableCatalogue().RateGame(7, 3);
        ASSERT_TRUE(window->MutableCatalogue().SaveCatalogue());
    }
    const std::string whole = Slurp(DataDir() + "/level.bin");
    std::ofstream(DataDir() + "/level.bin", std::ios::binary | std::ios::trunc) << whole.substr(0, 6 * 100 + 1);
    platform.messages.clear();
    Start();
    EXPECT_TRUE(Told("難易度のファイル " + DataDir() + "/level.bin が壊れていたので直しました"));
    EXPECT_EQ(Slurp(DataDir() + "/level.bin.damaged"), whole.substr(0, 6 * 100 + 1));
    EXPECT_EQ(window->Catalogue().LevelOf(7), 3);
    platform.messages.clear();
    Start();
    EXPECT_FALSE(Told("難易度のファイル"));
}
