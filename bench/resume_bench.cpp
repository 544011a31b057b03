// The kept game written after every change of the position: what a removal
// costs the player (the record and its line, written through the atomic
// replacement with its two flushes to the disk), and what every other
// handler costs to find that nothing changed (the record encoded and compared).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/atomic_replace.h"
#include "model/deal.h"
#include "record/resume_file.h"

using namespace kobanu;

namespace {

RecordFile HalfPlayed() {
    RecordFile rec;
    rec.gameNumber = 1234;
    rec.dealSeed = SeedForGame(1234);
    rec.removedCount = 72;
    for (int k = 0; k < 72; ++k) rec.entries[k] = {std::int16_t(k % 12), std::int16_t(k % 8), std::int16_t(k)};
    return rec;
}

void BM_WriteKeptGame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "kobanu-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    const std::string path = dir + "/" + ResumeFileName;
    const RecordFile rec = HalfPlayed();
    std::int64_t ms = 0;
    for (auto _ : state) {
        const std::string bytes = EncodeResume(rec, {ms += 700, 3, 1, false, false, true});
        if (!ReplaceFileAtomically(path, bytes.data(), bytes.size())) state.SkipWithError("write failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteKeptGame)->Unit(benchmark::kMicrosecond);

void BM_KeptGameUnchanged(benchmark::State& state) {
    const RecordFile rec = HalfPlayed();
    const std::string kept = EncodeRecord(rec);
    for (auto _ : state) {
        const bool same = EncodeRecord(rec) == kept;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_KeptGameUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
