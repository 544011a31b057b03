// The live verdict: which question is asked when, which answer counts, and
// when the alarm sounds.
#include <gtest/gtest.h>

#include "game/loss_watch.h"

namespace kobanu {
namespace {

constexpr auto W = SolveVerdict::Winnable;
constexpr auto L = SolveVerdict::NotWinnable;

// A move on the board, by the player or not, and the answer about it.
std::uint64_t Move(LossWatch& w, bool byPlayer) {
    w.BoardChanged();
    if (byPlayer) w.PlayerRemovedPair();
    const auto q = w.QuestionAfterCommand(false);
    EXPECT_TRUE(q.has_value());
    return q.value_or(0);
}

TEST(LossWatch, OnlyThePlayersRemovalFromAWinnablePositionSoundsTheAlarm) {
    LossWatch w;
    w.Dealt(W);
    EXPECT_EQ(w.Mark().verdict, W);
    EXPECT_EQ(w.Mark().tip, VerdictTip::Winnable);
    // Nothing moved: nothing to ask.
    EXPECT_FALSE(w.QuestionAfterCommand(false));

    w.Answer(Move(w, true), L);
    EXPECT_TRUE(w.Mark().alarm);
    EXPECT_EQ(w.Mark().alarmCount, 1);
    EXPECT_EQ(w.Mark().tip, VerdictTip::LostByRemoval);

    // A further removal from the lost position: no second alarm, the red stays.
    w.Answer(Move(w, true), L);
    EXPECT_EQ(w.Mark().alarmCount, 1);
    EXPECT_TRUE(w.Mark().alarm);

    // Winnable again (an undo): the red goes; a move not by the player never alarms.
    w.Answer(Move(w, false), W);
    EXPECT_FALSE(w.Mark().alarm);
    w.Answer(Move(w, false), L);
    EXPECT_FALSE(w.Mark().alarm);
    EXPECT_EQ(w.Mark().tip, VerdictTip::Lost);
}

TEST(LossWatch, StaleAnswersAreIgnoredAndALostDealSaysSo) {
    LossWatch w;
    w.Dealt(L);
    EXPECT_EQ(w.Mark().tip, VerdictTip::LostDeal);
    const std::uint64_t old = Move(w, true);
    const std::uint64_t now = Move(w, true);
    w.Answer(old, W);
    EXPECT_EQ(w.Mark().verdict, L); // the answer about a position that is gone
    w.Answer(now, SolveVerdict::Undecided);
    EXPECT_EQ(w.Mark().verdict, L); // no answer is no change
    w.Answer(now, L);
    EXPECT_FALSE(w.Mark().alarm);
    EXPECT_EQ(w.Mark().tip, VerdictTip::LostDeal);
}

TEST(LossWatch, AClearedBoardOrAHiddenMarkAsksNothing) {
    LossWatch w;
    w.Dealt(W);
    w.BoardChanged();
    EXPECT_FALSE(w.QuestionAfterCommand(true));
    EXPECT_EQ(w.Mark().verdict, SolveVerdict::Undecided);

    w.Dealt(W);
    w.SetShown(false);
    EXPECT_FALSE(w.Mark().visible);
    w.BoardChanged();
    EXPECT_FALSE(w.QuestionAfterCommand(false));
    // Shown again with nothing known: the position is judged afresh.
    w.SetShown(true);
    EXPECT_TRUE(w.QuestionAfterCommand(false));
}

} // namespace
} // namespace kobanu
