#pragma once
// The exact solver: can this position still be cleared, and if so, how?
//
// It searches over how the tiles of each class are paired, not over move
// orders. Once every class's pairing is fixed, taking any removable pair of the
// pairing never hurts, because taking tiles away only ever frees others; so
// plain greedy play clears the board whenever any order of those pairs can.
// Works on any position, a fresh deal or one reached in play.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "model/board.h"
#include "model/layout.h"
#include "model/pairs.h"

namespace kobanu {

enum class SolveVerdict : std::uint8_t {
    Winnable,
    NotWinnable,
    // No answer: the node budget ran out first, or the board holds something
    // no play can reach. Never a guess.
    Undecided,
};

struct SolveOptions {
    // Search nodes allowed in all before the solver answers Undecided. A
    // safety net only: the hardest of the 32000 deals needs about fifteen hundred.
    std::uint64_t maxNodes = std::uint64_t(1) << 20;
    // When given and set (by another thread), the solver stops within a few
    // dozen nodes and answers Undecided: the question is no longer wanted.
    const std::atomic<bool>* cancel = nullptr;
};

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Undecided;
    // When winnable: the pairs in play order, each pair's cells as (column, row).
    std::array<PairRecord, TileCount / 2> moves{};
    int moveCount = 0;
    // Work done, for measurement: search nodes and random plays.
    std::uint64_t nodes = 0;
    std::uint64_t playouts = 0;
};

// Decides the position exactly. A class with one or three tiles left can
// never go, so such a board is NotWinnable; a board no play can reach (a
// stack above its layout height, a tile number out of range, the same tile
// twice) is Undecided. Deterministic: the same board gives the same result
// and the same moves, on any thread.
SolveResult SolveBoard(const Board& board, const SolveOptions& options = {});

// Plays the moves on a copy of the board, checking each pair is two free top
// tiles of one class at its moment; true when the board ends empty.
bool ReplayClears(const Board& board, const PairRecord* moves, int count);

// Another board than the classic one: the position is the tile at each
// place of the layout (NoTile where it has gone), and a winning line names
// places. Decided as exactly as the classic board, by the same search.
struct LayoutSolveResult {
    SolveVerdict verdict = SolveVerdict::Undecided;
    std::vector<std::array<int, 2>> moves; // places, in play order
    std::uint64_t nodes = 0;
    std::uint64_t playouts = 0;
};

// Undecided when the position does not fit the layout (another count of
// places, more than 144 of them, a tile number out of range or twice).
LayoutSolveResult SolveLayout(const LayoutRules& rules, const std::vector<TileId>& tiles,
                              const SolveOptions& options = {});

// Plays the moves on the position under the layout's rule; true when every
// pair was two free tiles of one class and the board ends empty.
bool ReplayClearsLayout(const LayoutRules& rules, std::vector<TileId> tiles,
                        const std::vector<std::array<int, 2>>& moves);

} // namespace kobanu
