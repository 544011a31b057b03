/*
 * Answers verdict questions on one background thread, keeping at most one waiting question. Ask
 * and AskLayout overwrite it under lock_ and raise cancel_ for the solve in progress. Loop takes
 * the waiting question, runs either the layout solver or solve_, and drops the result if cancel_
 * was raised meanwhile. Otherwise it queues deliver onto context_'s thread.
 */
#include "qt/verdict_worker.h"

#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

#include <exception>

namespace kobanu {

namespace {

VerdictWorker::Solve OrTheSolver(VerdictWorker::Solve solve) {
    if (solve) return solve;
    // With no Solve given, the worker answers with SolveBoard's verdict.
    return [](const Board& board, const SolveOptions& options) { return SolveBoard(board, options).verdict; };
}

} // namespace

VerdictWorker::VerdictWorker(QObject* context, Deliver deliver, Solve solve)
    : context_(context), deliver_(std::move(deliver)), solve_(OrTheSolver(std::move(solve))),
      thread_([this] { Loop(); }) {}

VerdictWorker::~VerdictWorker() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
        cancel_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void VerdictWorker::Ask(std::uint64_t positionId, const Board& board) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // A question that Loop has not taken yet is overwritten and counted as dropped.
        if (asked_) ++dropped_; // never started: the newer question replaces it
        askedId_ = positionId;
        askedBoard_ = board;
        // Clearing the rules makes Loop solve the board.
        askedRules_.reset();
        asked_ = true;
        // Whatever the worker is solving now is about an older position.
        cancel_ = true;
    }
    wake_.notify_one();
}

void VerdictWorker::AskLayout(std::uint64_t positionId, std::shared_ptr<const LayoutRules> rules,
                              std::vector<TileId> tiles) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (asked_) ++dropped_;
        askedId_ = positionId;
        askedRules_ = std::move(rules);
        askedTiles_ = std::move(tiles);
        asked_ = true;
        cancel_ = true;
    }
    wake_.notify_one();
}

void VerdictWorker::Loop() {
    for (;;) {
        std::uint64_t id;
        Board board;
        std::shared_ptr<const LayoutRules> rules;
        std::vector<TileId> tiles;
        {
            std::unique_lock<std::mutex> hold(lock_);
            // The wait ends once stop_ or asked_ is true. On stop_ the thread returns even if a
            // question is still waiting.
            wake_.wait(hold, [this] { return stop_ || asked_; });
            if (stop_) return;
            id = askedId_;
            board = askedBoard_;
            rules = std::move(askedRules_);
            tiles = std::move(askedTiles_);
            asked_ = false;
            // Cleared only here, under the lock, so a question that arrives after this point still
            // cancels this solve.
            cancel_ = false;
        }
        SolveOptions options;
        options.cancel = &cancel_;
        // An exception leaving this thread would end the program: a solver
        // that fails (out of memory, say) only leaves the position undecided.
        SolveVerdict verdict = SolveVerdict::Undecided;
        try {
            verdict = rules ? SolveLayout(*rules, tiles, options).verdict : solve_(board, options);
        } catch (const std::exception& e) {
            qWarning("verdict: the solver failed (%s); the position stays undecided", e.what());
        } catch (...) {
            qWarning("verdict: the solver failed; the position stays undecided");
        }
        // Raised by a newer question or by the destructor; either way the verdict is stale and is
        // not delivered.
        if (cancel_) {
            ++dropped_;
            continue;
        }
        // Also counts Undecided verdicts left by a solver that threw.
        ++answered_;
        // The copy of deliver_ means the queued call does not reach into the worker, even if the
        // worker is destroyed before the event runs.
        QMetaObject::invokeMethod(context_, [deliver = deliver_, id, verdict] { deliver(id, verdict); },
                                  Qt::QueuedConnection);
    }
}

} // namespace kobanu
