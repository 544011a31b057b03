// Game on its own, without a window: what each click, key, undo, hint and
// playback step does to the board, the history and the selection, what it
// reports, and what it asks of the renderer, in order. The events go into
// the same timeline as the draw calls, so their place among them is checked
// too.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/game.h"
#include "model/deal.h"
#include "model/pairs.h"
#include "support/fake_draw.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

using Call = FakeDraw::Call;
using Calls = std::vector<Call>;

// Expected renderer calls in the fake's recorded form: a tile redrawn with a look, a cell's change
// with its new top tile, a status, and the cursor cell.
Call Look(int col, int row, TileId tile, TileLook look) { return {"RedrawTile", col, row, tile, int(look)}; }
Call Changed(CellChange change, int col, int row, TileId top) { return {"Changed", int(change), col, row, top}; }
Call Shows(Status s) { return {"ShowStatus", int(s)}; }
Call Cursor(int col, int row) { return {"Cursor", col, row}; }
// Reports are recorded as calls named "event" plus the report, so they sort into the same timeline
// as drawing.
Call Event(const std::string& what) { return {"event " + what}; }
const Call Present{"Present"};

// Every report of the game, written into the draw sink's timeline.
struct RecordingEvents : GameEvents {
    explicit RecordingEvents(FakeDraw& draw) : draw(draw) {}
    FakeDraw& draw;
    void Note(const std::string& what) { draw.calls.push_back(Event(what)); }
    void Beep() override { Note("Beep"); }
    void RepaintNow() override { Note("RepaintNow"); }
    void RemovedCountChanged() override { Note("RemovedCountChanged"); }
    void HintStarted() override { Note("HintStarted"); }
    // The flag tells a hint ended by the player's click from one ended by Cancel.
    void HintEnded(bool byRightClick) override { Note(byRightClick ? "HintEnded(click)" : "HintEnded(cancel)"); }
    void PairRemoved() override { Note("PairRemoved"); }
    void BoardCleared() override { Note("BoardCleared"); }
    void NoPairLeft() override { Note("NoPairLeft"); }
    void ClearedBoardClicked() override { Note("ClearedBoardClicked"); }
};

struct Placed {
    TileId tile;
    int col, row;
};

// A small position, every tile one high (class = tile / 4):
//   row 0: tile 0 at column 0, 8 at 2, 4 at 3 (blocked between 8 and 12),
//          12 at 4, 1 at 11
//   row 7: tile 2 at column 5, 5 at 7, 3 at 9
// Class 0 (tiles 0..3) is free everywhere: six pairs. Tile 4's partner 5 is
// free, but 4 is not.
const std::vector<Placed> SmallPosition = {{0, 0, 0}, {8, 2, 0}, {4, 3, 0}, {12, 4, 0},
                                           {1, 11, 0}, {2, 5, 7}, {5, 7, 7}, {3, 9, 7}};

// Builds a board from the listed tiles, pushing each onto its cell in list order and writing its
// column and row into the tile's location tables.
Board BoardOf(const std::vector<Placed>& tiles) {
    Board b;
    for (const Placed& p : tiles) {
        b.PushTile(p.col, p.row, p.tile);
        b.locCol[p.tile] = std::uint8_t(p.col);
        b.locRow[p.tile] = std::uint8_t(p.row);
    }
    return b;
}

// Each test starts on game 1 dealt from its own seed, with the fake renderer attached, so Place
// can replace the board.
struct GameTest : ::testing::Test {
    FakeDraw draw;
    RecordingEvents events{draw};
    Game game{events};

    GameTest() {
        game.DrawTo(draw);
        game.SetNextDeal(1, SeedForGame(1));
        game.Deal(nullptr);
    }
    // The deal's board replaced by these tiles alone, as if the rest were gone.
    void Place(const std::vector<Placed>& tiles) {
        // The removed count is set to the tiles not placed, TileCount - 8 for SmallPosition, so
        // the history's next slot follows them. The calls of the placement are dropped.
        game.PlacePosition(BoardOf(tiles), TileCount - int(tiles.size()));
        draw.Take();
    }
    // A click is a press and a release on the same tile; a release over another tile does nothing.
    void Click(TileId t, MouseButton button = MouseButton::Left) {
        game.Press(t);
        game.Release(button, t);
    }
    void Clicks(std::initializer_list<TileId> tiles) {
        for (TileId t : tiles) Click(t);
    }
    int Removed() const { return game.RemovedCount(); }
    // The history entry at index e. Entries past the removed count hold the current selection.
    MoveEntry Entry(int e) const { return game.History()[std::size_t(e)]; }
};

// ---- selection

TEST_F(GameTest, ClicksOnTheSmallPosition) {
    // Each case places SmallPosition, drops the calls of its setup clicks and checks the calls of
    // one click, the selection count and that nothing was removed.
    struct Case {
        const char* what;
        std::vector<TileId> before; // clicks that set the case up
        TileId click;
        int selected;
        Calls calls;
    };
    // With the assist off, every mark of the candidates is a normal redraw.
    const Case cases[] = {
        {"a free tile is selected", {}, 0, 1,
         {Look(11, 0, 1, TileLook::Normal), Look(5, 7, 2, TileLook::Normal), Look(9, 7, 3, TileLook::Normal),
          Look(0, 0, 0, TileLook::Highlighted), Shows(Status::ClickOnASecondTile)}},
        {"a blocked tile is refused", {}, 4, 0, {Event("Beep"), Shows(Status::NotFreeTile)}},
        {"the background beeps", {}, NoTile, 0, {Event("Beep"), Shows(Status::ClickOnATile)}},
        {"the background keeps the selection", {0}, NoTile, 1, {Event("Beep"), Shows(Status::ClickOnASecondTile)}},
        {"a matching second tile is selected", {0}, 1, 2,
         {Look(11, 0, 1, TileLook::Normal), Look(5, 7, 2, TileLook::Normal), Look(9, 7, 3, TileLook::Normal),
          Look(11, 0, 1, TileLook::Highlighted), Shows(Status::ClickOnSelectedTile)}},
        {"a second tile of another kind is refused", {0}, 5, 1, {Event("Beep"), Shows(Status::NotMatchedTile)}},
        {"a blocked second tile is refused", {0}, 4, 1, {Event("Beep"), Shows(Status::NotFreeTile)}},
        {"the first tile again lets it go", {0}, 0, 0,
         {Look(0, 0, 0, TileLook::Normal), Look(11, 0, 1, TileLook::Normal), Look(5, 7, 2, TileLook::Normal),
          Look(9, 7, 3, TileLook::Normal), Shows(Status::ClickOnATile)}},
        {"a third tile with two selected does nothing", {0, 1}, 2, 2, {}},
    };
    // Selecting tile 0 first redraws its free partners 1, 2 and 3 and then highlights it, and
    // selecting a second tile redraws the same three first. Letting go of the first tile redraws
    // it and its partners normal. With two selected, a third tile is ignored without a beep.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(SmallPosition);
        for (TileId t : c.before) Click(t);
        draw.Take();
        Click(c.click);
        EXPECT_EQ(draw.Take(), c.calls);
        EXPECT_EQ(game.SelectionCount(), c.selected);
        EXPECT_EQ(Removed(), TileCount - 8);
        // Selecting writes the history past the removed tiles.
        if (c.selected >= 1) EXPECT_EQ(Entry(Removed()), (MoveEntry{0, 0, 0}));
        if (c.selected == 2) EXPECT_EQ(Entry(Removed() + 1), (MoveEntry{11, 0, 1}));
        // Cancel lets go of any selection before the next case places the board again.
        game.Cancel();
    }
}

// A release over a tile other than the one pressed is ignored, and once playback runs the player's
// clicks are ignored too.
TEST_F(GameTest, AReleaseOffThePressedTileOrDuringPlaybackDoesNothing) {
    Place(SmallPosition);
    game.Press(0);
    game.Release(MouseButton::Left, 1);
    game.StartPlaybackRun();
    Click(0);
    EXPECT_EQ(draw.Take(), Calls{});
    EXPECT_EQ(game.SelectionCount(), 0);
}

// A right click on the first of two selected tiles changes nothing. On the second, it redraws that
// tile normal and then redraws tile 0's partners, tile 1 among them, so tile 1 is drawn twice. The
// prompt then asks for a second tile again.
TEST_F(GameTest, RightClickLetsGoOfTheLastSelectedTileOnly) {
    Place(SmallPosition);
    Clicks({0, 1});
    draw.Take();
    Click(0, MouseButton::Right); // the first of two stays
    EXPECT_EQ(draw.Take(), Calls{});
    EXPECT_EQ(game.SelectionCount(), 2);
    Click(1, MouseButton::Right);
    EXPECT_EQ(draw.Take(), (Calls{Look(11, 0, 1, TileLook::Normal), Look(11, 0, 1, TileLook::Normal),
                                  Look(5, 7, 2, TileLook::Normal), Look(9, 7, 3, TileLook::Normal),
                                  Shows(Status::ClickOnASecondTile)}));
    EXPECT_EQ(game.SelectionCount(), 1);
    Click(0, MouseButton::Right);
    Click(NoTile, MouseButton::Right); // nothing selected: only the prompt
    const Calls calls = draw.Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), Shows(Status::ClickOnATile));
    EXPECT_EQ(game.SelectionCount(), 0);
}

// ---- removal and undo

TEST_F(GameTest, TheConfirmingClickTakesThePairOffThenUndoPutsItBack) {
    // The confirming click removes both cells and presents once. It then reports the new count and
    // the removal before the prompt, and the history keeps both tiles at the old removed count.
    Place(SmallPosition);
    const Board before = game.GetBoard();
    const int removed = Removed();
    Clicks({0, 1});
    draw.Take();
    Click(1); // either selected tile confirms
    EXPECT_EQ(draw.Take(), (Calls{Changed(CellChange::Removed, 0, 0, 0), Changed(CellChange::Removed, 11, 0, 1),
                                  Present, Event("RemovedCountChanged"), Event("PairRemoved"),
                                  Shows(Status::ClickOnATile)}));
    EXPECT_EQ(Removed(), removed + 2);
    EXPECT_EQ(game.SelectionCount(), 0);
    EXPECT_EQ(game.GetBoard().Height(0, 0), 0);
    EXPECT_EQ(game.GetBoard().Height(11, 0), 0);
    EXPECT_EQ(game.GetBoard().TilesLeft(), 6);
    EXPECT_EQ(Entry(removed), (MoveEntry{0, 0, 0}));
    EXPECT_EQ(Entry(removed + 1), (MoveEntry{11, 0, 1}));

    game.Undo();
    // Put back, shown highlighted and repainted so the player sees which,
    // then normal again.
    EXPECT_EQ(draw.Take(), (Calls{Event("RemovedCountChanged"), Changed(CellChange::PutBack, 0, 0, NoTile),
                                  Changed(CellChange::PutBack, 11, 0, NoTile), Present,
                                  Look(0, 0, 0, TileLook::Highlighted), Look(11, 0, 1, TileLook::Highlighted), Present,
                                  Event("RepaintNow"), Look(0, 0, 0, TileLook::Normal),
                                  Look(11, 0, 1, TileLook::Normal), Present, Shows(Status::ClickOnATile)}));
    EXPECT_EQ(game.GetBoard(), before);
    // Undo reports the count before the cells go back, restores the board exactly and counts one
    // undo.
    EXPECT_EQ(Removed(), removed);
    EXPECT_EQ(game.Tally().undos, 1);
}

// Clicks 0, 1, 0 remove a pair, and tile 2 is then selected. Undo is ignored while a tile is
// selected, changing neither the count nor the tally.
TEST_F(GameTest, UndoWaitsForTheSelectionToGo) {
    Place(SmallPosition);
    Clicks({0, 1, 0});
    Click(2);
    draw.Take();
    game.Undo();
    EXPECT_EQ(draw.Take(), Calls{});
    EXPECT_EQ(Removed(), TileCount - 6);
    EXPECT_EQ(game.Tally().undos, 0);
}

// ---- redo

TEST_F(GameTest, RedoTakesTheUndonePairsAgainInOrderAsTheirRemovalDid) {
    Place(SmallPosition);
    // Four free tiles of one class give six pairs, C(4,2). After 0 and 1 go, tiles 2 and 3 make
    // the one pair left, and removing them leaves none.
    EXPECT_EQ(game.PairsLeft(), 6); // tiles 0..3 free, of one class
    EXPECT_FALSE(game.CanRedo());
    Clicks({0, 1});
    draw.Take();
    Click(1);
    const Calls removal = draw.Take();
    const Board afterFirst = game.GetBoard();
    EXPECT_EQ(game.PairsLeft(), 1);
    Clicks({2, 3, 2}); // the last pair of the class: no pair left
    const Board afterSecond = game.GetBoard();
    ASSERT_TRUE(game.NoMovesLeft());
    EXPECT_EQ(game.PairsLeft(), 0);

    // Two undos restore all six pairs and make redo possible.
    game.Undo();
    game.Undo();
    EXPECT_EQ(game.PairsLeft(), 6);
    EXPECT_TRUE(game.CanRedo());
    draw.Take();
    game.Redo();
    // The pair shown as selected, then the very calls of its removal by play.
    Calls seen = {Look(0, 0, 0, TileLook::Highlighted), Look(11, 0, 1, TileLook::Highlighted), Present,
                  Event("RepaintNow")};
    seen.insert(seen.end(), removal.begin(), removal.end());
    EXPECT_EQ(draw.Take(), seen);
    EXPECT_EQ(game.GetBoard(), afterFirst);
    EXPECT_EQ(game.PairsLeft(), 1);
    EXPECT_TRUE(game.CanRedo());
    // The second redo ends on the stuck board and reports it as play would, with the status in
    // red.
    game.Redo();
    EXPECT_EQ(game.GetBoard(), afterSecond);
    EXPECT_TRUE(game.NoMovesLeft()); // reported again as by play
    EXPECT_EQ(draw.lastStatusColour, StatusRed);
    EXPECT_EQ(game.PairsLeft(), 0);
    EXPECT_FALSE(game.CanRedo());
    draw.Take();
    game.Redo(); // nothing left to take again
    EXPECT_EQ(draw.Take(), Calls{});
    // Undo and redo are each counted twice; the empty redo adds nothing.
    EXPECT_EQ(game.Tally().undos, 2);
    EXPECT_EQ(game.Tally().redos, 2);
}

TEST_F(GameTest, ASelectionARemovalOrADealEndsRedo) {
    struct Case {
        const char* what;
        std::function<void(GameTest&)> act;
    };
    const Case cases[] = {
        {"a selection, even let go again", [](GameTest& t) { t.Click(2), t.game.Cancel(); }},
        {"a removal of another pair", [](GameTest& t) { t.Clicks({2, 3, 2}); }},
        {"a new deal", [](GameTest& t) { t.game.Deal(nullptr); }},
        {"a loaded record", [](GameTest& t) { t.game.LoadRecord(t.game.ToRecord()); }},
    };
    // Each case undoes one pair so redo is possible, then acts. Afterwards redo is gone, and a
    // redo call leaves the removed count as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(SmallPosition);
        Clicks({0, 1, 0});
        game.Undo();
        ASSERT_TRUE(game.CanRedo());
        c.act(*this);
        EXPECT_FALSE(game.CanRedo());
        const int removed = Removed();
        game.Redo();
        EXPECT_EQ(Removed(), removed);
    }
    // A hint leaves the pairs waiting, but redo waits for it to end.
    Place(SmallPosition);
    Clicks({0, 1, 0});
    game.Undo();
    // While a hint runs, redo does nothing. After the right click ends the hint, redo takes the
    // undone pair again, raising the removed count from TileCount - 8 to TileCount - 6.
    game.Hint();
    game.Redo();
    EXPECT_EQ(Removed(), TileCount - 8);
    Click(NoTile, MouseButton::Right);
    game.Redo();
    EXPECT_EQ(Removed(), TileCount - 6);
}

// With quick removal, the second tile removes the pair at once, after its candidate marks are
// redrawn. No confirming click is needed and tile 2 is never highlighted. The history's last entry
// is tile 2 at (5,7).
TEST_F(GameTest, QuickRemovalTakesThePairOnTheSecondTile) {
    Place(SmallPosition);
    game.SetQuickRemoval(true);
    Click(0);
    draw.Take();
    Click(2);
    EXPECT_EQ(draw.Take(), (Calls{Look(11, 0, 1, TileLook::Normal), Look(5, 7, 2, TileLook::Normal),
                                  Look(9, 7, 3, TileLook::Normal), Changed(CellChange::Removed, 0, 0, 0),
                                  Changed(CellChange::Removed, 5, 7, 2), Present, Event("RemovedCountChanged"),
                                  Event("PairRemoved"), Shows(Status::ClickOnATile)}));
    EXPECT_EQ(Entry(Removed() - 1), (MoveEntry{5, 7, 2}));
}

TEST_F(GameTest, TheLastPairEitherClearsTheBoardOrLeavesNoPair) {
    // Two tiles: their removal clears the board.
    Place({{0, 0, 0}, {1, 11, 0}});
    Clicks({0, 1});
    draw.Take();
    Click(0);
    // Clearing the board reports BoardCleared after the removal and asks the renderer for the end
    // screen, with no status shown.
    EXPECT_EQ(draw.Take(), (Calls{Changed(CellChange::Removed, 0, 0, 0), Changed(CellChange::Removed, 11, 0, 1),
                                  Present, Event("RemovedCountChanged"), Event("PairRemoved"),
                                  Event("BoardCleared"), {"EndScreen"}}));
    EXPECT_TRUE(game.IsBoardCleared());
    EXPECT_EQ(Removed(), TileCount);
    Click(NoTile); // on the end screen a click goes to the driver
    EXPECT_EQ(draw.Take(), Calls{Event("ClearedBoardClicked")});

    // Two tiles of different classes left.
    game.Deal(nullptr); // the end screen's flags go with a new deal
    // Tiles 4 and 8 are of classes 1 and 2, so once 0 and 1 go no pair is left: GameOver in red, a
    // beep and NoPairLeft.
    Place({{0, 0, 0}, {1, 11, 0}, {4, 0, 7}, {8, 11, 7}});
    Clicks({0, 1});
    draw.Take();
    Click(0);
    EXPECT_EQ(draw.Take(), (Calls{Changed(CellChange::Removed, 0, 0, 0), Changed(CellChange::Removed, 11, 0, 1),
                                  Present, Event("RemovedCountChanged"), Event("PairRemoved"),
                                  Shows(Status::GameOver), Event("Beep"), Event("NoPairLeft")}));
    EXPECT_EQ(draw.lastStatusColour, StatusRed);
    EXPECT_TRUE(game.NoMovesLeft());
    Click(4); // a stuck board only beeps
    EXPECT_EQ(draw.Take(), Calls{Event("Beep")});
    game.Undo(); // undo frees it, the status line white again
    EXPECT_FALSE(game.NoMovesLeft());
    EXPECT_EQ(draw.colour, StatusWhite);
}

// ---- hint

TEST_F(GameTest, HintWalksThePairsAndStopsAtTheLast) {
    // The first hint highlights the first pair, 0 and 1, without presenting. Each further hint
    // redraws the shown pair normal, highlights the next pair and presents.
    Place(SmallPosition);
    game.Hint();
    EXPECT_EQ(draw.Take(), (Calls{Look(0, 0, 0, TileLook::Highlighted), Look(11, 0, 1, TileLook::Highlighted),
                                  Shows(Status::ClickRightButton), Event("HintStarted")}));
    EXPECT_TRUE(game.HintMode());
    game.Hint();
    EXPECT_EQ(draw.Take(), (Calls{Look(0, 0, 0, TileLook::Normal), Look(11, 0, 1, TileLook::Normal),
                                  Look(0, 0, 0, TileLook::Highlighted), Look(5, 7, 2, TileLook::Highlighted),
                                  Present}));
    EXPECT_EQ(game.HintIndex(), 1);
    // Hints past the last pair leave the index at 5 and are not counted, so twelve hints give a
    // tally of six.
    for (int i = 0; i < 10; ++i) game.Hint();
    // Six pairs of class 0: the walk rests on the last, (5,7)-(9,7).
    EXPECT_EQ(game.HintIndex(), 5);
    EXPECT_EQ(game.Tally().hints, 6);
    const Calls calls = draw.Take();
    // The last pair's two highlights come just before the final call.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3], Look(5, 7, 2, TileLook::Highlighted));
    EXPECT_EQ(calls[calls.size() - 2], Look(9, 7, 3, TileLook::Highlighted));
}

// Each case starts a hint on pair 0 and 1 and then tries to end it. Only a left click on the
// background leaves hint mode on, and it draws nothing. A left click on a tile ends the hint and
// then selects that tile as the first tile.
TEST_F(GameTest, HintEnds) {
    struct Case {
        const char* what;
        void (*end)(GameTest&);
        Calls calls;
        int selected;
    };
    const Case cases[] = {
        {"by a right click", [](GameTest& t) { t.Click(NoTile, MouseButton::Right); },
         {Look(0, 0, 0, TileLook::Normal), Look(11, 0, 1, TileLook::Normal), Present,
          Event("HintEnded(click)"), Shows(Status::ClickOnATile)},
         0},
        {"by cancel", [](GameTest& t) { t.game.Cancel(); },
         {Look(0, 0, 0, TileLook::Normal), Look(11, 0, 1, TileLook::Normal), Present, Event("HintEnded(cancel)")},
         0},
        {"by a left click on a tile, which then selects it", [](GameTest& t) { t.Click(3); },
         {Look(0, 0, 0, TileLook::Normal), Look(11, 0, 1, TileLook::Normal), Present,
          Event("HintEnded(click)"), Look(0, 0, 0, TileLook::Normal), Look(11, 0, 1, TileLook::Normal),
          Look(5, 7, 2, TileLook::Normal), Look(9, 7, 3, TileLook::Highlighted), Shows(Status::ClickOnASecondTile)},
         1},
        {"not by a left click on the background", [](GameTest& t) { t.Click(NoTile); }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(SmallPosition);
        game.Hint();
        draw.Take();
        c.end(*this);
        EXPECT_EQ(draw.Take(), c.calls);
        // The case with no calls is the one where the hint stays on.
        EXPECT_EQ(game.HintMode(), c.calls.empty());
        EXPECT_EQ(game.SelectionCount(), c.selected);
        game.Cancel();
    }
}

// Tiles 0 and 4 are of different classes, so the hint finds no pair. It shows GameOver, does not
// enter hint mode and counts no hint.
TEST_F(GameTest, HintWithNoPairSaysSo) {
    Place({{0, 0, 0}, {4, 11, 0}});
    game.Hint();
    EXPECT_EQ(draw.Take(), Calls{Shows(Status::GameOver)});
    EXPECT_FALSE(game.HintMode());
    EXPECT_EQ(game.Tally().hints, 0);
}

// ---- assist

TEST_F(GameTest, AssistStripesTheFreePartnersOfTheFirstTile) {
    // With the assist on, the first tile's free partners are drawn striped before the tile is
    // highlighted. The stripes go when a second tile is chosen and return when it is let go.
    Place(SmallPosition);
    game.ToggleAssist();
    Click(0);
    EXPECT_EQ(draw.Take(), (Calls{Look(11, 0, 1, TileLook::Striped), Look(5, 7, 2, TileLook::Striped),
                                  Look(9, 7, 3, TileLook::Striped), Look(0, 0, 0, TileLook::Highlighted),
                                  Shows(Status::ClickOnASecondTile)}));
    Click(2); // the second: the stripes go
    EXPECT_EQ(draw.Take(), (Calls{Look(11, 0, 1, TileLook::Normal), Look(5, 7, 2, TileLook::Normal),
                                  Look(9, 7, 3, TileLook::Normal), Look(5, 7, 2, TileLook::Highlighted),
                                  Shows(Status::ClickOnSelectedTile)}));
    Click(2, MouseButton::Right); // and come back when it is let go
    EXPECT_EQ(draw.Take(), (Calls{Look(5, 7, 2, TileLook::Normal), Look(11, 0, 1, TileLook::Striped),
                                  Look(5, 7, 2, TileLook::Striped), Look(9, 7, 3, TileLook::Striped),
                                  Shows(Status::ClickOnASecondTile)}));
    // A blocked partner is not marked: tile 4 has only 5 as a free partner.
    game.Cancel();
    draw.Take();
    Click(5);
    EXPECT_EQ(draw.Take(), (Calls{Look(7, 7, 5, TileLook::Highlighted), Shows(Status::ClickOnASecondTile)}));
}

// ---- the keyboard cursor

TEST_F(GameTest, KeyboardCursorShowsMovesClicksAndFollowsRemovals) {
    // The first cursor key only shows the cursor at the first tile, (0,0), and presents. Right
    // then moves to the next occupied cell, (2,0), passing the empty column 1.
    Place(SmallPosition);
    game.CursorInput(CursorKey::Right); // the first key only shows it
    EXPECT_EQ(draw.Take(), (Calls{Cursor(0, 0), Present}));
    EXPECT_TRUE(game.CursorShown());
    game.CursorInput(CursorKey::LeftClick);
    EXPECT_EQ(game.SelectionCount(), 1);
    draw.Take();
    game.CursorInput(CursorKey::Right);
    EXPECT_EQ(draw.Take(), (Calls{Cursor(2, 0), Present}));
    game.CursorInput(CursorKey::RightClick); // not the selected tile: nothing
    EXPECT_EQ(draw.Take(), Calls{});
    game.CursorInput(CursorKey::Left);
    game.CursorInput(CursorKey::RightClick); // on the selected tile: let go
    EXPECT_EQ(game.SelectionCount(), 0);

    // Selected and confirmed by key: the cursor's tile goes, and the cursor
    // moves to the nearest tile left, presented with what comes next.
    game.CursorInput(CursorKey::LeftClick);
    // Tile 1 is added by mouse, so the next key confirms the pair with the cursor on tile 0.
    Click(1);
    draw.Take();
    game.CursorInput(CursorKey::LeftClick);
    const Calls calls = draw.Take();
    ASSERT_GE(calls.size(), 4u);
    // After the removal and its present, the cursor is drawn at (2,0), the nearest tile left,
    // before the rest of the calls.
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 4),
              (Calls{Changed(CellChange::Removed, 0, 0, 0), Changed(CellChange::Removed, 11, 0, 1), Present,
                     Cursor(2, 0)}));
    EXPECT_EQ(game.CursorCell(), (BoardPos{2, 0}));
    EXPECT_EQ(Removed(), TileCount - 6);

    // Down moves from row 0 to row 7, the only other row with tiles.
    game.CursorInput(CursorKey::Down);
    EXPECT_EQ(game.CursorCell().row, 7);
    draw.Take();
    // Hiding draws the cursor at (-1,-1) and presents.
    game.HideCursor();
    EXPECT_EQ(draw.Take(), (Calls{Cursor(-1, -1), Present}));
    game.HideCursor(); // hidden already: nothing
    EXPECT_EQ(draw.Take(), Calls{});
    EXPECT_FALSE(game.CursorShown());
}

// ---- playback

struct PlaybackTest : GameTest {
    // The first two pairs the hint would show in game 1, as a record.
    RecordFile TwoPairRecord() const {
        // Builds a record of game 1 from the first pair FindPairs lists, taken twice. Each pair
        // comes off a copy of the dealt board before the next pair is sought, and removedCount 4
        // says how many entries count.
        RecordFile rec;
        rec.gameNumber = 1;
        rec.dealSeed = SeedForGame(1);
        rec.removedCount = 4;
        Board b = DealtGame(1);
        for (int k = 0; k < 4; k += 2) {
            PairList pairs;
            // The dealt game must offer at least one pair for the record to be built.
            EXPECT_GT(FindPairs(b, pairs), 0);
            const PairRecord p = pairs.records[0];
            rec.entries[k] = {p.first.col, p.first.row, b.TopTile(p.first.col, p.first.row)};
            rec.entries[k + 1] = {p.second.col, p.second.row, b.TopTile(p.second.col, p.second.row)};
            b.RemoveTop(p.first.col, p.first.row);
            b.RemoveTop(p.second.col, p.second.row);
        }
        return rec;
    }
    void Load(const RecordFile& rec) {
        game.SetNextDeal(99, SeedForGame(99)); // the record's game replaces it
        game.LoadRecord(rec);
        game.Deal(nullptr);
        // Playback runs only after the deal; the calls of loading are dropped.
        game.StartPlaybackRun();
        draw.Take();
    }
};

// The loaded record replaces game 99 with game 1 and its dealt board. Each step flashes the pair
// highlighted with an immediate repaint, then removes both cells and presents. It reports only the
// new count: no PairRemoved and no status.
TEST_F(PlaybackTest, EachStepShowsThePairThenTakesItOff) {
    const RecordFile rec = TwoPairRecord();
    Load(rec);
    EXPECT_EQ(game.GameNumber(), 1);
    EXPECT_EQ(game.DealSeed(), rec.dealSeed);
    EXPECT_EQ(game.GetBoard(), DealtGame(1));
    EXPECT_EQ(game.PlaybackLength(), 4);
    Click(rec.entries[0].tile); // the player's clicks are ignored while it runs
    EXPECT_EQ(draw.Take(), Calls{});

    for (int k = 0; k < 4; k += 2) {
        SCOPED_TRACE(k);
        const MoveEntry a = rec.entries[k], b = rec.entries[k + 1];
        std::string error;
        ASSERT_TRUE(game.ReplayNextPair(error)) << error;
        EXPECT_EQ(draw.Take(), (Calls{Look(a.col, a.row, TileId(a.tile), TileLook::Highlighted),
                                      Look(b.col, b.row, TileId(b.tile), TileLook::Highlighted), Present,
                                      Event("RepaintNow"), Changed(CellChange::Removed, a.col, a.row, TileId(a.tile)),
                                      Changed(CellChange::Removed, b.col, b.row, TileId(b.tile)), Present,
                                      Event("RemovedCountChanged")}));
        EXPECT_EQ(Removed(), k + 2);
    }
    // Afterwards the history holds the record's entries, and the tally marks the demo as used.
    EXPECT_EQ(game.History(), rec.entries);
    EXPECT_EQ(game.GetBoard().TilesLeft(), TileCount - 4);
    EXPECT_TRUE(game.Tally().demoUsed);
}

// The replayed second move names cells the first move emptied, so it fails with an error naming
// move 2 and draws and changes nothing.
TEST_F(PlaybackTest, APairThatDoesNotFitChangesNothing) {
    RecordFile rec = TwoPairRecord();
    // The second move names the first move's cells again: their tiles are gone.
    rec.entries[2] = rec.entries[0];
    rec.entries[3] = rec.entries[1];
    Load(rec);
    std::string error;
    ASSERT_TRUE(game.ReplayNextPair(error));
    draw.Take();
    const Board before = game.GetBoard();
    EXPECT_FALSE(game.ReplayNextPair(error));
    EXPECT_EQ(error, "記録の 2 手目がこの配置に合いません");
    EXPECT_EQ(draw.Take(), Calls{});
    EXPECT_EQ(game.GetBoard(), before);
    EXPECT_EQ(Removed(), 2);

    // Stopped there: the pair it would have shown next is drawn normal.
    game.StopPlayback();
    EXPECT_FALSE(game.PlaybackRunning());
    const MoveEntry a = rec.entries[2], b = rec.entries[3];
    const Board& now = game.GetBoard();
    EXPECT_EQ(draw.Take(), (Calls{Look(a.col, a.row, now.TopTile(a.col, a.row), TileLook::Normal),
                                  Look(b.col, b.row, now.TopTile(b.col, b.row), TileLook::Normal), Present}));
}

// Taken at once, without a playback run, the recorded pairs draw one Removed change per entry in
// record order and present once. They then report the count and show the prompt, and this does not
// mark the demo as used.
TEST_F(PlaybackTest, RecordedPairsTakenAtOnceDrawEachCellAndPresentOnce) {
    const RecordFile rec = TwoPairRecord();
    game.LoadRecord(rec);
    game.Deal(nullptr);
    draw.Take();
    std::string error;
    ASSERT_TRUE(game.TakeRecordedPairsAtOnce(error)) << error;
    Calls want;
    for (int e = 0; e < 4; ++e)
        want.push_back(Changed(CellChange::Removed, rec.entries[e].col, rec.entries[e].row, TileId(rec.entries[e].tile)));
    want.insert(want.end(), {Present, Event("RemovedCountChanged"), Shows(Status::ClickOnATile)});
    EXPECT_EQ(draw.Take(), want);
    EXPECT_EQ(Removed(), 4);
    EXPECT_FALSE(game.Tally().demoUsed);
}

} // namespace
