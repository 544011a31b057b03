#pragma once
// Which deal comes next: the game after the one played (wrapping at the last
// number, past the deals that cannot be cleared when only those that can are
// wanted), a random game, or the game a start deals.
#include <cstdint>
#include <optional>

#include "model/board.h"
#include "solver/deal_verdicts.h"

namespace kobanu {

// A game number and the generator state its deal comes from.
struct DealChoice {
    std::int32_t game = 1;
    std::int32_t state = BaseSeed;
    friend bool operator==(const DealChoice&, const DealChoice&) = default;
};

class DealSequence {
public:
    explicit DealSequence(const DealVerdicts& deals) : deals_(deals) {}

    // A random game from the clock's seconds; past the lost deals when
    // winnableOnly.
    std::int32_t RandomGame(std::int32_t now, bool winnableOnly) const;
    // The deal after game `current`, whose deal left the generator at
    // generatorState: a random game when random is on; game 1 after the last
    // number there is; else the next number from where the generator stands
    // (past 32000 such games are unrated).
    DealChoice After(std::int32_t current, std::int32_t generatorState, bool random, bool winnableOnly,
                     std::int32_t now) const;
    // The deal of a start: the given game (from the given state, else its
    // own), a random game, or the stored game and state (game 1 and the base
    // state where none is stored: 0 or less).
    DealChoice AtStart(std::optional<std::int32_t> givenGame, std::optional<std::int32_t> givenState, bool random,
                       bool winnableOnly, std::int32_t storedGame, std::int32_t storedState, std::int32_t now) const;

private:
    // Game n dealt from state moved on to the first deal that can be cleared.
    void SkipLostDeals(std::int32_t& n, std::int32_t& state) const;

    const DealVerdicts& deals_;
};

// Whether a freshly dealt board gets the warning that it cannot be cleared:
// the exact verdict, else (never, with the verdicts installed) the two quick
// patterns; not for a game the catalogue already rates impossible, whose
// player knows.
bool WarnUnclearable(SolveVerdict dealVerdict, const Board& board, bool ratedImpossible);

} // namespace kobanu
