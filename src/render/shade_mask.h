#pragma once
// Which shadow bands cover a pixel at an offset from where a drawing is placed.
#include <cstdint>
#include <vector>

namespace kobanu {

// Shade bits: shadow from the cell above, from the left, from above-left.
inline constexpr int ShadeAbove = 1;
inline constexpr int ShadeLeft = 2;
inline constexpr int ShadeCorner = 4;

class ShadeMask {
public:
    // Fills the table for scale k from its three band rules; once per change
    // of scale.
    void Build(int k = 1);
    int Scale() const { return scale_; }
    // Bits covering offset (dx, dy), in pixels of the frame at the mask's
    // scale k; callers stay within dx -10k..47k - 1, dy -10k..60k - 1.
    std::uint8_t At(int dx, int dy) const { return bits_[std::size_t(dy + 10 * scale_) * stride_ + dx + 10 * scale_]; }
    // The bits of row dy, indexed by dx (negative down to -10k).
    const std::uint8_t* Row(int dy) const { return bits_.data() + std::size_t(dy + 10 * scale_) * stride_ + 10 * scale_; }

private:
    int scale_ = 1;
    int stride_ = 57;
    std::vector<std::uint8_t> bits_ = std::vector<std::uint8_t>(70 * 57, 0);
};

} // namespace kobanu
