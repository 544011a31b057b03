// The deal's clock, its line in the statistics journal when it ends, and the
// unfinished game kept at shutdown and restored at the next start.
#include <ctime>
#include <filesystem>

#include "record/resume_file.h"
#include "ui/game_window.h"
#include "text/texts.h"

namespace kobanu {

namespace fs = std::filesystem;

std::string GameWindow::JournalPath() const { return ResolvePath(StatsJournalFileName); }

std::string GameWindow::ResumePath() const { return ResolvePath(ResumeFileName); }

// ---- the clock

std::int64_t GameWindow::ClockMs() { return clock_.ElapsedMs(platform_.MonotonicMs()); }

void GameWindow::OnModal(bool) {
    // The clock goes on while a box is open; its display follows.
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
    // The clock counts what the player spends on the deal: from the first
    // removal to the end of the game, while the window is seen, not paused
    // and no playback (or the demo) moves the tiles. A dialog or a question
    // with the board in view does not stop it: the player who wants to
    // stop pauses.
    const Game& g = *game_;
    const bool run = layoutPlay_ ? layoutPlay_->Started() && !clockWaitsForPlay_ && !layoutPlay_->Cleared() &&
                                       !layoutPlay_->Stuck() && !layoutPlay_->PlaybackRunning() && !paused_ &&
                                       windowSeen_ && !closing_
                                 : session_.started && !clockWaitsForPlay_ && !g.IsBoardCleared() && !g.NoMovesLeft() &&
                     !g.PlaybackRunning() && !paused_ && windowSeen_ && !closing_;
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
    // The start said that the statistics are not saved.
    if (!dataWritable_) return;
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
    AppendToJournal(e);
}

void GameWindow::JournalBoardDeal(DealResult result) {
    const LayoutPlay& p = *layoutPlay_;
    // As on the classic board: a deal no pair was taken from is not played.
    if (boardDealJournaled_ || !p.Started()) return;
    boardDealJournaled_ = true;
    if (!dataWritable_) return;
    JournalEntry e;
    e.date = JournalDate(std::time_t(platform_.Now()));
    e.game = p.GameNumber();
    const SolveVerdict v = CurrentDealVerdict();
    e.verdict = v == SolveVerdict::Winnable      ? DealVerdict::Clearable
                : v == SolveVerdict::NotWinnable ? DealVerdict::Unclearable
                                                 : DealVerdict::Unknown;
    e.result = result;
    e.removed = p.Game().RemovedPairs() * 2;
    e.timeMs = ClockMs();
    e.undos = p.Undos();
    e.hints = p.Hints();
    e.redos = p.Redos();
    e.demo = p.DemoUsed();
    e.safeHint = p.SafeHintUsed();
    e.board = p.Name();
    e.tiles = p.Game().Rules().PlaceCount();
    AppendToJournal(e);
}

void GameWindow::EndBoardDeal() {
    if (layoutPlay_) JournalBoardDeal(layoutPlay_->Stuck() ? DealResult::Stuck : DealResult::Abandoned);
}

void GameWindow::AppendToJournal(const JournalEntry& e) {
    if (AppendJournalEntry(JournalPath(), e) || journalFailureShown_) return;
    // Once a run: the game goes on without its statistics.
    journalFailureShown_ = true;
    platform_.MessageBox(Say(Text::JournalCannotWrite, {JournalPath()}), "Error", Buttons::Ok);
}

void GameWindow::EndPlayedDeal() {
    if (session_.OwesJournalLine()) JournalDeal(game_->NoMovesLeft() ? DealResult::Stuck : DealResult::Abandoned);
    session_ = {};
    clockWaitsForPlay_ = false;
    clock_.Reset();
    UpdateClock();
}

// ---- resuming

namespace {

// What the kept game holds besides the clock: the record and the tally. The
// clock alone moving on is no reason to write the file again.
std::string KeptState(const RecordFile& rec, const ResumeExtras& x) {
    return EncodeRecord(rec) + std::to_string(x.undos) + ' ' + std::to_string(x.hints) + ' ' + (x.demo ? '1' : '0') +
           (x.safeHint ? '1' : '0') + (x.played ? '1' : '0');
}

} // namespace

bool GameWindow::MarkKeptGameTaken(const std::string& fingerprint) {
    // The start said that the settings are not saved.
    if (!settingsWritable_) return false;
    try {
        AppSettings s = ReadSettings();
        if (s.spentKeptGame != fingerprint) {
            s.spentKeptGame = fingerprint;
            WriteAppSettings(*settings_, s, SettingsGroup::SpentKeptGame);
        }
        return true;
    } catch (const std::exception& e) {
        // Said, and the game goes on (or the window closes) all the same.
        platform_.ErrorReport(e.what());
        return false;
    }
}

bool GameWindow::ResumeKeptGame() {
    if (!ReadSettings().resumeOn) return false;
    // The start goes on whether or not the settings take the mark's change.
    const auto setSpent = [this](const std::string& value) { MarkKeptGameTaken(value); };
    std::string bytes, error;
    ResumeData kept;
    const std::string spent = ReadSettings().spentKeptGame;
    switch (ReadResumeBytes(ResumePath(), bytes)) {
    case ResumeRead::Missing:
        if (!spent.empty()) setSpent("");
        return false;
    case ResumeRead::Unreadable: error = Say(Text::CannotOpenFile); break;
    case ResumeRead::Ok:
        if (!spent.empty()) {
            if (spent == ResumeFingerprint(bytes)) {
                // Taken or finished already, in a folder that kept the file:
                // never the same game twice. The player heard of it then.
                if (!dataWritable_) return false;
                std::error_code ec;
                fs::remove(ResumePath(), ec);
                if (!ec) setSpent("");
                return false;
            }
            setSpent("");
        }
        // Its number must deal its board: a game is never resumed under
        // another game's number (nor its statistics put on that number).
        if (DecodeResume(bytes, kept, error) && RecordIsItsNumberedGame(kept.record, error) &&
            BoardRecordFitsItsDeal(kept.record, error)) {
            // A folder that keeps the file whatever happens to the game: it
            // is marked as taken before it is resumed, so that no later
            // start, after a close or a crash, takes it a second time.
            // Without the mark it waits for a start that can write.
            if (!dataWritable_ && !MarkKeptGameTaken(ResumeFingerprint(bytes))) return false;
            // A game of another board is resumed on the board it carries.
            if (kept.record.board ? !ResumeBoardGame(kept, error) : !ResumeClassicGame(kept, error)) break;
            // The file stays until a newer one replaces it: a crash before
            // the next write brings this game back as it was.
            keptStands_ = true;
            keptBytes_ = bytes;
            RecordFile rec;
            ResumeExtras x;
            GameToKeep(rec, x);
            keptState_ = KeptState(rec, x);
            UpdateClock();
            return true;
        }
        break;
    }
    SetResumeFileAside(error, bytes);
    return false;
}

bool GameWindow::ResumeClassicGame(const ResumeData& kept, std::string& error) {
    game_->LoadRecord(kept.record);
    DealGame();
    // It fits (checked by the caller): the position comes back at once, no playback.
    if (!game_->TakeRecordedPairsAtOnce(error)) return false;
    const ResumeExtras& x = kept.extras;
    game_->RestoreTally({x.undos, x.hints, x.demo, x.safeHint});
    clock_.Restore(x.timeMs);
    session_ = {x.played, false, game_->GameNumber(), game_->DealSeed()};
    // Its clock goes on from the time kept at the player's first
    // move: the time the window takes to appear, or the player to
    // find their place again, is not counted, as for a fresh deal.
    clockWaitsForPlay_ = true;
    return true;
}

void GameWindow::SetResumeFileAside(const std::string& why, const std::string& bytes) {
    std::error_code ec = std::make_error_code(std::errc::read_only_file_system);
    if (dataWritable_) fs::rename(ResumePath(), ResolvePath(DamagedResumeFileName), ec);
    std::string text = Say(Text::ResumeImpossible, {why}) + "\n";
    if (!ec) {
        text += Say(Text::ResumeFileKeptAs, {DamagedResumeFileName});
    } else {
        if (dataWritable_) fs::remove(ResumePath(), ec);
        text += ec ? Say(Text::ResumeFileStuck, {ResumePath()}) : Say(Text::ResumeFileRemoved);
        // A file we can neither move nor remove would come back at every
        // start: marked, it is said this once.
        if (ec && !bytes.empty()) MarkKeptGameTaken(ResumeFingerprint(bytes));
    }
    platform_.MessageBox(text, "Error", Buttons::Ok);
}

bool GameWindow::GameToKeep(RecordFile& rec, ResumeExtras& x) {
    // The game on another board when it is unfinished, else the classic one.
    if (layoutPlay_ && layoutPlay_->Unfinished()) {
        const LayoutPlay& p = *layoutPlay_;
        rec = p.ToRecord();
        x = {ClockMs(), p.Undos(), p.Hints(), p.DemoUsed(), p.SafeHintUsed(), p.Started()};
        return true;
    }
    if (!IsUnfinished(*game_)) return false;
    const DealTally& t = game_->Tally();
    rec = game_->ToRecord();
    x = {ClockMs(), t.undos, t.hints, t.demoUsed, t.safeHintUsed, session_.started};
    return true;
}

void GameWindow::SyncKeptGame() {
    // A playback moves the position by itself: the kept game follows once it stops.
    // Nothing is kept in a folder the start found closed to writing.
    if (!game_ || closing_ || !dataWritable_ || game_->PlaybackRunning()) return;
    if (layoutPlay_ && layoutPlay_->PlaybackRunning()) return;
    try {
        if (!ReadSettings().resumeOn) return;
        RecordFile rec;
        ResumeExtras x;
        if (GameToKeep(rec, x)) {
            if (!keptStands_ || KeptState(rec, x) != keptState_) WriteKeptGame();
        } else if (keptStands_) {
            RemoveKeptGame();
        }
    } catch (const std::exception& e) {
        platform_.ErrorReport(e.what());
    }
}

bool GameWindow::WriteKeptGame() {
    RecordFile rec;
    ResumeExtras x;
    if (!GameToKeep(rec, x)) return false;
    const std::string bytes = EncodeResume(rec, x);
    const std::string state = KeptState(rec, x);
    if (ReplaceFileAtomically(ResumePath(), bytes.data(), bytes.size())) {
        keptStands_ = true;
        keptState_ = state;
        keptBytes_ = bytes;
        return true;
    }
    // Not tried again before the position changes. The older file there is
    // no longer this game's: no start may resume it.
    keptState_ = state;
    keptStands_ = !keptBytes_.empty();
    RememberStaleKeptGame();
    if (!keptFailureShown_) {
        keptFailureShown_ = true;
        platform_.MessageBox(Say(Text::ResumeCannotSave, {ResumePath()}), "Error", Buttons::Ok);
    }
    return false;
}

void GameWindow::RemoveKeptGame() {
    std::error_code ec;
    fs::remove(ResumePath(), ec);
    if (ec) {
        RememberStaleKeptGame();
        if (!keptFailureShown_) {
            keptFailureShown_ = true;
            platform_.MessageBox(Say(Text::ResumeCannotRemove, {ResumePath()}), "Error", Buttons::Ok);
        }
    }
    keptStands_ = false;
    keptState_.clear();
    keptBytes_.clear();
}

void GameWindow::RememberStaleKeptGame() {
    if (!keptBytes_.empty()) MarkKeptGameTaken(ResumeFingerprint(keptBytes_));
}

void GameWindow::KeepGameForResume() {
    const Game& g = *game_;
    // A deal on another board that is finished ends here.
    const bool boardKept = layoutPlay_ && layoutPlay_->Unfinished();
    if (!boardKept) EndBoardDeal();
    // A folder the start found closed to writing keeps nothing (the start
    // said so); the deal's journal line is not written there either.
    const bool resumeOn = ReadSettings().resumeOn && dataWritable_;
    // A cleared or stuck game is finished, an untouched one has nothing to
    // keep; a game beyond 32000 cannot be written as a record.
    if (resumeOn && (boardKept || IsUnfinished(g))) {
        // Written again whatever the state: the clock is kept to the close.
        if (WriteKeptGame()) {
            // Not finished: it goes on at the next start.
            if (boardKept) boardDealJournaled_ = true;
            else session_.journaled = true;
            return;
        }
    } else if (resumeOn) {
        // The next start must not bring back an older game than this one,
        // whoever left it there.
        std::error_code ec;
        fs::remove(ResumePath(), ec);
        if (ec) {
            // Whatever it holds, no start may resume it after this close.
            if (keptBytes_.empty()) ReadResumeBytes(ResumePath(), keptBytes_);
            RememberStaleKeptGame();
        }
        keptStands_ = false;
    }
    if (boardKept) EndBoardDeal();
    if (session_.OwesJournalLine()) JournalDeal(g.NoMovesLeft() ? DealResult::Stuck : DealResult::Abandoned);
}

} // namespace kobanu
