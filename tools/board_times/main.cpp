// board_times: the exact solver on deals of the shipped boards, one deal
// after another on one thread, for measuring a change to the solver and for
// checking that it changed no verdict.
//
//   board_times [--deals N] [--first K] [--out DIR] [BOARD...]
//   board_times --list FILE [--after K]
//
// Deals K..K+N-1 (default 1..32000) of each board named (default: the
// classic board, solved as a layout, and every board of assets/layouts). With --out, DIR/NAME.tsv gets one line a deal:
// game, verdict (w, l or ?), search nodes, random plays, thread CPU ms.
// Two such folders from two builds compare deal by deal with
//   diff <(cut -f1,2 A/NAME.tsv) <(cut -f1,2 B/NAME.tsv)
// On standard output, one line a board: the deals, the share winnable, the
// undecided count, the mean and worst ms (with the worst deal) and the whole
// board's seconds.
// With --list, only the deals FILE names, one "BOARD GAME" a line (as cut
// from the .tsv files of the long deals), each printed as
// board, game, verdict, nodes, random plays, ms: a change that only touches
// long searches is checked on them in seconds. --after K adds the positions
// after each deal's first K moves.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "boards/board_library.h"
#include "model/deal.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

// This thread's own run time: the machine is shared, and the wall clock would
// count other programs' turns.
double CpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

char Letter(SolveVerdict v) {
    return v == SolveVerdict::Winnable ? 'w' : v == SolveVerdict::NotWinnable ? 'l' : '?';
}

void RunBoard(const BoardEntry& board, int first, int count, const std::string& out) {
    const LayoutRules rules(board.layout);
    std::ofstream file;
    if (!out.empty()) file.open(out + "/" + board.name + ".tsv");
    int winnable = 0, undecided = 0, worstGame = 0;
    double total = 0, worst = 0;
    for (int game = first; game < first + count; ++game) {
        const std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), SeedForGame(game));
        const double t0 = CpuMs();
        const LayoutSolveResult r = SolveLayout(rules, tiles);
        const double ms = CpuMs() - t0;
        total += ms;
        if (ms > worst) {
            worst = ms;
            worstGame = game;
        }
        winnable += r.verdict == SolveVerdict::Winnable;
        undecided += r.verdict == SolveVerdict::Undecided;
        if (file)
            file << game << '\t' << Letter(r.verdict) << '\t' << r.nodes << '\t' << r.playouts << '\t' << ms << '\n';
    }
    std::printf("%-10s %6d %7.2f%% %4d %8.3f %8.2f %6d %8.2f\n", board.name.c_str(), count, 100.0 * winnable / count,
                undecided, total / count, worst, worstGame, total / 1e3);
    std::fflush(stdout);
}

struct ListTotals {
    double total = 0, worst = 0;
};

LayoutSolveResult SolveListed(const std::string& name, const std::string& label, const LayoutRules& rules,
                              const std::vector<TileId>& tiles, ListTotals& totals) {
    const double t0 = CpuMs();
    LayoutSolveResult r = SolveLayout(rules, tiles);
    const double ms = CpuMs() - t0;
    totals.total += ms;
    totals.worst = std::max(totals.worst, ms);
    std::printf("%s\t%s\t%c\t%llu\t%llu\t%.2f\n", name.c_str(), label.c_str(), Letter(r.verdict),
                static_cast<unsigned long long>(r.nodes), static_cast<unsigned long long>(r.playouts), ms);
    std::fflush(stdout);
    return r;
}

// The deals the file names; with after > 0, also the positions after the
// first 1..after moves of each: the winning line found, or on a lost deal
// the first free pair each time (the live verdict asks such positions).
int RunList(const std::vector<BoardEntry>& boards, const std::string& path, int after) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "board_times: cannot read %s\n", path.c_str());
        return 2;
    }
    std::string name;
    int game;
    ListTotals totals;
    while (in >> name >> game) {
        const auto it = std::find_if(boards.begin(), boards.end(), [&](const BoardEntry& b) { return b.name == name; });
        if (it == boards.end() || !it->Playable() || game < 1 || game > MaxGameNumber) {
            std::fprintf(stderr, "board_times: no deal %s %d\n", name.c_str(), game);
            return 2;
        }
        const LayoutRules rules(it->layout);
        std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), SeedForGame(game));
        const LayoutSolveResult r = SolveListed(name, std::to_string(game), rules, tiles, totals);
        for (int k = 0; k < after; ++k) {
            std::array<int, 2> move;
            if (k < int(r.moves.size())) {
                move = r.moves[std::size_t(k)];
            } else {
                const auto pairs = FreeMatchingPairs(rules, tiles);
                if (pairs.empty()) break;
                move = pairs.front();
            }
            tiles[std::size_t(move[0])] = tiles[std::size_t(move[1])] = NoTile;
            SolveListed(name, std::to_string(game) + "+" + std::to_string(k + 1), rules, tiles, totals);
        }
    }
    std::printf("total %.1f ms, worst %.2f ms\n", totals.total, totals.worst);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1, count = MaxGameNumber;
    int after = 0;
    std::string out, list;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--deals" && i + 1 < argc) count = std::atoi(argv[++i]);
        else if (a == "--first" && i + 1 < argc) first = std::atoi(argv[++i]);
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--list" && i + 1 < argc) list = argv[++i];
        else if (a == "--after" && i + 1 < argc) after = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: board_times [--deals N] [--first K] [--out DIR] [BOARD...] | --list FILE [--after K]\n");
            return 2;
        } else names.push_back(a);
    }
    first = std::clamp(first, 1, MaxGameNumber);
    count = std::clamp(count, 1, MaxGameNumber - first + 1);
    const std::vector<BoardEntry> boards = ListBoards({std::string(KOBANU_SOURCE_DIR) + "/assets/layouts", "", {}});
    if (!list.empty()) return RunList(boards, list, after);
    std::printf("%-10s %6s %8s %4s %8s %8s %6s %8s\n", "board", "deals", "winnable", "und", "mean_ms", "worst_ms",
                "deal", "total_s");
    int ran = 0;
    for (const BoardEntry& b : boards) {
        if (!b.Playable()) continue;
        if (!names.empty() && std::find(names.begin(), names.end(), b.name) == names.end()) continue;
        RunBoard(b, first, count, out);
        ++ran;
    }
    if (ran == 0) {
        std::fprintf(stderr, "board_times: no such board\n");
        return 2;
    }
    return 0;
}
