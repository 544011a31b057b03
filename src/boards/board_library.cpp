/*
 * Gathers the boards the game can offer into BoardEntry lists, turning every failure into an entry
 * with a reason rather than an error. DefaultBoardFolders builds the folder paths from environment
 * variables. ListBoards walks those folders in a fixed order (shipped, player, others) and sends
 * each .layout or .map file through ReadBoardFile, which picks a reader from the file's bytes.
 * FindBoard then resolves a name against that list, falling back to reading a path or FILE#NAME
 * directly. An entry is playable only while its problem string is empty.
 */
#include "boards/board_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "boards/layout_readers.h"
#include "files/regular_file.h"
#include "text/texts.h"

namespace kobanu {

namespace fs = std::filesystem;

namespace {

// Board files are small text; anything far larger is no board.
constexpr std::size_t BoardFileLimit = std::size_t(1) << 20;

// A variable set to the empty string counts as unset, so the fallback is used.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

BoardEntry Refused(const std::string& path, const std::string& why) {
    BoardEntry e;
    e.name = fs::path(path).stem().string();
    e.source = path;
    e.problem = why;
    return e;
}

bool SamePlaces(const Layout& a, const Layout& b) {
    // Sorted copies make two layouts with the same places in a different order compare equal; a
    // place listed twice still counts twice.
    std::vector<TilePlace> x = a.places, y = b.places;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

// The board files of a folder, by name; nothing when it is not there.
std::vector<std::string> FilesOf(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return files;
    // An error while listing ends the loop quietly, keeping the files already found; increment(ec)
    // reports instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (ext == ".layout" || ext == ".map") files.push_back(it->path().string());
    }
    // Files are read in path order, which decides which board keeps a name that several files use.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

BoardFolders DefaultBoardFolders(const std::string& assetDir) {
    BoardFolders f;
    f.shipped = assetDir.empty() ? "" : JoinPath(assetDir, "layouts");
    const std::string home = EnvOr("HOME", "");
    const std::string dataHome = EnvOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
    if (!dataHome.empty()) f.player = JoinPath(dataHome, "kobanu/layouts");
    std::string dirs = EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    std::size_t at = 0;
    // The loop uses <= so the last piece is still read; "/a::b" gives "/a", "" and "b", and only
    // "/a" is kept because empty and relative pieces are skipped.
    while (at <= dirs.size()) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(at, end - at);
        if (!dir.empty() && dir.front() == '/')
            for (const char* sub : {"kmahjongglib/layouts", "kmahjongg/layouts", "gnome-mahjongg/maps"})
                f.others.push_back(JoinPath(dir, sub));
        at = end + 1;
    }
    return f;
}

std::vector<BoardEntry> ReadBoardFile(const std::string& path) {
    std::string bytes;
    const FileRead r = ReadRegularFile(path, BoardFileLimit, bytes);
    // Any read result other than Ok becomes a single refused entry named after the file.
    if (r != FileRead::Ok) return {Refused(path, FileReadMessage(r, path, BoardFileLimit))};
    std::string error;
    switch (GuessLayoutFormat(bytes)) {
    case LayoutFormat::Kmahjongg: {
        BoardEntry e;
        e.name = fs::path(path).stem().string();
        e.source = path;
        if (!ReadKmahjonggLayout(bytes, e.name, e.layout, error)) return {Refused(path, error)};
        // A layout that reads well can still be marked unplayable by LayoutProblem.
        e.problem = LayoutProblem(e.layout);
        return {e};
    }
    case LayoutFormat::Map: {
        std::vector<Layout> maps;
        if (!ReadMapFile(bytes, maps, error)) return {Refused(path, error)};
        std::vector<BoardEntry> out;
        for (Layout& l : maps) {
            BoardEntry e;
            e.name = l.name;
            // The "#name" suffix is what FindBoard splits on to reach this one map.
            e.source = path + "#" + l.name;
            e.problem = LayoutProblem(l);
            e.layout = std::move(l);
            out.push_back(std::move(e));
        }
        return out;
    }
    case LayoutFormat::Unknown:
        break;
    }
    return {Refused(path, Say(Text::BoardFileUnknownFormat))};
}

std::vector<BoardEntry> ListBoards(const BoardFolders& folders) {
    std::vector<BoardEntry> boards;
    BoardEntry classic;
    classic.name = ClassicBoardName;
    classic.source = "built-in";
    classic.layout = TurtleLayout();
    boards.push_back(classic);
    // The names set starts with the classic name, so a playable board elsewhere named "turtle" is
    // marked as taken.
    std::set<std::string> names{ClassicBoardName};
    std::vector<std::string> dirs{folders.shipped, folders.player};
    dirs.insert(dirs.end(), folders.others.begin(), folders.others.end());
    std::set<std::string> seenDirs;
    for (std::size_t d = 0; d < dirs.size(); ++d) {
        std::error_code ec;
        // Canonical paths keep a folder named twice from being read twice; an empty path or a
        // failed canonicalisation skips the folder.
        const std::string canonical = dirs[d].empty() ? "" : fs::weakly_canonical(dirs[d], ec).string();
        if (canonical.empty() || !seenDirs.insert(canonical).second) continue;
        for (const std::string& file : FilesOf(dirs[d]))
            for (BoardEntry& e : ReadBoardFile(file)) {
                // Only the shipped folder's playable turtle file is checked here, and it never
                // becomes its own entry. If its places differ, the built-in board gets the problem
                // and stops being playable.
                if (d == 0 && e.name == ClassicBoardName && e.Playable()) {
                    // The game's own drawing of the classic board; the board
                    // itself is the built-in one, in the classic deal's order.
                    if (!SamePlaces(e.layout, TurtleLayout()))
                        boards.front().problem = Say(Text::BoardFileNotClassic, {file});
                    continue;
                }
                // The insert always runs, so an unplayable board still claims its name and a later
                // playable board of that name is marked taken.
                if (!names.insert(e.name).second && e.Playable())
                    e.problem = Say(Text::BoardNameTaken, {e.name});
                boards.push_back(std::move(e));
            }
    }
    return boards;
}

bool FindBoard(const std::vector<BoardEntry>& boards, const std::string& what, BoardEntry& out, std::string& error) {
    for (const BoardEntry& e : boards)
        if (e.name == what && e.Playable()) {
            out = e;
            return true;
        }
    // Not a playable name: a file, or FILE#NAME.
    std::string path = what, map;
    std::error_code ec;
    // The split is made only when the whole string is not an existing path, so a file whose name
    // holds '#' is read whole. rfind splits at the last '#'.
    if (const std::size_t hash = what.rfind('#'); hash != std::string::npos && !fs::exists(what, ec)) {
        path = what.substr(0, hash);
        map = what.substr(hash + 1);
    }
    if (!fs::exists(path, ec)) {
        // A listed name that is not playable is reported with its source and reason.
        for (const BoardEntry& e : boards)
            if (e.name == what) {
                error = Say(Text::BoardOfSourceCannotBePlayed, {what, e.source, e.problem});
                return false;
            }
        error = Say(Text::NoBoardNamed, {what});
        return false;
    }
    const std::vector<BoardEntry> read = ReadBoardFile(path);
    for (const BoardEntry& e : read) {
        if (!map.empty() && e.name != map) continue;
        // The first entry that matches settles the answer, even if it cannot be played; with no
        // map name, that is the file's first entry.
        if (!e.Playable()) {
            error = Say(Text::BoardOfFileCannotBePlayed, {e.name, path, e.problem});
            return false;
        }
        out = e;
        return true;
    }
    // Reached when no entry carries the map name.
    error = Say(Text::NoMapNamed, {map, path});
    return false;
}

} // namespace kobanu
