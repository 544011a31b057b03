// libFuzzer target: any bytes as a statistics journal and as a kept game
// ("resume.rcd"). Nothing may crash or read out of bounds; whatever is
// accepted must read back the same after it is written again, and the
// journal reads the same whatever pieces it arrives in.
//   Build: CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz && cmake --build build-fuzz --target stats_fuzz
//   Run:   build-fuzz/stats_fuzz -max_total_time=300
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "record/resume_file.h"
#include "stats/journal_reader.h"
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

    // The journal read whole, and again in pieces whose sizes the input
    // picks, with the usual line limit and with a small one: the pieces
    // never change what is read.
    const JournalContents j = ParseJournal(bytes);
    for (const JournalEntry& e : j.recent) {
        std::string line = FormatJournalLine(e);
        line.pop_back();
        JournalEntry back;
        if (!ParseJournalLine(line, back) || !(back == e)) Fail("a journal line does not read back");
    }
    const std::size_t step = size ? std::size_t(data[0] % 61) + 1 : 1;
    for (std::size_t limit : {StatsJournalLineLimit, std::size_t(step * 3)}) {
        std::vector<JournalEntry> whole, pieces;
        JournalLineReader a([&](JournalEntry&& e) { whole.push_back(std::move(e)); }, limit);
        a.Feed(bytes);
        a.Finish();
        JournalLineReader b([&](JournalEntry&& e) { pieces.push_back(std::move(e)); }, limit);
        for (std::size_t at = 0; at < size; at += step) b.Feed(std::string_view(bytes).substr(at, step));
        b.Finish();
        if (!(whole == pieces) || a.DamagedLines() != b.DamagedLines()) Fail("pieces read differently");
        if (limit != StatsJournalLineLimit) continue;
        if (a.DamagedLines() != j.damagedLines || !(Summarise(whole) == j.summary)) Fail("sums differ from the entries");
        const std::size_t kept = std::min(whole.size(), JournalRecentKept);
        if (!std::equal(j.recent.begin(), j.recent.end(), whole.end() - std::ptrdiff_t(kept), whole.end()) ||
            j.recent.size() != kept)
            Fail("the recent entries are not the last ones");
    }
    const StatsSummary& s = j.summary;
    if (s.clearedByPlayer + s.clearedWithDemo + s.stuck + s.abandoned != s.played) Fail("totals do not add up");
    if (s.currentStreak > s.bestStreak || s.SharePercent() < 0 || s.SharePercent() > 100) Fail("bad streak or share");
    const Picture chart = DrawTimeChart(ChartOfRecentTimes(j.recent, 20), 400, 96);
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
