#include "render/shade_mask.h"

#include <algorithm>

namespace kobanu {

namespace {

// The bits at scale 1: from above, the top seventeen rows (offsets -10..6),
// slanting in from the left (dx >= dy + 3) and ending at dx 44; from the
// left, the left seventeen columns, slanting in from the top (dy >= dx + 2)
// and ending at dy 59; and the 17 x 17 corner square.
std::uint8_t BitsAtScale1(int dx, int dy) {
    std::uint8_t b = 0;
    if (dy <= 6 && dx >= dy + 3 && dx <= 44) b |= ShadeAbove;
    if (dx <= 6 && dy >= dx + 2 && dy <= 59) b |= ShadeLeft;
    if (dx <= 6 && dy <= 6) b |= ShadeCorner;
    return b;
}

int FloorDiv(int a, int k) { return a >= 0 ? a / k : -((-a + k - 1) / k); }

} // namespace

void ShadeMask::Build(int k) {
    scale_ = k;
    stride_ = 57 * k;
    bits_.assign(std::size_t(70 * k) * stride_, 0);
    // At scale k every pixel of scale 1 is a k x k block, the slanted ends
    // of the bands included. The floor patches and shadows of neighbouring
    // cells overlap, and the redraw of a cell relies on their bands meeting
    // exactly as they do at scale 1; a smoother slant would let a redraw and
    // a full draw paint the ends of some bands differently.
    for (int r = 0; r < 70 * k; ++r)
        for (int c = 0; c < 57 * k; ++c)
            bits_[std::size_t(r) * stride_ + c] = BitsAtScale1(FloorDiv(c - 10 * k, k), FloorDiv(r - 10 * k, k));
}

} // namespace kobanu
