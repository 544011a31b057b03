/*
 * Ties the background judging of a board to the window. RunJudgingJob works on the service's side:
 * it loads what the folder keeps, takes a fuller unsaved judgement if one is given, then judges
 * and rates with progress reports. BoardJudging remembers each board's judgement by file stem and
 * starts a run in Play. It takes only reports whose run id matches the current one and answers the
 * chooser and the game selection from what it knows. Play and Stop both raise runId_, so reports
 * from a run already left are dropped.
 */
#include "ui/board_judging.h"

#include <cstdio>

#include "catalogue/catalogue.h"
#include "files/regular_file.h"
#include "text/texts.h"

namespace kobanu {

namespace {

// The verdicts file's size (board_judgement.h): a head of 24 bytes, two
// bits a deal, the checksum. A larger file is refused unread.
constexpr std::size_t VerdictsFileLimit = 24 + MaxGameNumber / 4 + 8;
// The levels file: the same head and checksum, four bits a deal.
constexpr std::size_t LevelsFileLimit = 24 + MaxGameNumber / 2 + 8;

// The work a run does: every deal judged, then every deal rated.
constexpr int WholeWork = 2 * MaxGameNumber;

// Judged deals count one each; the levels count as the whole second half, all at once. Half the
// deals judged and no levels reads as a quarter of WholeWork.
int WorkDone(const BoardJudgement& j) { return j.judged + (j.haveLevels ? MaxGameNumber : 0); }

bool Finished(const BoardJudgement& j) { return j.Complete() && j.haveLevels; }

std::string KeptPath(const std::string& dir, const Layout& layout, const char* ext) {
    return JoinPath(JoinPath(dir, BoardJudgementFolder), BoardFileStem(layout) + ext);
}

std::string OneDecimal(double percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", percent);
    return text;
}

} // namespace

// The first report always carries the judgement. A board already finished ends there with no other
// report.
void RunJudgingJob(const JudgingJob& job, const std::atomic<bool>& cancel,
                   const std::function<void(JudgingReport)>& report) {
    BoardJudgement j;
    if (!job.readDir.empty()) LoadBoardJudgement(job.readDir, job.layout, j);
    // What this run of the program learnt unsaved counts when it is more.
    if (job.known && WorkDone(*job.known) > WorkDone(j)) j = *job.known;
    // Each report gets its own copy of j, so the window keeps a snapshot while the run changes j.
    auto tell = [&](bool withJudgement, int done, int total, bool ended) {
        report({job.runId, withJudgement ? std::make_shared<const BoardJudgement>(j) : nullptr, done, total, ended});
    };
    tell(true, WorkDone(j), WholeWork, Finished(j));
    if (Finished(j)) return;
    JudgeControl control;
    control.cancel = &cancel;
    control.appDir = job.saveDir;
    control.progress = [&](int done, int total) {
        // The verdicts change with every deal; the levels only at the end.
        tell(done <= MaxGameNumber, int(std::int64_t(done) * WholeWork / total), WholeWork, false);
    };
    JudgeOutcome outcome = JudgeBoard(job.layout, j, control);
    // The second call goes on from j as the first left it, now writing nothing.
    if (outcome == JudgeOutcome::CannotSave) {
        // A full disk, a folder gone: the judging goes on for this run.
        control.appDir.clear();
        outcome = JudgeBoard(job.layout, j, control);
    }
    // A cancelled run sends no ended report.
    if (outcome == JudgeOutcome::Done) tell(true, WholeWork, WholeWork, true);
}

void BoardJudging::Setup(BoardJudgingService* service, std::string dataDir, bool writable) {
    service_ = service;
    dataDir_ = std::move(dataDir);
    writable_ = writable;
}

std::shared_ptr<const BoardJudgement> BoardJudging::Recall(const Layout& layout) {
    const std::string stem = BoardFileStem(layout);
    if (const auto kept = memory_.find(stem); kept != memory_.end()) return kept->second.known;
    auto j = std::make_shared<BoardJudgement>();
    std::string bytes;
    // The levels are read only once the verdicts decode.
    if (ReadRegularFile(KeptPath(dataDir_, layout, ".verdicts"), VerdictsFileLimit, bytes) == FileRead::Ok &&
        DecodeVerdictsFile(bytes, layout, *j) &&
        ReadRegularFile(KeptPath(dataDir_, layout, ".levels"), LevelsFileLimit, bytes) == FileRead::Ok)
        DecodeLevelsFile(bytes, layout, *j);
    // Kept even when nothing was read, so the folder is read once per board this run; learnt stays
    // false.
    memory_[stem] = {j, false};
    return j;
}

void BoardJudging::Play(const BoardEntry* board) {
    if (running_ && service_) service_->Stop();
    running_ = false;
    // Raised first, so any late report of the run left behind fails Take's check.
    ++runId_;
    if (!board) {
        stem_.clear();
        known_.reset();
        return;
    }
    stem_ = BoardFileStem(board->layout);
    known_ = Recall(board->layout);
    done_ = WorkDone(*known_);
    total_ = WholeWork;
    if (!service_ || Finished(*known_)) return;
    JudgingJob job;
    job.runId = runId_;
    job.layout = board->layout;
    job.readDir = dataDir_;
    job.saveDir = writable_ ? dataDir_ : std::string();
    // An unchecked judgement read from the folder is not passed on; the run reads and checks the
    // folder itself.
    if (memory_[stem_].learnt) job.known = known_;
    // Set before Judge, since Take refuses reports while running_ is false.
    running_ = true;
    // The service may answer at once, before Judge returns.
    service_->Judge(std::move(job));
}

void BoardJudging::Stop() {
    if (running_ && service_) service_->Stop();
    running_ = false;
    ++runId_;
}

bool BoardJudging::Take(const JudgingReport& report) {
    if (report.runId != runId_ || !running_) return false;
    if (report.known) {
        known_ = report.known;
        // From now on this board's memory counts as learnt and goes to later runs of it.
        memory_[stem_] = {known_, true};
    }
    done_ = report.done;
    total_ = report.total;
    if (report.ended) running_ = false;
    return true;
}

int BoardJudging::PercentDone() const { return total_ > 0 ? int(std::int64_t(done_) * 100 / total_) : 0; }

std::string BoardJudging::NoteOf(const BoardEntry& board) {
    if (board.name == ClassicBoardName || !board.Playable()) return {};
    const bool inPlay = BoardFileStem(board.layout) == stem_;
    const std::shared_ptr<const BoardJudgement> j = inPlay ? known_ : Recall(board.layout);
    if (j->Complete()) return Say(Text::BoardWinnableShare, {OneDecimal(100.0 * j->WinnableShare())});
    // The part of the whole run done, as the game selection says it.
    const std::string part = std::to_string(inPlay ? PercentDone() : WorkDone(*j) * 100 / WholeWork);
    if (inPlay && running_) return Say(Text::BoardJudging, {part});
    if (j->judged > 0) return Say(Text::BoardJudgedSoFar, {part});
    return Say(Text::BoardNotJudged);
}

std::string BoardJudging::PendingText() const { return Say(Text::BoardLevelsPending, {std::to_string(PercentDone())}); }

int BoardJudging::LevelOf(std::int32_t game) const {
    const BoardJudgement& j = Known();
    // A lost deal reads as ImpossibleLevel, whatever level is stored for it.
    if (j.Of(game) == DealJudgement::Lost) return ImpossibleLevel;
    return j.LevelOf(game);
}

std::int32_t BoardJudging::FindGameOfLevel(std::int32_t start, bool forward, int wanted) const {
    // Zero is a valid start: a forward search then tries 1 through MaxGameNumber.
    if (start < 0 || start > MaxGameNumber) return 0;
    // Every number once, the start last, round the ends.
    std::int32_t g = start;
    for (int step = 0; step < MaxGameNumber; ++step) {
        // Forward wraps MaxGameNumber to 1; backward wraps 1 to MaxGameNumber. With start
        // MaxGameNumber, a forward search tries 1 first and MaxGameNumber last.
        g = forward ? g % MaxGameNumber + 1 : (g <= 1 ? MaxGameNumber : g - 1);
        if (LevelOf(g) == wanted) return g;
    }
    return 0;
}

} // namespace kobanu
