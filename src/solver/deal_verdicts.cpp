/*
 * Whether a deal can be cleared, answered from the loaded verdicts table when it holds the deal
 * and otherwise by solving the dealt board. OfGame and OfDeal go through FromTable, whose
 * Undecided sends them to OfBoard; until Load succeeds, every answer comes from the solver.
 */
#include "solver/deal_verdicts.h"

#include "model/deal.h"

namespace kobanu {

bool DealVerdicts::Load(const std::string& path) {
    haveTable_ = LoadVerdicts(path, table_);
    return haveTable_;
}

SolveVerdict DealVerdicts::FromTable(std::int32_t game, std::int32_t seed) const {
    // Only the low 16 bits of the two seeds are compared, so a seed differing above them still
    // reads the table.
    if (haveTable_ && game >= 1 && game <= MaxGameNumber && (seed & 0xFFFF) == (SeedForGame(game) & 0xFFFF))
        return IsWinnableGame(table_, game) ? SolveVerdict::Winnable : SolveVerdict::NotWinnable;
    return SolveVerdict::Undecided;
}

SolveVerdict DealVerdicts::OfDeal(std::int32_t game, std::int32_t seed) const {
    const SolveVerdict known = FromTable(game, seed);
    return known != SolveVerdict::Undecided ? known : OfBoard(DealtBoard(seed));
}

SolveVerdict DealVerdicts::OfGame(std::int32_t game) const { return OfDeal(game, SeedForGame(game)); }

SolveVerdict DealVerdicts::OfBoard(const Board& board) { return SolveBoard(board).verdict; }

} // namespace kobanu
