#pragma once
// The program's names, each written once: the application's own title (Qt's
// application name, the title of its message boxes) and the main window's
// caption, which names the game on the board.
#include <cstdint>
#include <string>

namespace kobanu {

inline constexpr const char* ApplicationTitle = "Tessaro";

inline std::string GameCaption(std::int32_t gameNumber) { return "Kobanu #" + std::to_string(gameNumber); }

} // namespace kobanu
