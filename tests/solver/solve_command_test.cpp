// The solve command of kobanu-cli: output formats, bad input, and the range
// run with its results file. The command is Qt-free but built into the Qt
// tool, so its source is compiled in here.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_solve.cpp"

using namespace kobanu;

namespace {

// The command's exit status and what it wrote to each stream, kept apart so a test can check that
// errors reach only err and results only out.
struct Outcome {
    int status = 0;
    std::string out, err;
};

// Runs the command on string streams. The default null tokens function means no play controller is
// at hand, so any play tokens then end in status 2.
Outcome Solve(const std::vector<std::string>& args, const PositionAfterTokensFn& tokens = nullptr) {
    std::ostringstream out, err;
    Outcome r;
    r.status = RunSolveCommand(args, out, err, tokens);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits on newlines with getline, so a trailing newline adds no empty last line, and a last line
// without one still counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

TEST(SolveCommand, JsonForADeal) {
    const Outcome r = Solve({"1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 only matches at the very start, so comparing with 0 checks that the
    // output begins with this prefix.
    EXPECT_EQ(r.out.rfind("{\"game\": 1, \"winnable\": true, \"moves\": [[[", 0), 0u) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 5), "]]]}\n"); // the last cell, move and list close
    // 72 moves of two cells each, every cell [row,col].
    std::size_t cells = 0;
    // Counts every "],[" in the output. The expected 72 is one per move, the join between its two
    // cells.
    for (std::size_t at = 0; (at = r.out.find("],[", at)) != std::string::npos; ++at) ++cells;
    EXPECT_EQ(cells, 72u);

    const Outcome lost = Solve({"12", "--json"});
    ASSERT_EQ(lost.status, 0);
    EXPECT_EQ(lost.out, "{\"game\": 12, \"winnable\": false, \"moves\": []}\n");
}

TEST(SolveCommand, TheLineMatchesTheSolver) {
    const Board b = DealtGame(3);
    const SolveResult s = SolveBoard(b);
    ASSERT_EQ(s.verdict, SolveVerdict::Winnable);
    const Outcome r = Solve({"3"});
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out);
    // One header line plus one line per move, 1 + 72.
    ASSERT_EQ(lines.size(), 73u);
    EXPECT_EQ(lines[0], "Game 3 can be cleared, in 72 moves (cells as [row,col]):");
    char first[64];
    // The first move line is rebuilt from the solver's own first move, so the command must print
    // the solver's line as it is, numbered and right-aligned.
    std::snprintf(first, sizeof first, "   1. [%d,%d] [%d,%d]", s.moves[0].first.row, s.moves[0].first.col,
                  s.moves[0].second.row, s.moves[0].second.col);
    EXPECT_EQ(lines[1], first);
    EXPECT_EQ(Solve({"12"}).out, "Game 12 cannot be cleared.\n");
}

TEST(SolveCommand, StateAndPlayTokens) {
    // --state deals from that state: game 12's seed deals game 12, whatever the number.
    const Outcome byState = Solve({"1", "--state", std::to_string(SeedForGame(12) & 0xFFFF), "--json"});
    EXPECT_EQ(byState.out, "{\"game\": 1, \"winnable\": false, \"moves\": []}\n");

    // Tokens go to the play controller; here a stand-in that empties the board.
    std::vector<std::string> seen;
    // A play controller that records the tokens it is given, checks that no --state reached it,
    // and empties the board. An empty board counts as winnable with no moves.
    auto emptyBoard = [&](std::int32_t game, std::optional<std::int32_t> state, const std::vector<std::string>& tokens,
                          Board& board, std::string&) {
        seen = tokens;
        EXPECT_EQ(game, 5);
        EXPECT_FALSE(state.has_value());
        board = Board();
        return true;
    };
    const Outcome played = Solve({"5", "--json", "--", "3,4", "h"}, emptyBoard);
    EXPECT_EQ(played.status, 0);
    EXPECT_EQ(played.out, "{\"game\": 5, \"winnable\": true, \"moves\": []}\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"3,4", "h"}));

    auto refuse = [](std::int32_t, std::optional<std::int32_t>, const std::vector<std::string>&, Board&,
                     std::string& error) {
        error = "unknown token: zz";
        return false;
    };
    // When the controller refuses, its error text comes out on err behind the "kobanu-cli: "
    // prefix, with status 2.
    const Outcome bad = Solve({"5", "--", "zz"}, refuse);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "kobanu-cli: unknown token: zz\n");
    EXPECT_EQ(Solve({"5", "--", "zz"}).status, 2); // no controller at hand
}

TEST(SolveCommand, BadInputIsOneLineAndStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"0"},
        {"32001"},
        {"abc"},
        {"7", "--state"},
        {"7", "--state", "x"},
        {"7", "--fast"},
        {"--range", "5"},
        {"--range", "9", "3"},
        {"--range", "1", "40000"},
        {"--range", "1", "3", "--jobs", "0"},
        {"--range", "1", "3", "--out"},
        {"--range", "1", "3", "--bogus"},
        {"--range", "1", "3", "--verdicts", "v.bin"},
    };
    // Each bad case must exit with status 2, write nothing to out, and write exactly one line to
    // err that starts with the tool's prefix.
    for (const auto& args : cases) {
        const Outcome r = Solve(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_TRUE(r.out.empty()) << joined;
        EXPECT_EQ(Lines(r.err).size(), 1u) << joined << r.err;
        EXPECT_EQ(r.err.rfind("kobanu-cli: ", 0), 0u) << joined;
    }
}

TEST(SolveCommand, RangeToStdoutWithSummaryOnStderr) {
    // With two jobs the lines may come out in any order, so they are sorted before checking.
    // Sorting "game 10".."game 13" as text puts game 12 third, at index 2.
    const Outcome r = Solve({"--range", "10", "13", "--jobs", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines[2].rfind("{\"game\": 12, \"winnable\": false, \"ms\": ", 0), 0u);
    EXPECT_EQ(lines[0].rfind("{\"game\": 10, \"winnable\": true, \"ms\": ", 0), 0u);
    EXPECT_NE(r.err.find("games 10..13: 3 winnable, 1 not winnable"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not winnable: 12\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("median"), std::string::npos);
    EXPECT_NE(r.err.find("slowest:"), std::string::npos);
}

// An interrupted results file: its games are not solved again, a torn last
// line is, and the file ends sorted and complete with the summary on stdout.
TEST(SolveCommand, RangeResumesItsFile) {
    const std::string path = ::testing::TempDir() + "kobanu_solve_range_test.jsonl";
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        // Claims no real solve would make, so that a redone game shows.
        f << "{\"game\": 14, \"winnable\": true, \"ms\": 777.000}\n";
        f << "{\"game\": 12, \"winnable\": true, \"ms\": 1.000}\n";
        f << "{\"game\": 13, \"winna"; // torn
    }
    // In 12..15, games 12 and 14 are read back and skipped. The torn game 13 and the missing game
    // 15 are solved.
    const Outcome r = Solve({"--range", "12", "15", "--jobs", "1", "--out", path});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(ReadFile(path));
    ASSERT_EQ(lines.size(), 4u);
    // Game 12 keeps its false claim of winnable, which shows it was not solved again; that is also
    // why the summary counts 4 winnable.
    EXPECT_EQ(lines[0], "{\"game\": 12, \"winnable\": true, \"ms\": 1.000}"); // kept as read
    EXPECT_EQ(lines[1].rfind("{\"game\": 13, \"winnable\": true, \"ms\": ", 0), 0u);
    EXPECT_EQ(lines[2], "{\"game\": 14, \"winnable\": true, \"ms\": 777.000}");
    EXPECT_EQ(lines[3].rfind("{\"game\": 15, ", 0), 0u);
    EXPECT_NE(r.out.find("games 12..15: 4 winnable, 0 not winnable"), std::string::npos) << r.out;
    // The slowest game is the read-back 777 ms of game 14, so times read from the file enter the
    // summary as well.
    EXPECT_NE(r.out.find("slowest: 14 (777.0 ms)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 games read back"), std::string::npos) << r.out;
    // With --out the summary goes to stdout and nothing goes to stderr.
    EXPECT_TRUE(r.err.empty()) << r.err;
    std::remove(path.c_str());
}

TEST(SolveCommand, ResultLinesReadBack) {
    GameResult r;
    // A null winnable reads as Undecided, and ResultLine writes the same line back, ms with three
    // decimals.
    ASSERT_TRUE(ParseResultLine("{\"game\": 31999, \"winnable\": null, \"ms\": 0.125}", r));
    EXPECT_EQ(r.game, 31999);
    EXPECT_EQ(r.verdict, SolveVerdict::Undecided);
    EXPECT_EQ(ResultLine(r), "{\"game\": 31999, \"winnable\": null, \"ms\": 0.125}");
    // Rejected lines: an empty line, an unknown winnable value, a missing ms field, trailing text,
    // and a negative game number.
    for (const char* bad : {"", "{\"game\": 3, \"winnable\": maybe, \"ms\": 1}", "{\"game\": 3, \"winnable\": true}",
                            "{\"game\": 3, \"winnable\": true, \"ms\": 1} extra", "{\"game\": -3, \"winnable\": true, \"ms\": 1}"})
        EXPECT_FALSE(ParseResultLine(bad, r)) << bad;
}
