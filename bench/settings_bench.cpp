// The settings file at start-up: the reads a start makes, on a file that
// grew to thousands of sections; and the old catalogue of as many sections.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "settings/settings_file.h"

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

std::string ManySections(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "[Extra" + std::to_string(i) + "]\nKey=" + std::to_string(i) + "\n";
    return text + "[Desktop]\nLeft=5\nTop=6\nWidth=622\nHeight=575\n[Game]\nGameNo=12\nRndData=345\n"
                  "[Mode]\nRndOn=0\nInterval=1000\nPaiImage=Pai.bmp\nEndImage=End.bmp\n";
}

// The twenty reads of a start (window place, game, pictures, dialogs).
std::int64_t StartUpReads(const SettingsFile& s) {
    std::int64_t sum = 0;
    for (const char* key : {"Left", "Top", "Width", "Height"}) sum += s.ReadInteger("Desktop", key, -1);
    sum += s.ReadBool("Mode", "RndOn", false);
    sum += s.ReadInteger("Game", "GameNo", -1) + s.ReadInteger("Game", "RndData", -1);
    sum += s.ReadInteger("Mode", "Interval", 1000);
    sum += long(s.ReadString("Mode", "PaiImage", "Pai.bmp").size() + s.ReadString("Mode", "EndImage", "End.bmp").size());
    for (const char* form : {"Form4", "Form5", "Form6"})
        sum += s.ReadInteger(form, "Top", 256) + s.ReadInteger(form, "Left", 367);
    sum += s.ReadBool("Mode", "HelpReset", false) + s.ReadBool("Mode", "ByLevel", false);
    sum += long(s.ReadString("Mode", "RecDir", "").size());
    return sum;
}

// A file as it is at the start of a later day: its times are trusted (here
// at once, as its change time cannot be set back).
void BM_StartUpReads(benchmark::State& state) {
    BenchDir dir;
    Write(dir / "vt95.ini", ManySections(int(state.range(0))));
    for (auto _ : state) {
        SettingsFile s(dir / "vt95.ini", 0);
        benchmark::DoNotOptimize(StartUpReads(s));
        if (s.Parses() != 1) state.SkipWithError("the file was parsed more than once");
    }
}
BENCHMARK(BM_StartUpReads)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// Just written: every read looks at the file again.
void BM_StartUpReadsOfAFreshFile(benchmark::State& state) {
    BenchDir dir;
    Write(dir / "vt95.ini", ManySections(int(state.range(0))));
    for (auto _ : state) {
        SettingsFile s(dir / "vt95.ini");
        benchmark::DoNotOptimize(StartUpReads(s));
    }
}
BENCHMARK(BM_StartUpReadsOfAFreshFile)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The old catalogue with 20000 sections before its own: one parse.
void BM_MigrateLevelDat20000Sections(benchmark::State& state) {
    BenchDir dir;
    std::string old;
    for (int i = 0; i < 20000; ++i) old += "[S" + std::to_string(i) + "]\nk=1\n";
    old += "[Level]\n5=3\n";
    auto c = std::make_unique<DifficultyCatalogue>();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir / "level.bin");
        std::filesystem::remove(dir / "level.da_");
        Write(dir / "level.dat", old);
        state.ResumeTiming();
        c->LoadCatalogue(dir.path, nullptr);
    }
    if (c->LevelOf(5) != 3) state.SkipWithError("migration failed");
}
BENCHMARK(BM_MigrateLevelDat20000Sections)->Unit(benchmark::kMillisecond);

} // namespace
