// The renderer's costs: a whole-board draw after a deal, the partial redraw
// of one removed and restored pair, and reading a tile sheet.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "model/deal.h"
#include "model/history.h"
#include "model/pairs.h"
#include "model/redraw_pair.h"
#include "render/renderer.h"

using namespace kobanu;

namespace {

struct NullPainter : TextPainter {
    void DrawText(Picture&, int, int, const std::string&, TextStyle, int, std::uint32_t,
                  std::optional<std::uint32_t>) override {}
};
struct NullSink : PresentSink {
    void Presented(const Picture&) override {}
};

struct Bench {
    Board board;
    NullPainter painter;
    NullSink sink;
    Renderer r{board, painter, sink};
    Bench() {
        Picture floor(FrameWidth, FrameHeight);
        for (int y = 0; y < FrameHeight; ++y)
            for (int x = 0; x < FrameWidth; ++x) floor.At(x, y) = std::uint32_t(x * 7 + y * 3);
        r.StartUp(&floor);
        DealGenerator gen;
        gen.state = SeedForGame(77);
        DealBoard(board, gen);
        r.FullDraw(nullptr);
    }
};

void BM_FullDraw(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.r.FullDraw(nullptr);
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMicrosecond);

// One removal and its undo (put back, highlighted, normal), on the first
// pair of a fresh deal.
void BM_RedrawPairRemoveAndUndo(benchmark::State& state) {
    Bench b;
    PairList pairs;
    FindPairs(b.board, pairs);
    const PairRecord p = pairs.records[0];
    MoveHistory history{};
    history[0] = {p.first.col, p.first.row, b.board.TopTile(p.first.col, p.first.row)};
    history[1] = {p.second.col, p.second.row, b.board.TopTile(p.second.col, p.second.row)};
    for (auto _ : state) {
        RedrawPair(b.board, history, b.r, 0, 0);
        RedrawPair(b.board, history, b.r, 1, 0);
        RedrawPair(b.board, history, b.r, 2, 0);
        RedrawPair(b.board, history, b.r, 3, 0);
    }
}
BENCHMARK(BM_RedrawPairRemoveAndUndo)->Unit(benchmark::kMicrosecond);

void BM_LoadTileSheet(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "kobanu_render_bench_sheet.bmp";
    {
        std::vector<char> bytes(SheetFileSize);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 + 7);
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    Bench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.r.LoadTileSheet(path.string()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadTileSheet)->Unit(benchmark::kMicrosecond);

} // namespace
