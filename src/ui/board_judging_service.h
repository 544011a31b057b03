#pragma once
// Every deal of a board other than the classic one is judged (and rated)
// in the background the first time the board is played: 32000 solves take
// minutes on a large board, so the window must never wait for them. The Qt
// layer runs the jobs on a worker thread of low priority
// (qt/board_judging_worker.h); tests run them at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/layout.h"
#include "solver/board_judgement.h"

namespace kobanu {

// What a run is given.
struct JudgingJob {
    std::uint64_t runId = 0;
    Layout layout;
    // Where the judgement is kept (the application directory): read at the
    // start, so that a run cut short goes on where it stopped.
    std::string readDir;
    // Where it is saved as the run goes; empty: nothing is written (the
    // folder takes no files), the run keeps it in memory.
    std::string saveDir;
    // What this run of the program learnt of the board before, unsaved:
    // taken when it knows more than the folder.
    std::shared_ptr<const BoardJudgement> known;
};

// A run's news, on the window's thread.
struct JudgingReport {
    std::uint64_t runId = 0;
    // What is known of the board now; null when unchanged since the last
    // report (the levels' pass changes nothing until its end).
    std::shared_ptr<const BoardJudgement> known;
    int done = 0;  // of total: the deals judged, then the winnable deals rated
    int total = 0;
    bool ended = false; // the last report of the run: everything is known, or nothing more will be
};

// Runs a job on the calling thread until it is done or cancel is set:
// reads what is kept (a file that does not hold up is worked out anew),
// then judges and rates what is still missing, saving as it goes. A save
// that fails leaves the rest of the run in memory. report is called on the
// same thread: once with what was read, now and then as the run goes, and
// at the end (not after a cancel).
void RunJudgingJob(const JudgingJob& job, const std::atomic<bool>& cancel,
                   const std::function<void(JudgingReport)>& report);

struct BoardJudgingService {
    virtual ~BoardJudgingService() = default;
    // Starts the job; a run going on stops first. Its reports are handed to
    // GameWindow::OnBoardJudging on the window's thread, at once or later.
    virtual void Judge(JudgingJob job) = 0;
    // Stops the run going on without waiting for it; a report of it that
    // still arrives carries its old run id.
    virtual void Stop() = 0;
};

// Runs each job at once, on the asking thread, handing every report to
// deliver before Judge returns.
class ImmediateJudging final : public BoardJudgingService {
public:
    using Deliver = std::function<void(const JudgingReport& report)>;
    explicit ImmediateJudging(Deliver deliver) : deliver_(std::move(deliver)) {}
    void Judge(JudgingJob job) override {
        const std::atomic<bool> never{false};
        RunJudgingJob(job, never, [this](JudgingReport r) { deliver_(r); });
    }
    void Stop() override {}

private:
    Deliver deliver_;
};

} // namespace kobanu
