/*
 * Judges every numbered deal of a layout as winnable, lost or undecided, rates the winnable ones
 * into four levels from random playouts, and keeps both on disk. JudgeBoard fills a BoardJudgement
 * in game order, starting after the deals it already holds and saving as it goes.
 * SaveBoardJudgement writes a verdicts file and, once levels exist, a levels file.
 * LoadBoardJudgement reads them back only if the head matches this layout's place count and hash,
 * the checksum agrees and a few solved deals match. NextWinnableDeal uses the stored verdicts and
 * solves any deal not yet judged.
 */
#include "solver/board_judgement.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "files/atomic_replace.h"
#include "files/regular_file.h"
#include "solver/playouts.h"

namespace kobanu {

namespace {

constexpr char VerdictsMark[] = "KBBJ";
constexpr char LevelsMark[] = "KBBL";
constexpr std::uint8_t FileVersion = 1;
// Twenty-four bytes in all, so the final four-byte field (judged count or level plays) starts at
// offset 20.
constexpr std::size_t HeadSize = 4 + 4 + 4 + 8 + 4; // mark, version, count, hash, judged or plays
// Two bits per deal, four deals to a byte.
constexpr std::size_t VerdictBytes = MaxGameNumber / 4;
// Four bits per deal, two deals to a byte.
constexpr std::size_t LevelBytes = MaxGameNumber / 2;
// The trailing eight bytes hold the checksum of everything before them.
constexpr std::size_t VerdictsFileSize = HeadSize + VerdictBytes + 8;
constexpr std::size_t LevelsFileSize = HeadSize + LevelBytes + 8;
// Levels run 0..3, so 15 in a four-bit entry cannot be taken for a level.
constexpr std::uint8_t UnratedEntry = 15;
// Judged deals solved again when a verdicts file is read.
constexpr int SpotChecks = 3;

// FNV-1a over the bytes; pass a previous result as h to continue a hash.
std::uint64_t Fnv(const char* data, std::size_t size, std::uint64_t h = 0xcbf29ce484222325ull) {
    for (std::size_t i = 0; i < size; ++i) {
        h ^= std::uint8_t(data[i]);
        h *= 0x100000001b3ull;
    }
    return h;
}

void PutLE(std::string& s, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// Reads little-endian; the caller must make sure at + bytes lies within s, as ReadHead does by
// checking the size first.
std::uint64_t GetLE(const std::string& s, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(std::uint8_t(s[at + std::size_t(i)])) << (8 * i);
    return v;
}

// Mark, version byte with three zero bytes, place count, places hash, then last; the body and
// checksum follow.
std::string Head(const char* mark, const Layout& layout, std::uint32_t last) {
    std::string s(mark, 4);
    s += char(FileVersion);
    s.append(3, '\0');
    PutLE(s, layout.places.size(), 4);
    PutLE(s, PlacesHash(layout), 8);
    PutLE(s, last, 4);
    return s;
}

// The head and checksum of a file of the given size and mark, for this
// layout; the last field of the head in last.
bool ReadHead(const std::string& bytes, const char* mark, std::size_t size, const Layout& layout,
              std::uint32_t& last) {
    // Only the exact size is taken, so every later offset lies within bytes.
    if (bytes.size() != size || bytes.compare(0, 4, mark, 4) != 0 || bytes[4] != char(FileVersion) ||
        bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0)
        return false;
    if (GetLE(bytes, 8, 4) != layout.places.size() || GetLE(bytes, 12, 8) != PlacesHash(layout)) return false;
    // The checksum covers the head and body, so a file that changed anywhere is refused.
    if (GetLE(bytes, size - 8, 8) != Fnv(bytes.data(), size - 8)) return false;
    last = std::uint32_t(GetLE(bytes, 20, 4));
    return true;
}

std::string PathIn(const std::string& appDir, const Layout& layout, const char* ext) {
    std::string dir = appDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + BoardJudgementFolder + "/" + BoardFileStem(layout) + ext;
}

// Any solver verdict other than the two definite ones, such as a search cut short, counts as
// Undecided.
DealJudgement Judge(const LayoutRules& rules, std::int32_t seed) {
    const SolveVerdict v = SolveLayout(rules, DealPlaces(rules.PlaceCount(), seed)).verdict;
    return v == SolveVerdict::Winnable      ? DealJudgement::Winnable
           : v == SolveVerdict::NotWinnable ? DealJudgement::Lost
                                            : DealJudgement::Undecided;
}

// A verdicts file that reads well is still only taken when a few of its
// deals, spread over what it has judged, are what the solver says.
bool HoldsUp(const Layout& layout, const BoardJudgement& j) {
    // With nothing judged there is no deal to check.
    if (j.judged == 0) return true;
    const LayoutRules rules(layout);
    std::uint64_t pick = PlacesHash(layout);
    for (int k = 0; k < SpotChecks; ++k) {
        // A linear congruential step seeded by the layout hash, so the same layout checks the same
        // games on every load; the modulo keeps each pick in 1..judged.
        pick = pick * 6364136223846793005ull + 1442695040888963407ull;
        const std::int32_t game = std::int32_t(1 + (pick >> 33) % std::uint64_t(j.judged));
        if (Judge(rules, SeedForGame(game)) != j.Of(game)) return false;
    }
    return true;
}

} // namespace

// Count, then x, y and z of every place as four-byte fields, so a moved, added or reordered place
// changes the hash and makes old files unreadable.
std::uint64_t PlacesHash(const Layout& layout) {
    std::string bytes;
    PutLE(bytes, layout.places.size(), 4);
    for (const TilePlace& p : layout.places) {
        PutLE(bytes, std::uint32_t(p.x), 4);
        PutLE(bytes, std::uint32_t(p.y), 4);
        PutLE(bytes, std::uint32_t(p.z), 4);
    }
    return Fnv(bytes.data(), bytes.size());
}

std::string BoardFileStem(const Layout& layout) {
    std::string stem;
    for (char c : layout.name) {
        // At most forty characters of the name; anything other than letters, digits, '-' and '_'
        // becomes '_', so "Red Dragon" gives "Red_Dragon" before the hash.
        if (stem.size() == 40) break;
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_';
        stem += keep ? c : '_';
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(PlacesHash(layout)));
    return stem + "-" + hex;
}

DealJudgement BoardJudgement::Of(std::int32_t game) const {
    if (game < 1 || game > judged) return DealJudgement::NotJudged;
    return verdicts[std::size_t(game - 1)];
}

int BoardJudgement::WinnableCount() const {
    return int(std::count(verdicts.begin(), verdicts.begin() + judged, DealJudgement::Winnable));
}

// Zero rather than a division when nothing is judged.
double BoardJudgement::WinnableShare() const { return judged == 0 ? 0.0 : double(WinnableCount()) / judged; }

int BoardJudgement::LevelOf(std::int32_t game) const {
    if (!haveLevels || game < 1 || game > MaxGameNumber) return -1;
    return levels[std::size_t(game - 1)];
}

std::string EncodeVerdictsFile(const Layout& layout, const BoardJudgement& j) {
    std::string s = Head(VerdictsMark, layout, std::uint32_t(j.judged));
    std::string body(VerdictBytes, '\0');
    // Game n+1 goes into byte n/4 at bit 2*(n%4): game 6 (n = 5) is byte 1, bits 2 and 3.
    for (int n = 0; n < j.judged; ++n)
        body[std::size_t(n / 4)] = char(std::uint8_t(body[std::size_t(n / 4)]) |
                                        std::uint8_t(j.verdicts[std::size_t(n)]) << (2 * (n % 4)));
    s += body;
    PutLE(s, Fnv(s.data(), s.size()), 8);
    return s;
}

bool DecodeVerdictsFile(const std::string& bytes, const Layout& layout, BoardJudgement& out) {
    std::uint32_t judged = 0;
    if (!ReadHead(bytes, VerdictsMark, VerdictsFileSize, layout, judged) || judged > std::uint32_t(MaxGameNumber))
        return false;
    BoardJudgement j;
    j.judged = int(judged);
    for (int n = 0; n < MaxGameNumber; ++n) {
        const auto v = DealJudgement(std::uint8_t(bytes[HeadSize + std::size_t(n / 4)]) >> (2 * (n % 4)) & 3);
        // Judged deals in order: every one up to the count, none past it.
        if ((n < j.judged) != (v != DealJudgement::NotJudged)) return false;
        j.verdicts[std::size_t(n)] = v;
    }
    // out changes only once the whole body has passed.
    out = j;
    return true;
}

std::string EncodeLevelsFile(const Layout& layout, const BoardJudgement& j) {
    std::string s = Head(LevelsMark, layout, std::uint32_t(j.levelPlays));
    std::string body(LevelBytes, '\0');
    for (int n = 0; n < MaxGameNumber; ++n) {
        const int level = j.levels[std::size_t(n)];
        // Anything outside 0..3, including the -1 of unrated deals, is stored as UnratedEntry.
        const std::uint8_t e = level >= 0 && level <= 3 ? std::uint8_t(level) : UnratedEntry;
        body[std::size_t(n / 2)] = char(std::uint8_t(body[std::size_t(n / 2)]) | e << (4 * (n % 2)));
    }
    s += body;
    PutLE(s, Fnv(s.data(), s.size()), 8);
    return s;
}

bool DecodeLevelsFile(const std::string& bytes, const Layout& layout, BoardJudgement& j) {
    std::uint32_t plays = 0;
    // Levels are checked against the verdicts, so those must already be complete; a head with zero
    // plays is refused.
    if (!j.Complete() || !ReadHead(bytes, LevelsMark, LevelsFileSize, layout, plays) || plays == 0) return false;
    std::array<std::int8_t, MaxGameNumber> levels{};
    for (int n = 0; n < MaxGameNumber; ++n) {
        const std::uint8_t e = std::uint8_t(bytes[HeadSize + std::size_t(n / 2)]) >> (4 * (n % 2)) & 0xF;
        const bool winnable = j.verdicts[std::size_t(n)] == DealJudgement::Winnable;
        // Winnable deals must carry a level and all others must be unrated.
        if (winnable ? e > 3 : e != UnratedEntry) return false;
        levels[std::size_t(n)] = winnable ? std::int8_t(e) : -1;
    }
    // j is changed only once every entry has passed.
    j.levels = levels;
    j.haveLevels = true;
    j.levelPlays = int(plays);
    return true;
}

bool LoadBoardJudgement(const std::string& appDir, const Layout& layout, BoardJudgement& j) {
    // A failed load leaves j empty, not half filled.
    j = BoardJudgement{};
    std::string bytes;
    BoardJudgement read;
    if (ReadRegularFile(PathIn(appDir, layout, ".verdicts"), VerdictsFileSize, bytes) != FileRead::Ok ||
        !DecodeVerdictsFile(bytes, layout, read) || !HoldsUp(layout, read))
        return false;
    j = read;
    // A missing or bad levels file leaves levels off but still counts as a successful load.
    if (ReadRegularFile(PathIn(appDir, layout, ".levels"), LevelsFileSize, bytes) == FileRead::Ok)
        DecodeLevelsFile(bytes, layout, j);
    return true;
}

bool SaveBoardJudgement(const std::string& appDir, const Layout& layout, const BoardJudgement& j) {
    std::string dir = appDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    dir += BoardJudgementFolder;
    ::mkdir(dir.c_str(), 0755); // there already, or made now; the writes below tell
    const std::string verdicts = EncodeVerdictsFile(layout, j);
    // Verdicts go first; if the levels write then fails, the new verdicts stay on disk.
    if (!ReplaceFileAtomically(PathIn(appDir, layout, ".verdicts"), verdicts.data(), verdicts.size())) return false;
    if (!j.haveLevels) return true;
    const std::string levels = EncodeLevelsFile(layout, j);
    return ReplaceFileAtomically(PathIn(appDir, layout, ".levels"), levels.data(), levels.size());
}

JudgeOutcome JudgeBoard(const Layout& layout, BoardJudgement& j, const JudgeControl& control) {
    const LayoutRules rules(layout);
    auto cancelled = [&] { return control.cancel && control.cancel->load(std::memory_order_relaxed); };
    auto save = [&] { return control.appDir.empty() || SaveBoardJudgement(control.appDir, layout, j); };
    // Levels are made only once and only when playouts were asked for.
    const bool rate = control.plays > 0 && !j.haveLevels;
    // The levels' plays count as one more pass over the winnable deals.
    const int total = rate ? 2 * MaxGameNumber : MaxGameNumber;
    // The deals one after another, as the generator runs on from one deal
    // to the next.
    DealGenerator deals;
    // Takes the generator's current state as this deal's seed, then advances it by TileCount draws
    // so the next call reads the following deal's seed.
    auto nextSeed = [&deals] {
        const std::int32_t seed = deals.state;
        for (int i = 0; i < TileCount; ++i) deals.NextRandom();
        return seed;
    };
    int sinceSave = 0;
    // Resumes right after the last judged deal.
    deals.state = SeedForGame(j.judged + 1);
    while (j.judged < MaxGameNumber) {
        if (cancelled()) return save() ? JudgeOutcome::Cancelled : JudgeOutcome::CannotSave;
        j.verdicts[std::size_t(j.judged)] = Judge(rules, nextSeed());
        ++j.judged;
        // No save after the final deal, since the save after the loop writes it.
        if (++sinceSave >= control.saveEvery && j.judged < MaxGameNumber) {
            if (!save()) return JudgeOutcome::CannotSave;
            sinceSave = 0;
        }
        if (control.progress && (j.judged % 100 == 0 || j.judged == MaxGameNumber))
            control.progress(j.judged, total);
    }
    if (!rate) return save() ? JudgeOutcome::Done : JudgeOutcome::CannotSave;

    // Easiest first: most plays cleared, then fewest tiles left, then the
    // lower number, so that the order is total and the same every time.
    struct Score {
        int game = 0;
        int cleared = 0;
        std::int64_t tilesLeft = 0;
    };
    std::vector<Score> scores;
    // Runs the deals again from game 1 so each seed lines up with its stored verdict.
    deals.state = SeedForGame(1);
    for (std::int32_t game = 1; game <= MaxGameNumber; ++game) {
        if (cancelled()) return save() ? JudgeOutcome::Cancelled : JudgeOutcome::CannotSave;
        const std::int32_t seed = nextSeed();
        if (j.Of(game) == DealJudgement::Winnable) {
            const PlayoutSummary p =
                RandomLayoutPlayouts(rules, DealPlaces(rules.PlaceCount(), seed), control.plays, std::uint64_t(game));
            scores.push_back({game, p.cleared, p.tilesLeft});
        }
        if (control.progress && game % 100 == 0) control.progress(MaxGameNumber + game, total);
    }
    std::sort(scores.begin(), scores.end(), [](const Score& x, const Score& y) {
        if (x.cleared != y.cleared) return x.cleared > y.cleared;
        if (x.tilesLeft != y.tilesLeft) return x.tilesLeft < y.tilesLeft;
        return x.game < y.game;
    });
    j.levels.fill(-1);
    for (std::size_t r = 0; r < scores.size(); ++r)
        j.levels[std::size_t(scores[r].game - 1)] = std::int8_t(r * 4 / scores.size());
    j.haveLevels = true;
    j.levelPlays = control.plays;
    return save() ? JudgeOutcome::Done : JudgeOutcome::CannotSave;
}

std::int32_t NextWinnableDeal(const LayoutRules& rules, const BoardJudgement& j, std::int32_t game) {
    std::int32_t next = std::clamp(game, 0, MaxGameNumber);
    for (int tries = 0; tries < MaxGameNumber; ++tries) {
        // Wraps from MaxGameNumber to 1, and a game of 0 starts at 1; after MaxGameNumber tries
        // every number has come up once, game itself last.
        next = next % MaxGameNumber + 1;
        DealJudgement v = j.Of(next);
        // Deals not yet judged are solved on the spot.
        if (v == DealJudgement::NotJudged) v = Judge(rules, SeedForGame(next));
        // A deal the solver could not decide is not passed over: it may
        // well be clearable.
        if (v != DealJudgement::Lost) return next;
    }
    // Every deal was judged Lost.
    return 0;
}

} // namespace kobanu
