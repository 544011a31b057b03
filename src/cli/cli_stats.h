#pragma once
// kobanu-cli stats DIR [--json]
#include <iosfwd>
#include <string>
#include <vector>

namespace kobanu {

// args: what follows the word "stats". Reads the statistics journal of the
// application directory DIR ("stats.log"; none yet is an empty journal) and
// prints what the statistics window shows: totals, streaks, best and median
// times per level and the recent games, as text or, with --json, as one JSON
// object. Bad arguments: 2; a journal that cannot be read: 1.
int RunStatsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kobanu
