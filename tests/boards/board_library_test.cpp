/*
 * Tests how boards are listed and looked up. ListBoards gathers the built-in turtle, the shipped
 * folder, the player's folder and other games' folders into one list of BoardEntry values; each
 * entry is either playable or carries a problem text naming the reason and the place in the file.
 * FindBoard turns a --layout argument (a board name, a file path, or path#map) into one entry, or
 * into an error text. DefaultBoardFolders derives the folders from HOME, XDG_DATA_HOME and
 * XDG_DATA_DIRS. The helpers below write fixture files into a temporary folder that is removed
 * when the test ends.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "boards/board_library.h"
#include "model/layout.h"
#include "support/english_texts.h"

using namespace kobanu;
namespace fs = std::filesystem;

namespace {

// The game's own layout folder in the source tree; KOBANU_SOURCE_DIR must be defined when the test
// is compiled.
const std::string Shipped = std::string(KOBANU_SOURCE_DIR) + "/assets/layouts";

// Owns a fresh folder for one test's files; the destructor removes it together with everything
// written into it.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp rewrites the six trailing X's in place, so the template must be a writable array
        // rather than a pointer to a literal.
        char name[] = "/tmp/kobanu-boards-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { fs::remove_all(path); }
    // Creates any missing parent folders, so rel may name a subfolder such as
    // "player/mine.layout". The bytes are written unchanged, and the full path is returned so that
    // a test can hand it to FindBoard.
    std::string Write(const std::string& rel, const std::string& bytes) const {
        const fs::path p = fs::path(path) / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

// Wraps one layer-0 body in the smallest map document that has the given map name.
std::string Map(const std::string& name, const std::string& layer0) {
    return "<mahjongg><map name=\"" + name + "\"><layer z=\"0\">" + layer0 + "</layer></map></mahjongg>\n";
}

// Returns the first entry with this name whose source contains in. An empty in matches any source,
// because find("") returns 0. The pointer points into boards and is valid only while that vector
// lives unchanged.
const BoardEntry* Named(const std::vector<BoardEntry>& boards, const std::string& name, const std::string& in = "") {
    for (const BoardEntry& e : boards)
        if (e.name == name && e.source.find(in) != std::string::npos) return &e;
    return nullptr;
}

} // namespace

TEST(BoardLibrary, OurOwnBoardsAreAllPlayableWithTheClassicFirst) {
    // No player folder and no other folders, so only the built-in board and the shipped ones are
    // listed.
    const std::vector<BoardEntry> boards = ListBoards({Shipped, "", {}});
    ASSERT_GE(boards.size(), 12u);
    // The classic board is the built-in one, in the classic deal's order; the
    // game's own turtle file draws exactly its places.
    EXPECT_EQ(boards[0].name, "turtle");
    EXPECT_EQ(boards[0].source, "built-in");
    EXPECT_EQ(boards[0].problem, "");
    EXPECT_EQ(boards[0].layout.places, TurtleLayout().places);
    std::set<std::string> names;
    for (const BoardEntry& e : boards) {
        EXPECT_TRUE(e.Playable()) << e.name << ": " << e.problem;
        // insert reports false for a name it already holds, so this checks that every listed name
        // is unique.
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
        EXPECT_GE(e.layout.places.size(), 2u);
    }
    for (const char* n : {"pyramid", "fortress", "bridge", "cat", "dragon", "butterfly"})
        EXPECT_TRUE(names.count(n)) << n;
}

TEST(BoardLibrary, PlayersAndOtherGamesBoardsListedWithReasons) {
    TempDir home;
    const std::string player = home.path + "/player", other = home.path + "/other";
    // A 4 x 2 board, one level deep. Each 2 x 2 block of corner digits 1 2 / 4 3 marks one tile,
    // so these two rows hold two tiles; the test checks that count below.
    home.Write("player/mine.layout", "kmahjongg-layout-v1.1\nw4\nh2\nd1\n1212\n4343\n");
    // One file with two maps. Row 0..1 gives two places in half-tile units (x 0 and 2). Row 0..2
    // gives three, which is odd.
    const std::string two = home.Write(
        "player/two.map", "<mahjongg><map name=\"pyramid\"><layer z=\"0\"><row left=\"0\" right=\"1\" y=\"0\"/></layer></map>"
                          "<map name=\"odd\"><layer z=\"0\"><row left=\"0\" right=\"2\" y=\"0\"/></layer></map></mahjongg>");
    // A lone corner digit with no matching corners around it.
    home.Write("player/broken.layout", "kmahjongg-layout-v1.1\nw4\nh2\nd1\n1...\n");
    // Columns 0..9 by rows 0..14 make 10 x 15 = 150 places, more than the 144 the reason quotes.
    home.Write("player/big.map", Map("big", "<block left=\"0\" right=\"9\" top=\"0\" bottom=\"14\"/>"));
    // The second tile sits half a tile from the first in both directions, so the two tiles
    // overlap.
    home.Write("player/cramped.map", Map("cramped", "<tile x=\"0\" y=\"0\"/><tile x=\"0.5\" y=\"0.5\"/>"));
    // notes.txt is skipped because of its extension. strange.map has the right extension but
    // neither format, so it is listed with a problem.
    home.Write("player/notes.txt", "not a board");
    home.Write("player/strange.map", "just text");
    home.Write("other/theirs.map", Map("theirs", "<row left=\"0\" right=\"3\" y=\"0\"/>"));
    // One of the other folders does not exist; the listing must go on past it and still read the
    // next folder.
    const std::vector<BoardEntry> boards = ListBoards({Shipped, player, {home.path + "/missing", other}});

    const BoardEntry* mine = Named(boards, "mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->Playable());
    EXPECT_EQ(mine->layout.places.size(), 2u);
    ASSERT_NE(Named(boards, "theirs"), nullptr);
    EXPECT_TRUE(Named(boards, "theirs")->Playable());
    EXPECT_EQ(Named(boards, "notes"), nullptr) << "only .layout and .map files are boards";

    // For each refused board: its name, a fragment of its source used to pick the entry, and a
    // fragment of its problem text.
    const struct {
        const char* name;
        const char* in;
        const char* reason;
    } refused[] = {
        {"pyramid", "two.map", "taken by an earlier board"},
        {"odd", "two.map", "odd number of places (3)"},
        {"broken", "broken.layout", "a tile without its corners"},
        {"big", "big.map", "150 places, more than the 144"},
        {"cramped", "cramped.map", "lie on each other"},
        {"strange", "strange.map", "neither a KMahjongg layout nor a GNOME Mahjongg map"},
    };
    for (const auto& r : refused) {
        const BoardEntry* e = Named(boards, r.name, r.in);
        ASSERT_NE(e, nullptr) << r.name;
        EXPECT_NE(e->problem.find(r.reason), std::string::npos) << r.name << ": " << e->problem;
    }
    // A bad file changes nothing else: the game's own pyramid is still there.
    const BoardEntry* ours = Named(boards, "pyramid", Shipped);
    ASSERT_NE(ours, nullptr);
    EXPECT_TRUE(ours->Playable());
    EXPECT_EQ(boards.front().name, "turtle");
    EXPECT_TRUE(boards.front().Playable());

    // What --layout names.
    BoardEntry found;
    // found and error are outputs that every FindBoard call below overwrites.
    std::string error;
    EXPECT_TRUE(FindBoard(boards, "turtle", found, error));
    EXPECT_EQ(found.layout.places, TurtleLayout().places);
    EXPECT_TRUE(FindBoard(boards, "mine", found, error));
    EXPECT_EQ(found.name, "mine");
    EXPECT_TRUE(FindBoard(boards, two + "#pyramid", found, error)) << error << " (a map of a file by its name)";
    EXPECT_EQ(found.layout.places.size(), 2u);
    EXPECT_TRUE(FindBoard(boards, two, found, error)) << error;
    EXPECT_EQ(found.name, "pyramid") << "a map file's first map by default";
    // A bare name resolves to the first listed board with that name, which here is the shipped
    // pyramid.
    EXPECT_TRUE(FindBoard(boards, "pyramid", found, error));
    EXPECT_EQ(found.source.find(Shipped), 0u) << "the name is the first board's: " << found.source;
    // For each argument that must fail: the argument itself and a fragment of the expected error.
    const struct {
        std::string what;
        const char* reason;
    } misses[] = {
        {"nowhere", "no board or file named nowhere"},
        {"broken", "broken.layout) cannot be played: level 1, row 1, column 1"},
        {two + "#odd", "cannot be played: it has an odd number"},
        {two + "#absent", "no map named absent"},
        {home.path + "/player/strange.map", "neither a KMahjongg layout"},
    };
    for (const auto& m : misses) {
        EXPECT_FALSE(FindBoard(boards, m.what, found, error)) << m.what;
        EXPECT_NE(error.find(m.reason), std::string::npos) << m.what << ": " << error;
    }
}

TEST(BoardLibrary, FoldersFollowTheXdgRules) {
    // The environment is shared by the whole process, so these three variables are saved here and
    // restored at the end for the tests that follow.
    const char* keep[] = {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = getenv(keep[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    // With both XDG variables unset, the player's folder falls back to HOME/.local/share, and the
    // other games' folders come from the default data folders /usr/local/share and /usr/share.
    setenv("HOME", "/home/p", 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    BoardFolders f = DefaultBoardFolders("/opt/kobanu");
    // The shipped folder is the given prefix with /layouts appended.
    EXPECT_EQ(f.shipped, "/opt/kobanu/layouts");
    EXPECT_EQ(f.player, "/home/p/.local/share/kobanu/layouts");
    EXPECT_EQ(f.others.front(), "/usr/local/share/kmahjongglib/layouts");
    EXPECT_EQ(f.others.back(), "/usr/share/gnome-mahjongg/maps");
    setenv("XDG_DATA_HOME", "/data", 1);
    // The relative entry is dropped, and the trailing slash of /b/ does not double the separator.
    // Each remaining data folder yields three folders in a fixed order: kmahjongglib, then
    // kmahjongg, then gnome-mahjongg.
    setenv("XDG_DATA_DIRS", "/a:relative:/b/", 1);
    f = DefaultBoardFolders("/opt/kobanu");
    EXPECT_EQ(f.player, "/data/kobanu/layouts");
    EXPECT_EQ(f.others, (std::vector<std::string>{"/a/kmahjongglib/layouts", "/a/kmahjongg/layouts",
                                                  "/a/gnome-mahjongg/maps", "/b/kmahjongglib/layouts",
                                                  "/b/kmahjongg/layouts", "/b/gnome-mahjongg/maps"}));
    // Each variable that existed before the test gets its old value back; each one that did not
    // exist is removed again.
    for (int i = 0; i < 3; ++i)
        if (had[i])
            setenv(keep[i], saved[i].c_str(), 1);
        else
            unsetenv(keep[i]);
}
