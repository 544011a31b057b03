#pragma once
// deal, play, render and replay: the commands that deal or drive a game.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "boards/board_library.h"
#include "model/board.h"

namespace kobanu::cli {

// Each returns the exit status: 0, or 2 after a one-line error on err.
int RunDeal(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// render on another board than the classic one (null: the classic board).
int RunRenderOn(const BoardEntry* board, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// next <game> [--winnable-only]: {"game": n}, the game NextGame deals after
// game <game> dealt from its own seed, random numbers off.
int RunNext(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The folder of the assets the game ships with: installed beside the
// program, else the source tree this tool was built from.
std::string AssetDir();

// The board reached after playing the tokens of `play` on a game (or a
// generator state) through the real play controller; false with a message
// for a token that cannot be played.
bool PositionAfterTokens(std::int32_t game, std::optional<std::int32_t> state,
                         const std::vector<std::string>& tokens, Board& board, std::string& error);

} // namespace kobanu::cli
