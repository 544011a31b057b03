#pragma once
// The live verdict: which position is being judged, the mark beside the
// level label, and the alarm when the player's removal turns a position that
// could be cleared into one that cannot. The answers come from elsewhere (a
// worker thread, or the solver at once); an answer about any position but
// the current one is ignored.
#include <cstdint>
#include <optional>

#include "solver/solver.h"

namespace kobanu {

// Why the mark reads as it does: its tool tip.
enum class VerdictTip : std::uint8_t {
    None,
    Winnable,      // the position can be cleared
    Lost,          // it cannot; back to the last winnable position helps
    LostDeal,      // the deal could never be cleared
    LostByRemoval, // the pair just taken made it so
};

struct VerdictMark {
    bool visible = false;
    SolveVerdict verdict = SolveVerdict::Undecided; // Undecided: no mark (yet)
    bool alarm = false; // red: a removal lost the game; stays until it can be cleared again
    VerdictTip tip = VerdictTip::None;
    // Rises once for each removal that lost the game; the window then shows
    // the tool tip once by itself.
    int alarmCount = 0;
    friend bool operator==(const VerdictMark&, const VerdictMark&) = default;
};

class LossWatch {
public:
    // A new deal, judged at once (its verdict is known from the table or the
    // solver before the first move).
    void Dealt(SolveVerdict dealVerdict);
    // The count of removed tiles changed: the position is a new one.
    void BoardChanged() { moved_ = true; }
    // ... by the player's own removal of a pair.
    void PlayerRemovedPair() { removedByPlayer_ = true; }
    // After each command: the number of the question to ask about the
    // position now, when it moved; none when nothing is to be asked (it did
    // not move, the board is cleared, or the mark is hidden).
    std::optional<std::uint64_t> QuestionAfterCommand(bool boardCleared);
    // An answer; ignored unless about the current position.
    void Answer(std::uint64_t positionId, SolveVerdict verdict);
    // The board is cleared: no mark, and an answer still on its way is for a
    // position that is gone.
    void Cleared();
    // The mark shown or hidden by the player's option.
    void SetShown(bool shown);

    const VerdictMark& Mark() const { return mark_; }
    SolveVerdict DealVerdict() const { return dealVerdict_; }
    // Rises with every new position.
    std::uint64_t PositionId() const { return positionId_; }

private:
    void Show(SolveVerdict verdict);

    VerdictMark mark_;
    bool shown_ = true;
    SolveVerdict dealVerdict_ = SolveVerdict::Undecided;
    std::uint64_t positionId_ = 0;
    bool moved_ = false;           // the board changed since the last question
    bool removedByPlayer_ = false; // ... by the player's removal of a pair
    SolveVerdict lastVerdict_ = SolveVerdict::Undecided; // of the position asked last; Undecided until answered
    bool lossCheck_ = false; // the question is about a removal from a winnable position
};

} // namespace kobanu
