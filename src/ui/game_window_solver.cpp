// The solver in the window: the live verdict beside the level label, back to
// the last winnable position, the safe hint, the demo, and the deals that
// cannot be cleared skipped on request.
#include "ui/game_window.h"

namespace kobanu {

namespace {

constexpr const char* WinnableTip = "この局面からクリアできます";
constexpr const char* LostTip = "この局面からはクリアできません。\n"
                                "「クリア可能な局面まで戻す」(Ctrl+Shift+B) で戻れます";
constexpr const char* LostDealTip = "この面は最初からクリアできません";
constexpr const char* LostByRemovalTip = "いま取った組で、クリアできなくなりました。\n"
                                         "「クリア可能な局面まで戻す」(Ctrl+Shift+B) で戻れます";

} // namespace

bool GameWindow::WinnableOnly() const { return settings->ReadBool("Mode", "WinnableOnly", false); }

std::int32_t GameWindow::RandomGame() {
    std::int32_t n = RandomGameNumber(std::int32_t(platform_.Now()));
    if (!WinnableOnly()) return n;
    for (int i = 0; i < MaxGameNumber && deals_.OfGame(n) == SolveVerdict::NotWinnable; ++i) n = n % MaxGameNumber + 1;
    return n;
}

void GameWindow::SkipLostDeals(std::int32_t& n, std::int32_t& state) const {
    // Every deal takes 144 steps of the generator. A few hundred lost deals
    // in a row never occur; the limit only keeps the loop finite.
    for (int i = 0; i < 1000 && n < INT32_MAX && deals_.OfDeal(n, state) == SolveVerdict::NotWinnable; ++i) {
        ++n;
        state = AdvanceGenerator(state, TileCount);
    }
}

std::optional<bool> GameWindow::IsGameWinnable(std::int32_t n) {
    if (n < 1 || n > MaxGameNumber) return std::nullopt;
    const SolveVerdict v = deals_.OfGame(n);
    if (v == SolveVerdict::Undecided) return std::nullopt;
    return v == SolveVerdict::Winnable;
}

void GameWindow::OptionsChanged() {
    showVerdict_ = settings->ReadBool("Mode", "ShowVerdict", true);
    ui.verdict.visible = showVerdict_;
    // Shown again: the position is judged afresh.
    if (showVerdict_ && lastVerdict_ == SolveVerdict::Undecided) positionMoved_ = true;
}

// ---- the live verdict

void GameWindow::AskVerdictIfMoved() {
    if (!positionMoved_ || !game_) return;
    positionMoved_ = false;
    ++positionId_;
    // Only a removal by the player from a position known to be winnable can
    // sound the alarm.
    lossCheck_ = removedByPlayer_ && lastVerdict_ == SolveVerdict::Winnable;
    removedByPlayer_ = false;
    lastVerdict_ = SolveVerdict::Undecided;
    if (game_->IsBoardCleared()) {
        ClearVerdictMark();
        return;
    }
    if (!showVerdict_) {
        ui.verdict.visible = false;
        return;
    }
    verdicts_->Ask(positionId_, game_->GetBoard());
}

void GameWindow::ClearVerdictMark() {
    // The end picture needs no mark; an answer still on its way is for a
    // position that is gone.
    ++positionId_;
    lastVerdict_ = SolveVerdict::Undecided;
    ui.verdict.text.clear();
    ui.verdict.toolTip.clear();
    ui.verdict.alarm = false;
}

void GameWindow::OnVerdict(std::uint64_t positionId, SolveVerdict verdict) {
    if (positionId != positionId_ || verdict == SolveVerdict::Undecided) return;
    ShowVerdict(verdict);
}

void GameWindow::ShowVerdict(SolveVerdict verdict) {
    lastVerdict_ = verdict;
    VerdictMarkState& m = ui.verdict;
    m.visible = showVerdict_;
    if (verdict == SolveVerdict::Winnable) {
        m.text = WinnableMark;
        m.alarm = false;
        m.toolTip = WinnableTip;
    } else if (verdict == SolveVerdict::NotWinnable) {
        m.text = LostMark;
        if (lossCheck_ && showVerdict_) {
            // Said once, the moment it happens; the red stays until the
            // position can be cleared again.
            m.alarm = true;
            ++m.alarmCount;
            m.toolTip = LostByRemovalTip;
        } else if (!m.alarm) {
            m.toolTip = dealVerdict_ == SolveVerdict::NotWinnable ? LostDealTip : LostTip;
        }
    } else {
        m.text.clear();
        m.toolTip.clear();
    }
    lossCheck_ = false;
}

// ---- the commands

void GameWindow::OnBackToWinnable() { game_->BackToWinnable(); }

void GameWindow::OnGameOverBackToWinnable() {
    gameOverDialog.shown = false;
    ui.windowEnabled = true;
    OnBackToWinnable();
}

void GameWindow::OnSafeHint() {
    if (!game_->SafeHint()) platform_.MessageBox(LostPositionMessage, "Info", Buttons::Ok);
}

void GameWindow::OnDemo() {
    if (!game_->PrepareDemo()) {
        platform_.MessageBox(LostPositionMessage, "Info", Buttons::Ok);
        return;
    }
    // The solver's line is played as a record would be: the same timer,
    // Step and STOP, and every pair can be taken back afterwards.
    playbackError.clear();
    draw->ShowStatus(Status::Blank);
    RunPlayback();
}

} // namespace kobanu
