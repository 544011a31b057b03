#include "cli/cli_catalogue.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "catalogue/catalogue.h"
#include "files/app_lock.h"
#include "settings/settings_file.h"

namespace kobanu {

namespace {

constexpr const char* Usage =
    "usage: kobanu-cli catalogue DIR [--find START forward|backward LEVEL]"
    " (DIR is left as a start of the game leaves it: made, migrated, repaired)";

bool ReadNumber(const std::string& text, std::int32_t lo, std::int32_t hi, std::int32_t& out) {
    // Decimal only: these are game numbers and levels typed by a person.
    if (text.empty() || text.find_first_of("xX") != std::string::npos) return false;
    std::int32_t v = 0;
    if (!ParseIniInteger(text, v) || v < lo || v > hi) return false;
    out = v;
    return true;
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
    std::int32_t start = 0, level = 0;
    bool forward = true;
    if (args.size() == 5) {
        if (args[1] != "--find") {
            err << Usage << "\n";
            return 2;
        }
        if (!ReadNumber(args[2], 1, CatalogueLastGame, start)) {
            err << "catalogue: START must be a game number from 1 to 32000, not '" << args[2] << "'\n";
            return 2;
        }
        if (args[3] != "forward" && args[3] != "backward") {
            err << "catalogue: direction must be forward or backward, not '" << args[3] << "'\n";
            return 2;
        }
        forward = args[3] == "forward";
        if (!ReadNumber(args[4], INT16_MIN, INT16_MAX, level)) {
            err << "catalogue: LEVEL must be a number from -32768 to 32767, not '" << args[4] << "'\n";
            return 2;
        }
    }

    // As a start does: the folder, then its lock, then what killed saves left.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "catalogue: " << dir << " is not a directory" << (ec ? " (" + ec.message() + ")" : std::string())
            << "\n";
        return 2;
    }
    AppDirLock lock;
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

    // 192 KB: too much for the stack of a small tool.
    auto catalogue = std::make_unique<DifficultyCatalogue>();
    catalogue->UseComputedLevels(computedLevels);
    catalogue->LoadCatalogue(dir, nullptr);
    // What the game would have told the player at this start. A file that
    // could not be read is an error here: the tool has no other way to say so.
    for (const std::string& message : catalogue->LastLoad().messages) err << "catalogue: " << message << "\n";
    if (catalogue->LastLoad().unreadable || catalogue->LastLoad().oldUnreadable) return 2;

    if (args.size() == 5) {
        const std::int32_t found = catalogue->FindGameOfLevel(start, forward, level);
        out << "{\"found\": ";
        if (found == 0) out << "null";
        else out << found;
        out << "}\n";
        return 0;
    }
    out << "{\"rated\": [";
    bool first = true;
    for (int game = 1; game <= CatalogueLastGame; ++game) {
        const std::int16_t l = catalogue->LevelOf(game);
        if (l == Unrated) continue;
        out << (first ? "" : ", ") << "[" << game << ", " << l << "]";
        first = false;
    }
    out << "]}\n";
    return 0;
}

} // namespace kobanu
