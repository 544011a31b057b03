#pragma once
// Which shadow bands cover a pixel at an offset from where a drawing is placed.
#include <cstdint>

namespace kobanu {

// Shade bits: shadow from the cell above, from the left, from above-left.
inline constexpr int ShadeAbove = 1;
inline constexpr int ShadeLeft = 2;
inline constexpr int ShadeCorner = 4;

class ShadeMask {
public:
    // Fills the table from its three band rules; once, at start-up.
    void Build();
    // Bits covering offset (dx, dy); callers stay within dx -10..46, dy -10..59.
    std::uint8_t At(int dx, int dy) const { return bits_[dy + 10][dx + 10]; }

private:
    std::uint8_t bits_[70][57] = {};
};

} // namespace kobanu
