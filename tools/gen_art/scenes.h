// The two full-frame pictures: the floor under the tiles and the picture
// shown when a board is cleared. Both match the game's 622 x 504 frame.
#pragma once

#include "art_common.h"

namespace gen_art {

constexpr int kFrameWidth = 622;
constexpr int kFrameHeight = 504;

// Green baize with felt grain, mid-dark so ivory faces and grey sides stand
// out, in the family of the status line's 0x009600 green. At scale k the
// picture is k times as wide and high: the same light and blotches, with a
// grain of one fibre per pixel.
QImage DrawFloor(int scale = 1);

// Fireworks over a night town with a congratulation; a quiet light band
// along the bottom carries the game's "Push mouse button" prompt
// (written at 250, 460, at scale k at 250k, 460k). At scale k the same
// scene is drawn k times as large.
QImage DrawEndPicture(const CjkFonts& fonts, int scale = 1);

}  // namespace gen_art
