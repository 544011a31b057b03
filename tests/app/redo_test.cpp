// Redo through the window: the pairs undo gave back taken again in order,
// where redo ends, its controls, the pairs-left text, and its count in the
// deal's line of the journal.
#include <functional>
#include <vector>

#include "app/game_window_fixture.h"
#include "stats/journal_reader.h"
#include "stats/stats_journal.h"
#include "support/temp_dir.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// Fixture that starts a window for each test through Start in SetUp. Its helpers read state only
// through the window's Ui and CurrentGame.
struct RedoTest : GameWindowFixture {
    void SetUp() override { Start(); }
    // Counts as enabled only when the button and the menu entry agree, so one enabled without the
    // other reads as false.
    bool RedoEnabled() const {
        return window->Ui().IsEnabled(Control::RedoButton) && window->Ui().IsEnabled(Control::RedoMenu);
    }
    // The count and its text, checked against the hint's own count of the board.
    void ExpectPairsLeftCounted() {
        PairList pairs;
        // FindPairs fills the list and returns its size, which is the count PairsLeft and the text
        // must match.
        const int n = FindPairs(window->CurrentGame().GetBoard(), pairs);
        EXPECT_EQ(window->CurrentGame().PairsLeft(), n);
        EXPECT_EQ(window->Ui().pairsText, "組 " + std::to_string(n));
    }
};

} // namespace

TEST_F(RedoTest, TakesTheUndonePairsAgainInTheirOrderAndKeepsThePairsLeft) {
    ExpectPairsLeftCounted();
    EXPECT_FALSE(RedoEnabled());
    // boards[k] holds the board after k removals: boards[0] is the fresh deal and boards[3] the
    // board after three pairs.
    std::vector<Board> boards = {window->CurrentGame().GetBoard()};
    for (int i = 0; i < 3; ++i) {
        RemoveFirstPair();
        ExpectPairsLeftCounted();
        boards.push_back(window->CurrentGame().GetBoard());
    }
    // Copied before the undos, so the redone history can be checked entry by entry against the
    // moves first taken.
    const MoveHistory taken = window->CurrentGame().History();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(window->Invoke(Control::UndoButton));
        ExpectPairsLeftCounted();
        EXPECT_TRUE(RedoEnabled());
    }
    EXPECT_EQ(window->CurrentGame().GetBoard(), boards[0]);
    // Button and menu entry alike, one pair each, first taken first.
    for (int i = 1; i <= 3; ++i) {
        // Odd i uses the button and even i the menu, so the order is button, menu, button.
        ASSERT_TRUE(window->Invoke(i % 2 ? Control::RedoButton : Control::RedoMenu));
        EXPECT_EQ(window->CurrentGame().GetBoard(), boards[std::size_t(i)]);
        // Each redo gives back one pair of two tiles, so after i redos two times i tiles are
        // removed; after the third that is 6.
        EXPECT_EQ(window->CurrentGame().RemovedCount(), 2 * i);
        ExpectPairsLeftCounted();
        // The level text shows the removed count out of 144, for example " 4 /144  " after the
        // second redo.
        EXPECT_NE(window->Ui().levelText.find(" " + std::to_string(2 * i) + " /144  "), std::string::npos);
    }
    // Six entries, two for each of the three pairs, compared with the history copied before the
    // undos.
    for (int e = 0; e < 6; ++e) EXPECT_EQ(window->CurrentGame().History()[std::size_t(e)], taken[std::size_t(e)]);
    EXPECT_FALSE(RedoEnabled());
    EXPECT_FALSE(window->Invoke(Control::RedoButton));
    // Undos and redos are counted apart, three of each.
    EXPECT_EQ(window->CurrentGame().Tally().undos, 3);
    EXPECT_EQ(window->CurrentGame().Tally().redos, 3);
}

TEST_F(RedoTest, EndsAtANewSelectionRemovalRestartOrDeal) {
    struct Case {
        const char* what;
        std::function<void(RedoTest&)> act;
    };
    const Case cases[] = {
        {"a new removal", [](RedoTest& t) { t.RemoveFirstPair(); }},
        {"a new selection, let go again",
         [](RedoTest& t) {
             PairList pairs;
             FindPairs(t.window->CurrentGame().GetBoard(), pairs);
             t.ClickCell(pairs.records[0].first.col, pairs.records[0].first.row);
             t.window->Invoke(Control::CancelButton);
         }},
        {"a restart", [](RedoTest& t) { ASSERT_TRUE(t.window->Invoke(Control::RestartButton)); }},
        {"another deal", [](RedoTest& t) { t.window->Run([&] { t.window->StartGame(5); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from deal 3, so no case leaves state for the next.
        window->Run([&] { window->StartGame(3); });
        RemoveFirstPair();
        RemoveFirstPair();
        // One undo after two removals leaves exactly one pair for redo to give back.
        ASSERT_TRUE(window->Invoke(Control::UndoButton));
        ASSERT_TRUE(RedoEnabled());
        c.act(*this);
        EXPECT_FALSE(RedoEnabled());
        // Kept so the refused redo can be shown to remove nothing.
        const int removed = window->CurrentGame().RemovedCount();
        EXPECT_FALSE(window->Invoke(Control::RedoMenu));
        EXPECT_EQ(window->CurrentGame().RemovedCount(), removed);
        ExpectPairsLeftCounted();
    }
}

TEST_F(RedoTest, WaitsForAShownHintToEnd) {
    RemoveFirstPair();
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    // The undo gives redo something to take; the hint then holds it back.
    ASSERT_TRUE(window->Invoke(Control::HintButton));
    EXPECT_FALSE(RedoEnabled());
    EXPECT_FALSE(window->Invoke(Control::RedoButton));
    ClickBackground(MouseButton::Right); // ends the hint, selects nothing
    EXPECT_TRUE(RedoEnabled());
    EXPECT_TRUE(window->Invoke(Control::RedoButton));
    // Only the undone pair comes back: two tiles.
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 2);
}

TEST_F(RedoTest, TheDealsLineCountsRedosOnlyWhenThereWereAny) {
    RemoveFirstPair();
    RemoveFirstPair();
    window->Invoke(Control::UndoButton);
    window->Invoke(Control::UndoButton);
    window->Invoke(Control::RedoButton);
    window->Invoke(Control::RedoButton);
    // This abandoned deal gets its line with 2 undos, 2 redos and 4 tiles removed.
    window->Run([&] { window->StartGame(4); }); // the deal abandoned: its line
    RemoveFirstPair();
    // Deal 4 had one removal and no redo, and it gets the second line when deal 6 starts.
    window->Run([&] { window->StartGame(6); });
    const std::string text = kobanu::testing::ReadFile(window->JournalPath());
    const JournalContents j = ParseJournal(text);
    ASSERT_EQ(j.recent.size(), 2u);
    EXPECT_EQ(j.recent[0].undos, 2);
    EXPECT_EQ(j.recent[0].redos, 2);
    EXPECT_EQ(j.recent[0].removed, 4);
    EXPECT_EQ(j.recent[1].redos, 0);
    // The field is written at the end of the line, and only when there were redos.
    const std::size_t first = text.find('\n', text.find("date="));
    EXPECT_EQ(text.substr(first - 8, 8), " redos=2");
    // The last line, with no redos, ends with the 12 characters " safehint=0" and its newline.
    EXPECT_EQ(text.substr(text.size() - 12), " safehint=0\n");
}
