// Play on a board other than the classic one: choosing the board, dealing
// on it, its input and commands, its drawing, its clock, mark and end. The
// classic game stays as it is underneath and comes back whole when the
// classic board is chosen again.
#include "ui/game_window.h"

#include "model/deal.h"

namespace kobanu {

const std::vector<BoardEntry>& GameWindow::Boards() {
    if (!boardsRead_) {
        boards_ = ListBoards(DefaultBoardFolders(options_.assetDir));
        boardsRead_ = true;
    }
    return boards_;
}

bool GameWindow::ChooseBoard(const std::string& name) {
    // The board in play chosen again: the game goes on.
    if (name == BoardName()) return true;
    const std::int32_t n = layoutPlay_ ? layoutPlay_->GameNumber() : game_->GameNumber();
    if (name == ClassicBoardName) {
        if (!layoutPlay_) return true;
        EndBoardDeal();
        layoutPlay_.reset();
        layoutRules_.reset();
        judging_.Play(nullptr);
        renderer_->UseLayout(nullptr);
        RememberBoard();
        StartGame(n);
        return true;
    }
    const BoardEntry* found = nullptr;
    for (const BoardEntry& b : Boards())
        if (b.name == name) found = &b;
    if (!found || !found->Playable()) {
        platform_.MessageBox(Say(Text::BoardCannotBePlayed, {name}) + (found ? "\n" + found->problem : std::string()),
                             "Error", Buttons::Ok);
        return false;
    }
    PlayBoard(*found);
    RememberBoard();
    return true;
}

void GameWindow::PlayBoard(const BoardEntry& board) {
    const std::int32_t n = layoutPlay_ ? layoutPlay_->GameNumber() : game_->GameNumber();
    const std::int32_t seed = layoutPlay_ ? layoutPlay_->DealSeed() : game_->DealSeed();
    // The classic deal in play is over for its journal and clock.
    if (!layoutPlay_) EndPlayedDeal();
    EndBoardDeal();
    judging_.Play(&board);
    layoutPlay_ = std::make_unique<LayoutPlay>(board.layout, board.name, board.source);
    layoutRules_ = std::make_shared<const LayoutRules>(board.layout);
    renderer_->UseLayout(&board.layout);
    if (n < 1 || n > MaxGameNumber)
        DealOnOtherBoard(1, SeedForGame(1));
    else
        DealOnOtherBoard(n, seed);
}

void GameWindow::RememberBoard() {
    if (!settingsWritable_) return;
    try {
        AppSettings s = ReadSettings();
        s.board = BoardName();
        WriteAppSettings(*settings_, s, SettingsGroup::Board);
    } catch (const std::exception& e) {
        platform_.ErrorReport(e.what());
    }
}

void GameWindow::StartOnRememberedBoard(const AppSettings& s) {
    if (s.board == ClassicBoardName || s.board.empty()) return;
    const BoardEntry* found = nullptr;
    for (const BoardEntry& b : Boards())
        if (b.name == s.board && b.Playable()) found = &b;
    // A board gone from its folder leaves the player on the classic board.
    if (!found) return;
    PlayBoard(*found);
}

void GameWindow::DealOnOtherBoard(std::int32_t n, std::int32_t seed) {
    EndBoardDeal();
    layoutPlay_->Deal(n, seed);
    boardDealJournaled_ = false;
    // A playback of either board, running or stopped, ends with the deal it showed.
    if (game_->PlaybackRunning()) game_->StopPlayback();
    ui_.timerRunning = false;
    playbackPaused_ = false;
    demoPlaying_ = false;
    clockWaitsForPlay_ = false;
    if (!ReadSettings().keepAssist) game_->SetAssist(false);
    if (paused_) SetPaused(false);
    gameOverDialog_.shown = false;
    ui_.windowEnabled = true;
    ui_.boardVisible = true;
    clock_ = GameClock();
    layoutRemoved_ = layoutPlay_->Game().RemovedPairs();
    ui_.caption = GameCaption(n) + " - " + layoutPlay_->Name();
    lossWatch_.Dealt(OtherBoardDealVerdict());
    renderer_->SetStatusColour(StatusWhite);
    ShowOtherBoard(false);
}

void GameWindow::ShowOtherBoard(bool took) {
    const LayoutPlay& p = *layoutPlay_;
    const int removed = p.Game().RemovedPairs();
    if (removed != layoutRemoved_) {
        layoutRemoved_ = removed;
        lossWatch_.BoardChanged();
        if (took) lossWatch_.PlayerRemovedPair();
    }
    if (took) {
        // A pair of the player's own: a stopped playback or demo is given
        // up, and a resumed game's clock goes on.
        playbackPaused_ = false;
        demoPlaying_ = false;
        clockWaitsForPlay_ = false;
    }
    ui_.levelText = OtherBoardLevelText();
    // A playback shows its last pair taken; its end decides what follows.
    if (p.Cleared() && !p.PlaybackRunning() && !playbackPaused_) {
        lossWatch_.Cleared();
        clock_.SetRunning(false, platform_.MonotonicMs());
        JournalBoardDeal(DealResult::Cleared);
        ReadEndPictureForEndScreen();
        renderer_->ShowEndScreen();
        return;
    }
    renderer_->DrawLayout(p.Game().Tiles(), p.Looks(game_->AssistOn()), p.CursorPlace(), p.StatusNow());
    if (took && p.Stuck()) {
        OtherBoardStuck();
    }
}

void GameWindow::OtherBoardStuck() {
    // The same end as on the classic board: the game-over dialog.
    JournalBoardDeal(DealResult::Stuck);
    ui_.windowEnabled = false;
    gameOverDialog_.shown = true;
}

void GameWindow::OtherBoardRelease(MouseButton button, int X, int Y, int W, int H) {
    if (layoutPlay_->Cleared()) {
        // The end screen: a click goes on to the next game.
        OtherBoardClearedClicked();
        return;
    }
    const int removedBefore = layoutPlay_->Game().RemovedPairs();
    const int beepsBefore = layoutPlay_->Game().Beeps();
    layoutPlay_->Release(button, renderer_->PlaceAt(X, Y, W, H));
    if (layoutPlay_->Game().Beeps() != beepsBefore) platform_.Beep();
    ShowOtherBoard(layoutPlay_->Game().RemovedPairs() > removedBefore);
}

void GameWindow::OtherBoardKey(CursorKey key) {
    if (layoutPlay_->Cleared()) return;
    const int removedBefore = layoutPlay_->Game().RemovedPairs();
    const int beepsBefore = layoutPlay_->Game().Beeps();
    layoutPlay_->Key(key);
    if (layoutPlay_->Game().Beeps() != beepsBefore) platform_.Beep();
    ShowOtherBoard(layoutPlay_->Game().RemovedPairs() > removedBefore);
}

void GameWindow::OtherBoardCommand(Control c) {
    LayoutPlay& p = *layoutPlay_;
    switch (c) {
    case Control::UndoButton: case Control::UndoMenu: {
        const int before = p.Game().RemovedPairs();
        p.Undo();
        // A pair taken back is a move of the player's: a resumed game's clock goes on.
        if (p.Game().RemovedPairs() < before) clockWaitsForPlay_ = false;
        break;
    }
    case Control::RedoButton: case Control::RedoMenu: p.Redo(); break;
    case Control::CancelButton: p.Cancel(); break;
    case Control::HintButton: case Control::HintMenu:
        if (!p.Hint()) platform_.Beep();
        break;
    case Control::RestartButton: case Control::RestartMenu:
        if (!p.Stuck() && platform_.MessageBox(Say(Text::ReallyRestart), "Sure ?", Buttons::YesNo) != Answer::Yes) return;
        DealOnOtherBoard(p.GameNumber(), p.DealSeed());
        return;
    case Control::BackToWinnableButton: case Control::BackToWinnableMenu:
        p.BackToWinnable();
        break;
    default: return;
    }
    ShowOtherBoard(false);
}

} // namespace kobanu
