#include <gtest/gtest.h>

#include <vector>

#include "game/layout_game.h"
#include "model/deal.h"

using namespace kobanu;

namespace {

// A row of four and a tile over the middle: places 0 1 2 3 in the row
// (reading order puts the one above, place 2, between 1 and its neighbour).
//   0: (0,0,0)  1: (2,0,0)  2: (3,0,1) over 1 and 3  3: (4,0,0)  4: (6,0,0)  5: (8,0,0)
const Layout Row{"row", {{0, 0, 0}, {2, 0, 0}, {3, 0, 1}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}}};

// Classes: 0 and 5 match (class 0), 2 and 4 (class 1), 1 and 3 (class 2).
LayoutGame RowGame() { return LayoutGame(Row, std::vector<TileId>{0, 8, 4, 9, 5, 1}); }

} // namespace

TEST(LayoutGame, SelectMatchAndTakeOnTheThirdClick) {
    LayoutGame g = RowGame();
    EXPECT_TRUE(g.IsFree(0));
    EXPECT_FALSE(g.IsFree(1)) << "covered from above";
    g.LeftClick(1);
    EXPECT_EQ(g.Beeps(), 1) << "a tile that is not free";
    EXPECT_TRUE(g.Selected().empty());
    g.LeftClick(0);
    g.LeftClick(2);
    EXPECT_EQ(g.Beeps(), 2) << "a free tile of another kind";
    EXPECT_EQ(g.Selected(), (std::vector<int>{0}));
    g.LeftClick(5);
    EXPECT_EQ(g.Selected(), (std::vector<int>{0, 5}));
    g.LeftClick(2);
    EXPECT_EQ(g.RemovedPairs(), 0) << "only a click on the pair takes it";
    g.LeftClick(5);
    EXPECT_EQ(g.RemovedPairs(), 1);
    EXPECT_EQ(g.Tiles()[0], NoTile);
    EXPECT_EQ(g.Tiles()[5], NoTile);
    EXPECT_TRUE(g.Selected().empty());
    // The background beeps; a click on the one selected tile lets it go.
    g.LeftClick(-1);
    EXPECT_EQ(g.Beeps(), 3);
    g.LeftClick(2);
    g.LeftClick(2);
    EXPECT_TRUE(g.Selected().empty());
    // A right click lets only the last selected go.
    g.LeftClick(2);
    g.LeftClick(4);
    g.RightClick(2);
    EXPECT_EQ(g.Selected().size(), 2u);
    g.RightClick(4);
    EXPECT_EQ(g.Selected(), (std::vector<int>{2}));
    g.LeftClick(4);
    g.LeftClick(2);
    ASSERT_EQ(g.RemovedPairs(), 2);
    ASSERT_TRUE(g.HintPair().has_value());
    EXPECT_EQ(*g.HintPair(), (LayoutGame::Pair{1, 3}));
    EXPECT_EQ(g.PairsLeft(), 1);
    g.LeftClick(1);
    g.LeftClick(3);
    g.LeftClick(3);
    EXPECT_TRUE(g.Cleared());
    EXPECT_FALSE(g.HintPair().has_value());
}

TEST(LayoutGame, UndoAndRedoUntilANewSelection) {
    LayoutGame g = RowGame();
    for (int p : {0, 5, 5, 2, 4, 4}) g.LeftClick(p);
    ASSERT_EQ(g.RemovedPairs(), 2);
    g.Undo();
    g.Undo();
    g.Undo(); // nothing more to give back
    EXPECT_EQ(g.RemovedPairs(), 0);
    EXPECT_EQ(g.Tiles(), g.Dealt());
    g.Redo();
    EXPECT_EQ(g.RemovedPairs(), 1);
    EXPECT_EQ(g.Tiles()[0], NoTile) << "redo takes the first pair first";
    EXPECT_NE(g.Tiles()[2], NoTile);
    // A new selection drops what redo held.
    g.LeftClick(2);
    g.Redo();
    EXPECT_EQ(g.RemovedPairs(), 1);
    EXPECT_EQ(g.Selected(), (std::vector<int>{2}));
    g.Cancel();
    EXPECT_TRUE(g.Selected().empty());
}

TEST(LayoutGame, DealtFromTheNumbersSeed) {
    const LayoutGame g(Row, SeedForGame(3));
    EXPECT_EQ(g.Dealt(), DealPlaces(6, SeedForGame(3)));
    EXPECT_EQ(g.RemovedPairs(), 0);
}

// The checked take a playback uses: only two distinct free tiles of one
// class; a refused pair changes nothing, a taken one ends what redo held.
TEST(LayoutGame, TakePairTakesOnlyAPairThePlayerCouldTake) {
    LayoutGame g = RowGame();
    // Covered, not free at its side, of two classes, one place twice, off the board.
    const LayoutGame::Pair refused[] = {{1, 3}, {2, 4}, {0, 2}, {0, 0}, {0, 6}, {-1, 5}};
    for (const auto& pair : refused) {
        EXPECT_FALSE(g.TakePair(pair)) << pair[0] << "," << pair[1];
        EXPECT_EQ(g.Tiles(), RowGame().Tiles());
    }
    g.LeftClick(0);
    ASSERT_TRUE(g.TakePair({0, 5}));
    EXPECT_TRUE(g.Selected().empty());
    EXPECT_FALSE(g.TakePair({0, 5})) << "gone already";
    ASSERT_TRUE(g.TakePair({2, 4}));
    EXPECT_EQ(g.RemovedPairs(), 2);
    g.Undo();
    g.Undo();
    ASSERT_TRUE(g.TakePair({0, 5}));
    EXPECT_EQ(g.History(), (std::vector<LayoutGame::Pair>{{0, 5}}));
}
