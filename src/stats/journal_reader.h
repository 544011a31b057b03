#pragma once
// Reading the statistics journal (stats_journal.h): the whole file, streamed
// in pieces and summed line by line, so that neither the file nor its
// entries are ever held at once, however many deals it records.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/stats_journal.h"
#include "stats/stats_summary.h"

namespace kobanu {

// The longest line read. A journal line is under 200 bytes; the room beyond
// is for fields a later version may add. A longer line is damaged (a comment
// stays a comment), and only this much of it is ever held.
inline constexpr std::size_t StatsJournalLineLimit = 64u << 10;
// How many of the last entries a read keeps: the recent games and the chart.
inline constexpr std::size_t JournalRecentKept = 20;

// Cuts a journal's text into lines, in whatever pieces the text arrives, and
// hands each entry to the sink in order. A last line without its line feed
// was cut off while being written and counts as damaged.
class JournalLineReader {
public:
    using EntrySink = std::function<void(JournalEntry&&)>;
    explicit JournalLineReader(EntrySink sink, std::size_t lineLimit = StatsJournalLineLimit);
    // The next piece of the text.
    void Feed(std::string_view piece);
    // The end of the text.
    void Finish();
    int DamagedLines() const { return damaged_; }

private:
    void TakeLine(std::string_view line);

    EntrySink sink_;
    std::size_t lineLimit_;
    std::string partial_;     // the start of a line whose end has not arrived
    bool skipping_ = false;   // inside a line longer than the limit
    bool skippedComment_ = false;
    int damaged_ = 0;
};

enum class JournalRead { Ok, Missing, Unreadable };

// Streams the journal at path into take, entry by entry. Missing: no file
// yet, an empty journal. Unreadable: not a regular file, or reading failed
// (take may have had some entries by then).
JournalRead ReadJournalEntries(const std::string& path, const JournalLineReader::EntrySink& take, int& damagedLines);

// What the statistics show of a journal, for one board: the sums and the
// recent games are that board's (the classic board's unless another is
// asked for); the other boards are only counted.
struct JournalContents {
    StatsSummary summary;
    std::vector<JournalEntry> recent; // the last JournalRecentKept entries, oldest first
    int damagedLines = 0;
    // The other boards with deals in the journal, by name, and how many.
    std::vector<std::pair<std::string, int>> otherBoards;
};

// A whole journal text; board "" is the classic board.
JournalContents ParseJournal(std::string_view text, const std::string& board = "");
// The journal at path, read whole; out changes only on Ok and Missing (then
// it is empty).
JournalRead ReadJournal(const std::string& path, JournalContents& out, const std::string& board = "");

} // namespace kobanu
