// The renderer's costs at every scale k: a whole-board draw after a deal,
// the partial redraw of one removed and restored pair, the change of scale a
// resized window asks for, and reading a tile sheet. The whole-board draws
// at k = 1, 2 and 3 run side by side in one run, so that their ratio can be
// read off one table (aims: k = 2 within 4.5 times and k = 3 within 10 times
// the time at k = 1). Run with --benchmark_repetitions=9 and read the medians.
#include <benchmark/benchmark.h>

#include <string>

#include "model/deal.h"
#include "model/history.h"
#include "model/pairs.h"
#include "model/pair_change.h"
#include "render/renderer.h"
#include "renderer_bench_setup.h"

using namespace kobanu;

namespace {

// The game's own pictures, as the window loads them, drawn whole once.
struct Bench : bench::RendererSetup {
    explicit Bench(int k) : RendererSetup(k) {
        r.FullDraw(nullptr);
    }
};

void BM_FullDraw(benchmark::State& state) {
    Bench b(int(state.range(0)));
    for (auto _ : state) b.r.FullDraw(nullptr);
    state.counters["pixels"] = double(b.r.Frame().pixels.size());
}
BENCHMARK(BM_FullDraw)->ArgName("k")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// One removal and its undo (put back, highlighted, normal), on the first
// pair of a fresh deal: four redraws, each ending in a Present.
void BM_RedrawPairRemoveAndUndo(benchmark::State& state) {
    Bench b(int(state.range(0)));
    PairList pairs;
    FindPairs(b.board, pairs);
    const PairRecord p = pairs.records[0];
    MoveHistory history{};
    history[0] = {p.first.col, p.first.row, b.board.TopTile(p.first.col, p.first.row)};
    history[1] = {p.second.col, p.second.row, b.board.TopTile(p.second.col, p.second.row)};
    for (auto _ : state) {
        TakePairOff(b.board, history, 0, RedrawAroundEach(b.r, CellChange::Removed));
        b.r.Present();
        PutPairBack(b.board, history, 0, RedrawAroundEach(b.r, CellChange::PutBack));
        b.r.Present();
        RedrawPairTiles(b.board, history, b.r, TileLook::Highlighted, 0);
        b.r.Present();
        RedrawPairTiles(b.board, history, b.r, TileLook::Normal, 0);
        b.r.Present();
    }
}
BENCHMARK(BM_RedrawPairRemoveAndUndo)->ArgName("k")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// A resize that crosses from scale k - 1 to k: the frame, owner map, floor
// and faces are made for k and the board drawn again (the time of one
// change, measured as a round trip down and up again, halved).
void BM_ChangeOfScale(benchmark::State& state) {
    const int k = int(state.range(0));
    Bench b(k);
    for (auto _ : state) {
        b.r.SetScale(k - 1);
        b.r.SetScale(k);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ChangeOfScale)->ArgName("k")->DenseRange(2, 4)->Unit(benchmark::kMillisecond);

// Reading the game's own tile sheet at scale k: the 1x sheet, and at k > 1
// the sheet drawn for k beside it, checked against the 1x faces (or the 1x
// faces enlarged, at 4).
void BM_LoadTileSheet(benchmark::State& state) {
    Bench b(int(state.range(0)));
    const std::string sheet = std::string(KOBANU_SOURCE_DIR) + "/assets/Pai.bmp";
    for (auto _ : state) benchmark::DoNotOptimize(b.r.LoadTileSheet(sheet));
}
BENCHMARK(BM_LoadTileSheet)->ArgName("k")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

} // namespace
