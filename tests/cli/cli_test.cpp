// kobanu-cli's output formats are read by other tools: pin them.
#include <gtest/gtest.h>

#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <sstream>

#include "cli/cli_catalogue.h"
#include "cli/cli_game.h"
#include "cli/cli_stats.h"
#include "cli/temp_home.h"
#include "render/cursor_outline.h"
#include "model/deal.h"
#include "model/pairs.h"
#include "support/temp_dir.h"

using namespace kobanu;
using namespace kobanu::cli;

namespace {

// What one command returned: its exit status and the exact bytes it wrote to its two streams, kept
// as strings so tests can compare output byte for byte.
struct Result {
    int status;
    std::string out, err;
};

// Runs a command entry point in this process with string streams standing in for stdout and
// stderr. The vector holds only the command's own arguments, for example {"1"} for game 1.
Result Call(int (*fn)(const std::vector<std::string>&, std::ostream&, std::ostream&), std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = fn(args, out, err);
    return {status, out.str(), err.str()};
}

// Counts occurrences, searching again one character after each hit, so overlapping matches all
// count: Count("aaa", "aa") is 2.
std::size_t Count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

} // namespace

// Pins the start of game 1's JSON: the game number, the seed it was dealt from, and the opening
// rows of "stacks", where each cell is a list of tile numbers and [] is an empty cell.
TEST(CliDeal, Game1) {
    const auto r = Call(RunDeal, {"1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"game\": 1, \"seed\": 21930, \"stacks\": [[[85], [22], [72], [94], [95], [86], [6], [73], "
                          "[123], [14], [143], [74]], [[], [], [101], [32, 12],",
                          0),
              0u)
        << r.out;
    // Row 8: the four special cells, then eight empty ones.
    EXPECT_NE(r.out.find("[[112], [124], [111], [138], [], [], [], [], [], [], [], []]]"), std::string::npos);
    // Takes the text from the "free" key up to, but not including, the "], \"pairs\"" that closes
    // the list. Only opening brackets are counted next, so dropping the closing one does not
    // matter.
    const auto free = r.out.substr(r.out.find("\"free\": ["), r.out.find("], \"pairs\"") - r.out.find("\"free\": ["));
    EXPECT_EQ(free.rfind("\"free\": [[0,0], [0,11], [1,2], [1,3]", 0), 0u) << free;
    // 36 opening brackets means the list's own bracket plus one for each of 35 free cells.
    EXPECT_EQ(Count(free, "["), 36u); // the list and 35 cells
    EXPECT_NE(r.out.find("\"pairs\": [[[1,2],[7,0]], "), std::string::npos);
    // Each pair record has the form [[c,r],[c,r]] and holds exactly one "],[", so the count equals
    // the number of pairs. That is 13, the same as the pairs_left pinned below.
    const auto pairs = r.out.substr(r.out.find("\"pairs\""), r.out.find("\"unclearable\"") - r.out.find("\"pairs\""));
    EXPECT_EQ(Count(pairs, "],["), 13u); // one inside each record
    EXPECT_NE(r.out.find("\"unclearable\": false, \"winnable\": true, \"pairs_left\": 13}"), std::string::npos);
    // Each command writes one JSON object followed by a newline, so other tools can read the
    // output line by line.
    EXPECT_EQ(r.out.back(), '\n');
}

// 21930 is game 1's seed, pinned in Game1. So --state 21930 must deal game 1's board, while the
// game number given (5) is only echoed in the "game" field.
TEST(CliDeal, StateGivesTheBoardAndTheNumberIsOnlyReported) {
    const auto fromState = Call(RunDeal, {"5", "--state", "21930"});
    const auto game1 = Call(RunDeal, {"1"});
    ASSERT_EQ(fromState.status, 0);
    // The first 12 characters are exactly "{\"game\": 5, ".
    EXPECT_EQ(fromState.out.substr(0, 12), "{\"game\": 5, ");
    // From "seed" to the end, both outputs must match byte for byte.
    EXPECT_EQ(fromState.out.substr(fromState.out.find("\"seed\"")), game1.out.substr(game1.out.find("\"seed\"")));
    // A state written unsigned deals like its signed twin.
    EXPECT_EQ(Call(RunDeal, {"1", "--state", "4294967295"}).out, Call(RunDeal, {"1", "--state", "-1"}).out);
    // A second seed is pinned, for a high game number.
    EXPECT_NE(Call(RunDeal, {"32000"}).out.find("\"seed\": 39799"), std::string::npos);
}

// Each case is rejected before anything reaches stdout: status 2, empty output, and exactly one
// line on stderr. The cases cover a missing or non-numeric game number, an option missing its
// value, unknown options, play tokens that are malformed or name an empty or off-board cell, a
// missing record file, render without an output name, and next with no number or with 0.
TEST(CliErrors, BadInputIsOneLineAndStatus2) {
    struct Case {
        int (*fn)(const std::vector<std::string>&, std::ostream&, std::ostream&);
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {RunDeal, {}},
        {RunDeal, {"abc"}},
        {RunDeal, {"1", "--state"}},
        {RunDeal, {"1", "--bogus"}},
        {RunPlay, {"x1", "--json"}},
        {RunPlay, {"1", "--json", "--", "zz"}},
        {RunPlay, {"1", "--json", "--", "0,1"}},   // an empty cell
        {RunPlay, {"1", "--json", "--", "12,0"}},  // off the board
        {RunPlay, {"1", "--json", "--", "R:"}},
        {RunPlay, {"1", "--json", "--", "k:Tab"}},
        {RunPlay, {"1", "--json", "--", "k:"}},
        {RunReplay, {"/nonexistent/file.rcd", "--json"}},
        {RunRender, {"1"}},
        {RunNext, {}},
        {RunNext, {"0"}},
        {RunNext, {"5", "--bogus"}},
    };
    for (const auto& c : cases) {
        const auto r = Call(c.fn, c.args);
        // PrintToString names the failing argument list, so a failure shows which case broke.
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Exactly one newline means the error is one line, with no usage text after it.
        EXPECT_EQ(Count(r.err, "\n"), 1u) << r.err;
    }
}

// Clicking cell 2,1, then 0,7, then 0,7 again takes that pair. Cell 2,1 held tile [101] in Game1's
// deal and is [] here. The status text is pinned with its trailing spaces because it is padded to
// a fixed width.
TEST(CliPlay, RemovesAPairAndReportsTheState) {
    const auto r = Call(RunPlay, {"1", "--json", "--", "2,1", "0,7", "0,7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"removed\": 2, \"selection\": 0, \"status\": \"Click On A Tile            \", "
                          "\"status_colour\": \"white\", \"stacks\": [[[85], [22], [72], [94], [95], [86], [6], [73], "
                          "[123], [14], [143], [74]], [[], [], [], [32, 12],",
                          0),
              0u)
        << r.out;
    // History entries read [col, row, tile]: 2,1,101 is the tile that stood there in game 1's
    // deal.
    EXPECT_NE(r.out.find("\"history\": [[2, 1, 101], [0, 7, "), std::string::npos);
    // pairs_left rises from 13 at the deal to 14, because taking a pair can free tiles that form
    // new pairs.
    EXPECT_NE(r.out.find("\"beeps\": 0, \"messages\": [], \"no_moves_left\": false, \"board_cleared\": false, "
                         "\"winnable\": true, \"safe_hint\": null, \"pairs_left\": 14, \"paused\": false}"),
              std::string::npos)
        << r.out;
}

TEST(CliPlay, TokensReachTheRealController) {
    // Background click beeps; a blocked tile beeps; hint shows its status; undo is
    // disabled while the hint is shown, so "u" does nothing.
    const auto r = Call(RunPlay, {"1", "--json", "--", "bg", "0,3", "h", "u", "R:bg", "a", "2,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"selection\": 1, \"status\": \"Click On A Second Tile     \""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"beeps\": 2"), std::string::npos);
    EXPECT_NE(r.out.find("\"history\": [[2, 1, 101]]"), std::string::npos);
}

// The key tokens drive the keyboard cursor; the JSON names its cell once a
// key has shown it, and a click token (the mouse) hides it again.
TEST(CliPlay, KeyTokensMoveTheCursorAndClickUnderIt) {
    // With no key token the "cursor" key is absent from the JSON altogether.
    const auto plain = Call(RunPlay, {"1", "--json"});
    EXPECT_EQ(plain.out.find("\"cursor\""), std::string::npos);
    // The first key only shows the cursor, at [0, 0], in the field right after board_cleared.
    const auto shown = Call(RunPlay, {"1", "--json", "--", "k:Down"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"board_cleared\": false, \"cursor\": [0, 0]"), std::string::npos) << shown.out;
    // Down shows [0, 0], Right twice moves to [2, 0], Down moves to [2, 1], and Return selects the
    // tile there. That is tile 101, as in the history.
    const auto selected = Call(RunPlay, {"1", "--json", "--", "k:Down", "k:Right", "k:Right", "k:Down", "k:Return"});
    ASSERT_EQ(selected.status, 0) << selected.err;
    EXPECT_NE(selected.out.find("\"selection\": 1, "), std::string::npos);
    EXPECT_NE(selected.out.find("\"history\": [[2, 1, 101]]"), std::string::npos);
    EXPECT_NE(selected.out.find("\"cursor\": [2, 1]"), std::string::npos);
    // k:space followed by k:BackSpace leaves nothing selected.
    const auto withdrawn = Call(RunPlay, {"1", "--json", "--", "k:Down", "k:Right", "k:Right", "k:Down", "k:space", "k:BackSpace"});
    EXPECT_NE(withdrawn.out.find("\"selection\": 0, "), std::string::npos);
    // A mouse click on 0,7 after the keyboard selection makes the second selection and removes
    // "cursor" from the output.
    const auto byMouse = Call(RunPlay, {"1", "--json", "--", "k:Down", "k:Right", "k:Right", "k:Down", "k:Return", "0,7"});
    EXPECT_NE(byMouse.out.find("\"selection\": 2, "), std::string::npos);
    EXPECT_EQ(byMouse.out.find("\"cursor\""), std::string::npos);

    // The picture shows the outline; after the mouse it is the plain frame.
    kobanu::testing::TempDir dir;
    // Three pictures are drawn: no keys, after k:Down, and after k:Down followed by a background
    // click. The third must equal the first, because the mouse hides the outline.
    const std::string none = dir.Path() + "/n.png", keyed = dir.Path() + "/k.png", back = dir.Path() + "/b.png";
    ASSERT_EQ(Call(RunPlay, {"1", "--png", none}).status, 0);
    ASSERT_EQ(Call(RunPlay, {"1", "--png", keyed, "--", "k:Down"}).status, 0);
    ASSERT_EQ(Call(RunPlay, {"1", "--png", back, "--", "k:Down", "bg"}).status, 0);
    const QImage a(QString::fromStdString(none)), b(QString::fromStdString(keyed)), c(QString::fromStdString(back));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    // Counts pixels that differ from the plain picture and are exactly the cursor colour. The mask
    // drops the alpha byte before comparing. More than 100 such pixels means an outline was drawn,
    // not a few stray pixels.
    int outline = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) outline += (b.pixel(x, y) & 0xFFFFFF) == CursorRgb;
    EXPECT_GT(outline, 100);
}

// render and a tokenless play must draw game 1 identically, at 622 by 504 pixels.
TEST(CliPngAndRecords, RenderPlayAndReplayAgree) {
    kobanu::testing::TempDir dir;
    const std::string render = dir.Path() + "/r.png", played = dir.Path() + "/p.png", rec = dir.Path() + "/g.rcd",
                      replayed = dir.Path() + "/q.png";
    ASSERT_EQ(Call(RunRender, {"1", render}).status, 0);
    ASSERT_EQ(Call(RunPlay, {"1", "--png", played}).status, 0);
    QImage a(QString::fromStdString(render)), b(QString::fromStdString(played));
    ASSERT_EQ(a.size(), QSize(622, 504));
    EXPECT_EQ(a, b);
    // Two pairs are taken while recording. The same picture file is written again, this time after
    // the moves.
    const auto play = Call(RunPlay, {"1", "--json", "--rec", rec, "--png", played, "--", "2,1", "0,7", "0,7", "7,5", "3,8", "7,5"});
    ASSERT_EQ(play.status, 0) << play.err;
    // The record's size is pinned, because other tools read the format.
    EXPECT_EQ(std::filesystem::file_size(rec), 1740u);
    const auto replay = Call(RunReplay, {rec, "--json", "--png", replayed});
    ASSERT_EQ(replay.status, 0) << replay.err;
    // play adds the verdict, the safe hint, the pairs left and the pause at the end; the rest is the same.
    const std::string added = ", \"winnable\": true, \"safe_hint\": null, \"pairs_left\": 16, \"paused\": false}\n";
    ASSERT_GT(play.out.size(), added.size());
    EXPECT_EQ(play.out.substr(play.out.size() - added.size()), added);
    // Replay's JSON must equal play's with those fields cut off and the closing brace and newline
    // put back.
    EXPECT_EQ(replay.out, play.out.substr(0, play.out.size() - added.size()) + "}\n");
    // The picture drawn from the record must equal the one drawn while playing.
    EXPECT_EQ(QImage(QString::fromStdString(replayed)), QImage(QString::fromStdString(played)));
}

// Each case must fail with status 2, exactly one stderr line, and a message that contains the
// expected text. Some expected texts are the game's own messages about the tile sheet. After all
// cases have run, neither rec nor png may exist, even though several cases name them.
TEST(CliErrors, EmptyNamesLowNumbersAndBadPicturesAreStatus2AndWriteNothing) {
    kobanu::testing::TempDir dir;
    const std::string rec = dir.Path() + "/g.rcd", png = dir.Path() + "/p.png";
    // A text file with a picture's extension.
    std::ofstream(dir.Path() + "/text.bmp") << "this is not a picture\n";
    // A copy of the real tile sheet, cut to 30000 bytes below, so it starts as a valid picture and
    // then stops part way.
    std::ofstream(dir.Path() + "/cut.bmp", std::ios::binary)
        << std::ifstream(std::string(KOBANU_SOURCE_DIR) + "/assets/Pai.bmp", std::ios::binary).rdbuf();
    std::filesystem::resize_file(dir.Path() + "/cut.bmp", 30000);
    struct Case {
        int (*fn)(const std::vector<std::string>&, std::ostream&, std::ostream&);
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {RunPlay, {"1", "--rec", ""}, "empty file name after --rec"},
        {RunPlay, {"1", "--png", ""}, "empty file name after --png"},
        {RunPlay, {"1", "--tiles", ""}, "empty file name after --tiles"},
        {RunRender, {"1", ""}, "empty file name"},
        {RunDeal, {"0"}, "game number must be from 1 to 999999999"},
        {RunDeal, {"-2147483648"}, "game number must be from 1"},
        {RunPlay, {"-2147483648", "--rec", rec}, "game number must be from 1"},
        {RunRender, {"1000000000", png}, "game number must be from 1"},
        {RunRender, {"1", png, "--tiles", dir.Path() + "/text.bmp"}, "cannot use tile sheet"},
        {RunRender, {"1", png, "--tiles", dir.Path() + "/cut.bmp"}, "途中で切れています"},
        {RunPlay, {"1", "--png", png, "--tiles", dir.Path() + "/missing.bmp"}, "がありません"},
        {RunPlay, {"1", "--png", png, "--background", dir.Path() + "/text.bmp"}, "cannot use background"},
        {RunRender, {"1", dir.Path() + "/no/such/folder/p.png"}, "cannot write"},
    };
    for (const auto& c : cases) {
        const auto r = Call(c.fn, c.args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(Count(r.err, "\n"), 1u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Nothing may be written when the arguments are refused.
    EXPECT_FALSE(std::filesystem::exists(rec));
    EXPECT_FALSE(std::filesystem::exists(png));
}

namespace {

// An uncompressed BMP of 24 or 32 bits, bottom-up or top-down.
std::string PlainBmp(const QImage& source, int bits, bool topDown) {
    // Writes the 14-byte file header and the 40-byte info header (54 bytes together), then the
    // pixel rows. Each row is padded to a multiple of 4 bytes: 36 pixels at 24 bits take 108
    // bytes, while 37 pixels would take 111, padded to 112.
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int rowBytes = (img.width() * bits / 8 + 3) / 4 * 4;
    std::string b(54, '\0');
    // Stores a 32-bit value little-endian, lowest byte first, as BMP headers need.
    const auto put = [&b](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = char(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // Header fields by offset: 2 is the file size, 10 is where the pixels start, 14 is the info
    // header size, 18 is the width and 22 is the height.
    put(2, std::uint32_t(54 + rowBytes * img.height()));
    put(10, 54);
    put(14, 40);
    put(18, std::uint32_t(img.width()));
    // A negative height marks top-down rows. The cast stores it in two's complement, which a BMP
    // reader takes as signed.
    put(22, std::uint32_t(topDown ? -img.height() : img.height()));
    // Offset 26 holds one plane and offset 28 the bit count. The compression field at 30 stays 0,
    // meaning uncompressed.
    b[26] = 1;
    b[28] = char(bits);
    for (int i = 0; i < img.height(); ++i) {
        // Bottom-up files store the last scan line first.
        const auto* line = reinterpret_cast<const std::uint32_t*>(img.constScanLine(topDown ? i : img.height() - 1 - i));
        std::string row(std::size_t(rowBytes), '\0');
        for (int x = 0; x < img.width(); ++x)
            for (int c = 0; c < bits / 8; ++c) row[std::size_t(x * bits / 8 + c)] = char(line[x] >> (8 * c));
        b += row;
    }
    return b;
}

// Encodes the image in memory with Qt's writer for the format. EXPECT_TRUE records a failed save
// without stopping the test, and the bytes written so far are returned.
std::string Encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buffer, format));
    return bytes.toStdString();
}

// Reads the whole file as bytes. A file that is missing or unreadable gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// A tile sheet of 36 x 2142 in any format Qt reads is drawn as the same sheet
// in the sheet's own layout would be; one of other measures is refused.
TEST(CliPngAndRecords, TileSheetsInAnyFormatAreDrawn) {
    // Every format is checked against the same sheet written in the plain BMP layout. The rendered
    // PNG files must match byte for byte, must differ from the default drawing, and must raise no
    // message in play.
    kobanu::testing::TempDir dir;
    QImage sheet(QString::fromStdString(std::string(KOBANU_SOURCE_DIR) + "/assets/Pai.bmp"));
    ASSERT_EQ(sheet.size(), QSize(36, 2142));
    sheet = sheet.convertToFormat(QImage::Format_RGB32);
    // Inverting the colours ensures any drawing with this sheet differs from one with the default
    // faces.
    sheet.invertPixels(); // nothing like the default faces
    // Converting to a palette can change colours, so the 8-bit case expects the faces of the
    // indexed image itself.
    const QImage indexed = sheet.convertToFormat(QImage::Format_Indexed8);
    struct Case {
        const char* name;
        std::string bytes;
        QImage drawn; // the faces it holds
    };
    const Case cases[] = {
        {"sheet.png", Encoded(sheet, "PNG"), sheet},
        {"8bit.bmp", Encoded(indexed, "BMP"), indexed},
        {"32bit.bmp", PlainBmp(sheet, 32, false), sheet},
        {"top-down.bmp", PlainBmp(sheet, 24, true), sheet},
    };
    // Renders game 1, with a tile sheet when one is named, and returns the PNG's bytes.
    const auto render = [&](const std::string& tiles, const std::string& png) {
        std::vector<std::string> args{"1", png};
        if (!tiles.empty()) args.insert(args.end(), {"--tiles", tiles});
        const auto r = Call(RunRender, args);
        EXPECT_EQ(r.status, 0) << r.err;
        return Slurp(png);
    };
    const std::string byDefault = render("", dir.Path() + "/default.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path() + "/" + c.name, designed = dir.Path() + "/designed-" + c.name + ".bmp";
        std::ofstream(path, std::ios::binary) << c.bytes;
        // The reference sheet is written as 24-bit bottom-up, the layout the game reads itself.
        std::ofstream(designed, std::ios::binary) << PlainBmp(c.drawn, 24, false); // the layout read without Qt
        const std::string drawn = render(path, dir.Path() + "/drawn.png");
        EXPECT_EQ(drawn, render(designed, dir.Path() + "/designed.png"));
        EXPECT_NE(drawn, byDefault);
        const auto play = Call(RunPlay, {"1", "--json", "--tiles", path});
        EXPECT_EQ(play.status, 0) << play.err;
        // An empty "messages" list means play raised no complaint about the sheet.
        EXPECT_NE(play.out.find("\"messages\": []"), std::string::npos) << play.out;
    }
    // Of other measures, or not a picture: status 2, the reason the game gives.
    std::ofstream(dir.Path() + "/small.png", std::ios::binary) << Encoded(sheet.copy(0, 0, 36, 100), "PNG");
    std::ofstream(dir.Path() + "/text.png") << "not a picture";
    for (const auto& [name, why] : {std::pair<std::string, std::string>{"small.png", "の画像でなければなりません (この画像は 36 × 100)"},
                                    {"text.png", "(画像ファイルとして読めません)"}}) {
        const auto r = Call(RunRender, {"1", dir.Path() + "/refused.png", "--tiles", dir.Path() + "/" + name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_NE(r.err.find("cannot use tile sheet"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    }
    // A refused sheet leaves no output picture behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/refused.png"));
}

TEST(CliErrors, AWriteThatFailsHalfWayLeavesNoFile) {
    // A file size limit stops the picture part way, as a full disk does.
    kobanu::testing::TempDir dir;
    const std::string png = dir.Path() + "/p.png";
    // An older file is in place, so the test can check that a failed write keeps it.
    std::ofstream(png) << "the old picture";
    // The file size limit drops to 4096 bytes for the render call alone. SIGXFSZ is ignored during
    // the call, so going over the limit makes the write fail with an error instead of killing the
    // test process. Both settings are restored before any expectation runs.
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto r = Call(RunRender, {"1", png});
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write " + png), std::string::npos) << r.err;
    std::ifstream in(png);
    // The old contents survive the failed write.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old picture");
    // A single entry left in the folder means no partial or temporary file remains beside the old
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

// The process is moved into a folder that is then deleted, so the working folder no longer exists
// and relative names have no base. The old folder is restored before the checks, so a failed
// expectation does not leave the process in a deleted folder.
TEST(CliErrors, RelativeNamesNeedTheWorkingFolder) {
    kobanu::testing::TempDir dir;
    char keep[PATH_MAX];
    ASSERT_NE(::getcwd(keep, sizeof keep), nullptr);
    const std::string gone = dir.Path() + "/gone";
    std::filesystem::create_directory(gone);
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    std::filesystem::remove(gone);
    const auto replay = Call(RunReplay, {"game.rcd", "--json"});
    const auto play = Call(RunPlay, {"1", "--rec", "out.rcd"});
    ASSERT_EQ(::chdir(keep), 0);
    for (const auto& r : {replay, play}) {
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("the working folder is gone"), std::string::npos) << r.err;
    }
}

// Each run forks a child that creates a TempHome, sends its path through the pipe, fills it with a
// file and nested folders, and waits. The parent then sends the signal. INT, TERM and HUP must
// remove the folder and still end the child by that signal. KILL cannot be caught, so its folder
// stays until RemoveStaleTempHomes clears it.
TEST(CliTempHome, RemovedOnSignalsAndAfterAKill) {
    const auto run = [](int sig) {
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            TempHome home;
            std::string error;
            // _exit skips the exit handlers and the test framework the child inherited. Exit
            // status 3 sends no path, so the parent's empty-path assertion fails.
            if (!home.Create(error)) ::_exit(3);
            (void)!::write(pipe[1], home.Path().c_str(), home.Path().size());
            ::close(pipe[1]);
            std::ofstream(home.Path() + "/file") << "x";
            std::filesystem::create_directories(home.Path() + "/data/deeper");
            ::pause();
            ::_exit(0);
        }
        ::close(pipe[1]);
        // One byte is kept free, so the read can take at most PATH_MAX - 1 bytes.
        char buf[PATH_MAX] = {};
        // The child writes its path once its folder exists.
        const ssize_t n = ::read(pipe[0], buf, sizeof buf - 1);
        ::close(pipe[0]);
        // End of file or a failed read gives an empty path.
        const std::string path(buf, n > 0 ? std::size_t(n) : 0);
        ::usleep(100000); // the child's files and its wait
        ::kill(child, sig);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must die of the signal itself, not exit normally after cleaning up.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig; // ends as the signal ends it
        return path;
    };
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string path = run(sig);
        ASSERT_FALSE(path.empty());
        EXPECT_FALSE(std::filesystem::exists(path)) << sig;
    }
    // Nothing catches KILL: the next run removes what it left.
    const std::string killed = run(SIGKILL);
    EXPECT_TRUE(std::filesystem::exists(killed));
    // The stale folder is looked for in the parent of the killed child's folder, where TempHome
    // made it.
    EXPECT_GE(RemoveStaleTempHomes(std::filesystem::path(killed).parent_path().string()), 1);
    EXPECT_FALSE(std::filesystem::exists(killed));
}

namespace {

// The tokens that take the pair a-b: select both, confirm on the first.
void AddPair(std::vector<std::string>& tokens, BoardPos a, BoardPos b) {
    // Cells are written as "col,row". The first cell appears twice: select a, select b, then click
    // a again.
    const std::string first = std::to_string(a.col) + "," + std::to_string(a.row);
    tokens.insert(tokens.end(), {first, std::to_string(b.col) + "," + std::to_string(b.row), first});
}

// play <game> --json -- tokens...
Result Play(const std::string& game, const std::vector<std::string>& tokens) {
    // Equivalent to: play <game> --json -- followed by the tokens.
    std::vector<std::string> args = {game, "--json", "--"};
    args.insert(args.end(), tokens.begin(), tokens.end());
    return Call(RunPlay, args);
}

// The output from the key on, without the pairs left (and the pause) that
// end every line of "deal" and "play --json" (their own tests pin them).
std::string From(const Result& r, const std::string& key) {
    // The last ", \"pairs_left\": " is found, and everything from it on is cut and replaced by
    // "}\n". So "...\"winnable\": true, \"pairs_left\": 13, \"paused\": false}\n" ends as
    // "...\"winnable\": true}\n". A missing key gives "", which no expected tail matches.
    const auto at = r.out.find("\"" + key + "\"");
    if (at == std::string::npos) return "";
    std::string tail = r.out.substr(at);
    const auto left = tail.rfind(", \"pairs_left\": ");
    if (left == std::string::npos) {
        ADD_FAILURE() << "no pairs_left at the end: " << r.out;
        return tail;
    }
    return tail.substr(0, left) + "}\n";
}

// The number of "pairs_left", last but for "paused"; -1 when there is none.
int PairsLeft(const Result& r) {
    // Gives -1 unless the line ends with "}\n". stoi reads the digits up to the comma or brace
    // after them, so "\"pairs_left\": 13, \"paused\": false}\n" gives 13.
    const std::string key = ", \"pairs_left\": ";
    const auto at = r.out.rfind(key);
    if (at == std::string::npos || r.out.size() < 2 || r.out.substr(r.out.size() - 2) != "}\n") return -1;
    return std::stoi(r.out.substr(at + key.size()));
}

// The pairs of free matching tiles on the board a play ends on, as the hint counts them.
int HintPairsAfter(std::int32_t game, const std::vector<std::string>& tokens) {
    // Applies the tokens to a fresh deal of the game, with no seed override, and counts the pairs
    // that FindPairs finds. A position that cannot be reached gives -1.
    Board b;
    std::string error;
    if (!PositionAfterTokens(game, std::nullopt, tokens, b, error)) return -1;
    PairList pairs;
    return FindPairs(b, pairs);
}

// The first 24 pairs of a winning line of game 7; after them only (0,4)-(6,5)
// keeps the game winnable, and (7,2)-(7,5) loses it.
std::vector<std::string> Game7Tokens() {
    // 24 pairs make 72 tokens and take 48 tiles. That is why "removed" is 48 after taking back the
    // losing pair.
    const std::pair<BoardPos, BoardPos> line[] = {
        {{11, 0}, {9, 1}}, {{3, 1}, {0, 0}}, {{8, 4}, {9, 6}}, {{4, 2}, {10, 5}}, {{1, 8}, {7, 4}}, {{10, 0}, {8, 3}},
        {{9, 5}, {3, 4}},  {{4, 1}, {10, 2}}, {{7, 4}, {4, 5}}, {{2, 8}, {4, 3}}, {{9, 0}, {2, 1}}, {{9, 2}, {3, 8}},
        {{11, 3}, {8, 1}}, {{5, 1}, {8, 5}}, {{5, 5}, {0, 7}}, {{8, 0}, {3, 6}}, {{3, 1}, {7, 5}}, {{8, 5}, {2, 6}},
        {{6, 5}, {5, 2}},  {{3, 6}, {1, 0}}, {{4, 6}, {8, 1}}, {{6, 2}, {7, 1}}, {{5, 6}, {7, 0}}, {{6, 6}, {7, 5}},
    };
    std::vector<std::string> tokens;
    for (const auto& [a, b] : line) AddPair(tokens, a, b);
    return tokens;
}

} // namespace

TEST(CliDeal, TellsWhetherTheDealCanBeCleared) {
    struct Case {
        std::vector<std::string> args;
        const char* tail;
    };
    // --state with game 84's seed must give game 84's verdict under any game number.
    const std::string seed84 = std::to_string(SeedForGame(84));
    const Case cases[] = {
        {{"1"}, "\"unclearable\": false, \"winnable\": true}\n"},
        {{"12"}, "\"unclearable\": true, \"winnable\": false}\n"},
        {{"76"}, "\"unclearable\": true, \"winnable\": false}\n"},
        {{"84"}, "\"unclearable\": false, \"winnable\": false}\n"}, // the patterns miss it
        {{"5", "--state", seed84}, "\"unclearable\": false, \"winnable\": false}\n"},
        {{"84", "--state", "21930"}, "\"unclearable\": false, \"winnable\": true}\n"},
    };
    for (const Case& c : cases) {
        const auto r = Call(RunDeal, c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        // From drops pairs_left, so each expected tail ends at winnable.
        EXPECT_EQ(From(r, "unclearable"), c.tail) << ::testing::PrintToString(c.args);
    }
}

TEST(CliPlay, WinnableCountsSelectedTilesAsOnTheBoard) {
    // Game 4 is winnable before any move and still winnable with a pair only selected. Taking the
    // pair makes it unwinnable.
    EXPECT_EQ(From(Play("4", {}), "winnable"), "\"winnable\": true, \"safe_hint\": null}\n");
    // Game 4's first hint pair loses it: selected it still stands, taken it is lost.
    EXPECT_EQ(From(Play("4", {"11,0", "7,3"}), "winnable"), "\"winnable\": true, \"safe_hint\": null}\n");
    EXPECT_EQ(From(Play("4", {"11,0", "7,3", "11,0"}), "winnable"), "\"winnable\": false, \"safe_hint\": null}\n");
    EXPECT_EQ(From(Play("12", {}), "winnable"), "\"winnable\": false, \"safe_hint\": null}\n");
}

TEST(CliPlay, SafeHintBackToWinnableAndDemoTokens) {
    // After 24 pairs of the winning line, "s" must name the one pair that keeps game 7 winnable.
    std::vector<std::string> tokens = Game7Tokens();
    tokens.push_back("s");
    const auto hinted = Play("7", tokens);
    ASSERT_EQ(hinted.status, 0) << hinted.err;
    EXPECT_EQ(From(hinted, "winnable"), "\"winnable\": true, \"safe_hint\": [[4,0],[5,6]]}\n");
    EXPECT_NE(hinted.out.find("\"status\": \"Click Right Button         \""), std::string::npos);

    // The losing pair, then s: null, with the message; w takes it back.
    tokens.push_back("R:bg");
    // The losing pair brings removed to 50. The "R:bg" before it is the right click the status
    // asks for.
    AddPair(tokens, {7, 2}, {7, 5});
    tokens.push_back("s");
    const auto lost = Play("7", tokens);
    EXPECT_NE(lost.out.find("\"removed\": 50,"), std::string::npos);
    EXPECT_EQ(From(lost, "winnable"), "\"winnable\": false, \"safe_hint\": null}\n");
    EXPECT_NE(lost.out.find("[\"Info\", \"この局面からはクリアできません\"]"), std::string::npos) << lost.out;
    // The demo in a lost position: the message, and the board as it was.
    tokens.push_back("d");
    const auto noDemo = Play("7", tokens);
    EXPECT_NE(noDemo.out.find("\"removed\": 50,"), std::string::npos);
    // The lost position's message now appears twice: once from "s" and once from "d".
    EXPECT_EQ(Count(noDemo.out, "この局面からはクリアできません"), 2u);
    tokens.push_back("w");
    const auto back = Play("7", tokens);
    // "w" returns to the last winnable position, 48 tiles removed.
    EXPECT_NE(back.out.find("\"removed\": 48,"), std::string::npos);
    EXPECT_EQ(From(back, "winnable"), "\"winnable\": true, \"safe_hint\": null}\n");
    // The demo plays on to the cleared board at once.
    tokens.push_back("d");
    const auto demo = Play("7", tokens);
    // From a winnable position the demo plays all 144 tiles at once.
    EXPECT_NE(demo.out.find("\"removed\": 144,"), std::string::npos);
    EXPECT_NE(demo.out.find("\"board_cleared\": true, \"winnable\": true"), std::string::npos) << demo.out;
}

TEST(CliPlay, BackToWinnableIsTheGameOverDialogsButton) {
    // Game 7 lost by its losing pair, then played on to the end by first pairs.
    std::vector<std::string> tokens = Game7Tokens();
    AddPair(tokens, {7, 2}, {7, 5});
    // The game is replayed on a separate Board to find the remaining pairs. Tokens come in threes,
    // and the first two of each three name the pair.
    Board b = DealtGame(7);
    const auto take = [&b](BoardPos a, BoardPos c) {
        b.RemoveTop(a.col, a.row);
        b.RemoveTop(c.col, c.row);
    };
    for (std::size_t i = 0; i < tokens.size(); i += 3) {
        const auto cell = [&](const std::string& t) {
            // stoi stops at the comma, so "11,0" gives col 11, and the row is parsed after the
            // comma.
            return BoardPos{std::int16_t(std::stoi(t)), std::int16_t(std::stoi(t.substr(t.find(',') + 1)))};
        };
        take(cell(tokens[i]), cell(tokens[i + 1]));
    }
    PairList pairs;
    // Always taking the first pair found plays on until no pair is left, which brings up the
    // no-moves dialog.
    while (FindPairs(b, pairs) > 0) {
        AddPair(tokens, pairs.records[0].first, pairs.records[0].second);
        take(pairs.records[0].first, pairs.records[0].second);
    }
    // While the dialog is up, s and d do nothing; w is its new button.
    tokens.insert(tokens.end(), {"s", "d"});
    const auto over = Play("7", tokens);
    EXPECT_NE(over.out.find("\"no_moves_left\": true"), std::string::npos) << over.out;
    EXPECT_EQ(From(over, "winnable"), "\"winnable\": false, \"safe_hint\": null}\n");
    // No lost-position message appears, so "s" and "d" did nothing while the dialog was up.
    EXPECT_EQ(Count(over.out, "この局面からはクリアできません"), 0u);
    tokens.push_back("w");
    const auto back = Play("7", tokens);
    EXPECT_NE(back.out.find("\"removed\": 48,"), std::string::npos);
    EXPECT_NE(back.out.find("\"no_moves_left\": false"), std::string::npos);
}

TEST(CliPlay, RedoTokenAndThePairsLeft) {
    // Undo, redo, and redo refused after a new selection.
    const std::vector<std::string> take = {"2,1", "0,7", "0,7"};
    std::vector<std::string> tokens = take;
    const auto taken = Play("1", tokens);
    // "u" followed by "y" must give back exactly the output of the plain removal.
    tokens.insert(tokens.end(), {"u", "y"});
    const auto redone = Play("1", tokens);
    ASSERT_EQ(redone.status, 0) << redone.err;
    EXPECT_EQ(redone.out, taken.out);
    EXPECT_NE(redone.out.find("\"removed\": 2, \"selection\": 0,"), std::string::npos);
    // After the undo, a new click on 2,1 and then "x" end with nothing selected, and "y" then
    // restores nothing: removed stays 0.
    const auto ended = Play("1", {"2,1", "0,7", "0,7", "u", "2,1", "x", "y"});
    EXPECT_NE(ended.out.find("\"removed\": 0, \"selection\": 0,"), std::string::npos) << ended.out;
    // The count is the hint's, after a removal, an undo and a redo, and ends the line.
    const std::vector<std::vector<std::string>> plays = {
        {}, take, {"2,1", "0,7", "0,7", "u"}, {"2,1", "0,7", "0,7", "u", "y"}, {"2,1"}, Game7Tokens()};
    for (const auto& t : plays) {
        SCOPED_TRACE(::testing::PrintToString(t));
        // Only Game7Tokens has more than 10 tokens, so it alone runs on game 7.
        const std::string game = t.size() > 10 ? "7" : "1";
        const auto r = Play(game, t);
        ASSERT_EQ(r.status, 0) << r.err;
        // pairs_left must equal FindPairs on the board after the same tokens, including the case
        // where a tile is only selected.
        EXPECT_EQ(PairsLeft(r), HintPairsAfter(std::stoi(game), t));
    }
    // 13 at game 1's deal and 14 after its first pair, as pinned above.
    EXPECT_EQ(PairsLeft(Play("1", {})), 13);
    EXPECT_EQ(PairsLeft(Play("1", take)), 14);
    EXPECT_EQ(PairsLeft(Play("7", Game7Tokens())), 5);
    // The deal's list of pairs, counted.
    for (const char* game : {"1", "12", "32000"}) {
        const auto d = Call(RunDeal, {game});
        // Each pair record has one "],[", so the deal's count must equal its listed pairs.
        const auto pairs = d.out.substr(d.out.find("\"pairs\""), d.out.find("\"unclearable\"") - d.out.find("\"pairs\""));
        EXPECT_EQ(PairsLeft(d), int(Count(pairs, "],[")) ) << game;
    }
}

TEST(CliPlay, ThePauseTokenHoldsEveryOtherTokenAndHidesTheTiles) {
    const auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A pair taken and given back: redo, undo, hints and clicks all have something to do.
    const std::vector<std::string> played = {"2,1", "0,7", "0,7", "u"};
    const auto paused = Play("1", plus(played, {"p"}));
    ASSERT_EQ(paused.status, 0) << paused.err;
    const std::string pausedEnd = ", \"paused\": true}\n";
    ASSERT_GT(paused.out.size(), pausedEnd.size());
    // A paused game ends its line with "paused": true.
    EXPECT_EQ(paused.out.substr(paused.out.size() - pausedEnd.size()), pausedEnd) << paused.out;
    const auto held = Play("1", plus(played, {"p", "2,1", "0,7", "R:bg", "bg", "k:Down", "k:Return", "u", "y", "x",
                                              "h", "a", "w", "s", "d"}));
    ASSERT_EQ(held.status, 0) << held.err;
    EXPECT_EQ(held.out, paused.out);
    // Again: play goes on as if there had been no pause.
    const auto resumed = Play("1", plus(played, {"p", "p", "y", "s"}));
    EXPECT_EQ(resumed.out, Play("1", plus(played, {"y", "s"})).out);
    EXPECT_NE(resumed.out.find("\"paused\": false}"), std::string::npos);
    // A safe hint shown before the pause stays the one reported.
    EXPECT_EQ(From(Play("1", {"s", "p", "s"}), "safe_hint"), From(Play("1", {"s"}), "safe_hint"));

    // The picture: the floor and the word, not one pixel of a tile.
    kobanu::testing::TempDir dir;
    const std::string hidden = dir.Path() + "/h.png";
    ASSERT_EQ(Call(RunPlay, {"1", "--png", hidden, "--", "p"}).status, 0);
    const QImage shown(QString::fromStdString(hidden));
    // The pause screen is compared with the floor image. The box around every differing pixel must
    // be centred (within 4 and 8 pixels), narrower than half the width and lower than 80 pixels.
    // That is the word alone, since any tile would widen the box.
    const QImage floor = QImage(QString::fromStdString(AssetDir() + "/Back_Img.bmp")).convertToFormat(shown.format());
    ASSERT_EQ(shown.size(), floor.size());
    QRect word;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != floor.pixel(x, y)) word |= QRect(x, y, 1, 1);
    ASSERT_FALSE(word.isEmpty());
    EXPECT_LE(std::abs(word.center().x() - shown.width() / 2), 4);
    EXPECT_LE(std::abs(word.center().y() - shown.height() / 2), 8);
    EXPECT_LT(word.width(), shown.width() / 2);
    EXPECT_LT(word.height(), 80);
}

TEST(CliNext, TheNextGameWithAndWithoutLostDeals) {
    struct Case {
        std::vector<std::string> args;
        const char* out;
    };
    const Case cases[] = {
        {{"11"}, "{\"game\": 12}\n"},
        {{"11", "--winnable-only"}, "{\"game\": 13}\n"},
        {{"1220"}, "{\"game\": 1221}\n"},
        {{"1220", "--winnable-only"}, "{\"game\": 1223}\n"},
        {{"32000"}, "{\"game\": 32001}\n"},
    };
    for (const Case& c : cases) {
        const auto r = Call(RunNext, c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << ::testing::PrintToString(c.args);
    }
}

TEST(CliCatalogue, AFreshDirectoryShowsWhatAFirstStartLoads) {
    kobanu::testing::TempDir dir;
    std::ostringstream out, err;
    // The first run in an empty folder takes its levels from the shipped computed_levels.bin.
    ASSERT_EQ(RunCatalogueCommand({dir.Path()}, out, err, AssetDir() + "/computed_levels.bin"), 0) << err.str();
    const std::string rated = out.str();
    EXPECT_EQ(rated.rfind("{\"rated\": [[1, ", 0), 0u) << rated.substr(0, 40);
    // 31099 separators means 31100 entries. Deals 12 and 84, which cannot be cleared, must not be
    // listed.
    EXPECT_EQ(Count(rated, "], ["), 31100u - 1); // every deal that can be cleared
    EXPECT_EQ(rated.find("[12, "), std::string::npos);
    EXPECT_EQ(rated.find("[84, "), std::string::npos);
    // The second time the directory holds its own catalogue, the same levels.
    std::ostringstream again;
    // On the second run the folder holds its own catalogue, and the output must stay byte for byte
    // the same.
    ASSERT_EQ(RunCatalogueCommand({dir.Path()}, again, err, AssetDir() + "/computed_levels.bin"), 0);
    EXPECT_EQ(again.str(), rated);
}

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The offscreen platform is set before QGuiApplication is built, so images can be drawn with
    // no display. The application must exist before any test renders.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST(CliStats, PrintsTheSummaryOfADirectoryAsTextOrJson) {
    const std::string fixtures = std::string(KOBANU_SOURCE_DIR) + "/tests/stats/fixtures";
    kobanu::testing::TempDir dir;
    // The fixture journal is copied into a fresh folder under the name the command reads.
    std::filesystem::copy_file(fixtures + "/small.log", dir / "stats.log");
    const auto json = Call(RunStatsCommand, {dir.Path(), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // 8 of 11 played is 72.7%, shown as 73. For level 0, 200000 ms is 3:20 and 275000 ms is 4:35,
    // matching the text form below.
    EXPECT_EQ(json.out.rfind("{\"played\": 11, \"cleared\": 8, \"cleared_with_demo\": 1, \"stuck\": 1, \"abandoned\": 1, "
                             "\"share_percent\": 73, \"current_streak\": 3, \"best_streak\": 3, \"damaged_lines\": 1, "
                             "\"levels\": [{\"level\": 0, \"played\": 4, \"cleared\": 4, \"best_ms\": 200000, "
                             "\"median_ms\": 275000}, ",
                             0),
              0u)
        << json.out;
    // A level with no game cleared reports null times, not 0.
    EXPECT_NE(json.out.find("{\"level\": -1, \"played\": 1, \"cleared\": 0, \"best_ms\": null, \"median_ms\": null}]"),
              std::string::npos);
    EXPECT_NE(json.out.find("\"recent\": [{\"date\": \"2026-12-12T20:11:00\", \"game\": 20, \"level\": 2, \"verdict\": "
                            "\"clearable\", \"result\": \"cleared\", \"removed\": 144, \"time_ms\": 70000, \"undos\": 0, "
                            "\"hints\": 0, \"demo\": false, \"safehint\": false}, "),
              std::string::npos);
    EXPECT_NE(json.out.find("\"game\": 14, \"level\": -1, \"verdict\": null,"), std::string::npos);
    // Ten entries carry a "date" field.
    EXPECT_EQ(Count(json.out, "\"date\""), 10u);
    // The JSON ends by closing the "recent" list, then the object, then the newline.
    EXPECT_EQ(json.out.substr(json.out.size() - 3), "]}\n");

    const auto text = Call(RunStatsCommand, {dir.Path()});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("cleared           8 (73%)\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("damaged lines     1 (skipped)\n"), std::string::npos);
    EXPECT_NE(text.out.find("    0       4        4  3:20      4:35\n"), std::string::npos);
    EXPECT_NE(text.out.find("2026-12-06T20:05:00  game 14  level -1  cleared (demo)  1:40  144/144\n"), std::string::npos);
}

TEST(CliStats, EmptyDirectoryBadArgumentsAndAnUnreadableJournal) {
    kobanu::testing::TempDir dir;
    // An empty folder is not an error: all counts are zero and both lists are empty.
    const auto empty = Call(RunStatsCommand, {dir.Path(), "--json"});
    ASSERT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "{\"played\": 0, \"cleared\": 0, \"cleared_with_demo\": 0, \"stuck\": 0, \"abandoned\": 0, "
                         "\"share_percent\": 0, \"current_streak\": 0, \"best_streak\": 0, \"damaged_lines\": 0, "
                         "\"levels\": [], \"recent\": []}\n");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--json"}, {dir.Path(), "--csv"}, {dir.Path(), dir.Path()}, {dir.Path() + "/nowhere"}}) {
        const auto r = Call(RunStatsCommand, args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
    // A journal that cannot be read is bad input like any other: status 2.
    std::filesystem::create_directory(dir / "stats.log");
    const auto unreadable = Call(RunStatsCommand, {dir.Path()});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_TRUE(unreadable.out.empty());
    EXPECT_EQ(unreadable.err, "stats: cannot read " + dir.Path() + "/stats.log\n");
}

TEST(CliStats, AnotherBoardsDealsAreItsOwn) {
    const std::string fixtures = std::string(KOBANU_SOURCE_DIR) + "/tests/stats/fixtures";
    kobanu::testing::TempDir dir;
    std::filesystem::copy_file(fixtures + "/small.log", dir / "stats.log");
    const auto classicBefore = Call(RunStatsCommand, {dir.Path(), "--json"});
    // A line appended for another board, with 70 tiles.
    std::ofstream(dir / "stats.log", std::ios::app)
        << "date=2026-12-17T10:23:45 game=5 level=-1 verdict=clearable result=cleared removed=70 time_ms=61000 "
           "undos=0 hints=0 demo=0 safehint=0 board=crab tiles=70\n";
    // The classic board's sums stay what they were, the other board named after them.
    const auto classic = Call(RunStatsCommand, {dir.Path(), "--json"});
    ASSERT_EQ(classic.status, 0);
    // The default output keeps its old sums. The closing "}\n" gives way to an "other_boards" list
    // naming the new board and its one game.
    EXPECT_EQ(classic.out, classicBefore.out.substr(0, classicBefore.out.size() - 2) +
                               ", \"other_boards\": [{\"board\": \"crab\", \"played\": 1}]}\n");
    // Naming turtle gives the same output as naming no board, so turtle is the default board.
    EXPECT_EQ(Call(RunStatsCommand, {dir.Path(), "--json", "--board", "turtle"}).out, classic.out);
    const auto crab = Call(RunStatsCommand, {dir.Path(), "--board", "crab"});
    ASSERT_EQ(crab.status, 0);
    EXPECT_EQ(crab.out.rfind("board             crab\nplayed            1\ncleared           1 (100%)\n", 0), 0u)
        << crab.out;
    // 61000 ms is shown as 1:01, and 70/70 means the smaller board was cleared.
    EXPECT_NE(crab.out.find("  game 5  level -1  cleared  1:01  70/70\n"), std::string::npos) << crab.out;
    // The named board's text output lists the default board, with its 11 games, under "other
    // boards".
    EXPECT_NE(crab.out.find("\nother boards (--board NAME)\nturtle  11 played\n"), std::string::npos) << crab.out;
}
