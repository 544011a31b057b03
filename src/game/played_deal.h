#pragma once
// The deal being played, as the statistics see it: it starts with the
// player's first removal, which also fixes the game it was (so a caller that
// changes the next deal first cannot put the wrong number on its line), and
// gets one line in the journal when it ends.
#include <cstdint>

#include "game/game.h"
#include "model/deal.h"

namespace kobanu {

struct PlayedDeal {
    bool started = false;
    bool journaled = false; // its line is written (or it is kept for resuming)
    std::int32_t game = 0;
    std::int32_t dealSeed = 0;

    // Played, and with no line yet: one is owed when it ends.
    bool OwesJournalLine() const { return started && !journaled; }
};

// A game left unfinished, which the next start can continue: dealt, neither
// cleared nor stuck, a pair taken, and a numbered game a record can hold.
inline bool IsUnfinished(const Game& g) {
    return g.Dealt() && !g.IsBoardCleared() && !g.NoMovesLeft() && g.RemovedCount() > 0 && g.GameNumber() >= 1 &&
           g.GameNumber() <= MaxGameNumber;
}

} // namespace kobanu
