// The statistics journal: its line format and its appender.
#include "stats/stats_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "files/percent_escape.h"
#include "files/regular_file.h"

namespace kobanu {

namespace {

// The exact order that a line's first eleven fields must follow; ParseJournalLine matches them by
// position.
constexpr const char* Keys[] = {"date", "game", "level", "verdict", "result", "removed",
                                "time_ms", "undos", "hints", "demo", "safehint"};
constexpr int KeyCount = int(std::size(Keys));

// Plain decimal digits with an optional minus sign, inside [lo, hi].
bool ReadNumber(std::string_view s, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    // Refuses empty text, more than 19 characters and a leading plus. Because end must reach the
    // end of the text, trailing bytes also fail, and from_chars reports values too large for
    // int64.
    if (s.empty() || s.size() > 19 || s.front() == '+') return false;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ReadDate(std::string_view s) {
    // YYYY-MM-DDTHH:MM:SS
    constexpr std::string_view Shape = "dddd-dd-ddTdd:dd:dd";
    if (s.size() != Shape.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool digit = s[i] >= '0' && s[i] <= '9';
        if (Shape[i] == 'd' ? !digit : s[i] != Shape[i]) return false;
    }
    // two(at) reads the two digits at that offset: month at 5, day at 8, hour at 11, minute at 14
    // and second at 17. A second of 60 is accepted, and the day is only range-checked against
    // 1..31.
    const auto two = [&](std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
    return two(5) >= 1 && two(5) <= 12 && two(8) >= 1 && two(8) <= 31 && two(11) <= 23 && two(14) <= 59 &&
           two(17) <= 60;
}

// A board's name as one field: bytes below 0x21, '%', '=' and 0x7F as %XX.
std::string EscapeBoardName(const std::string& name) { return PercentEscape(name, 0x21, "="); }

bool ReadFlag(std::string_view s, bool& out) {
    if (s != "0" && s != "1") return false;
    out = s == "1";
    return true;
}


} // namespace

const char* DealResultWord(DealResult result) {
    switch (result) {
    case DealResult::Cleared: return "cleared";
    case DealResult::Stuck: return "stuck";
    case DealResult::Abandoned: return "abandoned";
    }
    // Reached only for a value outside the three enumerators.
    return "abandoned";
}

std::string JournalDate(std::time_t t) {
    std::tm tm {};
    // The buffer starts as a well-formed date, so a failed localtime_r still yields a field that
    // ReadDate accepts.
    char buf[32] = "1970-01-01T00:00:00";
    if (::localtime_r(&t, &tm)) std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

std::string FormatJournalLine(const JournalEntry& e) {
    // An unknown verdict is written as an empty value, "verdict=", which the parser reads back as
    // Unknown.
    const char* verdict = e.verdict == DealVerdict::Clearable     ? "clearable"
                          : e.verdict == DealVerdict::Unclearable ? "unclearable"
                                                                  : "";
    std::string s;
    s += "date=" + e.date;
    s += " game=" + std::to_string(e.game);
    s += " level=" + std::to_string(e.level);
    s += std::string(" verdict=") + verdict;
    s += std::string(" result=") + DealResultWord(e.result);
    s += " removed=" + std::to_string(e.removed);
    s += " time_ms=" + std::to_string(e.timeMs);
    s += " undos=" + std::to_string(e.undos);
    s += " hints=" + std::to_string(e.hints);
    s += std::string(" demo=") + (e.demo ? "1" : "0");
    s += std::string(" safehint=") + (e.safeHint ? "1" : "0");
    // redos is written only when positive, so a line without it keeps exactly eleven fields before
    // any board fields.
    if (e.redos > 0) s += " redos=" + std::to_string(e.redos);
    // board and tiles are always written together, because the parser treats one without the other
    // as damage.
    if (!e.board.empty()) s += " board=" + EscapeBoardName(e.board) + " tiles=" + std::to_string(e.tiles);
    s += '\n';
    return s;
}

bool ParseJournalLine(std::string_view line, JournalEntry& out) {
    // A CRLF file leaves '\r' at the end of each line; it is dropped here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view values[KeyCount];
    for (int k = 0; k < KeyCount; ++k) {
        const std::size_t space = line.find(' ');
        const std::string_view field = line.substr(0, space);
        const std::string_view key = Keys[k];
        // The field must be the key, then '=', then a possibly empty value; "verdict=" is one byte
        // longer than its key, so it passes with an empty value.
        if (field.size() <= key.size() || field.substr(0, key.size()) != key || field[key.size()] != '=') return false;
        values[k] = field.substr(key.size() + 1);
        if (space == std::string_view::npos) {
            // Running out of spaces before the eleventh field makes the line damaged. After the
            // eleventh field, line holds whatever follows.
            if (k != KeyCount - 1) return false;
            line = {};
        } else {
            line.remove_prefix(space + 1);
        }
    }
    JournalEntry e;
    std::int64_t n = 0;
    if (!ReadDate(values[0])) return false;
    e.date = std::string(values[0]);
    if (!ReadNumber(values[1], 1, INT32_MAX, n)) return false;
    e.game = std::int32_t(n);
    if (!ReadNumber(values[2], -1, 4, n)) return false;
    e.level = int(n);
    if (values[3].empty()) e.verdict = DealVerdict::Unknown;
    else if (values[3] == "clearable") e.verdict = DealVerdict::Clearable;
    else if (values[3] == "unclearable") e.verdict = DealVerdict::Unclearable;
    else return false;
    if (values[4] == "cleared") e.result = DealResult::Cleared;
    else if (values[4] == "stuck") e.result = DealResult::Stuck;
    else if (values[4] == "abandoned") e.result = DealResult::Abandoned;
    else return false;
    // The fields after the eleventh: the redos as the twelfth, and the
    // board of a deal not on the classic board anywhere after the eleventh.
    constexpr std::string_view RedosKey = "redos=";
    // redos is taken only when it is the first extra field; an unreadable value leaves redos at 0
    // without damaging the line.
    if (line.substr(0, RedosKey.size()) == RedosKey &&
        ReadNumber(line.substr(RedosKey.size(), line.find(' ') - RedosKey.size()), 0, INT32_MAX, n))
        e.redos = int(n);
    bool haveBoard = false, haveTiles = false;
    // Scans every extra field and ignores all but board and tiles. A repeated board or tiles
    // field, an empty or unescapable name, or an odd or out-of-range tile count damages the line.
    for (std::string_view rest = line; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        const std::string_view field = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        if (field.substr(0, 6) == "board=") {
            if (haveBoard || !PercentUnescape(field.substr(6), e.board) || e.board.empty()) return false;
            haveBoard = true;
        } else if (field.substr(0, 6) == "tiles=") {
            if (haveTiles || !ReadNumber(field.substr(6), 2, 144, n) || n % 2 != 0) return false;
            e.tiles = int(n);
            haveTiles = true;
        }
    }
    if (haveBoard != haveTiles) return false;
    // removed is checked only now, because its upper bound is the tile count, which stays 144
    // unless a tiles field was read; with tiles=36, removed must be even and within 0..36.
    if (!ReadNumber(values[5], 0, e.tiles, n) || n % 2 != 0) return false;
    e.removed = int(n);
    // Only a cleared board has all its tiles off.
    if ((e.result == DealResult::Cleared) != (e.removed == e.tiles)) return false;
    // Up to a thousand years of play.
    if (!ReadNumber(values[6], 0, 31'536'000'000'000LL, e.timeMs)) return false;
    if (!ReadNumber(values[7], 0, INT32_MAX, n)) return false;
    e.undos = int(n);
    if (!ReadNumber(values[8], 0, INT32_MAX, n)) return false;
    e.hints = int(n);
    if (!ReadFlag(values[9], e.demo) || !ReadFlag(values[10], e.safeHint)) return false;
    out = std::move(e);
    return true;
}

bool AppendJournalEntry(const std::string& path, const JournalEntry& entry) {
    // Read access only to look at the last byte; a file we may only write
    // to is appended to as it is.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    // This fallback has no O_CREAT, so it only appends to a file that already exists.
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Anything that opened but is not a regular file is closed unwritten.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string text;
    if (st.st_size == 0) {
        // The header goes only into an empty file.
        text = StatsJournalHeader;
    } else {
        char last = '\n';
        // If the pread fails, last stays '\n' and no separator is added.
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text = "\n";
    }
    text += FormatJournalLine(entry);
    // The header or separator and the entry go out in one WriteAll call. fsync and close still run
    // after a failed write, and any of the three failing makes the result false.
    bool ok = WriteAll(fd, text.data(), text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

} // namespace kobanu
