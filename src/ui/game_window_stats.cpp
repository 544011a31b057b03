// The deal's clock, its line in the statistics journal when it ends, and the
// unfinished game kept at shutdown and restored at the next start.
#include <ctime>
#include <filesystem>

#include "record/resume_file.h"
#include "ui/game_window.h"

namespace kobanu {

namespace fs = std::filesystem;

std::string GameWindow::JournalPath() const { return ResolvePath(StatsJournalFileName); }

std::string GameWindow::ResumePath() const { return ResolvePath(ResumeFileName); }

// ---- the clock

std::int64_t GameWindow::ClockMs() { return clock_.ElapsedMs(platform_.MonotonicMs()); }

void GameWindow::OnModal(bool open) {
    modalDepth_ += open ? 1 : -1;
    UpdateClock();
    // The window shows the controls as they are while the box is up.
    if (game_) UpdateControls();
}

void GameWindow::OnWindowSeen(bool seen) {
    windowSeen_ = seen;
    UpdateClock();
}

void GameWindow::OnClockTick() { UpdateClock(); }

void GameWindow::ShowClock(bool shown) {
    showClock_ = shown;
    UpdateClock();
}

void GameWindow::UpdateClock() {
    if (!game_) return; // a message box while the window is still being built
    // The clock counts only what the player spends on the deal: from the
    // first removal to the end of the game, while the window is seen and
    // nothing else (a dialog, a question, a playback or the demo) has the floor.
    const Game& g = *game_;
    const bool run = session_.started && !g.IsBoardCleared() && !g.NoMovesLeft() && !g.PlaybackRunning() &&
                     windowSeen_ && ui_.windowEnabled && modalDepth_ == 0 && !closing_;
    const std::int64_t now = platform_.MonotonicMs();
    clock_.SetRunning(run, now);
    ui_.clockText = FormatClock(clock_.ElapsedMs(now));
    ui_.clockVisible = showClock_;
    ui_.clockTicking = run && showClock_;
}

// ---- the journal

DealVerdict GameWindow::JournalVerdict(std::int32_t game, std::int32_t dealSeed) const {
    // The verdicts file's alone: those of the numbered deals; a remembered
    // seed that deals something else under the same number has none.
    switch (deals_.FromTable(game, dealSeed)) {
    case SolveVerdict::Winnable: return DealVerdict::Clearable;
    case SolveVerdict::NotWinnable: return DealVerdict::Unclearable;
    case SolveVerdict::Undecided: break;
    }
    return DealVerdict::Unknown;
}

void GameWindow::JournalDeal(DealResult result) {
    session_.journaled = true;
    JournalEntry e;
    e.date = JournalDate(std::time_t(platform_.Now()));
    e.game = session_.game;
    e.level = LevelOfGame(session_.game);
    e.verdict = JournalVerdict(session_.game, session_.dealSeed);
    e.result = result;
    e.removed = game_->RemovedCount();
    e.timeMs = ClockMs();
    const DealTally& t = game_->Tally();
    e.undos = t.undos;
    e.hints = t.hints;
    e.demo = t.demoUsed;
    e.safeHint = t.safeHintUsed;
    e.redos = t.redos;
    if (AppendJournalEntry(JournalPath(), e) || journalFailureShown_) return;
    // Once a run: the game goes on without its statistics.
    journalFailureShown_ = true;
    platform_.MessageBox("統計ファイル " + JournalPath() + " に書き込めません", "Error", Buttons::Ok);
}

void GameWindow::EndPlayedDeal() {
    if (session_.OwesJournalLine()) JournalDeal(game_->NoMovesLeft() ? DealResult::Stuck : DealResult::Abandoned);
    session_ = {};
    clock_.Reset();
    UpdateClock();
}

// ---- resuming

bool GameWindow::ResumeKeptGame() {
    if (!ReadSettings().resumeOn) return false;
    std::string bytes, error;
    ResumeData kept;
    switch (ReadResumeBytes(ResumePath(), bytes)) {
    case ResumeRead::Missing: return false;
    case ResumeRead::Unreadable: error = CannotOpenMessage; break;
    case ResumeRead::Ok:
        if (DecodeResume(bytes, kept, error) && RecordFitsItsDeal(kept.record, error)) {
            game_->LoadRecord(kept.record);
            DealGame();
            // It fits (checked above): the position comes back at once, no playback.
            game_->TakeRecordedPairsAtOnce(error);
            const ResumeExtras& x = kept.extras;
            game_->RestoreTally({x.undos, x.hints, x.demo, x.safeHint});
            clock_.Restore(x.timeMs);
            session_ = {x.played, false, game_->GameNumber(), game_->DealSeed()};
            std::error_code ec;
            fs::remove(ResumePath(), ec);
            UpdateClock();
            return true;
        }
        break;
    }
    SetResumeFileAside(error);
    return false;
}

void GameWindow::SetResumeFileAside(const std::string& why) {
    std::error_code ec;
    fs::rename(ResumePath(), ResolvePath(DamagedResumeFileName), ec);
    std::string text = "前回のゲームを再開できません：" + why + "\n";
    if (!ec) {
        text += std::string("ファイルは ") + DamagedResumeFileName + " として残しました";
    } else {
        // A file we can neither move nor remove would come back at every start.
        fs::remove(ResumePath(), ec);
        text += ec ? "ファイル " + ResumePath() + " を移動も削除もできません" : std::string("ファイルは削除しました");
    }
    platform_.MessageBox(text, "Error", Buttons::Ok);
}

void GameWindow::KeepGameForResume() {
    const Game& g = *game_;
    const bool resumeOn = ReadSettings().resumeOn;
    // A cleared or stuck game is finished, an untouched one has nothing to
    // keep; a game beyond 32000 cannot be written as a record.
    if (resumeOn && IsUnfinished(g)) {
        const DealTally& t = g.Tally();
        const std::string bytes =
            EncodeResume(g.ToRecord(), {ClockMs(), t.undos, t.hints, t.demoUsed, t.safeHintUsed, session_.started});
        if (ReplaceFileAtomically(ResumePath(), bytes.data(), bytes.size())) {
            session_.journaled = true; // not finished: it goes on at the next start
            return;
        }
        platform_.MessageBox("中断したゲームを保存できません：" + ResumePath(), "Error", Buttons::Ok);
    } else if (resumeOn) {
        // The next start must not bring back an older game than this one.
        std::error_code ec;
        fs::remove(ResumePath(), ec);
    }
    if (session_.OwesJournalLine()) JournalDeal(g.NoMovesLeft() ? DealResult::Stuck : DealResult::Abandoned);
}

} // namespace kobanu
