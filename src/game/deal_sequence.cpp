/*
 * Chooses the game number and generator state of the next deal, asking DealVerdicts when only
 * winnable deals are wanted. A random game wraps through all numbers to a winnable one. The next
 * game in order steps the generator on from where the last deal left it.
 */
#include "game/deal_sequence.h"

#include <cstdint>

#include "model/deal.h"

namespace kobanu {

std::int32_t DealSequence::RandomGame(std::int32_t now, bool winnableOnly) const {
    std::int32_t n = RandomGameNumber(now);
    if (!winnableOnly) return n;
    // Steps upward, wrapping from MaxGameNumber to 1. After MaxGameNumber tries, the number
    // reached is returned whatever its verdict.
    for (int i = 0; i < MaxGameNumber && deals_.OfGame(n) == SolveVerdict::NotWinnable; ++i) n = n % MaxGameNumber + 1;
    return n;
}

void DealSequence::SkipLostDeals(std::int32_t& n, std::int32_t& state) const {
    // Every deal takes 144 steps of the generator. A few hundred lost deals
    // in a row never occur; the limit only keeps the loop finite.
    for (int i = 0; i < 1000 && n < INT32_MAX && deals_.OfDeal(n, state) == SolveVerdict::NotWinnable; ++i) {
        ++n;
        // The state moves on by one deal's worth of steps, so it stays the state that game n deals
        // from.
        state = AdvanceGenerator(state, TileCount);
    }
}

DealChoice DealSequence::After(std::int32_t current, std::int32_t generatorState, bool random, bool winnableOnly,
                               std::int32_t now) const {
    if (random) {
        const std::int32_t n = RandomGame(now, winnableOnly);
        return {n, SeedForGame(n)};
    }
    // The end of the numbers a game can have: round to the first.
    if (current >= LastGameNumber) return {1, SeedForGame(1)};
    // The next game goes on from generatorState rather than from its own seed.
    DealChoice next{current + 1, generatorState};
    if (winnableOnly) SkipLostDeals(next.game, next.state);
    return next;
}

DealChoice DealSequence::AtStart(std::optional<std::int32_t> givenGame, std::optional<std::int32_t> givenState,
                                 bool random, bool winnableOnly, std::int32_t storedGame, std::int32_t storedState,
                                 std::int32_t now) const {
    // A given state takes the place of the game's own seed.
    if (givenGame) return {*givenGame, givenState.value_or(SeedForGame(*givenGame))};
    if (random) {
        const std::int32_t n = RandomGame(now, winnableOnly);
        return {n, SeedForGame(n)};
    }
    // Stored values of 0 or less fall back to game 1 and BaseSeed.
    return {storedGame > 0 ? storedGame : 1, storedState > 0 ? storedState : BaseSeed};
}

bool WarnUnclearable(SolveVerdict dealVerdict, const Board& board, bool ratedImpossible) {
    // Only an Undecided verdict falls back to IsUnclearable on the board.
    const bool lost = dealVerdict == SolveVerdict::NotWinnable ||
                      (dealVerdict == SolveVerdict::Undecided && IsUnclearable(board));
    return lost && !ratedImpossible;
}

} // namespace kobanu
