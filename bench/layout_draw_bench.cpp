// A whole draw of every board the game ships other than the classic one, at
// every scale, beside the classic board's whole draw at the same scale in
// the same run: each board is drawn whole at every change, and the aim is
// within 1.5 times the classic board's full draw. Run with
// --benchmark_repetitions=5 and read the medians.
#include <benchmark/benchmark.h>

#include <string>

#include "boards/board_library.h"
#include "model/deal.h"
#include "render/renderer.h"
#include "renderer_bench_setup.h"

using namespace kobanu;

namespace {

// The game's tile sheet on a smooth stand-in floor, as render_bench has it.
using Bench = bench::RendererSetup;

void ClassicFullDraw(benchmark::State& state, int k) {
    Bench b(k);
    for (auto _ : state) b.r.FullDraw(nullptr);
}

void LayoutFullDraw(benchmark::State& state, const Layout& layout, int k) {
    Bench b(k);
    b.r.UseLayout(&layout);
    const std::vector<TileId> tiles = DealPlaces(int(layout.places.size()), SeedForGame(77));
    // One tile selected, as in play.
    std::vector<TileLook> looks(layout.places.size(), TileLook::Normal);
    looks[0] = TileLook::Highlighted;
    for (auto _ : state) b.r.DrawLayout(tiles, looks, -1, Status::ClickOnATile);
    state.counters["places"] = double(layout.places.size());
}

const std::vector<BoardEntry>& ShippedBoards() {
    static const std::vector<BoardEntry> boards = [] {
        BoardFolders folders;
        folders.shipped = std::string(KOBANU_SOURCE_DIR) + "/assets/layouts";
        return ListBoards(folders);
    }();
    return boards;
}

const int registered = [] {
    for (int k = 1; k <= MaxScale; ++k) {
        benchmark::RegisterBenchmark(("FullDraw/turtle/k:" + std::to_string(k)).c_str(),
                                     [k](benchmark::State& s) { ClassicFullDraw(s, k); })
            ->Unit(benchmark::kMicrosecond);
        for (const BoardEntry& b : ShippedBoards()) {
            if (b.name == ClassicBoardName || !b.Playable()) continue;
            const Layout* layout = &b.layout;
            benchmark::RegisterBenchmark(("FullDraw/" + b.name + "/k:" + std::to_string(k)).c_str(),
                                         [layout, k](benchmark::State& s) { LayoutFullDraw(s, *layout, k); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return 0;
}();

} // namespace
