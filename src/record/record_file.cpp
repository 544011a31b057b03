#include "record/record_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "files/percent_escape.h"
#include "files/regular_file.h"
#include "files/atomic_replace.h"
#include "text/texts.h"

namespace kobanu {

namespace fs = std::filesystem;

namespace {

// The history laid out as one run of signed 16-bit values (column, row,
// TileId per entry) plus the reserved value after the last entry; group k is
// then the six values starting at 3k with the middle two repeated.
constexpr int FlatCount = TileCount * 3 + 1;

void Put16(std::string& s, std::size_t at, std::int16_t v) {
    const auto u = std::uint16_t(v);
    s[at] = char(u & 0xFF);
    s[at + 1] = char(u >> 8);
}

void Put32(std::string& s, std::size_t at, std::int32_t v) {
    const auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i) s[at + i] = char((u >> (8 * i)) & 0xFF);
}

std::int16_t Get16(const std::string& s, std::size_t at) {
    const auto lo = std::uint16_t(std::uint8_t(s[at]));
    const auto hi = std::uint16_t(std::uint8_t(s[at + 1]));
    return std::int16_t(std::uint16_t(lo | (hi << 8)));
}

std::int32_t Get32(const std::string& s, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(std::uint8_t(s[at + i])) << (8 * i);
    return std::int32_t(u);
}

std::size_t GroupStart(int k) { return std::size_t(RecordHeadSize + RecordGroupSize * k); }

std::string Num(long long v) { return std::to_string(v); }

} // namespace

// A name or source on one line: bytes below 0x20, '%' and 0x7F as %XX.
std::string EscapeLine(const std::string& s) { return PercentEscape(s, 0x20); }

std::string EncodeBoard(const RecordBoard& b) {
    std::string s = RecordBoardMark;
    s += "name " + EscapeLine(b.layout.name) + "\n";
    s += "source " + EscapeLine(b.source) + "\n";
    s += "places " + std::to_string(b.layout.places.size()) + "\n";
    for (const TilePlace& p : b.layout.places)
        s += std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n";
    return s + "end\n";
}

// A whole decimal number 0..hi, nothing else.
bool SmallNumber(const std::string& s, int hi, int& out) {
    if (s.empty() || s.size() > 4) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > hi) return false;
    out = v;
    return true;
}

// The board after the record's bytes; false when it does not read exactly.
bool DecodeBoard(const std::string& text, RecordBoard& out) {
    std::size_t at = 0;
    auto line = [&](std::string& l) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return false;
        l = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    auto field = [&](const char* key, std::string& value) {
        std::string l;
        const std::string k = std::string(key) + " ";
        if (!line(l) || l.compare(0, k.size(), k) != 0) return false;
        value = l.substr(k.size());
        return true;
    };
    RecordBoard b;
    std::string l, count;
    if (!line(l) || l + "\n" != RecordBoardMark) return false;
    if (!field("name", l) || !PercentUnescape(l, b.layout.name)) return false;
    if (!field("source", l) || !PercentUnescape(l, b.source)) return false;
    int n = 0;
    if (!field("places", count) || !SmallNumber(count, MaxLayoutPlaces, n)) return false;
    for (int k = 0; k < n; ++k) {
        if (!line(l)) return false;
        const std::size_t s1 = l.find(' '), s2 = s1 == std::string::npos ? s1 : l.find(' ', s1 + 1);
        TilePlace p;
        if (s2 == std::string::npos || !SmallNumber(l.substr(0, s1), MaxLayoutXY, p.x) ||
            !SmallNumber(l.substr(s1 + 1, s2 - s1 - 1), MaxLayoutXY, p.y) ||
            !SmallNumber(l.substr(s2 + 1), MaxLayoutZ, p.z))
            return false;
        b.layout.places.push_back(p);
    }
    if (!line(l) || l != "end") return false;
    if (!LayoutProblem(b.layout).empty()) return false;
    out = std::move(b);
    return true;
}

std::string EncodeRecord(const RecordFile& rec) {
    std::int16_t flat[FlatCount] = {};
    for (int k = 0; k < TileCount; ++k) {
        flat[3 * k] = rec.entries[k].col;
        flat[3 * k + 1] = rec.entries[k].row;
        flat[3 * k + 2] = rec.entries[k].tile;
    }
    std::string out(RecordFileSize, '\0');
    Put32(out, 0, rec.gameNumber);
    Put32(out, 4, rec.dealSeed);
    Put16(out, 8, rec.removedCount);
    Put16(out, 10, 0);
    for (int k = 0; k < TileCount; ++k) {
        const std::size_t g = GroupStart(k);
        const int f = 3 * k;
        Put16(out, g + 0, flat[f]);
        Put16(out, g + 2, flat[f + 1]);
        Put16(out, g + 4, flat[f + 1]);
        Put16(out, g + 6, flat[f + 2]);
        Put16(out, g + 8, flat[f + 2]);
        Put16(out, g + 10, flat[f + 3]);
    }
    if (rec.board) out += EncodeBoard(*rec.board);
    return out;
}

bool DecodeRecord(const std::string& bytes, RecordFile& out, std::string& error) {
    if (bytes.size() < std::size_t(RecordFileSize)) {
        error = Say(Text::RecordTooShort, {Num(static_cast<long long>(bytes.size()))});
        return false;
    }
    RecordFile rec;
    rec.gameNumber = Get32(bytes, 0);
    rec.dealSeed = Get32(bytes, 4);
    rec.removedCount = Get16(bytes, 8);
    for (int k = 0; k < TileCount; ++k) {
        const std::size_t g = GroupStart(k);
        rec.entries[k] = {Get16(bytes, g + 0), Get16(bytes, g + 4), Get16(bytes, g + 8)};
    }

    if (rec.gameNumber < 1 || rec.gameNumber > 32000) {
        error = Say(Text::RecordGameOutOfRange, {Num(rec.gameNumber)});
        return false;
    }
    if (rec.removedCount < 0 || rec.removedCount > TileCount) {
        error = Say(Text::RecordCountOutOfRange, {Num(rec.removedCount)});
        return false;
    }
    if (rec.removedCount % 2 != 0) {
        error = Say(Text::RecordCountOdd, {Num(rec.removedCount)});
        return false;
    }
    const std::string mark = RecordBoardMark;
    if (bytes.compare(std::size_t(RecordFileSize), mark.size(), mark) == 0) {
        RecordBoard board;
        if (!DecodeBoard(bytes.substr(std::size_t(RecordFileSize)), board)) {
            error = Say(Text::RecordBoardUnreadable);
            return false;
        }
        const int places = int(board.layout.places.size());
        if (rec.removedCount > places) {
            error = Say(Text::RecordCountOutOfRange, {Num(rec.removedCount)});
            return false;
        }
        for (int k = 0; k < rec.removedCount; ++k) {
            const MoveEntry& e = rec.entries[k];
            if (e.row != PlaceEntryRow || e.col < 0 || e.col >= places) {
                error = Say(Text::RecordPlaceOffBoard, {Num(k + 1), Num(e.col)});
                return false;
            }
            if (e.tile < 0 || e.tile >= TileCount) {
                error = Say(Text::RecordTileOutOfRange, {Num(k + 1), Num(e.tile)});
                return false;
            }
        }
        rec.board = std::move(board);
        out = rec;
        return true;
    }
    for (int k = 0; k < rec.removedCount; ++k) {
        const MoveEntry& e = rec.entries[k];
        const std::string which = Num(k + 1);
        if (e.col < 0 || e.col >= Cols) {
            error = Say(Text::RecordColumnOutOfRange, {which, Num(e.col)});
            return false;
        }
        if (e.row < 0 || e.row >= Rows) {
            error = Say(Text::RecordRowOutOfRange, {which, Num(e.row)});
            return false;
        }
        if (e.row == SpecialRow && e.col > LeftEnd) {
            error = Say(Text::RecordCellOffBoard, {which, Num(e.col), Num(e.row)});
            return false;
        }
        if (e.tile < 0 || e.tile >= TileCount) {
            error = Say(Text::RecordTileOutOfRange, {which, Num(e.tile)});
            return false;
        }
    }
    out = rec;
    return true;
}

RecordIo WriteRecordFile(const std::string& path, const RecordFile& rec) {
    // A record goes only into a folder that is there: the player chose it.
    const std::string dir = fs::path(path).parent_path().string();
    struct stat st {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return RecordIo::CannotOpen;
    // The replace follows a link to the file it points to, keeps a read-only
    // file as it is, and leaves no half-written record behind.
    const std::string bytes = EncodeRecord(rec);
    if (!ReplaceFileAtomically(path, bytes.data(), bytes.size())) return RecordIo::CannotOpen;
    // A save killed half-way in this folder left its temporary file here,
    // where no start of the game looks; the next save clears it. The folder
    // is the one the record landed in, at the end of any links.
    std::error_code ec;
    const fs::path landed = fs::canonical(path, ec);
    RemoveStaleTemporaryFiles(ec ? (dir.empty() ? "." : dir) : landed.parent_path().string());
    return RecordIo::Ok;
}

RecordIo ReadAnyRecordFile(const std::string& path, RecordFile& out, std::string& error) {
    // Never more than one record and its board: whatever follows is
    // ignored, however large. A folder, a device or a pipe is no record (a
    // pipe would block).
    std::string bytes;
    if (ReadRegularFilePrefix(path, RecordWithBoardLimit, bytes) != FileRead::Ok) {
        error = Say(Text::CannotOpenFile);
        return RecordIo::CannotOpen;
    }
    if (!DecodeRecord(bytes, out, error)) return RecordIo::Invalid;
    return RecordIo::Ok;
}

RecordIo ReadRecordFile(const std::string& path, RecordFile& out, std::string& error) {
    RecordFile rec;
    const RecordIo io = ReadAnyRecordFile(path, rec, error);
    if (io != RecordIo::Ok) return io;
    if (rec.board) {
        error = Say(Text::RecordOfAnotherBoard, {rec.board->layout.name});
        return RecordIo::Invalid;
    }
    out = rec;
    return RecordIo::Ok;
}

} // namespace kobanu
