#include "render/shade_mask.h"

#include <algorithm>

namespace kobanu {

void ShadeMask::Build(int k) {
    scale_ = k;
    stride_ = 57 * k;
    bits_.assign(std::size_t(70 * k) * stride_, 0);
    // At scale 1 the bands are: from above, the top seventeen rows (offsets
    // -10..6), slanting in from the left (dx >= dy + 3) and ending at dx 44;
    // from the left, the left seventeen columns, slanting in from the top
    // (dy >= dx + 2) and ending at dy 59; and the 17 x 17 corner square. At
    // scale k each band is k times as large, and its slanted end is the same
    // 45-degree line taken through pixel centres: a pixel lies in the band
    // when its centre does, the line running midway between the scale-1
    // pixels it separates (dx - dy >= 2.5 and dy - dx >= 1.5 in board units).
    const int aboveSlant = (5 * k + 1) / 2; // ceil(2.5k): 3 at scale 1
    const int leftSlant = (3 * k + 1) / 2;  // ceil(1.5k): 2 at scale 1
    for (int r = 0; r < 70 * k; ++r) {
        std::uint8_t* row = bits_.data() + std::size_t(r) * stride_;
        const int dy = r - 10 * k;
        for (int c = 0; c < 57 * k; ++c) {
            const int dx = c - 10 * k;
            std::uint8_t b = 0;
            if (dy < 7 * k && dx - dy >= aboveSlant && dx < 45 * k) b |= ShadeAbove;
            if (dx < 7 * k && dy - dx >= leftSlant && dy < 60 * k) b |= ShadeLeft;
            if (dx < 7 * k && dy < 7 * k) b |= ShadeCorner;
            row[c] = b;
        }
    }
}

} // namespace kobanu
