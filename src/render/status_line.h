#pragma once
// The status line's texts. Each is padded to the same width so that a new
// text covers the one before.
#include <string>

#include "model/draw_requests.h"

namespace kobanu {

inline constexpr int StatusX = 465;
inline constexpr int StatusY = 110;

const std::string& StatusText(Status status);

} // namespace kobanu
