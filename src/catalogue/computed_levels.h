#pragma once
// The computed levels shipped with the game: a level 0..3 for every deal that
// can be cleared, from how often random plays clear it, so that a new player
// can choose by difficulty from the first start. tools/make_levels writes
// the file; a fresh application directory starts its catalogue from it.
//
// The file "computed_levels.bin" is 16004 bytes: the four bytes "KBLV", then
// one 4-bit entry per game 1..32000, two to a byte, game n in byte 4 + (n - 1) / 2,
// the low half for odd n and the high half for even n. An entry is the level
// 0 (easy) .. 3 (hardest), or 15 for a deal left unrated (one that cannot be
// cleared).
#include <array>
#include <cstdint>
#include <string>

namespace kobanu {

inline constexpr const char* ComputedLevelsFileName = "computed_levels.bin";
inline constexpr int ComputedLevelsGames = 32000;
inline constexpr int ComputedLevelsFileSize = 4 + ComputedLevelsGames / 2;
inline constexpr std::uint8_t ComputedUnrated = 15;

// levels[n - 1] for game n: 0..3, or -1 for unrated.
using ComputedLevels = std::array<std::int8_t, ComputedLevelsGames>;

// False (levels untouched) when the file is missing, not exactly the right
// size, lacks its mark or holds an entry that is neither a level nor 15.
bool LoadComputedLevels(const std::string& path, ComputedLevels& levels);

// Written through ReplaceFileAtomically; false when it cannot be stored.
// Anything but 0..3 is written as unrated.
bool SaveComputedLevels(const std::string& path, const ComputedLevels& levels);

} // namespace kobanu
