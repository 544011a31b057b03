// The window on a board other than the classic one: choosing it, the mouse
// and the keys over its places, undo and redo, the live mark and back to
// the last winnable position, and the board remembered for the next start.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/small_board_fixture.h"
#include "render/cursor_outline.h"
#include "render/layout_drawing.h"
#include "solver/solver.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct OtherBoardTest : SmallBoardFixture {
    // The first free pair (in place order) whose removal loses a winnable
    // deal of the small board, searching the games from 1.
    std::optional<LayoutGame::Pair> DealWithLosingPair() {
        const BoardEntry b = SmallBoard();
        const LayoutRules rules(b.layout);
        for (std::int32_t n = 1; n <= 500; ++n) {
            window->Run([&] { window->StartGame(n); });
            const LayoutGame& g = Play().Game();
            if (SolveLayout(rules, g.Tiles()).verdict != SolveVerdict::Winnable) continue;
            for (int p = 0; p < rules.PlaceCount(); ++p)
                for (int q = p + 1; q < rules.PlaceCount(); ++q) {
                    if (!g.IsFree(p) || !g.IsFree(q) || ClassOf(g.Tiles()[std::size_t(p)]) != ClassOf(g.Tiles()[std::size_t(q)]))
                        continue;
                    std::vector<TileId> after = g.Tiles();
                    after[std::size_t(p)] = after[std::size_t(q)] = NoTile;
                    if (SolveLayout(rules, after).verdict == SolveVerdict::NotWinnable) return LayoutGame::Pair{p, q};
                }
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(OtherBoardTest, MousePlaysAPairAndUndoRedoFollow) {
    Start();
    window->Run([&] { window->PlayBoard(SmallBoard()); });
    ASSERT_NE(window->OtherBoard(), nullptr);
    EXPECT_EQ(window->Ui().caption, "Kobanu #" + std::to_string(Play().GameNumber()) + " - small");
    EXPECT_EQ(window->GetRenderer().FrameUnitsWide(), window->GetRenderer().Drawing()->Geometry().width);
    // A deal with a pair to take at once.
    for (std::int32_t n = 1; n < 50 && !Play().Game().HintPair(); ++n) window->Run([&] { window->StartGame(n); });
    const auto hint = Play().Game().HintPair();
    ASSERT_TRUE(hint);
    ClickPlace((*hint)[0]);
    EXPECT_EQ(Play().Game().Selected(), std::vector<int>{(*hint)[0]});
    ClickPlace((*hint)[1]);
    ClickPlace((*hint)[0]);
    EXPECT_EQ(Play().Game().RemovedPairs(), 1);
    EXPECT_EQ(window->Ui().pairsText, PairsText(Play().Game().PairsLeft()));
    // The picture has lost them: a click there finds no tile of theirs.
    const Renderer& r = window->GetRenderer();
    for (int p : *hint) {
        const FaceOrigin o = FaceOriginOf(r.Drawing()->Geometry(), SmallBoard().layout.places[std::size_t(p)]);
        EXPECT_NE(r.Drawing()->PlaceAt(o.x + 17, o.y + 25), p);
    }
    EXPECT_TRUE(window->Invoke(Control::UndoButton));
    EXPECT_EQ(Play().Game().RemovedPairs(), 0);
    EXPECT_TRUE(window->Ui().IsEnabled(Control::RedoButton));
    EXPECT_TRUE(window->Invoke(Control::RedoButton));
    EXPECT_EQ(Play().Game().RemovedPairs(), 1);
    // The solver's help and the records work here as on the classic board;
    // Step and STOP wait for a playback.
    for (Control c : {Control::AssistButton, Control::DemoMenu, Control::SafeHintMenu, Control::RecordButton,
                      Control::PlayButton})
        EXPECT_TRUE(window->Ui().IsEnabled(c)) << ControlName(c);
    for (Control c : {Control::StepButton, Control::StopButton}) EXPECT_FALSE(window->Ui().IsEnabled(c)) << ControlName(c);
    // A click on a tile of the upper row that is not free says so.
    for (int p = 6; p < 10; ++p)
        if (Play().Game().Tiles()[std::size_t(p)] != NoTile && !Play().Game().IsFree(p)) {
            ClickPlace(p);
            EXPECT_EQ(Play().StatusNow(), Status::NotFreeTile);
            EXPECT_TRUE(Play().Game().Selected().empty());
            break;
        }
}

TEST_F(OtherBoardTest, KeysMoveTheCursorAndClick) {
    Start();
    window->Run([&] { window->PlayBoard(SmallBoard()); });
    EXPECT_EQ(Play().CursorPlace(), -1);
    window->BoardKey(CursorKey::Right);
    // It appears at the back left of the tiles that can be seen: the upper
    // row's first, free at its end (the lower row under it cannot be seen).
    EXPECT_EQ(Play().CursorPlace(), 6);
    window->BoardKey(CursorKey::Right);
    EXPECT_EQ(Play().CursorPlace(), 7);
    window->BoardKey(CursorKey::Left);
    EXPECT_EQ(Play().CursorPlace(), 6);
    window->BoardKey(CursorKey::LeftClick);
    EXPECT_EQ(Play().Game().Selected(), std::vector<int>{6});
    // The cursor's band is in the picture shown.
    const Picture& shown = window->GetRenderer().PresentedPicture();
    EXPECT_NE(std::find(shown.pixels.begin(), shown.pixels.end(), CursorRgb), shown.pixels.end());
    window->BoardKey(CursorKey::RightClick);
    EXPECT_TRUE(Play().Game().Selected().empty());
    // The mouse takes over from the keys.
    ClickPlace(5);
    EXPECT_EQ(Play().CursorPlace(), -1);
}

TEST_F(OtherBoardTest, LosingPairTurnsTheMarkAndBackToWinnableMendsIt) {
    Start();
    window->Run([&] { window->PlayBoard(SmallBoard()); });
    const auto losing = DealWithLosingPair();
    ASSERT_TRUE(losing) << "no deal of the small board has a losing first pair";
    EXPECT_EQ(window->Ui().verdict.text, TextOf(Text::WinnableMark));
    TakePair((*losing)[0], (*losing)[1]);
    ASSERT_EQ(Play().Game().RemovedPairs(), 1);
    EXPECT_EQ(window->Ui().verdict.text, TextOf(Text::LostMark));
    EXPECT_TRUE(window->Ui().verdict.alarm);
    // With no pair left the game-over dialog asks what next, as on the
    // classic board; either way back to the last winnable position mends it.
    if (Play().Stuck()) {
        EXPECT_TRUE(window->GameOverDialog().shown);
        window->Run([&] { window->OnGameOverBackToWinnable(); });
    } else {
        EXPECT_TRUE(window->Invoke(Control::BackToWinnableButton));
    }
    EXPECT_EQ(Play().Game().RemovedPairs(), 0);
    EXPECT_EQ(window->Ui().verdict.text, TextOf(Text::WinnableMark));
    EXPECT_FALSE(window->Ui().verdict.alarm);
}

TEST_F(OtherBoardTest, ChosenBoardIsRememberedAndTheClassicBoardComesBack) {
    assetDir = std::string(KOBANU_SOURCE_DIR) + "/assets";
    Start();
    const std::int32_t classicGame = window->CurrentGame().GameNumber();
    EXPECT_FALSE(window->ChooseBoard("no such board"));
    EXPECT_EQ(window->OtherBoard(), nullptr);
    ASSERT_TRUE(window->ChooseBoard("pyramid"));
    EXPECT_EQ(window->Ui().caption, GameCaption(classicGame) + " - pyramid");
    std::stringstream ini;
    ini << std::ifstream(IniPath()).rdbuf();
    EXPECT_NE(ini.str().find("Board=pyramid"), std::string::npos) << ini.str();
    // The next start deals on it.
    window.reset();
    Start();
    ASSERT_NE(window->OtherBoard(), nullptr);
    EXPECT_EQ(window->BoardName(), "pyramid");
    ASSERT_TRUE(window->ChooseBoard(ClassicBoardName));
    EXPECT_EQ(window->OtherBoard(), nullptr);
    EXPECT_EQ(window->Ui().caption, GameCaption(window->CurrentGame().GameNumber()));
    EXPECT_EQ(window->GetRenderer().FrameUnitsWide(), FrameWidth);
    EXPECT_TRUE(window->Ui().IsEnabled(Control::AssistButton));
}

// A deal on another board has its line in the journal when it ends, naming
// the board: left for another deal, cleared or stuck, and at the close. A
// deal no pair was taken from has none, and the classic board's lines stay
// without a board.
TEST_F(OtherBoardTest, EachPlayedDealOnTheBoardHasOneJournalLineNamingIt) {
    Start();
    window->Run([&] { window->PlayBoard(SmallBoard()); });
    for (std::int32_t n = 1; n < 50 && !Play().Game().HintPair(); ++n) window->Run([&] { window->StartGame(n); });
    auto hint = Play().Game().HintPair();
    ASSERT_TRUE(hint);
    const std::int32_t first = Play().GameNumber();
    TakePair((*hint)[0], (*hint)[1]);
    ASSERT_TRUE(window->Invoke(Control::UndoButton));
    ASSERT_TRUE(window->Invoke(Control::RedoButton));
    ASSERT_EQ(Play().Game().RemovedPairs(), 1);
    // Another deal: the first is left; the second is played to its end.
    window->Run([&] { window->StartGame(first + 1); });
    while (!Play().Cleared() && !Play().Stuck()) {
        hint = Play().Game().HintPair();
        ASSERT_TRUE(hint);
        TakePair((*hint)[0], (*hint)[1]);
    }
    const bool cleared = Play().Cleared();
    const int removedAtEnd = Play().Game().RemovedPairs() * 2;
    // An untouched deal, then the close: no line for it.
    window->Run([&] { window->StartGame(first + 2); });
    platform.answers = {Answer::Yes};
    ASSERT_TRUE(window->OnCloseRequest());

    std::ifstream in(DataDir() + "/" + StatsJournalFileName);
    std::vector<JournalEntry> lines;
    for (std::string line; std::getline(in, line);) {
        JournalEntry e;
        if (ParseJournalLine(line, e)) lines.push_back(e);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].game, first);
    EXPECT_EQ(lines[0].result, DealResult::Abandoned);
    EXPECT_EQ(lines[0].removed, 2);
    EXPECT_EQ(lines[0].undos, 1);
    EXPECT_EQ(lines[0].redos, 1);
    EXPECT_EQ(lines[1].game, first + 1);
    EXPECT_EQ(lines[1].result, cleared ? DealResult::Cleared : DealResult::Stuck);
    EXPECT_EQ(lines[1].removed, removedAtEnd);
    for (const JournalEntry& e : lines) {
        EXPECT_EQ(e.board, "small");
        EXPECT_EQ(e.tiles, 10);
        EXPECT_NE(e.verdict, DealVerdict::Unknown);
    }
}
