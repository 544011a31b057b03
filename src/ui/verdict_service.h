#pragma once
// The live verdict: after every change of the position the main window's
// logic asks whether the board can still be cleared. The answer must never
// hold up the window, so the Qt layer answers on a worker thread
// (qt/verdict_worker.h); tests and the command-line tool answer at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/board.h"
#include "solver/solver.h"

namespace kobanu {

struct VerdictService {
    virtual ~VerdictService() = default;
    // Asks about the board of position positionId (ids only grow). The answer
    // is handed to GameWindow::OnVerdict on the window's thread, at once or
    // later. A newer question cancels an older one: its answer may never
    // come, and one that still arrives is ignored by the window.
    virtual void Ask(std::uint64_t positionId, const Board& board) = 0;
    // The same about a position on another board: the tile at each place of
    // rules' layout (NoTile where it has gone). A service that knows only
    // the classic board leaves it unanswered, and no mark shows.
    virtual void AskLayout(std::uint64_t positionId, std::shared_ptr<const LayoutRules> rules,
                           std::vector<TileId> tiles) {}
};

// Answers at once, on the asking thread.
template <class Receiver>
class ImmediateVerdicts final : public VerdictService {
public:
    explicit ImmediateVerdicts(Receiver& receiver) : receiver_(receiver) {}
    void Ask(std::uint64_t positionId, const Board& board) override {
        receiver_.OnVerdict(positionId, SolveBoard(board).verdict);
    }
    void AskLayout(std::uint64_t positionId, std::shared_ptr<const LayoutRules> rules,
                   std::vector<TileId> tiles) override {
        receiver_.OnVerdict(positionId, SolveLayout(*rules, tiles).verdict);
    }

private:
    Receiver& receiver_;
};

} // namespace kobanu
