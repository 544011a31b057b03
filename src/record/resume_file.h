#pragma once
// "resume.rcd": the game left unfinished at the last close. Its first 1740
// bytes are an ordinary record (PLAY replays it like any other); one text
// line after them carries what a record does not hold, the deal's clock and
// tally:
//
//   kobanu-resume time_ms=312400 undos=3 hints=1 demo=0 safehint=0 played=1
//
// played is 1 when the player took pairs off themselves (not only a
// playback), so that the deal gets its line in the statistics when it ends.
// A plain record without that line resumes with the clock at 0, nothing
// counted, and played. A kept game of another board carries its board after
// the 1740 bytes as a record does, and the line follows the board. Anything
// else after the record is a line this program
// cannot read (written by another version, or damaged): the file is refused
// rather than resumed with a clock and tally that may be wrong.
#include <cstdint>
#include <string>

#include "record/record_file.h"

namespace kobanu {

inline constexpr const char* ResumeFileName = "resume.rcd";
// Where a resume file that could not be used is set aside.
inline constexpr const char* DamagedResumeFileName = "resume.rcd.damaged";
// No resume file is longer (a record with its board and one line); reading
// stops there.
inline constexpr std::size_t ResumeFileLimit = RecordWithBoardLimit + 512;

struct ResumeExtras {
    std::int64_t timeMs = 0;
    int undos = 0;
    int hints = 0;
    bool demo = false;
    bool safeHint = false;
    bool played = true;
    friend bool operator==(const ResumeExtras&, const ResumeExtras&) = default;
};

struct ResumeData {
    RecordFile record;
    ResumeExtras extras;
    bool haveExtras = false; // the text line was there and read
};

std::string EncodeResume(const RecordFile& record, const ResumeExtras& extras);

// The record part as DecodeRecord reads it, and further a game to resume: at
// least one pair and not all of them removed. False with a message (out
// untouched) when it is refused.
bool DecodeResume(const std::string& bytes, ResumeData& out, std::string& error);

enum class ResumeRead { Ok, Missing, Unreadable };
// The file's first ResumeFileLimit bytes; Missing when there is no file,
// Unreadable when it is no regular file or reading fails.
ResumeRead ReadResumeBytes(const std::string& path, std::string& bytes);

// Whether the record's game number deals the same board (of another board:
// the same tiles on its places) as its deal seed:
// a kept game is resumed under its number only when it is that game.
bool RecordIsItsNumberedGame(const RecordFile& rec, std::string& error);

// A short fingerprint of a kept game's bytes (hexadecimal), to recognise the
// very same file at a later start.
std::string ResumeFingerprint(const std::string& bytes);

} // namespace kobanu
