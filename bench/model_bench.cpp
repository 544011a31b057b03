// The game model's hot paths: a deal, the pair search, and a whole
// play-through that keeps taking the first pair the search offers.
#include <benchmark/benchmark.h>

#include "model/deal.h"
#include "model/pairs.h"

using namespace kobanu;

static void BM_DealGame(benchmark::State& state) {
    Board b;
    const std::int32_t seed = SeedForGame(1234);
    for (auto _ : state) {
        // A fresh generator from the same seed each pass, so every iteration deals the same game;
        // reusing one generator would advance its state and time a different deal each pass.
        DealGenerator g{seed};
        benchmark::DoNotOptimize(DealBoard(b, g));
    }
}
BENCHMARK(BM_DealGame);

static void BM_SeedForGame32000(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SeedForGame(32000));
}
BENCHMARK(BM_SeedForGame32000);

static void BM_FindPairsFreshDeal(benchmark::State& state) {
    Board b;
    DealGenerator g;
    DealBoard(b, g);
    PairList list;
    for (auto _ : state) benchmark::DoNotOptimize(FindPairs(b, list));
}
BENCHMARK(BM_FindPairsFreshDeal);

static void BM_PlayThrough(benchmark::State& state) {
    Board fresh;
    DealGenerator g;
    DealBoard(fresh, g);
    PairList list;
    int removed = 0;
    for (auto _ : state) {
        // Copied from the untouched deal, since the removals below change the board and each pass
        // must start full.
        Board b = fresh;
        removed = 0;
        while (FindPairs(b, list) > 0) {
            // Taking the first record every time keeps the play-through the same on every pass.
            const PairRecord p = list.records[0];
            b.RemoveTop(p.first.col, p.first.row);
            b.RemoveTop(p.second.col, p.second.row);
            removed += 2;
        }
        benchmark::DoNotOptimize(removed);
    }
    // Every pass plays the same line, so the last pass's count stands for all.
    state.counters["tiles_removed"] = removed;
}
BENCHMARK(BM_PlayThrough);
