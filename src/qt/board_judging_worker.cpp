#include "qt/board_judging_worker.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QtGlobal>

#include <chrono>
#include <exception>

#include <sys/resource.h>

namespace kobanu {

namespace {

// The window hears of a run's progress no more often than this.
constexpr auto ReportGap = std::chrono::milliseconds(250);

} // namespace

BoardJudgingWorker::BoardJudgingWorker(QObject* context, Deliver deliver)
    : context_(context), deliver_(std::move(deliver)) {}

BoardJudgingWorker::~BoardJudgingWorker() {
    // A run that never had a job never had its thread.
    if (!thread_) return;
    {
        std::lock_guard<std::mutex> hold(lock_);
        quit_ = true;
        job_.reset();
        cancel_ = true;
    }
    wake_.notify_one();
    thread_->wait();
}

void BoardJudgingWorker::Judge(JudgingJob job) {
    // The thread is made with the first job, not at the start: most runs
    // never leave the classic board, and the start is the player's wait.
    if (!thread_) {
        thread_.reset(QThread::create([this] { Loop(); }));
        thread_->setObjectName(QStringLiteral("board judging"));
        thread_->start(QThread::LowestPriority);
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        job_ = std::move(job);
        // The run going on is of a board no longer in play.
        cancel_ = true;
    }
    wake_.notify_one();
}

void BoardJudgingWorker::Stop() {
    std::lock_guard<std::mutex> hold(lock_);
    job_.reset();
    cancel_ = true;
}

void BoardJudgingWorker::Loop() {
    // Qt's lowest priority changes nothing under Linux's normal scheduling:
    // the thread's own nice value does (each thread has its own there).
    ::setpriority(PRIO_PROCESS, 0, 19);
    for (;;) {
        JudgingJob job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return quit_ || job_.has_value(); });
            if (quit_) return;
            job = std::move(*job_);
            job_.reset();
            cancel_ = false;
        }
        // An exception leaving this thread would end the program: a run that
        // fails (out of memory, say) leaves the board judged as far as it got.
        try {
            Run(job);
        } catch (const std::exception& e) {
            qWarning("judging: the run failed (%s)", e.what());
        } catch (...) {
            qWarning("judging: the run failed");
        }
        ++finished_;
    }
}

void BoardJudgingWorker::Run(const JudgingJob& job) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now() - ReportGap;
    std::shared_ptr<const BoardJudgement> unsent;
    RunJudgingJob(job, cancel_, [&](JudgingReport r) {
        if (r.known) unsent = r.known;
        const Clock::time_point now = Clock::now();
        if (cancel_ || (!r.ended && now - last < ReportGap)) return;
        last = now;
        // What the reports passed over learnt goes with this one.
        r.known = std::move(unsent);
        unsent.reset();
        QMetaObject::invokeMethod(context_, [deliver = deliver_, r] { deliver(r); }, Qt::QueuedConnection);
    });
}

} // namespace kobanu
