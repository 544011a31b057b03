#pragma once
// Whether a deal can be cleared: the verdicts file answers at once for the
// 32000 numbered games dealt from their own seeds; the solver decides any
// other deal (a number past 32000, a record's foreign seed).
#include <cstdint>

#include "model/board.h"
#include "solver/solver.h"
#include "solver/verdicts.h"

namespace kobanu {

class DealVerdicts {
public:
    // Reads the verdicts file; false (the solver then decides every deal)
    // when it cannot be read.
    bool Load(const std::string& path);
    bool HaveTable() const { return haveTable_; }

    // The deal of game n from generator state seed. Only the low 16 bits of a
    // state make the deal, so a seed read back from the settings counts as
    // the game's own.
    SolveVerdict OfDeal(std::int32_t game, std::int32_t seed) const;
    // The same from the table alone: Undecided for a deal it does not hold
    // (no table, a game past 32000, another seed).
    SolveVerdict FromTable(std::int32_t game, std::int32_t seed) const;
    // Game n dealt from its own seed.
    SolveVerdict OfGame(std::int32_t game) const;
    // The position's verdict: the table when board is the fresh deal of game
    // n from its own seed, else the solver.
    static SolveVerdict OfBoard(const Board& board);

private:
    Verdicts table_;
    bool haveTable_ = false;
};

} // namespace kobanu
