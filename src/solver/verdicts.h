#pragma once
// Which numbered deals can be cleared: one bit per game, kept in a small data
// file so that the game can tell the player at once.
#include <bitset>
#include <string>

#include "model/deal.h"

namespace kobanu {

// The file holds 4000 bytes: bit (n - 1) is set when game n can be cleared,
// bit i in byte i / 8, least significant bit first.
inline constexpr int VerdictsFileSize = MaxGameNumber / 8;
using Verdicts = std::bitset<MaxGameNumber>;

// False (verdicts untouched) when the file cannot be read (a regular file
// only) or is not exactly the right size.
bool LoadVerdicts(const std::string& path, Verdicts& verdicts);
// The same for the file's bytes.
bool DecodeVerdicts(const std::string& bytes, Verdicts& verdicts);

// Written to a temporary file beside the target and renamed over it, so that
// a failed write never leaves half a file. False when it could not be written.
bool SaveVerdicts(const std::string& path, const Verdicts& verdicts);

// Game n (1..32000) according to the verdicts; false outside that range.
inline bool IsWinnableGame(const Verdicts& verdicts, int game) {
    return game >= 1 && game <= MaxGameNumber && verdicts.test(std::size_t(game - 1));
}

} // namespace kobanu
