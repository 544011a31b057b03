// Tool-bar images (21 x 21 with alpha) and the application icon.
#pragma once

#include "art_common.h"

#include <QString>
#include <utility>
#include <vector>

namespace gen_art {

// File name (under icons/) and picture of every tool-bar image, drawn at
// `scale` pixels to the 21-unit square; at scale k the names carry "@kx".
std::vector<std::pair<QString, QImage>> DrawToolIcons(int scale = 1);

// A small stack of tiles with a kanji on top, drawn for `size` pixels.
QImage DrawAppIcon(const CjkFonts& fonts, int size);

}  // namespace gen_art
