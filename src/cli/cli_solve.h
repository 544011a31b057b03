#pragma once
// solve: whether a deal, or the position reached after some play, can still
// be cleared, and how; and the verdicts of a whole range of deals.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "model/board.h"

namespace kobanu {

// Plays the tokens of `play` on a game (or a generator state) and leaves the
// board reached; false with a message for a token that cannot be played.
using PositionAfterTokensFn =
    std::function<bool(std::int32_t game, std::optional<std::int32_t> state, const std::vector<std::string>& tokens,
                       Board& board, std::string& error)>;

// solve <game> [--state S] [--json] [-- TOKEN...]
// solve --range A B [--jobs J] [--out FILE] [--verdicts OUT]
// Returns 0; 1 when a position stayed undecided; 2 after a one-line error.
int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const PositionAfterTokensFn& positionAfterTokens);

} // namespace kobanu
