// Proof sheets for looking at the faces as a player would: the faces alone
// at 1x and 3x, and every face raised on the floor with the game's own edge,
// side band and draw modes. Written on request only, never into assets/.
#pragma once

#include "bmp_file.h"

#include <QImage>
#include <QString>
#include <array>

namespace gen_art {

// Writes <prefix>faces_1x.png, <prefix>faces_3x.png, <prefix>board_1x.png
// and <prefix>board_2x.png.
void WriteMontages(const std::array<QImage, kFaceCount>& faces, const QImage& floor,
                   const QString& prefix);

}  // namespace gen_art
