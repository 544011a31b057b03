#pragma once
// What is known of the deals 1..32000 of another board than the classic
// one: whether each can be cleared (so the share of winnable deals) and,
// once all are judged, each winnable deal's level. Worked out in the
// background on first use and kept in the application directory, in the
// folder "boards", in two files per board:
//
//   <stem>.verdicts  "KBBJ", version 1, three zero bytes, the place count and
//                    the places' hash (PlacesHash), the deals judged so far
//                    (1..judged, in order: a cancelled run resumes there),
//                    then two bits a deal (deal n in byte (n - 1) / 4 at bit
//                    2 * ((n - 1) % 4): 0 not judged, 1 winnable, 2 lost,
//                    3 undecided), then the 64-bit FNV-1a of all before it.
//   <stem>.levels    "KBBL", version 1, three zero bytes, the place count and
//                    the hash, the random plays each winnable deal got, then
//                    four bits a deal as in computed_levels.h (0..3, or 15
//                    unrated), then the FNV-1a of all before it.
//
// Numbers are little-endian. The stem (BoardFileStem) is the board's name
// and the hash of its places, so that an edited board file is judged again.
// A file that is short, long, of another board, damaged or whose verdicts do
// not hold up (a few judged deals are solved again as it is read) is
// ignored and worked out anew.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "model/deal.h"
#include "model/layout.h"
#include "solver/solver.h"

namespace kobanu {

inline constexpr const char* BoardJudgementFolder = "boards";
// Random plays a winnable deal of another board gets for its level: fewer
// than the classic board's computed levels (tools/make_levels), so that a
// whole board is rated in the background within minutes.
inline constexpr int BoardLevelPlays = 24;

// 64-bit FNV-1a over the place count and each place's x, y and z in order.
std::uint64_t PlacesHash(const Layout& layout);
// The board's name (letters, digits, '-' and '_' kept, any other byte '_',
// at most 40 of them), '-', and the hash in 16 hex digits.
std::string BoardFileStem(const Layout& layout);

enum class DealJudgement : std::uint8_t { NotJudged = 0, Winnable = 1, Lost = 2, Undecided = 3 };

struct BoardJudgement {
    std::array<DealJudgement, MaxGameNumber> verdicts{}; // deal n at n - 1
    int judged = 0;                                      // deals 1..judged are known
    // Once every deal is judged and rated: deal n's level at n - 1, 0 (easy)
    // ..3 (hardest), -1 for a deal that cannot be cleared.
    std::array<std::int8_t, MaxGameNumber> levels{};
    bool haveLevels = false;
    int levelPlays = 0; // the random plays each winnable deal got for its level

    bool Complete() const { return judged == MaxGameNumber; }
    // Deal n's verdict; NotJudged outside 1..judged.
    DealJudgement Of(std::int32_t game) const;
    int WinnableCount() const;
    // The share of the judged deals that can be cleared, 0..1 (0 when none is).
    double WinnableShare() const;
    // Deal n's level, -1 when not rated.
    int LevelOf(std::int32_t game) const;
};

// The files' bytes and back; decoding is false (out untouched) for bytes of
// another board or that do not read exactly.
std::string EncodeVerdictsFile(const Layout& layout, const BoardJudgement& j);
bool DecodeVerdictsFile(const std::string& bytes, const Layout& layout, BoardJudgement& out);
std::string EncodeLevelsFile(const Layout& layout, const BoardJudgement& j);
// Needs every deal judged in j; a level for each winnable deal and for no other.
bool DecodeLevelsFile(const std::string& bytes, const Layout& layout, BoardJudgement& j);

// Reads what dir (the application directory) keeps for the board; what is
// missing or refused stays empty (j.judged 0, no levels). True when a
// verdicts file was taken.
bool LoadBoardJudgement(const std::string& appDir, const Layout& layout, BoardJudgement& j);
// Writes both files (the levels only when there are some) through the
// atomic replace, making the folder when needed; false when they cannot be
// stored.
bool SaveBoardJudgement(const std::string& appDir, const Layout& layout, const BoardJudgement& j);

struct JudgeControl {
    // Set by another thread: the work stops within one deal, keeping what
    // it has done.
    const std::atomic<bool>* cancel = nullptr;
    // Told the deals done of the total now and then (every 100 deals and at
    // the end), on the working thread.
    std::function<void(int done, int total)> progress;
    // Where the files go ("" keeps nothing), and how many deals between two
    // saves, so that a run cut short resumes near where it stopped.
    std::string appDir;
    int saveEvery = 2000;
    // Random plays for each winnable deal's level; 0 leaves the levels out.
    int plays = BoardLevelPlays;
};

enum class JudgeOutcome { Done, Cancelled, CannotSave };

// Judges the deals after j.judged up to 32000, then (when control.plays > 0
// and j has none) rates the winnable deals the way the classic board's
// computed levels are made: random plays from each, ranked by how many
// clear it and then by the tiles they leave, cut into four groups of equal
// size, easiest first. Saves as it goes when control.appDir is given.
JudgeOutcome JudgeBoard(const Layout& layout, BoardJudgement& j, const JudgeControl& control);

// The next deal after game (32000 wraps to 1) that can be cleared on the
// board: from j where it has judged the deal, from the solver otherwise.
// 0 when none can.
std::int32_t NextWinnableDeal(const LayoutRules& rules, const BoardJudgement& j, std::int32_t game);

} // namespace kobanu
