#pragma once
// kobanu-cli catalogue DIR [--find START forward|backward LEVEL]
#include <iosfwd>
#include <string>
#include <vector>

namespace kobanu {

// args: what follows the word "catalogue". Loads the catalogue of the
// application directory DIR as start-up does (creating, repairing and
// migrating it on disk), then prints {"rated": [[game, level], ...]} or, with
// --find, {"found": n} / {"found": null}. Bad input: one line on err, 2.
int RunCatalogueCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kobanu
