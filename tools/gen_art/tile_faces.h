// The 42 default tile faces. Face numbers are fixed by the game:
//   0..8 characters 1..9, 9..17 circles 1..9, 18..26 bamboo 1..9,
//   27..30 winds (east, south, west, north), 31..33 dragons (white, green,
//   red), 34..37 flowers (plum, orchid, chrysanthemum, bamboo),
//   38..41 seasons (spring, summer, autumn, winter).
#pragma once

#include "art_common.h"
#include "bmp_file.h"

#include <array>

namespace gen_art {

// Each face is 36 x 50 at scale 1: the game shows columns 0..34; column 35
// repeats column 34 so that anything that does show it sees no seam. At
// scale k every face is drawn from the same shapes k times as large
// (36k x 50k), its characters hinted for their size there.
std::array<QImage, kFaceCount> DrawAllFaces(const CjkFonts& fonts, int scale = 1);

}  // namespace gen_art
