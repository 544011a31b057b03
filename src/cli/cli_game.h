#pragma once
// deal, play, render and replay: the commands that deal or drive a game.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "model/board.h"

namespace kobanu::cli {

// Each returns the exit status: 0, or 2 after a one-line error on err.
int RunDeal(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The board reached after playing the tokens of `play` on a game (or a
// generator state) through the real play controller; false with a message
// for a token that cannot be played.
bool PositionAfterTokens(std::int32_t game, std::optional<std::int32_t> state,
                         const std::vector<std::string>& tokens, Board& board, std::string& error);

// Whole decimal integer (optional sign) that fits 32 bits.
bool ParseInt(const std::string& s, std::int32_t& out);

} // namespace kobanu::cli
