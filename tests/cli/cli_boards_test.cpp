// The tool on boards other than the classic one: the list of boards, and
// deal, solve, play and next on them, read back as another program reads them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/cli_boards.h"
#include "cli/cli_game.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/english_texts.h"
#include "ui/game_window.h"

using namespace kobanu::cli;

namespace {

// The exit status and the text one RunOnLayout call wrote to each stream.
struct Result {
    int status;
    std::string out, err;
};

// Passed as the classic handler; the status 99 it returns tells a test that RunOnLayout handed the
// command over to it.
int NoClassic(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "classic";
    return 99;
}

// Runs a command on the named board or file, with NoClassic as the fallback for the classic board.
Result On(const std::string& command, const std::string& layout, std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunOnLayout(command, layout, args, out, err, NoClassic);
    return {status, out.str(), err.str()};
}

// The numbers of a JSON list of numbers after key.
std::vector<int> Numbers(const std::string& json, const std::string& key) {
    // Returns an empty vector when the key is absent.
    const std::size_t at = json.find("\"" + key + "\": [");
    if (at == std::string::npos) return {};
    // Extra opening brackets are skipped, and reading stops at the first closing bracket. So for
    // "moves": [[1, 2], [3, 4]] only 1 and 2 come back, which is why the solver's output is
    // flattened before this is called.
    std::size_t from = json.find('[', at) + 1;
    while (json[from] == '[') ++from;
    std::vector<int> v;
    std::istringstream in(json.substr(from, json.find(']', from) - from));
    // std::stoi skips the space after each comma; an empty list gives an empty substring and no
    // numbers.
    for (std::string n; std::getline(in, n, ',');) v.push_back(std::stoi(n));
    return v;
}

std::size_t Count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    // Advances one character past each match, so overlapping occurrences are counted too.
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

} // namespace

TEST(CliBoards, LayoutsListsEveryBoardAsJson) {
    std::ostringstream out, err;
    ASSERT_EQ(RunLayouts({"--json"}, out, err), 0) << err.str();
    const std::string json = out.str();
    // An rfind at position 0 is a starts-with check: the first board listed must be turtle with
    // 144 tiles.
    EXPECT_EQ(json.rfind("[{\"name\": \"turtle\", \"tiles\": 144, \"playable\": true, \"source\": \"built-in\"}, ", 0), 0u)
        << json;
    EXPECT_GE(Count(json, "\"name\": "), 12u);
    // Every listed board must carry both a name and a tile count.
    EXPECT_EQ(Count(json, "\"name\": "), Count(json, "\"tiles\": "));
    EXPECT_NE(json.find("{\"name\": \"pyramid\", \"tiles\": 134, \"playable\": true"), std::string::npos) << json;
    EXPECT_EQ(json.substr(json.size() - 2), "]\n");
    std::ostringstream text;
    ASSERT_EQ(RunLayouts({}, text, err), 0);
    // The plain form pads the name and the count into columns.
    EXPECT_EQ(text.str().rfind("turtle     144 tiles  built-in\n", 0), 0u) << text.str();
    // An unknown option gives status 2.
    EXPECT_EQ(RunLayouts({"--bogus"}, text, err), 2);
}

TEST(CliBoards, ThePlayersBoardsAreListedWithReasonsAndAsValidText) {
    kobanu::testing::TempDir data;
    std::filesystem::create_directories(data / "kobanu/layouts");
    // The map name contains the single byte 0xE9, which is not valid UTF-8 on its own; the listing
    // is expected to show it as '?'.
    std::ofstream(data / "kobanu/layouts/mine.map")
        << "<mahjongg><map name=\"caf\xE9\"><layer z=\"0\"><row left=\"0\" right=\"3\" y=\"0\"/></layer></map></mahjongg>";
    // The board named odd is expected to have one place, and so be listed as unplayable, with the
    // reason given.
    std::ofstream(data / "kobanu/layouts/odd.layout") << "kmahjongg-layout-v1.1\nw2\nh2\nd1\n12\n43\n";
    const char* old = getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    std::ostringstream out, err;
    const int status = RunLayouts({"--json"}, out, err);
    // The variable is restored before any ASSERT, because a failing ASSERT returns early and would
    // otherwise leave the environment changed for later tests.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("{\"name\": \"caf?\", \"tiles\": 4, \"playable\": true, \"source\": \""),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("{\"name\": \"odd\", \"tiles\": 1, \"playable\": false, \"source\": \"" +
                             (data / "kobanu/layouts/odd.layout") +
                             "\", \"reason\": \"it has an odd number of places (1), so a tile would stay unpaired\"}"),
              std::string::npos)
        << out.str();
}

TEST(CliBoards, DealSolveAndPlayAgreeOnAnotherBoard) {
    const Result deal = On("deal", "crab", {"12"});
    ASSERT_EQ(deal.status, 0) << deal.err;
    EXPECT_EQ(deal.out.rfind("{\"game\": 12, \"layout\": \"crab\", \"seed\": ", 0), 0u) << deal.out;
    const std::size_t positions = deal.out.find("\"positions\": [[");
    ASSERT_NE(positions, std::string::npos);
    // Counts the opening brackets from the positions key up to the end of the list: one for the
    // outer list and one for each place, so 71 means 70 places.
    EXPECT_EQ(Count(deal.out.substr(positions, deal.out.find("]], ") - positions), "["), 71u) << "the list and 70 places";
    EXPECT_NE(deal.out.find("\"tiles\": 70, \"winnable\": true"), std::string::npos) << deal.out;
    // Dealing is deterministic per game number, and a different number gives a different deal.
    EXPECT_EQ(On("deal", "crab", {"12"}).out, deal.out) << "the same number deals the same";
    EXPECT_NE(On("deal", "crab", {"13"}).out, deal.out);

    // The solver's line, played through the tokens, clears the board.
    const Result solve = On("solve", "crab", {"12", "--json"});
    ASSERT_EQ(solve.status, 0) << solve.err;
    EXPECT_EQ(solve.out.rfind("{\"game\": 12, \"layout\": \"crab\", \"winnable\": true, \"moves\": [[", 0), 0u);
    // Turning "], [" into ", " flattens the move pairs into one list, so Numbers returns every
    // place rather than just the first pair.
    const std::vector<int> line = Numbers(std::regex_replace(solve.out, std::regex("\\], \\["), ", "), "moves");
    // 70 places means 35 pairs, one for each pair of tiles.
    ASSERT_EQ(line.size(), 70u);
    std::vector<std::string> tokens{"12", "--json", "--"};
    for (std::size_t k = 0; k < line.size(); k += 2)
        for (int p : {line[k], line[k + 1], line[k + 1]}) tokens.push_back("@" + std::to_string(p));
    const Result cleared = On("play", "crab", tokens);
    ASSERT_EQ(cleared.status, 0) << cleared.err;
    // After all 35 pairs nothing is left or selected.
    EXPECT_NE(cleared.out.find("\"removed\": 70, \"selection\": 0, \"selected\": [], \"positions\": [], \"places\": []"),
              std::string::npos)
        << cleared.out;
    EXPECT_NE(cleared.out.find("\"beeps\": 0, \"no_moves_left\": false, \"board_cleared\": true, \"winnable\": true"),
              std::string::npos)
        << cleared.out;

    // The first pair taken, undone and taken again; a covered tile beeps.
    const std::string a = "@" + std::to_string(line[0]), b = "@" + std::to_string(line[1]);
    const Result one = On("play", "crab", {"12", "--json", "--", a, b, b});
    EXPECT_NE(one.out.find("\"removed\": 2, "), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("\"history\": [[" + std::to_string(line[0]) + ", " + std::to_string(line[1]) + "]]"),
              std::string::npos);
    // The first remaining place is expected to be 0, or 1 when place 0 was in the first pair.
    EXPECT_NE(one.out.find("\"places\": [" + std::string(line[0] == 0 || line[1] == 0 ? "1" : "0") + ", "), std::string::npos)
        << "the places of the tiles left";
    // "u" undoes the pair, and "y" redoes it, giving exactly the output of the single pair.
    EXPECT_NE(On("play", "crab", {"12", "--json", "--", a, b, b, "u"}).out.find("\"removed\": 0, "), std::string::npos);
    EXPECT_EQ(On("play", "crab", {"12", "--json", "--", a, b, b, "u", "y"}).out, one.out);
    // A right click on the second tile of the pair is expected to leave only the first tile
    // selected.
    const Result rightClick = On("play", "crab", {"12", "--json", "--", a, b, "R@" + std::to_string(line[1])});
    EXPECT_NE(rightClick.out.find("\"selection\": 1, \"selected\": [" + std::to_string(line[0]) + "]"), std::string::npos)
        << rightClick.out;
    // The first place the deal does not list as free is covered or held.
    const std::vector<int> free = Numbers(deal.out, "free");
    // The smallest place missing from the deal's free list; clicking it must beep.
    int covered = 0;
    while (std::find(free.begin(), free.end(), covered) != free.end()) ++covered;
    EXPECT_NE(On("play", "crab", {"12", "--json", "--", "@" + std::to_string(covered)}).out.find("\"beeps\": 1, "),
              std::string::npos);
    const Result hint = On("play", "crab", {"12", "--json", "--", "h"});
    // The hint is expected to start at the first free place.
    EXPECT_NE(hint.out.find("\"hint\": [" + std::to_string(free[0]) + ", "), std::string::npos) << hint.out;
}

TEST(CliBoards, NextAndRefusals) {
    // next moves to the following game and wraps from 32000 back to 1.
    EXPECT_EQ(On("next", "pyramid", {"5"}).out, "{\"game\": 6}\n");
    EXPECT_EQ(On("next", "pyramid", {"32000"}).out, "{\"game\": 1}\n");
    const struct {
        std::string command, layout;
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {"deal", "nowhere", {"1"}, "no board or file named nowhere"},
        {"deal", "pyramid", {"0"}, "game number 1..32000 expected"},
        {"deal", "pyramid", {"32001"}, "game number 1..32000 expected"},
        {"deal", "pyramid", {"1", "--json"}, "unknown argument on this board: --json"},
        {"play", "pyramid", {"1", "--", "@134"}, "token @134 is not played on this board"},
        {"play", "pyramid", {"1", "--", "3,4"}, "token 3,4 is not played on this board"},
    };
    // Each refusal gives status 2, nothing on the output stream, and exactly one line containing
    // the expected message.
    for (const auto& r : refused) {
        const Result got = On(r.command, r.layout, r.args);
        EXPECT_EQ(got.status, 2) << r.error;
        EXPECT_NE(got.err.find(r.error), std::string::npos) << got.err;
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1) << got.err;
    }
    // render draws another board into a picture of that board's size.
    const std::string png = (std::filesystem::temp_directory_path() / "kobanu-cli-boards-render.png").string();
    // Removed before and after the run, so the file check proves this render wrote it.
    std::filesystem::remove(png);
    const Result rendered = On("render", "pyramid", {"1", png});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(png));
    std::filesystem::remove(png);
    // The classic board runs the classic command, by name or as a file.
    EXPECT_EQ(On("deal", "turtle", {"1"}).status, 99);
    EXPECT_EQ(On("deal", std::string(KOBANU_SOURCE_DIR) + "/assets/layouts/turtle.map", {"1"}).status, 99);
}

TEST(CliBoards, BoardFilesOfBothFormatsAndOneMapOfSeveral) {
    kobanu::testing::TempDir dir;
    const std::string layout = (dir / "row.layout"), maps = (dir / "two.map");
    std::ofstream(layout) << "kmahjongg-layout-v1.1\nw8\nh2\nd1\n12121212\n43434343\n";
    std::ofstream(maps) << "<mahjongg><map name=\"a\"><layer z=\"0\"><row left=\"0\" right=\"3\" y=\"0\"/></layer></map>"
                           "<map name=\"b\"><layer z=\"0\"><row left=\"0\" right=\"5\" y=\"0\"/></layer></map></mahjongg>";
    const Result fromLayout = On("deal", layout, {"3"});
    ASSERT_EQ(fromLayout.status, 0) << fromLayout.err;
    EXPECT_NE(fromLayout.out.find("\"layout\": \"row\", \"seed\": "), std::string::npos);
    // The same four places from either format deal the same tiles.
    const Result first = On("deal", maps, {"3"});
    // Compares only from the tiles key onward, so the name and seed may differ while the dealt
    // tiles must match.
    EXPECT_EQ(first.out.substr(first.out.find("\"tiles\"")), fromLayout.out.substr(fromLayout.out.find("\"tiles\"")));
    // "#b" picks the second map in the file; "#c" names no map, and status 2 follows.
    const Result second = On("deal", maps + "#b", {"3"});
    EXPECT_NE(second.out.find("\"layout\": \"b\", \"seed\": 55370, \"tiles\": 6, "), std::string::npos) << second.out;
    EXPECT_EQ(On("deal", maps + "#c", {"3"}).status, 2);
}

// A record of another board carries it: replay deals the same board and
// reaches the same position as the play that wrote it.
TEST(CliBoards, ARecordOfAnotherBoardPlaysBack) {
    kobanu::testing::TempDir dir;
    const std::string rec = dir / "crab.rcd";
    const Result solve = On("solve", "crab", {"12", "--json"});
    std::vector<int> line; // the pairs' places, one after another
    const std::string moves = solve.out.substr(solve.out.find("\"moves\": "));
    const std::regex pair(R"(\[(\d+), (\d+)\])");
    for (auto m = std::sregex_iterator(moves.begin(), moves.end(), pair); m != std::sregex_iterator(); ++m)
        for (int g : {1, 2}) line.push_back(std::stoi((*m)[g]));
    ASSERT_GE(line.size(), 8u);
    std::vector<std::string> args = {"12", "--json", "--rec", rec, "--"};
    // The first three pairs are each played as first, second, first; replay is expected to report
    // 6 removed.
    for (std::size_t k = 0; k < 6; k += 2)
        for (int p : {line[k], line[k + 1], line[k]}) args.push_back("@" + std::to_string(p));
    // One more click leaves a tile selected when the record is written.
    args.push_back("@" + std::to_string(line[7])); // a tile selected when the record is kept
    const Result play = On("play", "crab", args);
    ASSERT_EQ(play.status, 0) << play.err;
    ASSERT_TRUE(IsRecordOfAnotherBoard(rec));
    std::ostringstream out, err;
    ASSERT_EQ(RunReplayOnLayout({rec, "--json"}, out, err), 0) << err.str();
    EXPECT_EQ(out.str().rfind("{\"game\": 12, \"layout\": \"crab\", \"removed\": 6, ", 0), 0u) << out.str();
    // Cuts the text from the positions key up to the history key, so replay and play are compared
    // on board state alone.
    const auto positions = [](const std::string& json) {
        const std::size_t at = json.find("\"positions\": ");
        return json.substr(at, json.find("\"history\"") - at);
    };
    EXPECT_EQ(positions(out.str()), positions(play.out));
    // A damaged record is refused with the reader's message.
    std::string bytes;
    {
        std::ifstream in(rec, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Replacing the "end" line must make the file fail the record check.
    bytes.replace(bytes.find("end\n"), 4, "fin\n");
    std::ofstream(rec, std::ios::binary) << bytes;
    EXPECT_FALSE(IsRecordOfAnotherBoard(rec));
}

// A record the window keeps on another board (the demo's line, then REC)
// is one the tool plays back to the same cleared board.
TEST(CliBoards, ARecordTheWindowKeepsPlaysBackWithTheTool) {
    kobanu::testing::TempDir home;
    kobanu::test::FakePlatform platform;
    kobanu::test::FakeDraw draw;
    kobanu::StartOptions o;
    o.configDir = home / "config";
    o.dataDir = home / "data";
    o.drawOverride = &draw;
    // The window runs on fake platform and drawing objects, with its folders inside the temporary
    // home.
    kobanu::GameWindow window(platform, o);
    window.CreateDialogs();
    kobanu::BoardEntry crab;
    std::string error;
    const auto boards = kobanu::ListBoards(kobanu::DefaultBoardFolders(std::string(KOBANU_SOURCE_DIR) + "/assets"));
    ASSERT_TRUE(kobanu::FindBoard(boards, "crab", crab, error)) << error;
    window.Run([&] { window.PlayBoard(crab); });
    window.Run([&] { window.StartGame(12); });
    ASSERT_TRUE(window.Invoke(kobanu::Control::DemoMenu));
    // Playback ticks are driven by hand, at most 100 of them, while the window reports its timer
    // running.
    for (int i = 0; i < 100 && window.Ui().timerRunning; ++i) window.Run([&] { window.OnPlaybackTick(); });
    ASSERT_TRUE(window.OtherBoard()->Cleared());
    const std::string rec = home / "crab.rcd";
    ASSERT_TRUE(window.SaveRecord(rec));
    std::ostringstream out, err;
    ASSERT_EQ(RunReplayOnLayout({rec, "--json"}, out, err), 0) << err.str();
    // The replay must report every place of the crab board removed.
    EXPECT_EQ(out.str().rfind("{\"game\": 12, \"layout\": \"crab\", \"removed\": " +
                                  std::to_string(crab.layout.places.size()) + ", ",
                              0),
              0u)
        << out.str();
    EXPECT_NE(out.str().find("\"board_cleared\": true"), std::string::npos) << out.str();
}

// judge works out every deal of a board into the folder once, layouts then
// shows the share, and a second run keeps what is there.
TEST(CliBoards, JudgeKeepsTheShareThatLayoutsShows) {
    kobanu::testing::TempDir dir;
    const std::string board = dir / "stacks.map";
    std::ofstream(board) << "<mahjongg><map name=\"stacks\"><layer z=\"0\"><block left=\"0\" right=\"1\" top=\"0\" "
                            "bottom=\"1\"/></layer><layer z=\"1\"><block left=\"0\" right=\"1\" top=\"0\" "
                            "bottom=\"1\"/></layer><layer z=\"2\"><block left=\"0\" right=\"1\" top=\"0\" "
                            "bottom=\"1\"/></layer></map></mahjongg>";
    std::ostringstream out, err;
    // The first run is expected to judge all 32000 deals.
    ASSERT_EQ(RunJudge({dir.Path(), "--layout", board, "--plays", "2", "--json"}, out, err), 0) << err.str();
    const std::string first = out.str();
    EXPECT_EQ(first.rfind("{\"name\": \"stacks\", \"tiles\": 12, \"file\": \"stacks-", 0), 0u) << first;
    EXPECT_NE(first.find("\"judged\": 32000, \"judged_now\": 32000, "), std::string::npos) << first;
    EXPECT_NE(first.find("\"levels\": ["), std::string::npos) << first;
    const std::size_t at = first.find("\"winnable\": ");
    ASSERT_NE(at, std::string::npos);
    // Keeps the text "\"winnable\": <share>" so the second run can be matched against it.
    const std::string share = first.substr(at, first.find(',', at) - at);

    std::ostringstream again;
    ASSERT_EQ(RunJudge({dir.Path(), "--layout", board, "--json"}, again, err), 0) << err.str();
    // The second run judges nothing new and reports the same share.
    EXPECT_NE(again.str().find("\"judged_now\": 0, "), std::string::npos) << again.str();
    EXPECT_NE(again.str().find(share), std::string::npos);

    // The classic board is not judged here; a folder must be one.
    std::ostringstream none;
    // The classic board, a missing folder, and a call without --layout all give status 2.
    EXPECT_EQ(RunJudge({dir.Path(), "--layout", "turtle"}, none, err), 2);
    EXPECT_EQ(RunJudge({dir / "missing", "--layout", "crab"}, none, err), 2);
    EXPECT_EQ(RunJudge({dir.Path()}, none, err), 2);

    // A listed board judged in the folder shows its share there, and only
    // there; the others show none.
    std::ostringstream crab, list, plain;
    ASSERT_EQ(RunJudge({dir.Path(), "--layout", "crab", "--plays", "0"}, crab, err), 0) << err.str();
    ASSERT_EQ(RunLayouts({"--json", "--dir", dir.Path()}, list, err), 0) << err.str();
    EXPECT_NE(list.str().find("\"name\": \"crab\", \"tiles\": 70, \"playable\": true, \"source\": "), std::string::npos);
    // With --dir, crab carries the share judged into this folder.
    EXPECT_NE(list.str().find("crab.map#crab\", \"winnable\": 0.9657}"), std::string::npos) << list.str();
    // Only crab has a share in this folder, so exactly one winnable field appears.
    EXPECT_EQ(Count(list.str(), "\"winnable\""), 1u) << list.str();
    ASSERT_EQ(RunLayouts({"--json"}, plain, err), 0);
    // Without --dir, no board shows a share.
    EXPECT_EQ(plain.str().find("\"winnable\""), std::string::npos);
}

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
