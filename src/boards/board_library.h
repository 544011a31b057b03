#pragma once
// Every board the game can offer: the classic board, the boards that come
// with the game, and those the player has from other tile games, in their
// own folder or where those games install theirs. A board that cannot be
// played is listed with the reason, and changes nothing else.
#include <string>
#include <vector>

#include "model/layout.h"

namespace kobanu {

struct BoardEntry {
    std::string name;    // as the list shows it and --layout takes it
    std::string source;  // "built-in", or the file it came from (with #map for a map file)
    Layout layout;       // the places, when the file could be read
    std::string problem; // why it cannot be played; "" when it can
    bool Playable() const { return problem.empty(); }
};

// The name the classic board goes by.
inline constexpr const char* ClassicBoardName = "turtle";

// Where boards are looked for.
struct BoardFolders {
    std::string shipped;             // the game's own (layouts/ of its assets)
    std::string player;              // ~/.local/share/kobanu/layouts
    std::vector<std::string> others; // other tile games' folders, read when they exist
};

// The folders under the XDG rules: the player's under XDG_DATA_HOME (or
// ~/.local/share), the other games' under each of XDG_DATA_DIRS (or
// /usr/local/share and /usr/share).
BoardFolders DefaultBoardFolders(const std::string& assetDir);

// The boards of one file, of either format (told by its bytes): one for a
// layout file, one for each map of a map file. A file that cannot be read
// gives one entry, named after the file, with the reason.
std::vector<BoardEntry> ReadBoardFile(const std::string& path);

// Every board: the classic board first (the game's own turtle file must
// hold exactly its places; the classic board's own order is kept), then
// the game's boards, the player's and the other games', each folder's files
// by name. A name already taken by an earlier board is listed as not
// playable; FILE#NAME still reaches it.
std::vector<BoardEntry> ListBoards(const BoardFolders& folders);

// What --layout names: a board of the list by name, else a file (FILE#NAME
// for one map of a map file, its first map otherwise). False with the
// reason when nothing fits or the board cannot be played.
bool FindBoard(const std::vector<BoardEntry>& boards, const std::string& what, BoardEntry& out, std::string& error);

} // namespace kobanu
