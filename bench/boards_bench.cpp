// The exact solver on every board the game ships: each board's deals judged
// one after another on one core (the share of winnable deals, the median,
// mean and slowest deal, the whole board's time), and positions reached in
// play on each board (the worst one). Times are the thread's own (CPU) time.
//   KOBANU_BOARD_DEALS=32000 boards_bench --benchmark_filter='Boards/share/pyramid'
// KOBANU_BOARD_VERDICTS=DIR also writes each board's verdicts to DIR/NAME.txt
// (one character a deal: w, l or ?), so that two builds can be compared deal
// by deal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "boards/board_library.h"
#include "model/deal.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

// How many deals each board's share is worked out over: all 32000 when
// KOBANU_BOARD_DEALS says so, a spread of them by default.
int DealCount() {
    const char* v = std::getenv("KOBANU_BOARD_DEALS");
    const int n = v ? std::atoi(v) : 2000;
    return std::clamp(n, 1, MaxGameNumber);
}

std::vector<std::int32_t> Seeds(int count) {
    // Deals 1..count in one walk of the generator.
    std::vector<std::int32_t> seeds;
    DealGenerator gen;
    gen.state = SeedForGame(1);
    for (int k = 0; k < count; ++k) {
        seeds.push_back(gen.state);
        for (int i = 0; i < TileCount; ++i) gen.NextRandom();
    }
    return seeds;
}

// The time this thread has run, in ms: on a shared machine the wall clock
// would count other programs' turns too.
double CpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Share(benchmark::State& state, const Layout& layout) {
    const LayoutRules rules(layout);
    const std::vector<std::int32_t> seeds = Seeds(DealCount());
    int winnable = 0, undecided = 0;
    std::vector<double> times;
    std::string verdicts;
    for (auto _ : state) {
        winnable = undecided = 0;
        times.clear();
        verdicts.clear();
        for (std::int32_t seed : seeds) {
            const double t0 = CpuMs();
            const SolveVerdict v = SolveLayout(rules, DealPlaces(rules.PlaceCount(), seed)).verdict;
            times.push_back(CpuMs() - t0);
            winnable += v == SolveVerdict::Winnable;
            undecided += v == SolveVerdict::Undecided;
            verdicts += v == SolveVerdict::Winnable ? 'w' : v == SolveVerdict::NotWinnable ? 'l' : '?';
        }
    }
    if (const char* dir = std::getenv("KOBANU_BOARD_VERDICTS")) std::ofstream(std::string(dir) + "/" + layout.name + ".txt") << verdicts << "\n";
    double total = 0;
    for (double t : times) total += t;
    std::sort(times.begin(), times.end());
    state.counters["deals"] = double(seeds.size());
    state.counters["winnable_pct"] = 100.0 * winnable / double(seeds.size());
    state.counters["undecided"] = undecided;
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["worst_ms"] = times.empty() ? 0 : times.back();
    state.counters["total_s"] = total / 1e3;
    state.counters["mean_ms"] = benchmark::Counter(double(seeds.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}

// The classic board through its own path, for comparison with the same
// board as a layout.
void ClassicShare(benchmark::State& state) {
    const std::vector<std::int32_t> seeds = Seeds(DealCount());
    int winnable = 0;
    for (auto _ : state) {
        winnable = 0;
        for (std::int32_t seed : seeds) winnable += SolveBoard(DealtBoard(seed)).verdict == SolveVerdict::Winnable;
    }
    state.counters["deals"] = double(seeds.size());
    state.counters["winnable_pct"] = 100.0 * winnable / double(seeds.size());
    state.counters["mean_ms"] = benchmark::Counter(double(seeds.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(ClassicShare)->Name("Boards/share/classic_path")->Iterations(1)->Unit(benchmark::kMillisecond);

// Positions a few to many random moves into deals: the solver asked after
// every removal, as the live mark asks it. The worst is what a player could
// wait for.
void PlayPositions(benchmark::State& state, const Layout& layout) {
    const LayoutRules rules(layout);
    std::vector<std::vector<TileId>> positions;
    std::mt19937 rng(5);
    for (std::int32_t game = 1; game <= 32000 && positions.size() < 400; game += 379) {
        std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), SeedForGame(game));
        for (;;) {
            positions.push_back(tiles);
            const std::vector<std::array<int, 2>> pairs = FreeMatchingPairs(rules, tiles);
            if (pairs.empty()) break;
            const auto& p = pairs[rng() % pairs.size()];
            tiles[std::size_t(p[0])] = tiles[std::size_t(p[1])] = NoTile;
        }
    }
    double worst = 0;
    for (auto _ : state) {
        worst = 0;
        for (const auto& tiles : positions) {
            const double t0 = CpuMs();
            benchmark::DoNotOptimize(SolveLayout(rules, tiles));
            worst = std::max(worst, CpuMs() - t0);
        }
    }
    state.counters["positions"] = double(positions.size());
    state.counters["worst_ms"] = worst;
}

const bool Registered = [] {
    const std::vector<BoardEntry> boards =
        ListBoards({std::string(KOBANU_SOURCE_DIR) + "/assets/layouts", "", {}});
    for (const BoardEntry& b : boards) {
        benchmark::RegisterBenchmark(("Boards/share/" + b.name).c_str(),
                                     [layout = b.layout](benchmark::State& s) { Share(s, layout); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Boards/play_positions/" + b.name).c_str(),
                                     [layout = b.layout](benchmark::State& s) { PlayPositions(s, layout); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
