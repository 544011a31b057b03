#pragma once
// The status line's texts. Each is padded to the same width so that a new
// text covers the one before; unknown kinds give a blank line.
#include <string>

namespace kobanu {

inline constexpr int StatusX = 465;
inline constexpr int StatusY = 110;

const std::string& StatusText(int kind, int detail);

} // namespace kobanu
