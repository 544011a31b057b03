#include "render/shade_mask.h"

#include <cstring>

namespace kobanu {

void ShadeMask::Build() {
    std::memset(bits_, 0, sizeof bits_);
    // The band from above: the top seventeen rows, slanting in from the left.
    for (int r = 0; r <= 16; ++r)
        for (int c = r + 3; c <= 54; ++c) bits_[r][c] |= ShadeAbove;
    // The band from the left and the corner square.
    for (int c = 0; c <= 16; ++c) {
        for (int r = c + 2; r <= 69; ++r) bits_[r][c] |= ShadeLeft;
        for (int r = 0; r <= 16; ++r) bits_[r][c] |= ShadeCorner;
    }
}

} // namespace kobanu
