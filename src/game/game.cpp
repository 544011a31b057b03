// Dealing, undo and the end of a game.
#include "game/game.h"

#include "model/redraw_pair.h"

namespace kobanu {

void Game::SetNextDeal(std::int32_t gameNumber, std::int32_t generatorState) {
    gameNumber_ = gameNumber;
    gen_.state = generatorState;
}

void Game::Deal(ProgressSink* progress) {
    dealSeed_ = DealBoard(board_, gen_);
    removedCount_ = 0;
    draw_->FullDraw(progress);
    selectionCount_ = 0;
    hintMode_ = false;
    noMovesLeft_ = false;
    boardCleared_ = false;
    hintIndex_ = 0;
    dealt_ = true;
    tally_ = {};
}

void Game::PlacePosition(const Board& board, int removedCount) {
    board_ = board;
    removedCount_ = std::int16_t(removedCount);
    selectionCount_ = 0;
    KeepCursorOnATile(false);
}

void Game::Undo() {
    if (selectionCount_ != 0 || removedCount_ < 2) return;
    ++tally_.undos;
    TakeBackPair();
    draw_->SetStatusColour(StatusWhite);
    draw_->ShowStatus(Status::ClickOnATile);
}

void Game::TakeBackPair() {
    removedCount_ = std::int16_t(removedCount_ - 2);
    events_.RemovedCountChanged();
    RedrawPair(board_, history_, *draw_, 1, removedCount_);
    RedrawPair(board_, history_, *draw_, 2, removedCount_);
    events_.RepaintNow();
    RedrawPair(board_, history_, *draw_, 3, removedCount_);
    noMovesLeft_ = false;
}

void Game::RemoveConfirmedPair() {
    selectionCount_ = 0;
    RedrawPair(board_, history_, *draw_, 0, removedCount_);
    removedCount_ = std::int16_t(removedCount_ + 2);
    KeepCursorOnATile(false); // what comes next shows it
    events_.RemovedCountChanged();
    events_.PairRemoved();
    ShowWhatComesNext(false);
}

void Game::ShowWhatComesNext(bool recordSaved) {
    if (removedCount_ == TileCount) {
        events_.BoardCleared();
        draw_->ShowEndScreen();
        boardCleared_ = true;
        recordSaved_ = recordSaved;
        return;
    }
    if (FindPairs(board_, pairs_) > 0)
        draw_->ShowStatus(Status::ClickOnATile);
    else
        ReportNoPairLeft();
}

void Game::ReportNoPairLeft() {
    draw_->SetStatusColour(StatusRed);
    draw_->ShowStatus(Status::GameOver);
    events_.Beep();
    noMovesLeft_ = true;
    events_.NoPairLeft();
}

} // namespace kobanu
