/*
 * Writes and reads the kept-game file, which is a record's bytes followed by one tally line.
 * DecodeResume first runs DecodeRecord, then refuses counts that leave nothing to resume. It skips
 * any board text and parses the tally line through ParseExtras, which reads each fixed key in
 * order with ReadField. ReadResumeBytes folds file-read outcomes into three cases.
 * RecordIsItsNumberedGame compares deals, and ResumeFingerprint hashes the raw bytes.
 */
#include "record/resume_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <charconv>
#include <string_view>

#include "files/regular_file.h"
#include "model/deal.h"
#include "text/texts.h"

namespace kobanu {

namespace {

constexpr std::string_view Tag = "kobanu-resume";

// Consumes one " key=digits" token from the front of rest and leaves rest at the following space
// or end. Nothing is written to out on failure.
bool ReadField(std::string_view& rest, std::string_view key, std::int64_t hi, std::int64_t& out) {
    if (rest.empty() || rest.front() != ' ') return false;
    rest.remove_prefix(1);
    if (rest.substr(0, key.size()) != key || rest.size() <= key.size() || rest[key.size()] != '=') return false;
    rest.remove_prefix(key.size() + 1);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view digits = rest.substr(0, end);
    // The first-character test rejects a sign. The 18-digit cap keeps the value inside int64.
    if (digits.empty() || digits.size() > 18 || digits.front() < '0' || digits.front() > '9') return false;
    std::int64_t v = 0;
    const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The digits must be used up entirely: "3x" stops before 'x' and is refused.
    if (ec != std::errc() || p != digits.data() + digits.size() || v > hi) return false;
    out = v;
    rest.remove_prefix(end);
    return true;
}

bool ParseExtras(std::string_view line, ResumeExtras& out) {
    if (line.substr(0, Tag.size()) != Tag) return false;
    line.remove_prefix(Tag.size());
    std::int64_t time = 0, undos = 0, hints = 0, demo = 0, safe = 0, played = 0;
    // Keys must come in exactly this order. The final empty test refuses any further field or
    // trailing text.
    if (!ReadField(line, "time_ms", 31'536'000'000'000LL, time) || !ReadField(line, "undos", INT32_MAX, undos) ||
        !ReadField(line, "hints", INT32_MAX, hints) || !ReadField(line, "demo", 1, demo) ||
        !ReadField(line, "safehint", 1, safe) || !ReadField(line, "played", 1, played) || !line.empty())
        return false;
    // The caps of INT32_MAX keep undos and hints within int.
    out = {time, int(undos), int(hints), demo == 1, safe == 1, played == 1};
    return true;
}

} // namespace

std::string EncodeResume(const RecordFile& record, const ResumeExtras& e) {
    std::string bytes = EncodeRecord(record);
    // A negative clock is written as 0, which ReadField would otherwise refuse on reading.
    bytes += std::string(Tag) + " time_ms=" + std::to_string(e.timeMs > 0 ? e.timeMs : 0) +
             " undos=" + std::to_string(e.undos) + " hints=" + std::to_string(e.hints) +
             " demo=" + (e.demo ? "1" : "0") + " safehint=" + (e.safeHint ? "1" : "0") +
             " played=" + (e.played ? "1" : "0") + "\n";
    return bytes;
}

bool DecodeResume(const std::string& bytes, ResumeData& out, std::string& error) {
    ResumeData d;
    if (!DecodeRecord(bytes, d.record, error)) return false;
    const int tiles = d.record.board ? int(d.record.board->layout.places.size()) : TileCount;
    // With a 10-place board, a count of 10 (all removed) or 0 is refused, while 8 is accepted.
    if (d.record.removedCount == 0 || d.record.removedCount >= tiles) {
        error = Say(Text::ResumeCountUnusable, {std::to_string(d.record.removedCount)});
        return false;
    }
    std::string_view rest = std::string_view(bytes).substr(std::size_t(RecordFileSize));
    // The board a kept game of another board carries ends with its "end"
    // line (no line before it can read so: each starts with its key or a
    // number); the tally's line follows it.
    if (d.record.board) rest.remove_prefix(rest.find("\nend\n") + 5);
    if (!rest.empty()) {
        // Exactly one line of ours: a file that says more, or says it
        // otherwise, is not resumed with numbers guessed at.
        const std::size_t nl = rest.find('\n');
        // Without a line feed, nl is npos and nl + 1 wraps to 0, which never equals a non-empty
        // size, so the file is refused.
        d.haveExtras = nl + 1 == rest.size() && ParseExtras(rest.substr(0, nl), d.extras);
        if (!d.haveExtras) {
            error = Say(Text::ResumeTallyUnreadable);
            return false;
        }
    }
    out = d;
    return true;
}

ResumeRead ReadResumeBytes(const std::string& path, std::string& bytes) {
    // Too large and cannot open both count as Unreadable, so only a missing file is told apart.
    switch (ReadRegularFilePrefix(path, ResumeFileLimit, bytes)) {
    case FileRead::Ok: return ResumeRead::Ok;
    case FileRead::Missing: return ResumeRead::Missing;
    case FileRead::CannotOpen:
    case FileRead::TooLarge: break;
    }
    return ResumeRead::Unreadable;
}

bool RecordIsItsNumberedGame(const RecordFile& rec, std::string& error) {
    if (rec.board) {
        const int places = int(rec.board->layout.places.size());
        // The comparison is of the dealt tiles, not of the seeds.
        if (DealPlaces(places, SeedForGame(rec.gameNumber)) == DealPlaces(places, rec.dealSeed)) return true;
    } else if (DealtBoard(SeedForGame(rec.gameNumber)) == DealtBoard(rec.dealSeed)) {
        return true;
    }
    error = Say(Text::RecordNotThisDeal, {std::to_string(rec.gameNumber)});
    return false;
}

std::string ResumeFingerprint(const std::string& bytes) {
    // FNV-1a, 64 bits: enough to tell one kept game from the next.
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    static const char hex[] = "0123456789abcdef";
    std::string out(16, '0');
    // The low nibble fills the last character, so the hash reads most significant digit first,
    // zero-padded to 16.
    for (int i = 15; i >= 0; --i, h >>= 4) out[std::size_t(i)] = hex[h & 15];
    return out;
}

} // namespace kobanu
