#include "cli/cli_catalogue.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "catalogue/catalogue.h"
#include "cli/cli_args.h"
#include "files/app_lock.h"
#include "files/atomic_replace.h"

namespace kobanu {

namespace {

constexpr const char* Usage =
    "usage: kobanu-cli catalogue DIR [--find START forward|backward LEVEL]"
    " (DIR is left as a start of the game leaves it: made, migrated, repaired)";

// What follows the folder: nothing (list every rated game) or a search.
struct CatalogueQuery {
    bool find = false;
    std::int32_t start = 0, level = 0;
    bool forward = true;
};

// Reads the arguments after DIR: 0, or 2 after the refusal on err. Numbers
// are decimal only: game numbers and levels typed by a person.
int ParseQuery(const std::vector<std::string>& args, CatalogueQuery& q, std::ostream& err) {
    if (args.size() == 1) return 0;
    if (args[1] != "--find") {
        err << Usage << "\n";
        return 2;
    }
    q.find = true;
    if (!cli::ParseInt(args[2], 1, CatalogueLastGame, q.start)) {
        err << "catalogue: START must be a game number from 1 to 32000, not '" << args[2] << "'\n";
        return 2;
    }
    if (args[3] != "forward" && args[3] != "backward") {
        err << "catalogue: direction must be forward or backward, not '" << args[3] << "'\n";
        return 2;
    }
    q.forward = args[3] == "forward";
    if (!cli::ParseInt(args[4], INT16_MIN, INT16_MAX, q.level)) {
        err << "catalogue: LEVEL must be a number from -32768 to 32767, not '" << args[4] << "'\n";
        return 2;
    }
    return 0;
}

// As a start does: the folder, then its lock, then what killed saves left.
// 0, or 2 after the reason on err.
int OpenFolder(const std::string& dir, AppDirLock& lock, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "catalogue: " << dir << " is not a directory" << (ec ? " (" + ec.message() + ")" : std::string())
            << "\n";
        return 2;
    }
    std::string error;
    switch (lock.TryLock(dir, error)) {
    case AppDirLock::Result::Locked: break;
    case AppDirLock::Result::HeldElsewhere:
        err << "catalogue: " << dir << " is in use by a running game; close it first\n";
        return 2;
    case AppDirLock::Result::Failed:
        err << "catalogue: " << error << "\n";
        return 2;
    }
    RemoveStaleTemporaryFiles(dir);
    return 0;
}

void PrintRated(const DifficultyCatalogue& catalogue, std::ostream& out) {
    out << "{\"rated\": [";
    bool first = true;
    for (int game = 1; game <= CatalogueLastGame; ++game) {
        const std::int16_t l = catalogue.LevelOf(game);
        if (l == Unrated) continue;
        out << (first ? "" : ", ") << "[" << game << ", " << l << "]";
        first = false;
    }
    out << "]}\n";
}

} // namespace

int RunCatalogueCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const std::string& computedLevels) {
    if (args.size() != 1 && args.size() != 5) {
        err << Usage << "\n";
        return 2;
    }
    const std::string& dir = args[0];
    if (dir.empty()) {
        err << "catalogue: empty folder name\n";
        return 2;
    }
    CatalogueQuery query;
    if (const int refused = ParseQuery(args, query, err)) return refused;
    AppDirLock lock;
    if (const int refused = OpenFolder(dir, lock, err)) return refused;

    // 192 KB: too much for the stack of a small tool.
    auto catalogue = std::make_unique<DifficultyCatalogue>();
    catalogue->UseComputedLevels(computedLevels);
    catalogue->LoadCatalogue(dir, nullptr);
    // What the game would have told the player at this start. A file that
    // could not be read is an error here: the tool has no other way to say so.
    for (const std::string& message : catalogue->LastLoad().messages) err << "catalogue: " << message << "\n";
    if (catalogue->LastLoad().unreadable || catalogue->LastLoad().oldUnreadable) return 2;

    if (query.find) {
        const std::int32_t found = catalogue->FindGameOfLevel(query.start, query.forward, query.level);
        out << "{\"found\": ";
        if (found == 0) out << "null";
        else out << found;
        out << "}\n";
        return 0;
    }
    PrintRated(*catalogue, out);
    return 0;
}

} // namespace kobanu
