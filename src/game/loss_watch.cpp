#include "game/loss_watch.h"

namespace kobanu {

void LossWatch::Dealt(SolveVerdict dealVerdict) {
    dealVerdict_ = dealVerdict;
    ++positionId_;
    moved_ = removedByPlayer_ = lossCheck_ = false;
    mark_.alarm = false;
    Show(dealVerdict);
}

std::optional<std::uint64_t> LossWatch::QuestionAfterCommand(bool boardCleared) {
    if (!moved_) return std::nullopt;
    moved_ = false;
    ++positionId_;
    // Only a removal by the player from a position known to be winnable can
    // sound the alarm.
    lossCheck_ = removedByPlayer_ && lastVerdict_ == SolveVerdict::Winnable;
    removedByPlayer_ = false;
    lastVerdict_ = SolveVerdict::Undecided;
    if (boardCleared) {
        Cleared();
        return std::nullopt;
    }
    if (!shown_) {
        mark_.visible = false;
        return std::nullopt;
    }
    return positionId_;
}

void LossWatch::Answer(std::uint64_t positionId, SolveVerdict verdict) {
    if (positionId != positionId_ || verdict == SolveVerdict::Undecided) return;
    Show(verdict);
}

void LossWatch::Cleared() {
    ++positionId_;
    lastVerdict_ = SolveVerdict::Undecided;
    mark_.verdict = SolveVerdict::Undecided;
    mark_.tip = VerdictTip::None;
    mark_.alarm = false;
}

void LossWatch::SetShown(bool shown) {
    shown_ = shown;
    mark_.visible = shown;
    // Shown again: the position is judged afresh.
    if (shown && lastVerdict_ == SolveVerdict::Undecided) moved_ = true;
}

void LossWatch::Show(SolveVerdict verdict) {
    lastVerdict_ = verdict;
    mark_.visible = shown_;
    mark_.verdict = verdict;
    if (verdict == SolveVerdict::Winnable) {
        mark_.alarm = false;
        mark_.tip = VerdictTip::Winnable;
    } else if (verdict == SolveVerdict::NotWinnable) {
        if (lossCheck_ && shown_) {
            // Said once, the moment it happens; the red stays until the
            // position can be cleared again.
            mark_.alarm = true;
            ++mark_.alarmCount;
            mark_.tip = VerdictTip::LostByRemoval;
        } else if (!mark_.alarm) {
            mark_.tip = dealVerdict_ == SolveVerdict::NotWinnable ? VerdictTip::LostDeal : VerdictTip::Lost;
        }
    } else {
        mark_.tip = VerdictTip::None;
    }
    lossCheck_ = false;
}

} // namespace kobanu
