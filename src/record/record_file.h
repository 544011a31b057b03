#pragma once
// The 1740-byte record file: game number, deal seed, removed count and the
// whole move history, little-endian, no header.
#include <cstdint>
#include <string>

#include "model/history.h"

namespace kobanu {

inline constexpr int RecordFileSize = 1740;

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
bool DecodeRecord(const std::string& bytes, RecordFile& out, std::string& error);

enum class RecordIo { Ok, CannotOpen, Invalid };

// Written atomically (temporary file beside it, then rename).
RecordIo WriteRecordFile(const std::string& path, const RecordFile& rec);
RecordIo ReadRecordFile(const std::string& path, RecordFile& out, std::string& error);

} // namespace kobanu
