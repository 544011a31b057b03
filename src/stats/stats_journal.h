#pragma once
// The statistics journal "stats.log" in the application directory: one line
// for every finished deal, appended and flushed to disk as the deal ends, so
// that a crash loses at most the line being written.
//
// A line is eleven fields "key=value", in this order, separated by single
// spaces and ended by a line feed:
//
//   date=2026-12-17T10:23:45 game=1234 level=2 verdict=clearable result=cleared
//   removed=144 time_ms=312400 undos=3 hints=1 demo=0 safehint=0
//
// (one line in the file). date is the local time the deal ended; level -1 is
// unrated, 0..4 the five levels; verdict is "clearable", "unclearable" or
// empty (not known: no verdict for that deal); result is "cleared", "stuck"
// (no pair left) or "abandoned" (left for another deal, or closed without
// being kept for resuming); removed is the tiles taken off at the end (even,
// 144 exactly when cleared); time_ms the clock in milliseconds; demo and
// safehint are 1 when the demo (or a record's playback) took pairs, or the
// safe hint was used. Fields after the eleventh are ignored, so a later
// version may add some. The one added so far: " redos=N", the pairs redo
// took again, written only when N > 0, so that a deal without a redo keeps
// the eleven fields byte for byte (a reader that knows only eleven skips it).
// A twelfth field that is not a readable "redos" counts as none. A deal of
// another board than the classic one ends its line with " board=NAME
// tiles=N": the board's name (every byte below 0x21, '%', '=' and 0x7F
// written %XX) and its tile count, which then bounds removed (and a
// cleared board has all N off). A line without them is the classic board's,
// written byte for byte as ever. Lines that start with '#' and blank lines are
// comments. Any other line that does not read so is damaged: it is skipped
// and counted, and changes nothing else. The reader is in journal_reader.h.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kobanu {

inline constexpr const char* StatsJournalFileName = "stats.log";
// The first line of a new journal.
inline constexpr const char* StatsJournalHeader =
    "# Kobanu statistics: one finished deal per line (date game level verdict result removed time_ms undos hints demo safehint)\n";

enum class DealResult : std::uint8_t { Cleared, Stuck, Abandoned };
enum class DealVerdict : std::uint8_t { Unknown, Clearable, Unclearable };

struct JournalEntry {
    std::string date;          // local time, "YYYY-MM-DDTHH:MM:SS"
    std::int32_t game = 1;     // 1 and up
    int level = -1;            // -1 unrated, 0..4
    DealVerdict verdict = DealVerdict::Unknown;
    DealResult result = DealResult::Abandoned;
    int removed = 0;           // 0..144, even
    std::int64_t timeMs = 0;
    int undos = 0;
    int hints = 0;
    bool demo = false;
    bool safeHint = false;
    int redos = 0;
    std::string board;     // "" for the classic board
    int tiles = 144;       // the board's tile count

    // The demo's help takes a clear away from the player.
    bool ClearedByPlayer() const { return result == DealResult::Cleared && !demo; }
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The journal's words for the results, as the file holds them.
const char* DealResultWord(DealResult result);

// The date field for a moment, in local time.
std::string JournalDate(std::time_t t);

// The line for an entry, with its line feed.
std::string FormatJournalLine(const JournalEntry& entry);
// One line without its line feed; false (out untouched) when it is damaged.
bool ParseJournalLine(std::string_view line, JournalEntry& out);

// Appends the entry's line to the journal at path in one write and flushes it
// to disk. A new file starts with StatsJournalHeader; a file whose last line
// was cut off gets a line feed first, so that the new line stays whole. The
// folder is never created. False when the line could not be stored.
bool AppendJournalEntry(const std::string& path, const JournalEntry& entry);

} // namespace kobanu
