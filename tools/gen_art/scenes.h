// The two full-frame pictures: the floor under the tiles and the picture
// shown when a board is cleared. Both match the game's 622 x 504 frame.
#pragma once

#include "art_common.h"

namespace gen_art {

constexpr int kFrameWidth = 622;
constexpr int kFrameHeight = 504;

// Green baize with felt grain, mid-dark so ivory faces and grey sides stand
// out, in the family of the status line's 0x009600 green.
QImage DrawFloor();

// Fireworks over a night town with a congratulation; a quiet light band
// along the bottom carries the game's "Push mouse button" prompt
// (written at 250, 460).
QImage DrawEndPicture(const CjkFonts& fonts);

}  // namespace gen_art
