#pragma once
// The live verdict off the window's thread: one worker thread solves the
// newest position it was asked about; a newer question stops the solver on
// the older one at once. Answers go back through the window's event queue,
// so that the core only ever sees them on its own thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "ui/verdict_service.h"

class QObject;

namespace kobanu {

class VerdictWorker final : public VerdictService {
public:
    using Deliver = std::function<void(std::uint64_t positionId, SolveVerdict verdict)>;
    // What answers a question on the worker's thread: SolveBoard's verdict
    // unless a test puts something else in.
    using Solve = std::function<SolveVerdict(const Board& board, const SolveOptions& options)>;
    // deliver runs on the thread of context (the main window), queued.
    VerdictWorker(QObject* context, Deliver deliver, Solve solve = {});
    // Stops the solver and waits for the thread.
    ~VerdictWorker() override;
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    void Ask(std::uint64_t positionId, const Board& board) override;
    void AskLayout(std::uint64_t positionId, std::shared_ptr<const LayoutRules> rules,
                   std::vector<TileId> tiles) override;

    // Questions answered and questions dropped or stopped, for tests.
    std::uint64_t Answered() const { return answered_; }
    std::uint64_t Dropped() const { return dropped_; }

private:
    void Loop();

    QObject* context_;
    Deliver deliver_;
    Solve solve_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool asked_ = false;   // a question waits
    std::uint64_t askedId_ = 0;
    Board askedBoard_;
    // A question about another board: its rules and position (no rules: the board above).
    std::shared_ptr<const LayoutRules> askedRules_;
    std::vector<TileId> askedTiles_;
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> answered_{0}, dropped_{0};
    std::thread thread_;
};

} // namespace kobanu
