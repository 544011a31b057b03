// make_levels: the computed levels of all 32000 deals.
//
//   make_levels --out FILE [--plays N (1000)] [--jobs J] [--report FILE]
//
// Each deal is solved; a deal that cannot be cleared stays unrated. Every
// deal that can be cleared gets N random plays (src/solver/playouts.h); the
// more of them clear it, and the fewer tiles they leave, the easier it is for
// a player. The deals are ranked by that and cut into four groups of equal
// size: level 0 (easy) to 3 (hardest). The same arguments always give the
// same file. --report writes one line per game: game, verdict, cleared plays,
// mean tiles left, level.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/computed_levels.h"
#include "model/deal.h"
#include "solver/playouts.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

struct GameScore {
    SolveVerdict verdict = SolveVerdict::Undecided;
    int cleared = 0;
    std::int64_t tilesLeft = 0;
};

int Usage() {
    std::cerr << "usage: make_levels --out FILE [--plays N] [--jobs J] [--report FILE]\n";
    return 2;
}

bool Number(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string out, report;
    int plays = 1000;
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--out" && value) out = argv[++i];
        else if (a == "--report" && value) report = argv[++i];
        else if (a == "--plays" && value && Number(argv[i + 1], 1, 100000, plays)) ++i;
        else if (a == "--jobs" && value && Number(argv[i + 1], 1, 256, jobs)) ++i;
        else return Usage();
    }
    if (out.empty()) return Usage();

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::int32_t> seeds(MaxGameNumber);
    DealGenerator gen;
    for (int n = 1; n <= MaxGameNumber; ++n) {
        seeds[std::size_t(n - 1)] = gen.state;
        for (int i = 0; i < TileCount; ++i) gen.NextRandom();
    }
    std::vector<GameScore> scores(MaxGameNumber);
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int k; (k = next++) < MaxGameNumber;) {
            const Board board = DealtBoard(seeds[std::size_t(k)]);
            GameScore& s = scores[std::size_t(k)];
            s.verdict = SolveBoard(board).verdict;
            if (s.verdict != SolveVerdict::Winnable) continue;
            const PlayoutSummary p = RandomPlayouts(board, plays, std::uint64_t(k + 1));
            s.cleared = p.cleared;
            s.tilesLeft = p.tilesLeft;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < jobs; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    std::vector<int> winnable;
    int undecided = 0;
    for (int k = 0; k < MaxGameNumber; ++k) {
        if (scores[std::size_t(k)].verdict == SolveVerdict::Winnable) winnable.push_back(k);
        undecided += scores[std::size_t(k)].verdict == SolveVerdict::Undecided;
    }
    if (undecided) {
        std::cerr << "make_levels: " << undecided << " deals undecided; nothing written\n";
        return 1;
    }
    // Easiest first: most plays cleared, then fewest tiles left, then the
    // lower game number, so that the order is total.
    std::sort(winnable.begin(), winnable.end(), [&](int a, int b) {
        const GameScore &x = scores[std::size_t(a)], &y = scores[std::size_t(b)];
        if (x.cleared != y.cleared) return x.cleared > y.cleared;
        if (x.tilesLeft != y.tilesLeft) return x.tilesLeft < y.tilesLeft;
        return a < b;
    });
    ComputedLevels levels;
    levels.fill(-1);
    int groupSize[4] = {};
    for (std::size_t r = 0; r < winnable.size(); ++r) {
        const int level = int(r * 4 / winnable.size());
        levels[std::size_t(winnable[r])] = std::int8_t(level);
        ++groupSize[level];
    }
    if (!SaveComputedLevels(out, levels)) {
        std::cerr << "make_levels: cannot write " << out << "\n";
        return 1;
    }
    if (!report.empty()) {
        std::ofstream rep(report);
        for (int k = 0; k < MaxGameNumber; ++k) {
            const GameScore& s = scores[std::size_t(k)];
            rep << k + 1 << " " << (s.verdict == SolveVerdict::Winnable ? "winnable" : "lost") << " " << s.cleared
                << " " << double(s.tilesLeft) / plays << " " << int(levels[std::size_t(k)]) << "\n";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu deals can be cleared, %d cannot (unrated); %d plays each on %d threads, %.1f s\n",
                winnable.size(), MaxGameNumber - int(winnable.size()), plays, jobs, seconds);
    for (int l = 0; l < 4; ++l) {
        const GameScore& first = scores[std::size_t(winnable[std::size_t(l) * winnable.size() / 4])];
        std::printf("level %d: %d deals, from %d of %d plays cleared\n", l, groupSize[l], first.cleared, plays);
    }
    return 0;
}
