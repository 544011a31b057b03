// The live verdict in the real window: the worker thread answers through the
// event queue, the mark beside the level label turns red at a losing removal,
// and the new command and the game-over dialog's button take it back.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <new>

#include "model/deal.h"
#include "model/pairs.h"
#include "qt/small_dialogs.h"
#include "qt/verdict_worker.h"
#include "qt_fixture.h"

namespace kobanu::qttest {
namespace {

// Converts a UTF-8 literal, so the Japanese captions compare equal to the widgets' QString texts.
QString U(const char* s) { return QString::fromUtf8(s); }

// Select both tiles, confirm on the first.
void TakePair(GameRun& r, BoardPos a, BoardPos b) {
    const Board& board = r.F().CurrentGame().GetBoard();
    // Both click points are worked out from the tiles on top of the two cells before the first
    // click is sent.
    const QPoint first = PointOf(r, board.TopTile(a.col, a.row)), second = PointOf(r, board.TopTile(b.col, b.row));
    QTest::mouseClick(r.W().Board(), Qt::LeftButton, {}, first);
    QTest::mouseClick(r.W().Board(), Qt::LeftButton, {}, second);
    // The third click, on the first tile again, confirms the pair; the removal counts the callers
    // check depend on it.
    QTest::mouseClick(r.W().Board(), Qt::LeftButton, {}, first);
}

void StartGame(GameRun& r, std::int32_t n) {
    // Passes the GameWindow to the lambda through Handle; n is captured by value.
    r.W().Handle([n](GameWindow& f) { f.StartGame(n); });
}

} // namespace

TEST(VerdictWorker, AnswersTheNewestQuestionOnTheWindowsThread) {
    QObject context;
    std::vector<std::pair<std::uint64_t, SolveVerdict>> answers;
    std::vector<bool> onMainThread;
    VerdictWorker worker(&context, [&](std::uint64_t id, SolveVerdict v) {
        answers.emplace_back(id, v);
        // Records whether the callback ran on the application's own thread, which the test then
        // requires for every answer.
        onMainThread.push_back(QThread::currentThread() == QApplication::instance()->thread());
    });
    // Questions in quick succession: the hardest lost deal first, then two
    // more; older ones are stopped or never started.
    worker.Ask(1, DealtGame(19757));
    worker.Ask(2, DealtGame(12));
    worker.Ask(3, DealtGame(1));
    // Ask has returned for all three questions, yet nothing may have been delivered.
    EXPECT_TRUE(answers.empty()) << "answers only come through the event queue";
    // Waits up to 5 s for question 3's answer; answers to questions 1 and 2 may or may not have
    // arrived by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty() && answers.back().first == 3; }, 5000));
    EXPECT_EQ(answers.back().second, SolveVerdict::Winnable);
    for (bool main : onMainThread) EXPECT_TRUE(main);
    // Ids rise strictly, so an answer to an older question never arrives after a newer one.
    for (std::size_t i = 1; i < answers.size(); ++i) EXPECT_LT(answers[i - 1].first, answers[i].first);
    // Each of the three questions counts once, as answered or as dropped, and the burst must drop
    // at least one.
    EXPECT_EQ(worker.Answered() + worker.Dropped(), 3u);
    EXPECT_GE(worker.Dropped(), 1u);
    // After the burst, the same worker still takes a new question and answers it.
    worker.Ask(4, DealtGame(84));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.back().first == 4; }, 5000));
    EXPECT_EQ(answers.back().second, SolveVerdict::NotWinnable);
}

TEST(VerdictWorker, ASolverThatThrowsLeavesThePositionUndecidedAndTheWorkerGoesOn) {
    QObject context;
    std::vector<std::pair<std::uint64_t, SolveVerdict>> answers;
    VerdictWorker worker(
        &context, [&](std::uint64_t id, SolveVerdict v) { answers.emplace_back(id, v); },
        [](const Board& board, const SolveOptions& options) -> SolveVerdict {
            // Two kinds of failure: a std::exception here and, on the next line, a thrown int.
            if (board == DealtGame(12)) throw std::bad_alloc();
            if (board == DealtGame(84)) throw 84; // not even a std::exception
            return SolveBoard(board, options).verdict;
        });
    const std::pair<std::uint64_t, std::int32_t> questions[] = {{1, 12}, {2, 1}, {3, 84}, {4, 1}};
    // Each question waits for its own answer before the next is asked, so none is dropped and
    // Answered reaches 4.
    for (const auto& [id, game] : questions) {
        worker.Ask(id, DealtGame(game));
        ASSERT_TRUE(QTest::qWaitFor([&, id = id] { return !answers.empty() && answers.back().first == id; }, 5000))
            << "no answer about game " << game;
    }
    using V = SolveVerdict;
    // Both throwing deals come back Undecided, and the deal asked after each one is still solved
    // normally.
    EXPECT_EQ(answers, (std::vector<std::pair<std::uint64_t, V>>{
                           {1, V::Undecided}, {2, V::Winnable}, {3, V::Undecided}, {4, V::Winnable}}));
    EXPECT_EQ(worker.Answered(), 4u);
}

TEST(VerdictMark, ALosingRemovalTurnsItRedAndTheCommandTakesItBack) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();
    StartGame(r, 4);
    QLabel* mark = w.VerdictLabel();
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(w.VerdictText(), U(TextOf(Text::WinnableMark)));
    EXPECT_TRUE(U(TextOf(Text::WinnableMark)).startsWith(mark->text())); // the words, or the mark alone where they do not fit
    // It sits left of the level label's text, on the tool bar.
    EXPECT_LT(mark->geometry().right(), w.LevelLabel()->geometry().right() -
                                            w.LevelLabel()->fontMetrics().horizontalAdvance(w.LevelLabel()->text()));
    EXPECT_GT(mark->geometry().left(), w.ButtonFor(Control::BackToWinnableButton)->geometry().right());
    // Kept so the colour can be compared once the mark is no longer red.
    const QColor normal = mark->palette().color(QPalette::WindowText);

    TakePair(r, {11, 0}, {7, 3}); // game 4's first hint pair loses it
    // Two removed tiles are one pair taken.
    ASSERT_EQ(r.F().CurrentGame().RemovedCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.VerdictText() == U(TextOf(Text::LostMark)); }, 5000));
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The tooltip names the back-to-winnable shortcut.
    EXPECT_TRUE(mark->toolTip().contains(U("Ctrl+Shift+B")));
    EXPECT_TRUE(r.boxes.empty()) << "said without a box";

    // The button undoes both removed tiles, so the count is back at 0 and the worker is asked
    // again.
    QTest::mouseClick(w.ButtonFor(Control::BackToWinnableButton), Qt::LeftButton);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.VerdictText() == U(TextOf(Text::WinnableMark)); }, 5000));
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), normal);
}

TEST(VerdictMark, TheSettingHidesIt) {
    TempHome home;
    // Written before GameRun, so the setting is read at start.
    home.WriteIni("[Mode]\nShowVerdict=0\n");
    GameRun r(home);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.W().VerdictLabel()->isVisible());
    // The mark stays hidden after a new game is started, not only at start.
    StartGame(r, 84);
    EXPECT_FALSE(r.W().VerdictLabel()->isVisible());
}

TEST(GameOverDialog, ItsNewButtonGoesBackToAWinnablePosition) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    StartGame(r, 4);
    TakePair(r, {11, 0}, {7, 3});
    // Play on by the first pair until nothing is left to take.
    for (int guard = 0; guard < 72 && !r.F().GameOverDialog().shown; ++guard) {
        PairList pairs;
        // Fails if no pair is left while the dialog is still not shown.
        ASSERT_GT(FindPairs(r.F().CurrentGame().GetBoard(), pairs), 0);
        TakePair(r, pairs.records[0].first, pairs.records[0].second);
    }
    GameOverWindow* d = r.W().GameOver();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->backToWinnableButton->text(), U("クリア可能な局面まで戻す"));
    // The button is at least as wide as its size hint, so its caption shows whole.
    EXPECT_GE(d->backToWinnableButton->width(), d->backToWinnableButton->sizeHint().width());
    QTest::mouseClick(d->backToWinnableButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(r.W().isEnabled());
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 0);
    // Going back to the winnable position also brings back at least one move.
    EXPECT_FALSE(r.F().CurrentGame().NoMovesLeft());
}

} // namespace kobanu::qttest
