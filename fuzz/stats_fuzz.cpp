// libFuzzer target: any bytes as a statistics journal and as a kept game
// ("resume.rcd"). Nothing may crash or read out of bounds; whatever is
// accepted must read back the same after it is written again.
//   Build: CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz && cmake --build build-fuzz --target stats_fuzz
//   Run:   build-fuzz/stats_fuzz -max_total_time=300
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "record/resume_file.h"
#include "stats/stats_journal.h"
#include "stats/stats_summary.h"

using namespace kobanu;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "stats_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const JournalContents j = ParseJournal(bytes);
    for (const JournalEntry& e : j.entries) {
        std::string line = FormatJournalLine(e);
        line.pop_back();
        JournalEntry back;
        if (!ParseJournalLine(line, back) || !(back == e)) Fail("a journal line does not read back");
    }
    const StatsSummary s = Summarise(j.entries);
    if (s.clearedByPlayer + s.clearedWithDemo + s.stuck + s.abandoned != s.played) Fail("totals do not add up");
    if (s.currentStreak > s.bestStreak || s.SharePercent() < 0 || s.SharePercent() > 100) Fail("bad streak or share");
    const Picture chart = DrawTimeChart(ChartOfRecentTimes(j.entries, 20), 400, 96);
    if (chart.width != 400 || chart.height != 96) Fail("chart size");

    ResumeData d;
    std::string error;
    if (DecodeResume(bytes, d, error)) {
        ResumeData again;
        if (!DecodeResume(EncodeResume(d.record, d.extras), again, error)) Fail("a kept game does not read back");
        if (!(again.extras == d.extras) || again.record.removedCount != d.record.removedCount ||
            again.record.entries != d.record.entries)
            Fail("a kept game changed on the way");
    } else if (error.empty()) {
        Fail("refused without a message");
    }
    return 0;
}
