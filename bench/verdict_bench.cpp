// The live verdict: the question the verdict worker answers after every
// removal, asked at every position of long random games. The window never
// waits for it, but the mark should follow play at once: the worst case and
// the 99th percentile are what a player could notice.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <vector>

#include "model/deal.h"
#include "model/pairs.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

void Take(Board& b, const PairRecord& p) {
    b.RemoveTop(p.first.col, p.first.row);
    b.RemoveTop(p.second.col, p.second.row);
}

// Every position of one random game: random pairs until none is left. With
// keepWinnable, each move is drawn among the pairs that keep the game
// winnable while there are any, so that the game runs to its end; without,
// play often loses early and goes on in lost positions.
void PlayOneGame(Board b, bool keepWinnable, std::mt19937& rng, std::vector<Board>& out) {
    PairList list;
    for (;;) {
        out.push_back(b);
        const int n = FindPairs(b, list);
        if (n == 0) return;
        std::vector<int> order(std::size_t(n), 0);
        for (int i = 0; i < n; ++i) order[std::size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        int pick = order[0];
        if (keepWinnable)
            for (int i : order) {
                Board next = b;
                Take(next, list.records[std::size_t(i)]);
                if (SolveBoard(next).verdict == SolveVerdict::Winnable) {
                    pick = i;
                    break;
                }
            }
        Take(b, list.records[std::size_t(pick)]);
    }
}

std::vector<Board> Positions(bool keepWinnable, int games) {
    std::mt19937 rng(keepWinnable ? 1313 : 3131);
    std::vector<Board> out;
    for (int g = 0; g < games; ++g) PlayOneGame(DealtGame(1 + (g * 4001) % MaxGameNumber), keepWinnable, rng, out);
    return out;
}

// The worker's call: the solver with its cancel flag, which nobody sets here.
void AskEach(benchmark::State& state, const std::vector<Board>& positions) {
    std::vector<double> ms;
    int winnable = 0, undecided = 0;
    for (auto _ : state) {
        ms.clear();
        winnable = undecided = 0;
        std::atomic<bool> cancel{false};
        SolveOptions options;
        options.cancel = &cancel;
        for (const Board& b : positions) {
            const auto t0 = std::chrono::steady_clock::now();
            const SolveVerdict v = SolveBoard(b, options).verdict;
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            winnable += v == SolveVerdict::Winnable;
            undecided += v == SolveVerdict::Undecided;
        }
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double x : ms) sum += x;
    state.counters["positions"] = double(positions.size());
    state.counters["winnable"] = winnable;
    state.counters["undecided"] = undecided;
    state.counters["mean_ms"] = sum / double(ms.size());
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["worst_ms"] = ms.back();
}

// Forty games played to the cleared board through winnable positions only.
void LiveVerdictWinnableGames(benchmark::State& state) {
    static const std::vector<Board> positions = Positions(true, 40);
    AskEach(state, positions);
}
BENCHMARK(LiveVerdictWinnableGames)->Name("LiveVerdict/long_winnable_games_40")->Iterations(1)->Unit(benchmark::kMillisecond);

// Two hundred games of plain random play, lost positions and all.
void LiveVerdictRandomGames(benchmark::State& state) {
    static const std::vector<Board> positions = Positions(false, 200);
    AskEach(state, positions);
}
BENCHMARK(LiveVerdictRandomGames)->Name("LiveVerdict/random_games_200")->Iterations(1)->Unit(benchmark::kMillisecond);

// A newer position cancels the older question: how soon the worker is free
// again when the hardest deal of all is asked about and then cancelled.
void LiveVerdictCancelled(benchmark::State& state) {
    const Board hard = DealtGame(19757);
    for (auto _ : state) {
        std::atomic<bool> cancel{true};
        SolveOptions options;
        options.cancel = &cancel;
        benchmark::DoNotOptimize(SolveBoard(hard, options));
    }
}
BENCHMARK(LiveVerdictCancelled)->Name("LiveVerdict/cancelled_hardest")->Unit(benchmark::kMicrosecond);

} // namespace
