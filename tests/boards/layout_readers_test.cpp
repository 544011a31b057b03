/*
 * Tests the two layout readers. ReadKmahjonggLayout parses the KMahjongg text format: a version
 * line, size lines in v1.1, and one character grid per level in which corner digits mark tiles.
 * ReadMapFile parses the XML maps of GNOME Mahjongg, where tile, row, column and block elements
 * inside a layer place tiles. Both readers produce TilePlace lists in half-tile units, so the same
 * board read from either format compares equal. Failures return false with an error text that
 * gives the place of the fault, in the language chosen by SetLanguage. GuessLayoutFormat tells the
 * formats apart by their content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards/layout_readers.h"
#include "support/english_texts.h"

using namespace kobanu;

namespace {

// One small board in both formats: two tiles side by side, one below the
// right one, and one a level up lying half over the first three.
const char* const TinyLayout =
    "kmahjongg-layout-v1.1\r\n"
    "# our own fixture\n"
    "w8\n"
    "h4\n"
    "d2\n"
    "1212....\n"
    "4343....\n"
    "..12....\n"
    "..43....\n"
    "........\n"
    ".12.....\n"
    ".43.....\n";

// Holds the XML parts the map reader has to skip or decode: the declaration, the DOCTYPE, a
// comment, an &amp; reference, a single-quoted attribute, an explicit end tag and surrounding
// whitespace. The second map adds block and column elements and writes one whole number as 1.0.
const char* const TinyMaps =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE mahjongg>\n"
    "<!-- our own fixture -->\n"
    "<mahjongg>\n"
    "  <map name=\"tiny &amp; small\" scorename=\"tiny\">\n"
    "    <layer z=\"0\"><row left=\"0\" right=\"1\" y=\"0\"/><tile x=\"1\" y=\"1\"></tile></layer>\n"
    "    <layer z='1'>\n      <tile x=\"0.5\" y=\"0.5\"/>\n    </layer>\n"
    "  </map>\n"
    "  <map name=\"square\">\n"
    "    <layer z=\"0\"><block left=\"0\" right=\"1\" top=\"0\" bottom=\"1\"/><column x=\"3\" top=\"0\" bottom=\"1.0\"/></layer>\n"
    "  </map>\n"
    "</mahjongg>\n";

// Each place is (x, y, level) with x and y in half tiles. The list is ordered by y, then by x,
// whatever the level, which is why the level-1 tile at (1, 1) comes between the two rows.
const std::vector<TilePlace> TinyPlaces = {{0, 0, 0}, {2, 0, 0}, {1, 1, 1}, {2, 2, 0}}; // reading order

} // namespace

TEST(LayoutReaders, BothFormatsReadTheSameBoard) {
    Layout k;
    std::string error;
    // The name argument becomes the layout's name. The fixture also checks that a CRLF ending on
    // the version line and a # comment line are both accepted.
    ASSERT_TRUE(ReadKmahjonggLayout(TinyLayout, "tiny", k, error)) << error;
    EXPECT_EQ(k.name, "tiny");
    EXPECT_EQ(k.places, TinyPlaces);

    std::vector<Layout> maps;
    // All maps in the file are returned, in file order.
    ASSERT_TRUE(ReadMapFile(TinyMaps, maps, error)) << error;
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].name, "tiny & small");
    EXPECT_EQ(maps[0].places, TinyPlaces);
    EXPECT_EQ(maps[1].name, "square");
    // The block spans columns and rows 0..1, giving x and y of 0 and 2. The column at x 3 adds x 6
    // at y 0 and y 2. Sorting by y, then x, interleaves the two elements.
    EXPECT_EQ(maps[1].places, (std::vector<TilePlace>{{0, 0, 0}, {2, 0, 0}, {6, 0, 0}, {0, 2, 0}, {2, 2, 0}, {6, 2, 0}}));

    // The format is judged from the bytes alone; no file name is involved.
    EXPECT_EQ(GuessLayoutFormat(TinyLayout), LayoutFormat::Kmahjongg);
    EXPECT_EQ(GuessLayoutFormat(TinyMaps), LayoutFormat::Map);
    EXPECT_EQ(GuessLayoutFormat("hello"), LayoutFormat::Unknown);
}

TEST(LayoutReaders, OldLayoutHasFixedSizeAndMayStopEarly) {
    // v1.0: 32 x 16 x 5 with no size lines; the levels after the last row
    // given are empty.
    std::string text = "kmahjongg-layout-v1.0\n";
    // Each row is 32 characters. The tile's corners sit in columns 30 and 31, so its place is x
    // 30, y 0.
    text += std::string(30, '.') + "12\n" + std::string(30, '.') + "43\n";
    Layout l;
    std::string error;
    ASSERT_TRUE(ReadKmahjonggLayout(text, "old", l, error)) << error;
    EXPECT_EQ(l.places, (std::vector<TilePlace>{{30, 0, 0}}));
    // 33 columns do not fit the fixed width.
    EXPECT_FALSE(ReadKmahjonggLayout("kmahjongg-layout-v1.0\n" + std::string(31, '.') + "12\n", "old", l, error));
    EXPECT_NE(error.find("longer than the width 32"), std::string::npos) << error;
}

TEST(LayoutReaders, BadLayoutFilesAreRefusedWithTheirPlace) {
    // Width 4, height 2, depth 2, so every level holds two rows of four characters.
    const std::string head = "kmahjongg-layout-v1.1\nw4\nh2\nd2\n";
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "empty"},
        {"# only a comment\n", "empty"},
        {"kmahjongg-layout-v2.0\n", "first line"},
        {"kmahjongg-layout-v1.1\nw4\nh2\n12..\n43..\n", "size lines"},
        {"kmahjongg-layout-v1.1\nw0\nh2\nd1\n", "out of range"},
        {"kmahjongg-layout-v1.1\nw9999\nh2\nd1\n", "out of range"},
        {head + "12...\n", "level 1, row 1 is longer"},
        {head + "12..\n43..\n12x.\n", "level 2, row 1, column 3: unexpected character 'x'"},
        {head + "1...\n4...\n", "level 1, row 1, column 1: a tile without its corners"},
        {head + "12..\n34..\n", "without its corners"},
        {head + "...1\n...4\n", "without its corners"},
        {head + "12..\n43..\n..2.\n", "level 2, row 1, column 3: a corner of no tile"},
        {head + "....\n....\n....\n....\n....\n", "more rows"},
    };
    for (const auto& c : cases) {
        Layout l;
        std::string error;
        EXPECT_FALSE(ReadKmahjonggLayout(c.bytes, "bad", l, error)) << c.bytes;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error << "\nfor: " << c.bytes;
    }
}

TEST(LayoutReaders, BadMapFilesAreRefusedWithTheirPlace) {
    // Wraps a layer body into an otherwise valid map, so that each case below contains exactly one
    // fault.
    auto in = [](const std::string& layer) {
        return "<mahjongg><map name=\"m\"><layer z=\"0\">" + layer + "</layer></map></mahjongg>";
    };
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "no <mahjongg>"},
        {"<other/>", "outside <mahjongg>"},
        {"<mahjongg></mahjongg>", "no <map>"},
        {"<mahjongg><!-- open", "never ends"},
        {"<mahjongg><map name=\"m\"><tile x=\"0\" y=\"0\"/></map></mahjongg>", "outside a <layer>"},
        {"<mahjongg><map><layer><tile x=\"0\" y=\"0\"/></layer></map></mahjongg>", "without a level z"},
        {"<mahjongg><map><map>", "inside a <map>"},
        {"<mahjongg><map name=\"m\"><layer z=\"0\">", "ends inside"},
        {"<mahjongg></map>", "out of place"},
        {"<mahjongg><mahjongg>", "a second <mahjongg>"},
        {in("<tile x=\"1.25\" y=\"0\"/>"), "whole or half tiles"},
        {in("<tile x=\"-1\" y=\"0\"/>"), "whole or half tiles"},
        {in("<tile x=\"1\"/>"), "whole or half tiles"},
        {in("<row left=\"3\" right=\"1\" y=\"0\"/>"), "not whole tiles apart"},
        {in("<row left=\"0\" right=\"1.5\" y=\"0\"/>"), "not whole tiles apart"},
        {in("<block left=\"0\" right=\"120\" top=\"0\" bottom=\"120\"/>"), "more than 4096 tiles"},
        {in("<bridge x=\"0\"/>"), "<bridge> is no tile"},
        {in("<tile x=\"0\" y=\"0\" x=\"1\"/>"), "twice"},
        {in("<tile x=0 y=\"0\"/>"), "not quoted"},
        {in("<tile x=\"&bogus;\" y=\"0\"/>"), "bad reference"},
        {in("<tile x=\"0\" y=\"0\""), "no attribute"},
        {"<mahjongg><map name=\"m\"><layer z=\"0\"><tile x=\"0\"", "never ends"},
        {"<mahjongg><map name=\"m\"><layer z=\"0\"><tile x=\"0\" y=\"0\" z=\"99\"/></layer></map></mahjongg>", "bad level"},
    };
    for (const auto& c : cases) {
        std::vector<Layout> maps;
        std::string error;
        EXPECT_FALSE(ReadMapFile(c.bytes, maps, error)) << c.bytes;
        // A failed read leaves no partly read maps behind.
        EXPECT_TRUE(maps.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error << "\nfor: " << c.bytes;
    }
    // A map without a name is named by its place in the file.
    std::vector<Layout> maps;
    std::string error;
    // Neither a map without layers nor a layer without tiles is refused by the reader; whether a
    // board is playable is left to LayoutProblem. Unnamed maps are numbered from 1.
    ASSERT_TRUE(ReadMapFile("<mahjongg><map/><map><layer z=\"2\"/></map></mahjongg>", maps, error)) << error;
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[1].name, "map 2");
}

// The reasons a board is refused are the player's to read: in Japanese when
// the game speaks Japanese, the place in the file named the Japanese way.
TEST(LayoutReaders, ReasonsFollowTheGamesLanguage) {
    // The language is process-wide. It is set back to English before the comparisons, so later
    // tests see English whatever these comparisons give.
    SetLanguage(Language::Japanese);
    Layout l;
    std::vector<Layout> maps;
    std::string layoutError, mapError;
    EXPECT_FALSE(ReadKmahjonggLayout("kmahjongg-layout-v1.1\nw4\nh2\nd2\n12..\n43..\n12x.\n", "bad", l, layoutError));
    EXPECT_FALSE(ReadMapFile("<mahjongg>\n<map name=\"m\"><layer z=\"0\"><bridge/></layer></map></mahjongg>", maps,
                             mapError));
    // A layout with a single place fails the even-count rule.
    const std::string oddError = LayoutProblem({"odd", {{0, 0, 0}}});
    SetLanguage(Language::English);
    EXPECT_EQ(layoutError, "2 段目 1 行目 3 文字目: 使えない文字 'x'");
    EXPECT_EQ(mapError, "2 行目: <bridge> は tile, row, column, block のどれでもありません");
    EXPECT_EQ(oddError, "牌の場所の数 (1) が奇数なので、対にならない牌が残ります");
}
