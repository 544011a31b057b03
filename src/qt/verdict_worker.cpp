#include "qt/verdict_worker.h"

#include <QMetaObject>
#include <QObject>

namespace kobanu {

VerdictWorker::VerdictWorker(QObject* context, Deliver deliver)
    : context_(context), deliver_(std::move(deliver)), thread_([this] { Loop(); }) {}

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
        if (asked_) ++dropped_; // never started: the newer question replaces it
        askedId_ = positionId;
        askedBoard_ = board;
        asked_ = true;
        // Whatever the worker is solving now is about an older position.
        cancel_ = true;
    }
    wake_.notify_one();
}

void VerdictWorker::Loop() {
    for (;;) {
        std::uint64_t id;
        Board board;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stop_ || asked_; });
            if (stop_) return;
            id = askedId_;
            board = askedBoard_;
            asked_ = false;
            cancel_ = false;
        }
        SolveOptions options;
        options.cancel = &cancel_;
        const SolveVerdict verdict = SolveBoard(board, options).verdict;
        if (cancel_) {
            ++dropped_;
            continue;
        }
        ++answered_;
        QMetaObject::invokeMethod(context_, [deliver = deliver_, id, verdict] { deliver(id, verdict); },
                                  Qt::QueuedConnection);
    }
}

} // namespace kobanu
