#pragma once
// The status line's texts. Each is padded to the same width so that a new
// text covers the one before.
#include <string>

#include "model/draw_requests.h"

namespace kobanu {

// Where the line lies, in board units: from (StatusX, StatusY) to the
// frame's right edge, StatusLineHeight high. The texts are proportional, so
// the padding of a short one does not always reach as far as a long one
// went; the whole line is cleared before each text. The platform's status
// font is chosen so that its line fits this height and the longest text
// fits the width.
inline constexpr int StatusX = 465;
inline constexpr int StatusY = 110;
inline constexpr int StatusLineHeight = 16;

std::string StatusText(Status status);

} // namespace kobanu
