// The statistics window's read of a long journal: 800,000 finished deals
// (about 120 MB), read whole from the file and summed, and the same text
// summed from memory to tell the reading from the parsing.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "stats/journal_reader.h"
#include "stats/stats_journal.h"

using namespace kobanu;

namespace {

// Both benchmarks abort unless the summary counts exactly this many played deals, so a parser that
// drops or doubles lines cannot pass.
constexpr int JournalLines = 800000;

// Deals of every level and result, as years of play write them.
std::string LongJournal() {
    std::string text = StatsJournalHeader;
    // 160 bytes per line, about 128 MB in all, so the text is not reallocated again and again as
    // it grows.
    text.reserve(std::size_t(JournalLines) * 160);
    std::uint32_t seed = 12345;
    // A fixed seed gives the same journal on every run, so timings compare between runs; next(n)
    // yields 0 to n-1.
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < JournalLines; ++i) {
        JournalEntry e;
        e.date = "2026-12-17T10:23:45";
        e.game = std::int32_t(1 + next(32000));
        e.level = int(next(6)) - 1;
        e.verdict = DealVerdict(next(3));
        e.result = DealResult(next(3));
        // Cleared deals record all 144 tiles, others an even count from 0 to 140.
        e.removed = e.result == DealResult::Cleared ? 144 : int(2 * next(71));
        e.timeMs = 1000 + next(3600000);
        e.undos = int(next(10));
        e.hints = int(next(10));
        e.demo = next(20) == 0;
        text += FormatJournalLine(e);
    }
    return text;
}

// Builds the text once and writes it into a new directory made by mkdtemp, aborting if none can be
// made; the destructor deletes that directory.
struct JournalFile {
    std::string dir, path, text;
    JournalFile() : text(LongJournal()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kobanu-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        path = dir + "/" + StatsJournalFileName;
        std::ofstream(path, std::ios::binary) << text;
    }
    ~JournalFile() { std::filesystem::remove_all(dir); }
};

const JournalFile& Journal() {
    // Built on first use, so the building and writing fall outside the timed loops.
    static const JournalFile file;
    return file;
}

void BM_ReadLongJournal(benchmark::State& state) {
    const JournalFile& f = Journal();
    for (auto _ : state) {
        JournalContents c;
        // Aborting instead of reporting keeps a failed read from showing as a fast time.
        if (ReadJournal(f.path, c) != JournalRead::Ok || c.summary.played != JournalLines) std::abort();
        benchmark::DoNotOptimize(c);
    }
    // Both benchmarks count the same bytes, so their throughputs compare directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.text.size()));
}
BENCHMARK(BM_ReadLongJournal)->Unit(benchmark::kMillisecond);

void BM_ParseLongJournalInMemory(benchmark::State& state) {
    const JournalFile& f = Journal();
    for (auto _ : state) {
        // Parses the kept text with no file access; the gap to BM_ReadLongJournal is the cost of
        // reading.
        const JournalContents c = ParseJournal(f.text);
        if (c.summary.played != JournalLines) std::abort();
        benchmark::DoNotOptimize(c);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.text.size()));
}
BENCHMARK(BM_ParseLongJournalInMemory)->Unit(benchmark::kMillisecond);

} // namespace
