// The exact solver on fixed deals, easy and hard, and on many positions
// reached in play (the worst of which is reported).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "model/deal.h"
#include "model/pairs.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

void SolveGame(benchmark::State& state) {
    const Board b = DealtGame(std::int32_t(state.range(0)));
    for (auto _ : state) {
        SolveResult r = SolveBoard(b);
        benchmark::DoNotOptimize(r);
    }
    const SolveResult r = SolveBoard(b);
    state.counters["winnable"] = r.verdict == SolveVerdict::Winnable ? 1 : 0;
    state.counters["nodes"] = double(r.nodes);
    state.counters["playouts"] = double(r.playouts);
}

// Settled by the first random plays, as most deals are.
BENCHMARK(SolveGame)->Name("Solve/easy")->Arg(1)->Arg(3)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);
// Needing the search to find the line.
BENCHMARK(SolveGame)->Name("Solve/winnable_hard")->Arg(7)->Arg(9615)->Arg(16456)->Arg(25424)->Unit(benchmark::kMillisecond);
// Cannot be cleared: at once (12), by a short search (84, 28088), by a longer
// proof (14168), by the longest proof of all 32000 (19757).
BENCHMARK(SolveGame)
    ->Name("Solve/lost")
    ->Arg(12)
    ->Arg(84)
    ->Arg(19757)
    ->Arg(28088)
    ->Arg(14168)
    ->Unit(benchmark::kMillisecond);

// Up to count random moves (fewer when play gets stuck).
void PlayRandomly(Board& b, int count, std::mt19937& rng) {
    PairList list;
    for (int m = 0; m < count; ++m) {
        const int n = FindPairs(b, list);
        if (n == 0) break;
        const PairRecord p = list.records[std::size_t(std::uniform_int_distribution<int>(0, n - 1)(rng))];
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
    }
}

// Solves every position once, reporting how many can be cleared and the
// slowest solve.
void SolveEach(benchmark::State& state, const std::vector<Board>& positions) {
    double worst = 0;
    int winnable = 0, undecided = 0;
    for (auto _ : state) {
        winnable = undecided = 0;
        for (const Board& b : positions) {
            const auto t0 = std::chrono::steady_clock::now();
            const SolveResult r = SolveBoard(b);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            winnable += r.verdict == SolveVerdict::Winnable;
            undecided += r.verdict == SolveVerdict::Undecided;
        }
    }
    state.counters["positions"] = double(positions.size());
    state.counters["winnable"] = winnable;
    state.counters["undecided"] = undecided;
    state.counters["worst_ms"] = worst;
}

// Positions reached in play: part of a winning line, then random moves (so
// that both answers come up), or random moves from the deal.
std::vector<Board> PlayPositions(int count) {
    std::mt19937 rng(4242);
    std::vector<Board> out;
    for (int i = 0; i < count; ++i) {
        Board b = DealtGame(1 + (i * 7919) % MaxGameNumber);
        const int along = std::uniform_int_distribution<int>(0, 70)(rng);
        if (i % 2 == 0) {
            const SolveResult line = SolveBoard(b);
            for (int m = 0; m < line.moveCount && m < along; ++m) {
                b.RemoveTop(line.moves[std::size_t(m)].first.col, line.moves[std::size_t(m)].first.row);
                b.RemoveTop(line.moves[std::size_t(m)].second.col, line.moves[std::size_t(m)].second.row);
            }
        }
        PlayRandomly(b, i % 2 == 0 ? std::uniform_int_distribution<int>(0, 8)(rng) : along, rng);
        out.push_back(b);
    }
    return out;
}

void SolvePlayPositions(benchmark::State& state) {
    static const std::vector<Board> positions = PlayPositions(2000);
    SolveEach(state, positions);
}
BENCHMARK(SolvePlayPositions)->Name("Solve/play_positions_2000")->Iterations(1)->Unit(benchmark::kMillisecond);

// The hardest positions play reaches: one to three random moves into the
// slowest deals of all 32000, where a move often turns a deal that can be
// cleared into one that cannot. The worst of them is reported.
void SolveNearHardDeals(benchmark::State& state) {
    static const std::vector<Board> positions = [] {
        const std::int32_t games[] = {22737, 19757, 16456, 20048, 28244, 25424, 30060, 2968,
                                      13085, 31267, 14168, 4961,  16818, 6198,  21321, 7221};
        std::mt19937 rng(99);
        std::vector<Board> out;
        for (const std::int32_t game : games)
            for (int moves = 1; moves <= 3; ++moves) {
                Board b = DealtGame(game);
                PlayRandomly(b, moves, rng);
                out.push_back(b);
            }
        return out;
    }();
    SolveEach(state, positions);
}
BENCHMARK(SolveNearHardDeals)->Name("Solve/near_hard_deals_48")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
