// The difficulty catalogue at start-up and in the game selection dialog.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"

using namespace kobanu;

namespace {

struct BenchDir {
    std::string path;
    BenchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kobanu-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
    }
    ~BenchDir() { std::filesystem::remove_all(path); }
    std::string operator/(const char* name) const { return path + "/" + name; }
};

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every third game rated: 10667 rated games, levels 0..3 in turn.
std::unique_ptr<DifficultyCatalogue> FullCatalogue(const BenchDir& dir) {
    auto c = std::make_unique<DifficultyCatalogue>();
    c->LoadCatalogue(dir.path, nullptr);
    for (int g = 1; g <= 32000; g += 3) c->RateGame(g, std::int16_t(g % 4));
    if (!c->SaveCatalogue()) std::abort();
    return c;
}

void BM_LoadCatalogueFull(benchmark::State& state) {
    BenchDir dir;
    FullCatalogue(dir);
    auto c = std::make_unique<DifficultyCatalogue>();
    for (auto _ : state) {
        c->LoadCatalogue(dir.path, nullptr);
        if (c->LastLoad().written) state.SkipWithError("an unchanged catalogue was rewritten");
        benchmark::DoNotOptimize(c->Record(32000));
    }
}
BENCHMARK(BM_LoadCatalogueFull)->Unit(benchmark::kMillisecond);

// The whole start-up step: read level.bin, parse level.dat once, rename it,
// write level.bin (flushed to disk).
void BM_MigrateLevelDat32000Keys(benchmark::State& state) {
    BenchDir dir;
    std::string old = "[Level]\r\n";
    for (int g = 1; g <= 32000; ++g) old += std::to_string(g) + "=" + std::to_string(g % 5) + "\r\n";
    auto c = std::make_unique<DifficultyCatalogue>();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir / "level.bin");
        std::filesystem::remove(dir / "level.da_");
        Write(dir / "level.dat", old);
        state.ResumeTiming();
        c->LoadCatalogue(dir.path, nullptr);
        benchmark::DoNotOptimize(c->Record(32000));
    }
    if (c->LevelOf(32000) != 0 || !c->LastLoad().migrated) state.SkipWithError("migration failed");
}
BENCHMARK(BM_MigrateLevelDat32000Keys)->Unit(benchmark::kMillisecond);

// Forward from game 2 for the level of game 1 only: the walk passes every
// one of 10000 rated games and wraps through the head.
void BM_FindGameOfLevelWalk10000(benchmark::State& state) {
    BenchDir dir;
    auto c = std::make_unique<DifficultyCatalogue>();
    c->LoadCatalogue(dir.path, nullptr);
    c->RateGame(1, 4);
    for (int g = 3; g < 3 + 3 * 9999; g += 3) c->RateGame(g, 1);
    for (auto _ : state) benchmark::DoNotOptimize(c->FindGameOfLevel(2, true, 4));
    if (c->FindGameOfLevel(2, true, 4) != 1) state.SkipWithError("walk found the wrong game");
}
BENCHMARK(BM_FindGameOfLevelWalk10000)->Unit(benchmark::kMicrosecond);

// A level no game has: twice round the chain, then none.
void BM_FindGameOfLevelNone10000(benchmark::State& state) {
    BenchDir dir;
    auto c = std::make_unique<DifficultyCatalogue>();
    c->LoadCatalogue(dir.path, nullptr);
    for (int g = 3; g < 3 + 3 * 10000; g += 3) c->RateGame(g, 1);
    for (auto _ : state) benchmark::DoNotOptimize(c->FindGameOfLevel(2, false, 3));
}
BENCHMARK(BM_FindGameOfLevelNone10000)->Unit(benchmark::kMicrosecond);

} // namespace
