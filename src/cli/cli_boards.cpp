/*
 * Runs kobanu-cli commands on boards other than the classic one: listing the boards, dealing,
 * solving, playing tokens, finding the next game, judging a board's deals and replaying a record
 * that carries its board. TakeLayoutOption pulls --layout out of the arguments. RunOnLayout finds
 * the board and hands the classic board, matched by name or by the same set of places, back to the
 * classic command. Otherwise it parses LayoutArgs and calls one of the *OnLayout functions. Each
 * of these builds a LayoutGame from the --state value or from SeedForGame of the number. Output is
 * one JSON line with --json, or plain text, and names from files pass through Utf8.
 */
#include "cli/cli_boards.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "boards/board_library.h"
#include "cli/cli_args.h"
#include "cli/cli_game.h"
#include "cli/json.h"
#include "game/layout_game.h"
#include "model/deal.h"
#include "record/record_file.h"
#include "solver/board_judgement.h"
#include "solver/solver.h"

namespace kobanu::cli {

namespace {

// A name or path from a file or a folder as valid UTF-8, so that the JSON
// stays readable: a byte that starts no whole sequence becomes '?'.
std::string Utf8(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the lead byte: below 0x80 one byte, 110xxxxx two,
        // 1110xxxx three, 11110xxx four. A continuation byte or 0xF8 and above gets 0 and is
        // refused.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The sequence must fit before the end of the string, and 0xC0 and 0xC1 cannot lead a
        // two-byte sequence. For example "\xC3\xA9" is kept, while a lone "\xC3" at the end
        // becomes '?'.
        bool whole = n > 0 && i + n <= s.size() && !(n == 2 && c < 0xC2);
        for (std::size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(s[i + k]) >> 6) == 2;
        // Only the lead byte is replaced, and the scan goes on at the next byte, which is judged
        // afresh. So "\xC3A" becomes "?A", and each byte swaps for at most one byte.
        if (!whole) {
            out += '?';
            ++i;
            continue;
        }
        out.append(s, i, n);
        i += n;
    }
    return out;
}

std::string Name(const std::string& s) { return JsonString(Utf8(s)); }

// Each call lists the folders anew. RunOnLayout and RunJudge each call it once.
std::vector<BoardEntry> AllBoards() { return ListBoards(DefaultBoardFolders(AssetDir())); }

// The places are compared as sorted sets, so a board file with the turtle's places in another
// order or under another name also counts as classic.
bool IsClassic(const Layout& layout) {
    std::vector<TilePlace> a = layout.places, b = TurtleLayout().places;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// Undecided, or any other verdict, prints as null.
const char* VerdictJson(SolveVerdict v) {
    return v == SolveVerdict::Winnable ? "true" : v == SolveVerdict::NotWinnable ? "false" : "null";
}

// "[[x, y, z, tile], ...]" for the places listed.
std::string Positions(const LayoutRules& rules, const std::vector<TileId>& tiles, const std::vector<int>& places) {
    // Each place number indexes both the rules' place and the tile array. The tile id is printed
    // as a number.
    std::ostringstream o;
    o << "[";
    for (std::size_t k = 0; k < places.size(); ++k) {
        const TilePlace& p = rules.Place(places[k]);
        o << (k ? ", " : "") << "[" << p.x << ", " << p.y << ", " << p.z << ", " << int(tiles[std::size_t(places[k])])
          << "]";
    }
    return o.str() + "]";
}

std::string List(const std::vector<int>& v) {
    std::string s = "[";
    for (std::size_t k = 0; k < v.size(); ++k) s += (k ? ", " : "") + std::to_string(v[k]);
    return s + "]";
}

// Every place the game reports as free, in place order.
std::vector<int> FreePlaces(const LayoutGame& g) {
    std::vector<int> free;
    for (int p = 0; p < g.Rules().PlaceCount(); ++p)
        if (g.IsFree(p)) free.push_back(p);
    return free;
}

// The game number, then --state S and --json where the command takes them;
// the play tokens after "--".
struct LayoutArgs {
    std::int32_t game = 1;
    // When set, it replaces SeedForGame(game) as the deal seed.
    std::optional<std::int32_t> state;
    bool json = false;
    bool winnableOnly = false;
    std::vector<std::string> tokens;
    // Tells "--" with nothing after it, an empty play, apart from no "--" at all.
    bool haveTokens = false;
    std::string rec; // play --rec OUT
};

bool ParseLayoutArgs(const std::string& command, const std::vector<std::string>& args, LayoutArgs& a,
                     std::string& error) {
    // The game number must come first; a command line without it stops here.
    if (args.empty() || !ParseInt(args[0], 1, MaxGameNumber, a.game)) {
        error = "game number 1.." + std::to_string(MaxGameNumber) + " expected on this board" +
                (args.empty() ? std::string() : ": " + args[0]);
        return false;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& s = args[i];
        std::int32_t st;
        // "--" ends the scan: everything after it is a play token, even if it looks like an
        // option.
        if (s == "--" && (command == "play" || command == "solve")) {
            a.tokens.assign(args.begin() + std::ptrdiff_t(i) + 1, args.end());
            a.haveTokens = true;
            return true;
        } else if (s == "--json" && (command == "play" || command == "solve")) {
            a.json = true;
        } else if (s == "--winnable-only" && command == "next") {
            a.winnableOnly = true;
        } else if (s == "--rec" && command == "play" && i + 1 < args.size() && !args[i + 1].empty() &&
                   a.rec.empty()) {
            // A second --rec reaches the final else, because a.rec is no longer empty.
            a.rec = args[++i];
        } else if (s == "--state" && command != "next" && i + 1 < args.size() && ParseState(args[i + 1], st)) {
            a.state = st;
            ++i;
        } else {
            error = "unknown argument on this board: " + s;
            return false;
        }
    }
    return true;
}

// A place number after "@" or "R@".
bool PlaceToken(const std::string& t, std::size_t from, int count, int& place) {
    std::int32_t p;
    // The place is parsed from index from to the end of the token, within 0..count-1. On a
    // 144-place board "@12" gives 12, while "@144" fails and reaches the error message.
    if (!ParseInt(t.substr(from), 0, count - 1, p)) return false;
    place = p;
    return true;
}

// Plays the tokens; false with a message for one this board does not take.
bool PlayTokens(LayoutGame& g, const std::vector<std::string>& tokens, std::optional<LayoutGame::Pair>& hint,
                std::string& error) {
    const int n = g.Rules().PlaceCount();
    for (const std::string& t : tokens) {
        int p;
        if (t.rfind("@", 0) == 0 && PlaceToken(t, 1, n, p)) {
            g.LeftClick(p);
        } else if (t.rfind("R@", 0) == 0 && PlaceToken(t, 2, n, p)) {
            g.RightClick(p);
        } else if (t == "bg") {
            // bg is a click on no place, passed as -1.
            g.LeftClick(-1);
        } else if (t == "u") {
            g.Undo();
        } else if (t == "y") {
            g.Redo();
        } else if (t == "x") {
            g.Cancel();
        } else if (t == "h") {
            g.Cancel();
            // The selection is cancelled first, then the hint is asked for. The continue skips the
            // reset below, so the hint survives only until the next token that plays.
            hint = g.HintPair();
            continue;
        } else {
            error = "token " + t + " is not played on this board (it takes @K, R@K, bg, u, y, x and h; K is 0.." +
                    std::to_string(n - 1) + ")";
            return false;
        }
        // Any played token drops an earlier hint, which may no longer fit the board.
        hint.reset();
    }
    return true;
}

int DealOnLayout(const BoardEntry& board, const LayoutArgs& a, std::ostream& out) {
    const std::int32_t seed = a.state.value_or(SeedForGame(a.game));
    const LayoutGame g(board.layout, seed);
    std::vector<int> all(std::size_t(g.Rules().PlaceCount()));
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = int(k);
    const SolveVerdict v = SolveLayout(g.Rules(), g.Tiles()).verdict;
    // Only the low 16 bits of the seed are printed: a --state of 65537 shows as 1.
    out << "{\"game\": " << a.game << ", \"layout\": " << Name(board.name) << ", \"seed\": " << (seed & 0xFFFF)
        << ", \"tiles\": " << all.size() << ", \"winnable\": " << VerdictJson(v)
        << ", \"positions\": " << Positions(g.Rules(), g.Tiles(), all) << ", \"free\": " << List(FreePlaces(g))
        << ", \"pairs_left\": " << g.PairsLeft() << "}\n";
    return 0;
}

int SolveOnLayout(const BoardEntry& board, const LayoutArgs& a, std::ostream& out, std::ostream& err) {
    LayoutGame g(board.layout, a.state.value_or(SeedForGame(a.game)));
    std::optional<LayoutGame::Pair> hint;
    std::string error;
    if (!PlayTokens(g, a.tokens, hint, error)) return Fail(err, error);
    const LayoutSolveResult r = SolveLayout(g.Rules(), g.Tiles());
    if (a.json) {
        std::ostringstream o;
        o << "{\"game\": " << a.game << ", \"layout\": " << Name(board.name)
          << ", \"winnable\": " << VerdictJson(r.verdict) << ", \"moves\": [";
        for (std::size_t k = 0; k < r.moves.size(); ++k)
            o << (k ? ", " : "") << "[" << r.moves[k][0] << ", " << r.moves[k][1] << "]";
        out << o.str() << "]}\n";
    } else {
        const std::string what = "Game " + std::to_string(a.game) + " on " + board.name +
                                 (a.tokens.empty() ? "" : " after the play given");
        if (r.verdict == SolveVerdict::Winnable) {
            out << what << " can be cleared, in " << r.moves.size() << " moves (places as in deal's positions):\n";
            for (std::size_t k = 0; k < r.moves.size(); ++k)
                out << (k + 1 < 10 ? "   " : k + 1 < 100 ? "  " : " ") << k + 1 << ". " << r.moves[k][0] << " "
                    << r.moves[k][1] << "\n";
        } else if (r.verdict == SolveVerdict::NotWinnable) {
            out << what << " cannot be cleared.\n";
        } else {
            out << what << ": undecided, the search ran out of its budget.\n";
        }
    }
    // Status 1 only for a verdict the search could not reach. A board that cannot be cleared is
    // still a success.
    return r.verdict == SolveVerdict::Undecided ? 1 : 0;
}

// The record of the game so far, with its board: the pairs off the board
// as places, and the first selected tile above them, as REC keeps it.
RecordFile RecordOf(const BoardEntry& board, const LayoutGame& g, std::int32_t game, std::int32_t seed) {
    RecordFile rec;
    rec.gameNumber = game;
    rec.dealSeed = seed;
    // Each entry takes its tile from Dealt, the tile first dealt on the place, not from the board
    // as it stands.
    auto entry = [&g](int place) {
        return MoveEntry{std::int16_t(place), PlaceEntryRow, std::int16_t(g.Dealt()[std::size_t(place)])};
    };
    for (int k = 0; k < g.RemovedPairs(); ++k)
        for (int place : g.History()[std::size_t(k)]) rec.entries[rec.removedCount++] = entry(place);
    // The first selected tile goes in the slot after the removed ones without being counted, and
    // only while a slot is left.
    if (!g.Selected().empty() && rec.removedCount < TileCount) rec.entries[rec.removedCount] = entry(g.Selected()[0]);
    rec.board = RecordBoard{board.layout, board.source};
    return rec;
}

// What play prints of a game on another board.
void PrintLayoutGame(const std::string& boardName, std::int32_t game, const LayoutGame& g,
                     const std::optional<LayoutGame::Pair>& hint, bool json, std::ostream& out) {
    std::vector<int> left;
    // Only the places that still hold a tile.
    for (int p = 0; p < g.Rules().PlaceCount(); ++p)
        if (g.Tiles()[std::size_t(p)] != NoTile) left.push_back(p);
    const int pairsLeft = g.PairsLeft();
    if (!json) {
        out << "Game " << game << " on " << boardName << ": " << g.RemovedPairs() * 2 << " of "
            << g.Rules().PlaceCount() << " tiles removed" << (g.Cleared() ? ", the board is cleared" : "")
            << (pairsLeft == 0 && !g.Cleared() ? ", no pair left" : "") << ".\n";
        return;
    }
    std::ostringstream o;
    o << "{\"game\": " << game << ", \"layout\": " << Name(boardName) << ", \"removed\": " << g.RemovedPairs() * 2
      << ", \"selection\": " << g.Selected().size() << ", \"selected\": " << List(g.Selected())
      << ", \"positions\": " << Positions(g.Rules(), g.Tiles(), left) << ", \"places\": " << List(left)
      << ", \"history\": [";
    for (int k = 0; k < g.RemovedPairs(); ++k)
        o << (k ? ", " : "") << "[" << g.History()[std::size_t(k)][0] << ", " << g.History()[std::size_t(k)][1] << "]";
    // The solver runs on the current position for every JSON print. The text branch has already
    // returned, so it never pays for this.
    const SolveVerdict v = SolveLayout(g.Rules(), g.Tiles()).verdict;
    o << "], \"beeps\": " << g.Beeps() << ", \"no_moves_left\": " << JsonBool(pairsLeft == 0 && !g.Cleared())
      << ", \"board_cleared\": " << JsonBool(g.Cleared()) << ", \"winnable\": " << VerdictJson(v) << ", \"hint\": ";
    if (hint)
        o << "[" << (*hint)[0] << ", " << (*hint)[1] << "]";
    else
        o << "null";
    o << ", \"pairs_left\": " << pairsLeft << "}";
    out << o.str() << "\n";
}

int PlayOnLayout(const BoardEntry& board, const LayoutArgs& a, std::ostream& out, std::ostream& err) {
    const std::int32_t seed = a.state.value_or(SeedForGame(a.game));
    LayoutGame g(board.layout, seed);
    std::optional<LayoutGame::Pair> hint;
    std::string error;
    if (!PlayTokens(g, a.tokens, hint, error)) return Fail(err, error);
    // The record is written before anything is printed. A write failure gives status 2 and no game
    // state.
    if (!a.rec.empty() && WriteRecordFile(a.rec, RecordOf(board, g, a.game, seed)) != RecordIo::Ok)
        return Fail(err, "cannot write record " + a.rec);
    PrintLayoutGame(board.name, a.game, g, hint, a.json, out);
    return 0;
}

int NextOnLayout(const BoardEntry& board, const LayoutArgs& a, std::ostream& out) {
    // Numbers 1..32000 on every board other than the classic one, the last
    // followed by the first; winnable-only passes over the deals the solver
    // answers no for.
    const LayoutRules rules(board.layout);
    std::int32_t next = a.game;
    for (int tries = 0; tries < MaxGameNumber; ++tries) {
        // Steps with wrapping: with 32000 as the last number, 32000 goes to 1 and 5 goes to 6.
        // After MaxGameNumber steps with none accepted, next is back at a.game, which is printed.
        next = next % MaxGameNumber + 1;
        if (!a.winnableOnly) break;
        // Judges the deal of SeedForGame(next). next takes no --state, so no other seed can apply.
        const std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), SeedForGame(next));
        // Undecided deals are accepted. Only a clear no is passed over.
        if (SolveLayout(rules, tiles).verdict != SolveVerdict::NotWinnable) break;
    }
    out << "{\"game\": " << next << "}\n";
    return 0;
}

} // namespace

namespace {

bool IsFolder(const std::string& dir) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The share of winnable deals DIR keeps for a board, when all its deals are
// judged there.
std::optional<double> KnownShare(const std::string& dir, const BoardEntry& b) {
    // No share without --dir, for a board that cannot be played, for the classic board, or when
    // the saved judgement is missing or not complete.
    if (dir.empty() || !b.Playable() || IsClassic(b.layout)) return std::nullopt;
    BoardJudgement j;
    if (!LoadBoardJudgement(dir, b.layout, j) || !j.Complete()) return std::nullopt;
    return j.WinnableShare();
}

std::string Share(double share) {
    char s[32];
    // Four decimals: 0.5 gives "0.5000".
    std::snprintf(s, sizeof s, "%.4f", share);
    return s;
}

} // namespace

int RunLayouts(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    std::string dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--dir" && i + 1 < args.size() && dir.empty()) {
            dir = args[++i];
            // A second --dir is an unknown argument. A --dir that is not a folder is refused
            // before anything is listed.
            if (!IsFolder(dir)) return Fail(err, "layouts: " + dir + " is not a directory");
        } else {
            return Fail(err, "unknown argument: " + args[i]);
        }
    }
    const std::vector<BoardEntry> boards = AllBoards();
    if (json) {
        std::ostringstream o;
        o << "[";
        for (std::size_t k = 0; k < boards.size(); ++k) {
            const BoardEntry& b = boards[k];
            o << (k ? ", " : "") << "{\"name\": " << Name(b.name) << ", \"tiles\": " << b.layout.places.size()
              << ", \"playable\": " << JsonBool(b.Playable()) << ", \"source\": " << Name(b.source);
            if (!b.Playable()) o << ", \"reason\": " << Name(b.problem);
            if (const auto share = KnownShare(dir, b)) o << ", \"winnable\": " << Share(*share);
            o << "}";
        }
        out << o.str() << "]\n";
        return 0;
    }
    std::size_t width = 4;
    for (const BoardEntry& b : boards) width = std::max(width, b.name.size());
    for (const BoardEntry& b : boards) {
        // Utf8 swaps bytes one for one, so the printed name has as many bytes as b.name. The
        // padding counted on b.name therefore lines up the columns by bytes.
        out << Utf8(b.name) << std::string(width + 2 - b.name.size(), ' ');
        const std::string tiles = std::to_string(b.layout.places.size());
        // The tile count is right-aligned in three columns.
        out << std::string(tiles.size() < 3 ? 3 - tiles.size() : 0, ' ') << tiles << " tiles  " << Utf8(b.source);
        if (!b.Playable()) out << "  (not playable: " << Utf8(b.problem) << ")";
        // The percentage is cut to five characters: a share of 0.87654 prints "87.6540" cut to
        // "87.65", and 1.0 gives "100.0".
        if (const auto share = KnownShare(dir, b)) out << "  " << Share(100 * *share).substr(0, 5) << "% winnable";
        out << "\n";
    }
    return 0;
}

bool TakeLayoutOption(std::vector<std::string>& args, std::optional<std::string>& layout, std::string& error) {
    // The scan stops at "--", so play tokens after it are never taken for the option. When
    // --layout is absent, layout stays unset and the call still succeeds.
    for (std::size_t i = 0; i < args.size() && args[i] != "--";) {
        if (args[i] != "--layout") {
            ++i;
            continue;
        }
        // A missing value, an empty one, or "--" in its place is refused.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1] == "--") {
            error = "--layout needs a board name or a file";
            return false;
        }
        if (layout) {
            error = "--layout given twice";
            return false;
        }
        layout = args[i + 1];
        // The pair is erased and i stays put, since the next argument has moved into place i.
        args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    }
    return true;
}

int RunOnLayout(const std::string& command, const std::string& layout, const std::vector<std::string>& args,
                std::ostream& out, std::ostream& err,
                int (*classic)(const std::vector<std::string>&, std::ostream&, std::ostream&)) {
    BoardEntry board;
    std::string error;
    // The classic name goes straight to the classic command, without searching the boards.
    if (layout == ClassicBoardName) return classic(args, out, err);
    if (!FindBoard(AllBoards(), layout, board, error)) return Fail(err, error);
    // A board file whose places match the turtle's is also run as classic.
    if (IsClassic(board.layout)) return classic(args, out, err);
    // render is passed on for any board that was found.
    if (command == "render") return RunRenderOn(&board, args, out, err);
    if (command != "deal" && command != "solve" && command != "play" && command != "next")
        return Fail(err, "--layout is not taken by " + command + " on a board other than the classic one yet");
    LayoutArgs a;
    if (!ParseLayoutArgs(command, args, a, error)) return Fail(err, error);
    if (command == "deal") return DealOnLayout(board, a, out);
    if (command == "solve") return SolveOnLayout(board, a, out, err);
    if (command == "play") return PlayOnLayout(board, a, out, err);
    // Only next is left at this point.
    return NextOnLayout(board, a, out);
}

int RunJudge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string dir;
    std::optional<std::string> layout;
    bool json = false, fresh = false;
    std::int32_t plays = BoardLevelPlays;
    // The first argument that is not empty and does not start with "--" is DIR. A second such
    // argument, a second --layout, or a --plays with a value outside 0..100000 all end in the
    // usage line.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--layout" && i + 1 < args.size() && !layout) layout = args[++i];
        else if (a == "--plays" && i + 1 < args.size() && ParseInt(args[i + 1], 0, 100000, plays)) ++i;
        else if (a == "--json") json = true;
        else if (a == "--again") fresh = true;
        else if (dir.empty() && !a.empty() && a.rfind("--", 0) != 0) dir = a;
        else return Fail(err, "usage: kobanu-cli judge DIR --layout NAME|FILE[#MAP] [--plays N] [--again] [--json]");
    }
    if (dir.empty() || !layout)
        return Fail(err, "usage: kobanu-cli judge DIR --layout NAME|FILE[#MAP] [--plays N] [--again] [--json]");
    if (!IsFolder(dir)) return Fail(err, "judge: " + dir + " is not a directory");
    BoardEntry board;
    std::string error;
    if (!FindBoard(AllBoards(), *layout, board, error)) return Fail(err, error);
    if (IsClassic(board.layout))
        return Fail(err, "judge: the classic board's verdicts and levels come with the game");
    BoardJudgement j;
    // The saved judgement is resumed unless --again is given. With --again, j starts empty and
    // before is 0.
    const bool resumed = !fresh && LoadBoardJudgement(dir, board.layout, j);
    // The deals already judged before this run, so that judged_now counts only this run's work.
    const int before = j.judged;
    JudgeControl control;
    control.appDir = dir;
    control.plays = plays;
    const auto start = std::chrono::steady_clock::now();
    // Only a failed save is an error. Any other outcome reports whatever j now holds.
    if (JudgeBoard(board.layout, j, control) == JudgeOutcome::CannotSave)
        return Fail(err, "judge: cannot write into " + dir + "/" + BoardJudgementFolder);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int perLevel[4] = {};
    // Unrated deals hold -1 and are not counted.
    if (j.haveLevels)
        for (std::int8_t level : j.levels)
            if (level >= 0) ++perLevel[level];
    const int undecided = int(std::count(j.verdicts.begin(), j.verdicts.end(), DealJudgement::Undecided));
    if (json) {
        out << "{\"name\": " << Name(board.name) << ", \"tiles\": " << board.layout.places.size()
            << ", \"file\": " << Name(BoardFileStem(board.layout)) << ", \"judged\": " << j.judged
            << ", \"judged_now\": " << j.judged - before << ", \"winnable_deals\": " << j.WinnableCount()
            << ", \"undecided\": " << undecided << ", \"winnable\": " << Share(j.WinnableShare()) << ", \"levels\": ";
        if (j.haveLevels)
            out << "[" << perLevel[0] << ", " << perLevel[1] << ", " << perLevel[2] << ", " << perLevel[3] << "]";
        else
            out << "null";
        out << "}\n";
        return 0;
    }
    // "the rest kept" appears only when a saved judgement was resumed and had deals judged
    // already.
    out << board.name << ": " << j.judged << " deals judged (" << j.judged - before << " now"
        << (resumed && before > 0 ? ", the rest kept" : "") << "), " << j.WinnableCount() << " winnable ("
        << Share(100 * j.WinnableShare()).substr(0, 5) << "%)";
    if (undecided) out << ", " << undecided << " undecided";
    out << "\n";
    if (j.haveLevels)
        out << "levels from " << j.levelPlays << " random plays a deal: " << perLevel[0] << " easy, " << perLevel[1]
            << ", " << perLevel[2] << ", " << perLevel[3] << " hardest\n";
    char took[64];
    std::snprintf(took, sizeof took, "%.1f s\n", seconds);
    out << "kept in " << dir << "/" << BoardJudgementFolder << "/" << BoardFileStem(board.layout) << ".verdicts, "
        << took;
    return 0;
}

bool IsRecordOfAnotherBoard(const std::string& path) {
    RecordFile rec;
    std::string error;
    // True only for a record that reads without error and carries a board. A classic record or an
    // unreadable file gives false.
    return ReadAnyRecordFile(path, rec, error) == RecordIo::Ok && rec.board.has_value();
}

int RunReplayOnLayout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    // args[0] is the record path, so options are read from index 1.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json") json = true;
        else if (args[i] == "--png" || args[i] == "--scale")
            return Fail(err, args[i] + " is not taken by replay on a board other than the classic one yet");
        else return Fail(err, "unknown argument: " + args[i]);
    }
    RecordFile rec;
    std::string error;
    if (ReadAnyRecordFile(args[0], rec, error) != RecordIo::Ok || !rec.board) return Fail(err, error);
    // The board the record carries: playback deals the same board whatever
    // has become of the file it was read from.
    if (!BoardRecordFitsItsDeal(rec, error)) return Fail(err, error);
    LayoutGame g(rec.board->layout, rec.dealSeed);
    // Entries are played two at a time. With an odd count, the last entry (a selected tile with no
    // partner) is not played.
    for (int k = 0; k + 1 < rec.removedCount; k += 2) {
        // Select, match, take: the pair as a player takes it.
        const int a = rec.entries[k].col, b = rec.entries[k + 1].col;
        g.LeftClick(a);
        g.LeftClick(b);
        g.LeftClick(a);
    }
    // A pair the game refused leaves fewer removed pairs: 10 entries with only 4 pairs taken give
    // 8, not 10.
    if (g.RemovedPairs() * 2 != rec.removedCount) return Fail(err, "the record's pairs could not all be taken");
    // A replay never prints a hint.
    PrintLayoutGame(rec.board->layout.name, rec.gameNumber, g, std::nullopt, json, out);
    return 0;
}

} // namespace kobanu::cli
