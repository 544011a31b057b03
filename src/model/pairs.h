#pragma once
// The pair search behind the hint and the end-of-game test.
#include <array>
#include <cstdint>

#include "model/board.h"

namespace kobanu {

struct PairRecord {
    BoardPos first;
    BoardPos second;
    friend bool operator==(const PairRecord&, const PairRecord&) = default;
};

// Enough for every pair a position can hold: 36 classes with all four tiles
// free give 6 records each.
inline constexpr int MaxPairs = ClassCount * 6;

struct PairList {
    std::array<PairRecord, MaxPairs> records{};
    int count = 0;
};

// Every pair of free top tiles of one class, ordered by anchor then partner in
// scan order (row 0..8, column 0..11). Returns the count.
int FindPairs(const Board& board, PairList& list);

} // namespace kobanu
