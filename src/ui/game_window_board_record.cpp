// REC, PLAY, Step and STOP, the safe hint, the demo and the kept game on a
// board other than the classic one: the same commands as on the classic
// board, over LayoutPlay's places.
#include "record/resume_file.h"
#include "text/texts.h"
#include "ui/game_window.h"

namespace kobanu {

void GameWindow::PlayCarriedBoard(const RecordBoard& board, std::int32_t n, std::int32_t seed) {
    // The deal in play is over for its journal and clock.
    if (!layoutPlay_) EndPlayedDeal();
    EndBoardDeal();
    // Judged like a chosen board: its deals' levels and verdicts serve the
    // game it carries as they serve any other.
    BoardEntry entry;
    entry.name = board.layout.name;
    entry.source = board.source;
    entry.layout = board.layout;
    judging_.Play(&entry);
    layoutPlay_ = std::make_unique<LayoutPlay>(board.layout, board.layout.name, board.source);
    layoutRules_ = std::make_shared<const LayoutRules>(board.layout);
    renderer_->UseLayout(&board.layout);
    DealOnOtherBoard(n, seed);
}

void GameWindow::LeaveOtherBoard() {
    if (!layoutPlay_) return;
    EndBoardDeal();
    layoutPlay_.reset();
    layoutRules_.reset();
    judging_.Play(nullptr);
    renderer_->UseLayout(nullptr);
}

bool GameWindow::GameInPlayUnfinished() const {
    if (layoutPlay_) return layoutPlay_->Started() && !layoutPlay_->Cleared() && !layoutPlay_->Stuck();
    return IsUnfinished(*game_);
}

void GameWindow::StartBoardPlayback(const RecordFile& rec) {
    playbackError_.clear();
    // Whatever board is in play, the record's own is dealt: the record
    // carries it, so it plays back even where that board is not installed.
    PlayCarriedBoard(*rec.board, rec.gameNumber, rec.dealSeed);
    layoutPlay_->LoadRecordLine(rec);
    layoutPlay_->ShowStatus(Status::Blank);
    ShowOtherBoard(false);
    RunPlayback();
}

bool GameWindow::OtherBoardReplayNextPair() {
    LayoutPlay& p = *layoutPlay_;
    std::string error;
    if (const auto next = p.NextLinePair()) {
        // The pair is seen highlighted before it goes, as on the classic board.
        std::vector<TileLook> looks = p.Looks();
        for (int place : *next)
            if (place >= 0 && place < int(looks.size())) looks[std::size_t(place)] = TileLook::Highlighted;
        renderer_->DrawLayout(p.Game().Tiles(), looks, p.CursorPlace(), p.StatusNow());
        platform_.RepaintNow();
    }
    if (p.ReplayNextPair(error)) {
        ShowOtherBoard(false);
        return true;
    }
    // A line that does not fit stops as STOP would; nothing is removed.
    if (p.PlaybackRunning()) OnStop();
    ShowOtherBoard(false);
    playbackError_ = error;
    platform_.MessageBox(error, "Error", Buttons::Ok);
    return false;
}

void GameWindow::OtherBoardEndPlayback() {
    LayoutPlay& p = *layoutPlay_;
    ui_.timerRunning = false;
    playbackPaused_ = false;
    p.StopPlayback();
    const bool demo = demoPlaying_;
    demoPlaying_ = false;
    // A replayed game is its own record.
    p.MarkRecordSaved();
    if (p.Cleared() && demo) {
        // The demo's clear is not the player's: no end picture, and the line
        // says who took the last pair. A click on the board deals the next game.
        lossWatch_.Cleared();
        clock_.SetRunning(false, platform_.MonotonicMs());
        JournalBoardDeal(DealResult::Cleared);
        p.ShowStatus(Status::DemoCleared);
        renderer_->DrawLayout(p.Game().Tiles(), p.Looks(), -1, p.StatusNow());
        return;
    }
    if (!p.Cleared()) p.ShowStatus(p.Stuck() ? Status::GameOver : Status::ClickOnATile);
    ShowOtherBoard(false);
    if (p.Stuck()) {
        // No pair left where the playback ends.
        OtherBoardStuck();
    }
}

void GameWindow::OtherBoardSafeHint() {
    if (!layoutPlay_->SafeHint()) {
        platform_.MessageBox(Say(Text::LostPosition), "Info", Buttons::Ok);
        return;
    }
    ShowOtherBoard(false);
}

void GameWindow::OtherBoardDemo() {
    if (!layoutPlay_->PrepareDemo()) {
        ShowOtherBoard(false);
        platform_.MessageBox(Say(Text::LostPosition), "Info", Buttons::Ok);
        return;
    }
    // The solver's line is played as a record would be: the same timer,
    // Step and STOP, and every pair can be taken back afterwards.
    playbackError_.clear();
    RunPlayback();
    demoPlaying_ = true;
    layoutPlay_->ShowStatus(Status::DemoRunning);
    ShowOtherBoard(false);
}

void GameWindow::OtherBoardClearedClicked() {
    if (!layoutPlay_->RecordSaved() &&
        platform_.MessageBox(Say(Text::SaveThisGame), "Save ?", Buttons::YesNo) == Answer::Yes) {
        OnRecord();
        // Nothing saved: the next click asks again.
        if (!layoutPlay_->RecordSaved()) return;
    }
    NextGame();
}

bool GameWindow::ResumeBoardGame(const ResumeData& kept, std::string& error) {
    // Checked by the caller: its number deals its board, and its pairs fit.
    const RecordFile& rec = kept.record;
    // The classic board waits underneath, dealt as at any start.
    DealGame();
    PlayCarriedBoard(*rec.board, rec.gameNumber, rec.dealSeed);
    LayoutPlay& p = *layoutPlay_;
    p.LoadRecordLine(rec);
    // It fits (checked above): the position comes back at once, no playback.
    if (!p.TakeLineAtOnce(error)) return false;
    const ResumeExtras& x = kept.extras;
    p.RestoreTally(x.undos, x.hints, x.demo, x.safeHint, x.played);
    ShowOtherBoard(false);
    clock_.Restore(x.timeMs);
    clockWaitsForPlay_ = true;
    return true;
}

} // namespace kobanu
