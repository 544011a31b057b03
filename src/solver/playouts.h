#pragma once
// Random plays from a position, the way a player without a plan plays: how
// often they clear the board says how hard a deal is for a person, where the
// solver's verdict only says whether it can be done at all.
#include <cstdint>

#include <vector>

#include "model/board.h"
#include "model/layout.h"

namespace kobanu {

struct PlayoutSummary {
    int plays = 0;
    int cleared = 0;          // plays that emptied the board
    std::int64_t tilesLeft = 0; // summed over all plays
};

// count plays from the board, each from its own stream of a generator seeded
// by seed (the same seed gives the same summary). Each step takes, when there
// is one, a class whose remaining tiles are all free (any player sees that
// this can never hurt); otherwise a pair chosen at random among all removable
// pairs. A play ends when the board is empty or no pair is left.
PlayoutSummary RandomPlayouts(const Board& board, int count, std::uint64_t seed);

// The same on another board: tiles[p] is the tile at place p (NoTile where
// it has gone). Nothing is played on a position that does not fit the
// layout (no plays counted).
PlayoutSummary RandomLayoutPlayouts(const LayoutRules& rules, const std::vector<TileId>& tiles, int count,
                                    std::uint64_t seed);

} // namespace kobanu
