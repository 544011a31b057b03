#pragma once
#include <array>
#include <cstdint>

#include "model/board.h"

namespace kobanu {

// One move-history entry: the cell and tile of a removed or selected tile.
struct MoveEntry {
    std::int16_t col = 0;
    std::int16_t row = 0;
    std::int16_t tile = 0;
    friend bool operator==(const MoveEntry&, const MoveEntry&) = default;
};

using MoveHistory = std::array<MoveEntry, TileCount>;

} // namespace kobanu
