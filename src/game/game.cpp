// Dealing, undo and the end of a game.
#include "game/game.h"

#include "model/pair_change.h"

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
    PutPairBackShown(removedCount_);
    ShowPair(removedCount_, TileLook::Highlighted);
    events_.RepaintNow();
    ShowPair(removedCount_, TileLook::Normal);
    noMovesLeft_ = false;
}

void Game::RemoveConfirmedPair() {
    selectionCount_ = 0;
    TakePairOffShown(removedCount_);
    removedCount_ = std::int16_t(removedCount_ + 2);
    KeepCursorOnATile(false); // what comes next shows it
    events_.RemovedCountChanged();
    events_.PairRemoved();
    ShowWhatComesNext(false);
}

void Game::TakePairOffShown(int k) {
    TakePairOff(board_, history_, k, RedrawAroundEach(*draw_, CellChange::Removed));
    draw_->Present();
}

void Game::PutPairBackShown(int k) {
    PutPairBack(board_, history_, k, RedrawAroundEach(*draw_, CellChange::PutBack));
    draw_->Present();
}

void Game::ShowPair(int k, TileLook look) {
    RedrawPairTiles(board_, history_, *draw_, look, k);
    draw_->Present();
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
