// Other boards judged in the background: what the window makes of the
// judgement of the board in play (the deal's level, the deals that cannot be
// cleared passed over, the game selection's levels).
#include "ui/game_window.h"

#include "model/deal.h"

namespace kobanu {

namespace {

// The judgement speaks of the deals dealt from their own number's state.
bool JudgedDeal(const LayoutPlay& p) { return p.DealSeed() == SeedForGame(p.GameNumber()); }

} // namespace

void GameWindow::OnBoardJudging(const JudgingReport& report) {
    if (!judging_.Take(report)) return;
    if (layoutPlay_) ui_.levelText = OtherBoardLevelText();
    if (gameSelectDialog_) gameSelectDialog_->LevelsChanged();
}

std::string GameWindow::OtherBoardLevelText() const {
    const LayoutPlay& p = *layoutPlay_;
    const int level = JudgedDeal(p) ? judging_.LevelOf(p.GameNumber()) : -1;
    const std::string levelPart = level >= 0 ? "Level : " + DifficultyCatalogue::LevelName(level) + "    " : "";
    return levelPart + p.Name() + "    " + std::to_string(p.Game().RemovedPairs() * 2) + " /" +
           std::to_string(p.Game().Rules().PlaceCount()) + "  ";
}

std::int32_t GameWindow::NextOtherBoardDeal() const {
    const AppSettings s = ReadSettings();
    // Random deals draw their number as on the classic board; the next deal
    // is the one after the deal in play.
    const std::int32_t next = s.randomStart ? RandomGameNumber(std::int32_t(platform_.Now()))
                                            : layoutPlay_->GameNumber() % MaxGameNumber + 1;
    if (!s.winnableOnly) return next;
    // NextWinnableDeal looks past the number it is given: from the one before.
    const std::int32_t winnable =
        NextWinnableDeal(*layoutRules_, judging_.Known(), next == 1 ? MaxGameNumber : next - 1);
    // A board none of whose deals can be cleared deals them all the same.
    return winnable != 0 ? winnable : next;
}

SolveVerdict GameWindow::OtherBoardDealVerdict() const {
    const LayoutPlay& p = *layoutPlay_;
    if (JudgedDeal(p)) {
        const DealJudgement v = judging_.Known().Of(p.GameNumber());
        if (v == DealJudgement::Winnable) return SolveVerdict::Winnable;
        if (v == DealJudgement::Lost) return SolveVerdict::NotWinnable;
    }
    return SolveLayout(*layoutRules_, p.Game().Tiles()).verdict;
}

std::optional<bool> GameWindow::OtherBoardDealWinnable(std::int32_t n) const {
    const DealJudgement v = judging_.Known().Of(n);
    if (v == DealJudgement::Winnable || v == DealJudgement::Lost) return v == DealJudgement::Winnable;
    return std::nullopt;
}

} // namespace kobanu
