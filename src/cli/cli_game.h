#pragma once
// deal, play, render and replay: the commands that deal or drive a game.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace kobanu::cli {

// Each returns the exit status: 0, or 2 after a one-line error on err.
int RunDeal(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Whole decimal integer (optional sign) that fits 32 bits.
bool ParseInt(const std::string& s, std::int32_t& out);

} // namespace kobanu::cli
