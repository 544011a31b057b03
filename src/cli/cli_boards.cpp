#include "cli/cli_boards.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "boards/board_library.h"
#include "cli/cli_args.h"
#include "cli/cli_game.h"
#include "cli/json.h"
#include "game/layout_game.h"
#include "model/deal.h"
#include "solver/solver.h"

namespace kobanu::cli {

namespace {

// A name or path from a file or a folder as valid UTF-8, so that the JSON
// stays readable: a byte that starts no whole sequence becomes '?'.
std::string Utf8(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool whole = n > 0 && i + n <= s.size() && !(n == 2 && c < 0xC2);
        for (std::size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(s[i + k]) >> 6) == 2;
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

std::vector<BoardEntry> AllBoards() { return ListBoards(DefaultBoardFolders(AssetDir())); }

bool IsClassic(const Layout& layout) {
    std::vector<TilePlace> a = layout.places, b = TurtleLayout().places;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

const char* VerdictJson(SolveVerdict v) {
    return v == SolveVerdict::Winnable ? "true" : v == SolveVerdict::NotWinnable ? "false" : "null";
}

// "[[x, y, z, tile], ...]" for the places listed.
std::string Positions(const LayoutRules& rules, const std::vector<TileId>& tiles, const std::vector<int>& places) {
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
    std::optional<std::int32_t> state;
    bool json = false;
    bool winnableOnly = false;
    std::vector<std::string> tokens;
    bool haveTokens = false;
};

bool ParseLayoutArgs(const std::string& command, const std::vector<std::string>& args, LayoutArgs& a,
                     std::string& error) {
    if (args.empty() || !ParseInt(args[0], 1, MaxGameNumber, a.game)) {
        error = "game number 1.." + std::to_string(MaxGameNumber) + " expected on this board" +
                (args.empty() ? std::string() : ": " + args[0]);
        return false;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& s = args[i];
        std::int32_t st;
        if (s == "--" && (command == "play" || command == "solve")) {
            a.tokens.assign(args.begin() + std::ptrdiff_t(i) + 1, args.end());
            a.haveTokens = true;
            return true;
        } else if (s == "--json" && (command == "play" || command == "solve")) {
            a.json = true;
        } else if (s == "--winnable-only" && command == "next") {
            a.winnableOnly = true;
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
            g.LeftClick(-1);
        } else if (t == "u") {
            g.Undo();
        } else if (t == "y") {
            g.Redo();
        } else if (t == "x") {
            g.Cancel();
        } else if (t == "h") {
            g.Cancel();
            hint = g.HintPair();
            continue;
        } else {
            error = "token " + t + " is not played on this board (it takes @K, R@K, bg, u, y, x and h; K is 0.." +
                    std::to_string(n - 1) + ")";
            return false;
        }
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
    return r.verdict == SolveVerdict::Undecided ? 1 : 0;
}

int PlayOnLayout(const BoardEntry& board, const LayoutArgs& a, std::ostream& out, std::ostream& err) {
    LayoutGame g(board.layout, a.state.value_or(SeedForGame(a.game)));
    std::optional<LayoutGame::Pair> hint;
    std::string error;
    if (!PlayTokens(g, a.tokens, hint, error)) return Fail(err, error);
    std::vector<int> left;
    for (int p = 0; p < g.Rules().PlaceCount(); ++p)
        if (g.Tiles()[std::size_t(p)] != NoTile) left.push_back(p);
    const int pairsLeft = g.PairsLeft();
    if (!a.json) {
        out << "Game " << a.game << " on " << board.name << ": " << g.RemovedPairs() * 2 << " of "
            << g.Rules().PlaceCount() << " tiles removed" << (g.Cleared() ? ", the board is cleared" : "")
            << (pairsLeft == 0 && !g.Cleared() ? ", no pair left" : "") << ".\n";
        return 0;
    }
    std::ostringstream o;
    o << "{\"game\": " << a.game << ", \"layout\": " << Name(board.name) << ", \"removed\": " << g.RemovedPairs() * 2
      << ", \"selection\": " << g.Selected().size() << ", \"selected\": " << List(g.Selected())
      << ", \"positions\": " << Positions(g.Rules(), g.Tiles(), left) << ", \"places\": " << List(left)
      << ", \"history\": [";
    for (int k = 0; k < g.RemovedPairs(); ++k)
        o << (k ? ", " : "") << "[" << g.History()[std::size_t(k)][0] << ", " << g.History()[std::size_t(k)][1] << "]";
    const SolveVerdict v = SolveLayout(g.Rules(), g.Tiles()).verdict;
    o << "], \"beeps\": " << g.Beeps() << ", \"no_moves_left\": " << JsonBool(pairsLeft == 0 && !g.Cleared())
      << ", \"board_cleared\": " << JsonBool(g.Cleared()) << ", \"winnable\": " << VerdictJson(v) << ", \"hint\": ";
    if (hint)
        o << "[" << (*hint)[0] << ", " << (*hint)[1] << "]";
    else
        o << "null";
    o << ", \"pairs_left\": " << pairsLeft << "}";
    out << o.str() << "\n";
    return 0;
}

int NextOnLayout(const BoardEntry& board, const LayoutArgs& a, std::ostream& out) {
    // Numbers 1..32000 on every board other than the classic one, the last
    // followed by the first; winnable-only passes over the deals the solver
    // answers no for.
    const LayoutRules rules(board.layout);
    std::int32_t next = a.game;
    for (int tries = 0; tries < MaxGameNumber; ++tries) {
        next = next % MaxGameNumber + 1;
        if (!a.winnableOnly) break;
        const std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), SeedForGame(next));
        if (SolveLayout(rules, tiles).verdict != SolveVerdict::NotWinnable) break;
    }
    out << "{\"game\": " << next << "}\n";
    return 0;
}

} // namespace

int RunLayouts(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") json = true;
        else return Fail(err, "unknown argument: " + a);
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
            o << "}";
        }
        out << o.str() << "]\n";
        return 0;
    }
    std::size_t width = 4;
    for (const BoardEntry& b : boards) width = std::max(width, b.name.size());
    for (const BoardEntry& b : boards) {
        out << Utf8(b.name) << std::string(width + 2 - b.name.size(), ' ');
        const std::string tiles = std::to_string(b.layout.places.size());
        out << std::string(tiles.size() < 3 ? 3 - tiles.size() : 0, ' ') << tiles << " tiles  " << Utf8(b.source);
        if (!b.Playable()) out << "  (not playable: " << Utf8(b.problem) << ")";
        out << "\n";
    }
    return 0;
}

bool TakeLayoutOption(std::vector<std::string>& args, std::optional<std::string>& layout, std::string& error) {
    for (std::size_t i = 0; i < args.size() && args[i] != "--";) {
        if (args[i] != "--layout") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1] == "--") {
            error = "--layout needs a board name or a file";
            return false;
        }
        if (layout) {
            error = "--layout given twice";
            return false;
        }
        layout = args[i + 1];
        args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    }
    return true;
}

int RunOnLayout(const std::string& command, const std::string& layout, const std::vector<std::string>& args,
                std::ostream& out, std::ostream& err,
                int (*classic)(const std::vector<std::string>&, std::ostream&, std::ostream&)) {
    BoardEntry board;
    std::string error;
    if (layout == ClassicBoardName) return classic(args, out, err);
    if (!FindBoard(AllBoards(), layout, board, error)) return Fail(err, error);
    if (IsClassic(board.layout)) return classic(args, out, err);
    if (command == "render") return RunRenderOn(&board, args, out, err);
    if (command != "deal" && command != "solve" && command != "play" && command != "next")
        return Fail(err, "--layout is not taken by " + command + " on a board other than the classic one yet");
    LayoutArgs a;
    if (!ParseLayoutArgs(command, args, a, error)) return Fail(err, error);
    if (command == "deal") return DealOnLayout(board, a, out);
    if (command == "solve") return SolveOnLayout(board, a, out, err);
    if (command == "play") return PlayOnLayout(board, a, out, err);
    return NextOnLayout(board, a, out);
}

} // namespace kobanu::cli
