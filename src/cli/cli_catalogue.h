#pragma once
// kobanu-cli catalogue DIR [--find START forward|backward LEVEL]
#include <iosfwd>
#include <string>
#include <vector>

namespace kobanu {

// args: what follows the word "catalogue". Does to DIR what a start of the
// game with DIR as its application directory does to the catalogue: makes
// the folder when it is missing, removes the stale temporary files of
// killed saves, migrates "level.dat" and repairs a damaged "level.bin"
// (keeping it as "level.bin.damaged"); what the game would tell the player
// goes to err. Then prints {"rated": [[game, level], ...]} or, with --find,
// {"found": n} / {"found": null}. A game running on DIR holds it: the
// command refuses to write beside it. Bad input or a folder that cannot be
// used: one line on err, status 2. computedLevels: the computed levels file
// a directory without any catalogue starts from, as at the game's first
// start there; none when empty.
int RunCatalogueCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const std::string& computedLevels = "");

} // namespace kobanu
