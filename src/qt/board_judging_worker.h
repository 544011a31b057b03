#pragma once
// Other boards judged off the window's thread: one worker thread of the
// lowest priority runs the newest job it was given; a newer job or Stop
// ends the one going on within a deal. The live verdict's worker, which the
// player waits for, goes first. Reports go back through the window's event
// queue, no more than a few a second, so that the core only ever sees them
// on its own thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "ui/board_judging_service.h"

class QObject;
class QThread;

namespace kobanu {

class BoardJudgingWorker final : public BoardJudgingService {
public:
    using Deliver = std::function<void(const JudgingReport& report)>;
    // deliver runs on the thread of context (the main window), queued.
    BoardJudgingWorker(QObject* context, Deliver deliver);
    // Stops the run and waits for the thread: at most the deal being judged.
    ~BoardJudgingWorker() override;
    BoardJudgingWorker(const BoardJudgingWorker&) = delete;
    BoardJudgingWorker& operator=(const BoardJudgingWorker&) = delete;

    void Judge(JudgingJob job) override;
    void Stop() override;

    // Runs that ended, whole or stopped, for tests.
    std::uint64_t RunsFinished() const { return finished_; }

private:
    void Loop();
    // Runs one job, its reports thinned out to a few a second.
    void Run(const JudgingJob& job);

    QObject* context_;
    Deliver deliver_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::optional<JudgingJob> job_; // waiting to be run
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> finished_{0};
    std::unique_ptr<QThread> thread_;
};

} // namespace kobanu
