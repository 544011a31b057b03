#pragma once
// The 1740-byte record file: game number, deal seed, removed count and the
// whole move history, little-endian, no header.
#include <cstdint>
#include <string>

#include "model/board.h"
#include "model/draw_requests.h"
#include "model/history.h"

namespace kobanu {

inline constexpr int RecordFileSize = 1740;
inline constexpr int RecordHeadSize = 12;
inline constexpr int RecordGroupSize = 12;

struct RecordFile {
    std::int32_t gameNumber = 0;
    std::int32_t dealSeed = 0;
    std::int16_t removedCount = 0;
    MoveHistory entries{};
};

// The exact bytes of a record (reserved fields 0).
std::string EncodeRecord(const RecordFile& rec);
// Checks everything before filling out; on failure returns false and a
// Japanese message saying what is wrong, and out is untouched.
// Only the first RecordFileSize bytes are looked at; entries at and above the
// removed count are taken as they are, unchecked.
bool DecodeRecord(const std::string& bytes, RecordFile& out, std::string& error);

enum class RecordIo { Ok, CannotOpen, Invalid };

// Written atomically (temporary file beside it, then rename): a failed write
// leaves any earlier file at path as it was. A read-only target file or a
// folder without write permission gives CannotOpen.
RecordIo WriteRecordFile(const std::string& path, const RecordFile& rec);
// CannotOpen (error = Text::CannotOpenFile) when the file cannot be opened or is
// not a regular file; Invalid with DecodeRecord's message when it is refused.
// out changes only on Ok.
RecordIo ReadRecordFile(const std::string& path, RecordFile& out, std::string& error);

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
