// The solver in the window: the message after a lost deal, the live verdict
// and its alarm, back to the last winnable position, the safe hint, the demo
// and the deals that cannot be cleared skipped on request.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/game_window_fixture.h"
#include "model/pairs.h"
#include "solver/solver.h"
#include "stats/journal_reader.h"
#include "stats/stats_summary.h"
#include "support/temp_dir.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

using Move = std::pair<BoardPos, BoardPos>;

// The first 24 pairs of a winning line of game 7. After them five pairs can be
// taken and only one, (0,4)-(6,5), keeps the game winnable.
const std::vector<Move> Game7Line = {
    {{11, 0}, {9, 1}}, {{3, 1}, {0, 0}}, {{8, 4}, {9, 6}}, {{4, 2}, {10, 5}}, {{1, 8}, {7, 4}}, {{10, 0}, {8, 3}},
    {{9, 5}, {3, 4}},  {{4, 1}, {10, 2}}, {{7, 4}, {4, 5}}, {{2, 8}, {4, 3}}, {{9, 0}, {2, 1}}, {{9, 2}, {3, 8}},
    {{11, 3}, {8, 1}}, {{5, 1}, {8, 5}}, {{5, 5}, {0, 7}}, {{8, 0}, {3, 6}}, {{3, 1}, {7, 5}}, {{8, 5}, {2, 6}},
    {{6, 5}, {5, 2}},  {{3, 6}, {1, 0}}, {{4, 6}, {8, 1}}, {{6, 2}, {7, 1}}, {{5, 6}, {7, 0}}, {{6, 6}, {7, 5}},
};
const Move Game7Safe = {{0, 4}, {6, 5}};
const Move Game7Losing = {{7, 2}, {7, 5}};
// Game 4's first hint pair loses the game at once.
const Move Game4Losing = {{11, 0}, {7, 3}};

bool Winnable(const Board& b) { return SolveBoard(b).verdict == SolveVerdict::Winnable; }

// The settings of a run that ended on game n, dealt from its own seed.
std::string GameIni(std::int32_t n) {
    return "[Game]\nGameNo=" + std::to_string(n) + "\nRndData=" + std::to_string(SeedForGame(n) & 0xFFFF) + "\n";
}

// A verdict service that only takes note of the questions; the test answers.
struct HeldVerdicts : VerdictService {
    std::vector<std::pair<std::uint64_t, Board>> asked;
    void Ask(std::uint64_t positionId, const Board& board) override { asked.emplace_back(positionId, board); }
};

struct SolverCommandsTest : GameWindowFixture {
    void Deal(std::int32_t n) {
        window->Run([&] { window->StartGame(n); });
        // The message of a lost deal opens the game selection; close it.
        if (window->GameSelection()->window.shown) window->Run([&] { window->GameSelection()->OnCancel(); });
    }
    // Select both tiles, then confirm on the first, as a player does.
    void Take(const Move& m) {
        const TileId first = window->CurrentGame().GetBoard().TopTile(m.first.col, m.first.row);
        ClickCell(m.first.col, m.first.row);
        ClickCell(m.second.col, m.second.row);
        Click(first);
        ASSERT_EQ(window->CurrentGame().SelectionCount(), 0) << "pair not taken";
    }
    void TakeFirstPair() {
        PairList pairs;
        ASSERT_GT(FindPairs(window->CurrentGame().GetBoard(), pairs), 0);
        Take({pairs.records[0].first, pairs.records[0].second});
    }
    void PlayGame7Line(std::size_t count) {
        Deal(7);
        for (std::size_t i = 0; i < count; ++i) Take(Game7Line[i]);
    }
    const VerdictMarkState& Mark() const { return window->Ui().verdict; }
    bool RanOutOfPlay() {
        while (window->CurrentGame().PlaybackRunning()) window->Run([&] { window->OnPlaybackTick(); });
        return true;
    }
};

} // namespace

TEST_F(SolverCommandsTest, EveryLostDealGetsTheMessageThePatternsOrNot) {
    Start();
    // What the player sees behind the box: the new deal whole, named in the
    // caption, the progress window gone and the status line drawn.
    struct Behind {
        std::string caption;
        std::optional<kobanu::Status> status;
        bool progressOpen = true;
        int repaints = 0;
    };
    std::vector<Behind> behind;
    platform.onMessage = [&](const std::string&) {
        behind.push_back({window->Ui().caption, draw.lastStatus, window->Progress().exists, platform.repaints});
    };
    // 12 and 76 show one of the two patterns, 84 shows neither; 84 follows
    // a game over, whose red status line must not stay.
    for (std::int32_t game : {12, 76, 84}) {
        platform.messages.clear();
        behind.clear();
        const int repaints = platform.repaints;
        window->Run([&] { window->StartGame(game); });
        ASSERT_EQ(behind.size(), 1u) << game;
        EXPECT_EQ(behind[0].caption, GameCaption(game));
        EXPECT_EQ(behind[0].status, kobanu::Status::ClickOnATile);
        EXPECT_FALSE(behind[0].progressOpen);
        EXPECT_GT(behind[0].repaints, repaints) << "painted before the box opens";
        EXPECT_EQ(window->CurrentDealVerdict(), SolveVerdict::NotWinnable) << game;
        ASSERT_EQ(platform.messages.size(), 1u) << game;
        EXPECT_EQ(platform.messages[0], std::make_pair(std::string("Error"), std::string("この面はクリア不可能です")));
        EXPECT_TRUE(window->GameSelection()->window.shown);
        EXPECT_EQ(window->GameSelection()->gameNumberField.text, std::to_string(game + 1));
        window->Run([&] { window->GameSelection()->OnCancel(); });
        EXPECT_EQ(Mark().text, TextOf(Text::LostMark));
        EXPECT_FALSE(Mark().alarm);
    }
    EXPECT_FALSE(IsUnclearable(DealtGame(84)));
    // A winnable deal, and a lost one the player rated impossible, say nothing.
    platform.messages.clear();
    Deal(13);
    window->MutableCatalogue().RateGame(84, 4);
    Deal(84);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(Mark().text, TextOf(Text::LostMark));
}

TEST_F(SolverCommandsTest, StartUpOnALostDealSaysSoWithoutTheSelection) {
    WriteIni(GameIni(84));
    Start();
    const auto said = std::count(platform.messages.begin(), platform.messages.end(),
                                 std::make_pair(std::string("Error"), std::string("この面はクリア不可能です")));
    EXPECT_EQ(said, 1);
    EXPECT_FALSE(window->GameSelection()->window.shown);
}

TEST_F(SolverCommandsTest, TheVerdictsFileAnswersForNumberedDeals) {
    assetDir = std::string(KOBANU_SOURCE_DIR) + "/assets";
    Start();
    ASSERT_TRUE(window->Deals().HaveTable());
    EXPECT_EQ(window->Deals().OfGame(84), SolveVerdict::NotWinnable);
    EXPECT_EQ(window->Deals().OfGame(1), SolveVerdict::Winnable);
    // A seed as "RndData" keeps it (its low 16 bits) is the game's own.
    EXPECT_EQ(window->Deals().OfDeal(84, SeedForGame(84) & 0xFFFF), SolveVerdict::NotWinnable);
    // Game 1's number with game 84's deal: the board decides, not the number.
    EXPECT_EQ(window->Deals().OfDeal(1, SeedForGame(84)), SolveVerdict::NotWinnable);
    EXPECT_EQ(window->Deals().OfDeal(84, SeedForGame(1)), SolveVerdict::Winnable);
}

TEST_F(SolverCommandsTest, ARemovalThatLosesTheGameTurnsTheMarkRedOnce) {
    Start();
    Deal(4);
    platform.messages.clear();
    EXPECT_TRUE(Mark().visible);
    EXPECT_EQ(Mark().text, TextOf(Text::WinnableMark));
    Take(Game4Losing);
    EXPECT_EQ(Mark().text, TextOf(Text::LostMark));
    EXPECT_TRUE(Mark().alarm);
    EXPECT_EQ(Mark().alarmCount, 1);
    EXPECT_NE(Mark().toolTip.find("クリア可能な局面まで戻す"), std::string::npos) << Mark().toolTip;
    EXPECT_TRUE(platform.messages.empty()) << "no modal box";
    // Said once: a further removal in the lost game keeps the red, no new alarm.
    TakeFirstPair();
    EXPECT_TRUE(Mark().alarm);
    EXPECT_EQ(Mark().alarmCount, 1);
    // Back where it can be cleared, the red goes.
    window->Invoke(Control::UndoButton);
    window->Invoke(Control::UndoButton);
    EXPECT_EQ(Mark().text, TextOf(Text::WinnableMark));
    EXPECT_FALSE(Mark().alarm);
    // A selection is no removal: the position, and the verdict, stay.
    const std::uint64_t id = window->PositionId();
    ClickCell(Game4Losing.first.col, Game4Losing.first.row);
    EXPECT_EQ(window->PositionId(), id);
}

TEST_F(SolverCommandsTest, TheLiveVerdictNeverWaitsAndIgnoresOlderAnswers) {
    HeldVerdicts held;
    verdictService = &held;
    Start();
    Deal(4);
    // A fresh deal is answered by the deal's own verdict, without a question.
    EXPECT_TRUE(held.asked.empty());
    EXPECT_EQ(Mark().text, TextOf(Text::WinnableMark));
    Take(Game4Losing);
    ASSERT_EQ(held.asked.size(), 1u);
    EXPECT_EQ(held.asked[0].second, window->CurrentGame().GetBoard());
    // Nothing is shown until the answer comes; the window went on meanwhile.
    EXPECT_EQ(Mark().text, TextOf(Text::WinnableMark));
    EXPECT_FALSE(Mark().alarm);
    window->Invoke(Control::UndoButton);
    ASSERT_EQ(held.asked.size(), 2u);
    EXPECT_GT(held.asked[1].first, held.asked[0].first);
    // The answer about the older position comes late and changes nothing.
    window->Run([&] { window->OnVerdict(held.asked[0].first, SolveVerdict::NotWinnable); });
    EXPECT_EQ(Mark().text, TextOf(Text::WinnableMark));
    EXPECT_FALSE(Mark().alarm);
    window->Run([&] { window->OnVerdict(held.asked[1].first, SolveVerdict::Winnable); });
    EXPECT_EQ(Mark().text, TextOf(Text::WinnableMark));
    // The losing removal again, answered in time: the alarm.
    Take(Game4Losing);
    window->Run([&] { window->OnVerdict(held.asked.back().first, SolveVerdict::NotWinnable); });
    EXPECT_TRUE(Mark().alarm);
    EXPECT_EQ(Mark().alarmCount, 1);
}

TEST_F(SolverCommandsTest, ASettingHidesTheMarkAndStopsTheQuestions) {
    HeldVerdicts held;
    verdictService = &held;
    WriteIni("[Mode]\nShowVerdict=0\n");
    Start();
    EXPECT_FALSE(Mark().visible);
    TakeFirstPair();
    EXPECT_TRUE(held.asked.empty());
    // Shown again from the settings dialog: the position is judged at once.
    platform.picturesLoad = true;
    window->Invoke(Control::SettingsButton);
    window->Run([&] {
        window->Options()->UserSetsShowVerdict(true);
        window->Options()->OnOk();
    });
    EXPECT_TRUE(Mark().visible);
    EXPECT_EQ(held.asked.size(), 1u);
}

TEST_F(SolverCommandsTest, BackToWinnableTakesBackSeveralPairs) {
    Start();
    PlayGame7Line(24);
    ASSERT_EQ(window->CurrentGame().RemovedCount(), 48);
    // Where the game can be cleared it does nothing.
    EXPECT_TRUE(window->Invoke(Control::BackToWinnableMenu));
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 48);
    Take(Game7Losing);
    TakeFirstPair();
    TakeFirstPair();
    ASSERT_EQ(window->CurrentGame().RemovedCount(), 54);
    ASSERT_FALSE(Winnable(window->CurrentGame().GetBoard()));
    // A selection and a hint go first.
    window->Invoke(Control::HintButton);
    ASSERT_TRUE(window->CurrentGame().HintMode());
    const int fullDraws = draw.fullDraws;
    EXPECT_TRUE(window->Invoke(Control::BackToWinnableButton));
    EXPECT_FALSE(window->CurrentGame().HintMode());
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 48);
    EXPECT_EQ(draw.fullDraws, fullDraws) << "taken back pair by pair, not dealt again";
    EXPECT_EQ(Mark().text, TextOf(Text::WinnableMark));
    EXPECT_FALSE(Mark().alarm);
    EXPECT_NE(window->Ui().levelText.find(" 48 /144  "), std::string::npos) << window->Ui().levelText;
    // The pairs taken back are still in the history, as after undo.
    EXPECT_EQ(window->CurrentGame().History()[48].col, Game7Losing.first.col);
}

TEST_F(SolverCommandsTest, BackToWinnableFromTheGameOverDialog) {
    Start();
    PlayGame7Line(24);
    Take(Game7Losing);
    while (!window->CurrentGame().NoMovesLeft()) TakeFirstPair();
    ASSERT_TRUE(window->GameOverDialog().shown);
    // Every command of the main window is refused while the dialog is up.
    EXPECT_FALSE(window->Invoke(Control::BackToWinnableMenu));
    window->Run([&] { window->OnGameOverBackToWinnable(); });
    EXPECT_FALSE(window->GameOverDialog().shown);
    EXPECT_TRUE(window->Ui().windowEnabled);
    EXPECT_FALSE(window->CurrentGame().NoMovesLeft());
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 48);
    EXPECT_EQ(draw.lastStatusColour, StatusWhite);
    EXPECT_EQ(Status(), Status::ClickOnATile);
}

TEST_F(SolverCommandsTest, BackToWinnableOnALostDealGoesToItsStart) {
    Start();
    Deal(84);
    TakeFirstPair();
    TakeFirstPair();
    window->Invoke(Control::BackToWinnableMenu);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 0);
    EXPECT_EQ(window->CurrentGame().GetBoard(), DealtGame(84));
}

TEST_F(SolverCommandsTest, SafeHintShowsThePairThatKeepsTheGame) {
    Start();
    PlayGame7Line(24);
    PairList pairs;
    ASSERT_EQ(FindPairs(window->CurrentGame().GetBoard(), pairs), 5);
    // A selected tile is let go first.
    ClickCell(Game7Losing.first.col, Game7Losing.first.row);
    draw.Take();
    EXPECT_TRUE(window->Invoke(Control::SafeHintMenu));
    EXPECT_EQ(window->CurrentGame().SelectionCount(), 0);
    ASSERT_TRUE(window->CurrentGame().LastSafeHint());
    const PairRecord shown = *window->CurrentGame().LastSafeHint();
    EXPECT_EQ(std::make_pair(shown.first, shown.second), Game7Safe);
    EXPECT_TRUE(window->CurrentGame().HintMode());
    EXPECT_EQ(Status(), Status::ClickRightButton);
    // Both tiles of the pair in the hint's highlight.
    const Board& b = window->CurrentGame().GetBoard();
    const auto calls = draw.Take();
    for (BoardPos p : {Game7Safe.first, Game7Safe.second}) {
        const FakeDraw::Call highlighted{"RedrawTile", p.col, p.row, b.TopTile(p.col, p.row), 1};
        EXPECT_NE(std::find(calls.begin(), calls.end(), highlighted), calls.end()) << p.col << "," << p.row;
    }
    // As with the hint, undo waits until the right click ends it.
    EXPECT_FALSE(window->Ui().IsEnabled(Control::UndoButton));
    ClickBackground(MouseButton::Right);
    EXPECT_FALSE(window->CurrentGame().HintMode());
    EXPECT_TRUE(window->Ui().IsEnabled(Control::UndoButton));
    // The plain hint still starts at the first pair, losing or not.
    window->Invoke(Control::HintButton);
    EXPECT_EQ(window->CurrentGame().HintIndex(), 0);
}

TEST_F(SolverCommandsTest, SafeHintInALostPositionSaysSo) {
    Start();
    PlayGame7Line(24);
    Take(Game7Losing);
    platform.messages.clear();
    window->Invoke(Control::SafeHintMenu);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].second, TextOf(Text::LostPosition));
    EXPECT_FALSE(window->CurrentGame().HintMode());
    EXPECT_FALSE(window->CurrentGame().LastSafeHint());
}

TEST_F(SolverCommandsTest, DemoPlaysFromMidGameToItsOwnEnd) {
    Start();
    PlayGame7Line(10);
    EXPECT_TRUE(window->Invoke(Control::DemoMenu));
    // The status line says whose play runs and how to end it, at every turn.
    EXPECT_EQ(Status(), kobanu::Status::DemoRunning);
    EXPECT_TRUE(window->CurrentGame().PlaybackRunning());
    EXPECT_TRUE(window->Ui().timerRunning);
    EXPECT_TRUE(window->Ui().IsEnabled(Control::StopButton));
    for (Control c : {Control::UndoButton, Control::HintButton, Control::NewButton, Control::DemoMenu, Control::SafeHintMenu,
                      Control::BackToWinnableButton})
        EXPECT_FALSE(window->Ui().IsEnabled(c)) << ControlName(c);
    EXPECT_EQ(window->CurrentGame().PlaybackLength(), TileCount);
    // The playback's own timer: one pair per tick, STOP and Step as for a record.
    window->Run([&] { window->OnPlaybackTick(); });
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 22);
    window->Invoke(Control::StopButton);
    EXPECT_EQ(Status(), kobanu::Status::DemoStopped);
    window->Invoke(Control::StepButton);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 24);
    window->Invoke(Control::UndoButton);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 22);
    window->Invoke(Control::PlayButton);
    EXPECT_EQ(Status(), kobanu::Status::DemoRunning);
    RanOutOfPlay();
    EXPECT_TRUE(window->CurrentGame().IsBoardCleared());
    EXPECT_EQ(window->CurrentGame().RemovedCount(), TileCount);
    // Not the end picture of the player's own clear: the emptied board, and
    // the line says the demo took the pairs.
    EXPECT_EQ(draw.endScreens, 0);
    EXPECT_EQ(Status(), kobanu::Status::DemoCleared);
    EXPECT_FALSE(window->Ui().timerRunning);
    EXPECT_TRUE(window->PlaybackError().empty());
    EXPECT_EQ(Mark().text, "");
    // A click deals the next game, with no question about saving the demo.
    platform.messages.clear();
    ClickBackground();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->CurrentGame().GameNumber(), 8);
    EXPECT_EQ(Status(), kobanu::Status::ClickOnATile);
    // A record played to its clear still ends on the end picture.
    const std::string rec = DataDir() + "/demo.rcd";
    PlayGame7Line(10);
    ASSERT_TRUE(window->Invoke(Control::DemoMenu));
    RanOutOfPlay();
    ASSERT_TRUE(window->SaveRecord(rec));
    ASSERT_TRUE(window->StartPlayback(rec));
    RanOutOfPlay();
    EXPECT_TRUE(window->CurrentGame().IsBoardCleared());
    EXPECT_EQ(draw.endScreens, 1);
}

TEST_F(SolverCommandsTest, ThePlayersOwnPairEndsAStoppedDemo) {
    Start();
    PlayGame7Line(10);
    ASSERT_TRUE(window->Invoke(Control::DemoMenu));
    window->Invoke(Control::StopButton);
    window->Invoke(Control::UndoButton);
    EXPECT_EQ(Status(), kobanu::Status::ClickOnATile);
    Take(Game7Line[9]);
    // PLAY now asks for a record (the game is under way: after a question).
    platform.answers = {Answer::Yes};
    platform.fileAnswers = {std::nullopt};
    const auto requests = platform.fileRequests.size();
    window->Invoke(Control::PlayButton);
    EXPECT_EQ(platform.fileRequests.size(), requests + 1);
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
    EXPECT_NE(Status(), kobanu::Status::DemoRunning);
}

TEST_F(SolverCommandsTest, DemoInALostPositionChangesNothing) {
    Start();
    PlayGame7Line(24);
    Take(Game7Losing);
    const Board before = window->CurrentGame().GetBoard();
    platform.messages.clear();
    window->Invoke(Control::DemoMenu);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].second, TextOf(Text::LostPosition));
    EXPECT_FALSE(window->CurrentGame().PlaybackRunning());
    EXPECT_FALSE(window->Ui().timerRunning);
    EXPECT_EQ(window->CurrentGame().GetBoard(), before);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 50);
}

TEST_F(SolverCommandsTest, WinnableOnlySkipsARunOfLostDeals) {
    // 1221 and 1222 cannot be cleared.
    struct Case {
        const char* mode;
        std::int32_t next;
    };
    for (const Case& c : {Case{"WinnableOnly=1", 1223}, Case{"WinnableOnly=0", 1221}}) {
        WriteIni(GameIni(1220) + "[Mode]\n" + c.mode + "\n");
        Start();
        window->Run([&] { window->NextGame(); });
        EXPECT_EQ(window->CurrentGame().GameNumber(), c.next) << c.mode;
        // Dealt from the generator, as the next game always is.
        EXPECT_EQ(window->CurrentGame().DealSeed() & 0xFFFF, SeedForGame(c.next) & 0xFFFF);
    }
}

TEST_F(SolverCommandsTest, WinnableOnlySkipsLostRandomNumbers) {
    platform.now = 1000051539; // the random game number 1221
    for (const auto& [mode, game] : {std::pair{"WinnableOnly=1", 1223}, std::pair{"WinnableOnly=0", 1221}}) {
        WriteIni(std::string("[Mode]\nRndOn=1\n") + mode + "\n");
        Start();
        EXPECT_EQ(window->CurrentGame().GameNumber(), game) << mode;
        window->Run([&] { window->NextGame(); });
        EXPECT_EQ(window->CurrentGame().GameNumber(), game) << mode;
    }
}

// ---- the deal's line in the journal after the solver's help

namespace {

std::vector<JournalEntry> JournalOf(const GameWindow& window) {
    return ParseJournal(kobanu::testing::ReadFile(window.JournalPath())).recent;
}

} // namespace

TEST_F(SolverCommandsTest, ADealClearedAfterASafeHintIsJournalledSo) {
    Start();
    PlayGame7Line(24);
    ASSERT_TRUE(window->Invoke(Control::SafeHintMenu));
    EXPECT_TRUE(window->CurrentGame().Tally().safeHintUsed);
    ClickBackground(MouseButton::Right);
    Take(Game7Safe);
    // The rest as if played to the last pair.
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}});
    Take({{0, 0}, {11, 0}});
    ASSERT_TRUE(window->CurrentGame().IsBoardCleared());
    const auto lines = JournalOf(*window);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].result, DealResult::Cleared);
    EXPECT_TRUE(lines[0].safeHint);
    EXPECT_FALSE(lines[0].demo);
    // A safe hint that finds nothing marks nothing.
    platform.answers = {Answer::No};
    ClickBackground(); // no save: the next game
    RemoveFirstPair();
    LeaveOnly({{0, {0, 0}}, {1, {11, 0}}, {4, {0, 7}}, {8, {11, 7}}});
    window->Invoke(Control::SafeHintMenu);
    EXPECT_FALSE(window->CurrentGame().Tally().safeHintUsed);
}

TEST_F(SolverCommandsTest, ADealTheDemoFinishesIsNoClearOfThePlayers) {
    Start();
    PlayGame7Line(10);
    ASSERT_TRUE(window->Invoke(Control::DemoMenu));
    RanOutOfPlay();
    ASSERT_TRUE(window->CurrentGame().IsBoardCleared());
    const auto lines = JournalOf(*window);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].result, DealResult::Cleared);
    EXPECT_EQ(lines[0].removed, TileCount);
    EXPECT_TRUE(lines[0].demo);
    const StatsSummary s = Summarise(lines);
    EXPECT_EQ(s.clearedByPlayer, 0);
    EXPECT_EQ(s.clearedWithDemo, 1);
    EXPECT_EQ(s.currentStreak, 0);
    ASSERT_EQ(s.levels.size(), 1u);
    EXPECT_EQ(s.levels[0].bestMs, 0);
}

TEST_F(SolverCommandsTest, BackToWinnableCountsItsPairsAsUndosAndRedoTakesThemAgain) {
    Start();
    PlayGame7Line(24);
    Take(Game7Losing);
    TakeFirstPair();
    TakeFirstPair();
    ASSERT_TRUE(window->Invoke(Control::UndoButton)); // one undo of the player's own
    ASSERT_TRUE(window->Invoke(Control::BackToWinnableMenu));
    ASSERT_EQ(window->CurrentGame().RemovedCount(), 48);
    EXPECT_EQ(window->CurrentGame().Tally().undos, 3);
    // The pairs it took back wait for redo, as after undo.
    EXPECT_TRUE(window->Ui().IsEnabled(Control::RedoButton));
    ASSERT_TRUE(window->Invoke(Control::RedoButton));
    EXPECT_EQ(window->CurrentGame().History()[48].col, Game7Losing.first.col);
    EXPECT_EQ(window->CurrentGame().RemovedCount(), 50);
    window->Run([&] { window->StartGame(8); });
    const auto lines = JournalOf(*window);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].result, DealResult::Abandoned);
    EXPECT_EQ(lines[0].removed, 50);
    EXPECT_EQ(lines[0].undos, 3);
    EXPECT_EQ(lines[0].redos, 1);
}
