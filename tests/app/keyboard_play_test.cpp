// Keyboard play: the cursor the arrow keys move over the board, and the two
// keys that click the tile under it, through the main window's guarded entry.
#include "app/game_window_fixture.h"
#include "game/keyboard_cursor.h"
#include "model/deal.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct KeyboardPlayTest : GameWindowFixture {
    void SetUp() override { Start(); }

    void Key(CursorKey k) { window->BoardKey(k); }
    BoardPos Cursor() const { return window->CurrentGame().CursorCell(); }
};

constexpr BoardPos ApexCell{Apex, SpecialRow}, LeftEndCell{LeftEnd, SpecialRow},
    NearRightCell{NearRightEnd, SpecialRow}, FarRightCell{FarRightEnd, SpecialRow};

} // namespace

// On the full board of a fresh deal: the nearest tile that way, the apex
// between the centre stacks and the ends beside the grid reached like any
// other tile, and nothing beyond the edge.
TEST(CursorSteps, NearestTileInTheDirectionOfTheArrow) {
    Board board;
    DealGenerator gen{SeedForGame(1)};
    DealBoard(board, gen);
    using D = CursorDirection;
    struct Case {
        BoardPos from;
        D direction;
        std::optional<BoardPos> to;
    };
    const Case cases[] = {
        {{0, 0}, D::Right, BoardPos{1, 0}},
        {{0, 0}, D::Up, std::nullopt},
        {{0, 0}, D::Down, BoardPos{1, 2}},   // nearer than (0, 3) below the gap
        {{2, 0}, D::Down, BoardPos{2, 1}},
        {{4, 3}, D::Right, BoardPos{5, 3}},
        {{5, 3}, D::Right, ApexCell},        // the apex lies half a cell right and down
        {ApexCell, D::Right, BoardPos{6, 3}},
        {ApexCell, D::Down, BoardPos{5, 4}},
        {ApexCell, D::Up, BoardPos{5, 3}},
        {{6, 4}, D::Left, ApexCell},
        {{0, 3}, D::Left, LeftEndCell},
        {LeftEndCell, D::Right, BoardPos{0, 3}},
        {LeftEndCell, D::Left, std::nullopt},
        {{11, 4}, D::Right, NearRightCell},
        {NearRightCell, D::Right, FarRightCell},
        {FarRightCell, D::Right, std::nullopt},
        {FarRightCell, D::Left, NearRightCell},
        {{11, 7}, D::Down, std::nullopt},
        {{6, 7}, D::Up, BoardPos{6, 6}},
    };
    for (const Case& c : cases) {
        const auto got = CellToward(board, c.from, c.direction);
        EXPECT_EQ(got, c.to) << c.from.col << "," << c.from.row << " dir " << int(c.direction);
    }
    // Gaps are skipped: with row 0's middle gone, Right from (3, 0) jumps
    // to the nearest tile right of it within the arrow's cone.
    for (int col = 4; col <= 8; ++col) board.RemoveTop(col, 0);
    EXPECT_EQ(CellToward(board, {3, 0}, D::Right), (BoardPos{4, 1}));
    EXPECT_EQ(NearestNonEmptyCell(board, {6, 0}), (BoardPos{6, 1}));
    EXPECT_EQ(NearestNonEmptyCell(Board{}, {6, 0}), std::nullopt);
}

TEST_F(KeyboardPlayTest, TheFirstKeyShowsTheCursorWithoutActing) {
    for (CursorKey first : {CursorKey::Right, CursorKey::LeftClick, CursorKey::RightClick}) {
        window->MutableGame().HideCursor();
        draw.Take();
        Key(first);
        EXPECT_TRUE(window->CurrentGame().CursorShown());
        EXPECT_EQ(Cursor(), (BoardPos{0, 0}));
        EXPECT_EQ(draw.Take(), (std::vector<FakeDraw::Call>{{"Cursor", 0, 0}, {"Present"}}));
        EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    }
    Key(CursorKey::Right);
    EXPECT_EQ(Cursor(), (BoardPos{1, 0}));
    EXPECT_EQ(draw.cursor, std::make_pair(1, 0));
    // Nothing that way: the cursor stays and nothing is drawn.
    Key(CursorKey::Up);
    EXPECT_EQ(Cursor(), (BoardPos{1, 0}));
    // A mouse press hides it, and the next key shows it where it was.
    draw.Take();
    window->BoardPress(MouseButton::Left, NoTile, 0, 1, 1);
    EXPECT_FALSE(window->CurrentGame().CursorShown());
    EXPECT_EQ(draw.Take(), (std::vector<FakeDraw::Call>{{"Cursor", -1, -1}, {"Present"}}));
    Key(CursorKey::Down);
    EXPECT_EQ(Cursor(), (BoardPos{1, 0}));
}

// A whole move with the keys: select, right-click to withdraw, confirm; the
// cursor leaves the emptied cell for the nearest tile.
TEST_F(KeyboardPlayTest, ClickKeysPlayAsTheMouseDoes) {
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {5, {11, 7}}});
    Key(CursorKey::Down); // shows it on (0, 0)
    Key(CursorKey::LeftClick);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 1);
    EXPECT_EQ(Status(), Status::ClickOnASecondTile);
    Key(CursorKey::Right);
    EXPECT_EQ(Cursor(), (BoardPos{11, 0}));
    Key(CursorKey::RightClick); // not the tile selected last: nothing
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 1);
    Key(CursorKey::LeftClick);
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 2);
    Key(CursorKey::RightClick); // withdraws the second
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 1);
    Key(CursorKey::LeftClick);
    Key(CursorKey::LeftClick); // confirms on a selected tile
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 142);
    EXPECT_EQ(Cursor(), (BoardPos{11, 7}));
    EXPECT_EQ(draw.cursor, std::make_pair(11, 7));
    // The last two go the same way, and the end screen leaves no cursor.
    Key(CursorKey::LeftClick);
    Key(CursorKey::Left);
    EXPECT_EQ(Cursor(), (BoardPos{0, 7}));
    Key(CursorKey::LeftClick);
    Key(CursorKey::LeftClick);
    EXPECT_TRUE(window->CurrentGame().IsBoardCleared());
    EXPECT_FALSE(window->CurrentGame().CursorShown());
    EXPECT_EQ(draw.cursor, std::make_pair(-1, -1));
    // Moving keys draw nothing over the end screen; a click key goes on as
    // any click does: the save question, then the next game.
    draw.Take();
    Key(CursorKey::Right);
    EXPECT_TRUE(draw.Take().empty());
    platform.answers = {Answer::No};
    Key(CursorKey::LeftClick);
    EXPECT_EQ(platform.messages.back().first, "Save ?");
    EXPECT_EQ(window->CurrentGame().GameNumber(), 2);
}

TEST_F(KeyboardPlayTest, KeysDoNothingWhileADialogIsShown) {
    LeaveOnly({{0, {0, 0}}, {4, {11, 0}}, {1, {0, 7}}});
    Key(CursorKey::Down);
    Key(CursorKey::LeftClick);
    Key(CursorKey::Down);
    EXPECT_EQ(Cursor(), (BoardPos{0, 7}));
    Key(CursorKey::LeftClick);
    Key(CursorKey::LeftClick); // the pair goes and leaves no pair: game over
    ASSERT_TRUE(window->GameOverDialog().shown);
    EXPECT_FALSE(window->Ui().windowEnabled);
    EXPECT_EQ(Cursor(), (BoardPos{11, 0}));
    draw.Take();
    for (CursorKey k : {CursorKey::Left, CursorKey::LeftClick, CursorKey::RightClick}) Key(k);
    EXPECT_TRUE(draw.Take().empty());
    EXPECT_EQ(Cursor(), (BoardPos{11, 0}));
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
}

// A replayed pair that empties the cursor's cell moves the cursor at once.
TEST_F(KeyboardPlayTest, PlaybackMovesTheCursorOffTakenTiles) {
    Key(CursorKey::Down);
    Key(CursorKey::Right);
    Key(CursorKey::Right);
    Key(CursorKey::Down);
    ASSERT_EQ(Cursor(), (BoardPos{2, 1}));
    // Game 1's first pair is (2, 1) with (0, 7): record it and play it back.
    Key(CursorKey::LeftClick);
    ClickCell(0, 7);
    ClickCell(0, 7);
    ASSERT_EQ(window->CurrentGame().RemovedCount(), 2);
    const std::string path = DataDir() + "/one.rcd";
    ASSERT_TRUE(window->SaveRecord(path));
    // The mouse hid the cursor; the next key shows it where it was, on the
    // board dealt afresh for the playback.
    ASSERT_TRUE(window->StartPlayback(path));
    Key(CursorKey::Down);
    ASSERT_TRUE(window->CurrentGame().CursorShown());
    ASSERT_EQ(Cursor(), (BoardPos{2, 1}));
    draw.Take();
    window->OnPlaybackTick();
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
    EXPECT_NE(Cursor(), (BoardPos{2, 1}));
    EXPECT_GT(window->CurrentGame().GetBoard().Height(Cursor().col, Cursor().row), 0);
    const auto calls = draw.Take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].what, "Cursor");
    EXPECT_EQ(calls.back().what, "Present");
}
