#pragma once
// The 1740-byte record file: game number, deal seed, removed count and the
// whole move history, little-endian, no header.
#include <cstdint>
#include <optional>
#include <string>

#include "model/board.h"
#include "model/draw_requests.h"
#include "model/history.h"
#include "model/layout.h"

namespace kobanu {

inline constexpr int RecordFileSize = 1740;
inline constexpr int RecordHeadSize = 12;
inline constexpr int RecordGroupSize = 12;

// A record of another board than the classic one is the same 1740 bytes,
// each move entry naming a place of the board (col = the place's number in
// the board's order, row = PlaceEntryRow, tile as ever), followed by the
// board itself, so that playback deals the same board whatever has become
// of the file it came from:
//
//   KOBANU-BOARD 1
//   name <the board's name>
//   source <where it came from: "built-in", or the file (#map for a map file)>
//   places <n>
//   <x> <y> <z>        (n lines, in the board's order, half-tile units)
//   end
//
// Lines end in a line feed; in the name and source a byte below 0x20, '%' and
// 0x7F are written %XX. A record of the classic board has nothing after its
// 1740 bytes, as always; what follows a record that does not start so is
// ignored, as always.
inline constexpr std::int16_t PlaceEntryRow = -1;
inline constexpr const char* RecordBoardMark = "KOBANU-BOARD 1\n";
// The most a record with its board can take.
inline constexpr int RecordWithBoardLimit = RecordFileSize + 8192;

struct RecordBoard {
    Layout layout;      // the name and the places
    std::string source; // "built-in", or the file it was read from (with #map)
    friend bool operator==(const RecordBoard&, const RecordBoard&) = default;
};

struct RecordFile {
    std::int32_t gameNumber = 0;
    std::int32_t dealSeed = 0;
    std::int16_t removedCount = 0;
    MoveHistory entries{};
    // Another board than the classic one, when the record is of one.
    std::optional<RecordBoard> board;
};

// The exact bytes of a record (reserved fields 0).
std::string EncodeRecord(const RecordFile& rec);
// Checks everything before filling out; on failure returns false and a
// Japanese message saying what is wrong, and out is untouched.
// Only the first RecordFileSize bytes are looked at, and the board after
// them when they are followed by RecordBoardMark; entries at and above the
// removed count are taken as they are, unchecked.
bool DecodeRecord(const std::string& bytes, RecordFile& out, std::string& error);

enum class RecordIo { Ok, CannotOpen, Invalid };

// Written atomically (temporary file beside it, then rename): a failed write
// leaves any earlier file at path as it was. A read-only target file or a
// folder without write permission gives CannotOpen.
RecordIo WriteRecordFile(const std::string& path, const RecordFile& rec);
// CannotOpen (error = Text::CannotOpenFile) when the file cannot be opened or is
// not a regular file; Invalid with DecodeRecord's message when it is refused.
// out changes only on Ok. A record of another board is refused (Invalid,
// with a message naming the board) by a reader that plays only the classic
// board; ReadAnyRecordFile takes both.
RecordIo ReadRecordFile(const std::string& path, RecordFile& out, std::string& error);
RecordIo ReadAnyRecordFile(const std::string& path, RecordFile& out, std::string& error);

// Whether every recorded pair of a record of another board fits its deal:
// the places hold those tiles, both are free under the board's rule and of
// one class. On false, error says at which move it does not fit.
bool BoardRecordFitsItsDeal(const RecordFile& rec, std::string& error);

// Whether the recorded pair a, b (the entries of move moveNumber, counted
// from 1) can be taken off this board: each entry names a non-empty cell
// whose top tile it is, the cells differ, both tiles are free and of one
// class. On false, error says at which move the record does not fit.
bool CheckReplayPair(const Board& board, const MoveEntry& a, const MoveEntry& b, int moveNumber,
                     std::string& error);

// Whether every recorded pair fits the deal of rec.dealSeed, checked on a
// board of its own: a record is refused whole before the game in play is
// touched. On false, error is CheckReplayPair's message for the first pair
// that does not fit.
bool RecordFitsItsDeal(const RecordFile& rec, std::string& error);

// Replays the record's pairs from entry `from` (even) up to its removed count
// on a board that holds the position before entry `from` (for from = 0, the
// deal of rec.dealSeed), checking each pair before it is taken off and
// drawn. Stops at the first pair that does not fit (false, error set, nothing
// removed for that pair). reached is the removed count arrived at.
bool ReplayRecordOnBoard(Board& board, const RecordFile& rec, DrawRequests& draw, int& reached,
                         std::string& error, int from = 0);

} // namespace kobanu
