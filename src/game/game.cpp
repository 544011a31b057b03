// Dealing, undo and the end of a game.
#include "game/game.h"

#include <algorithm>

#include "model/pair_change.h"
#include "record/record_file.h"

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
    DropRedo();
    CountPairsLeft();
}

void Game::PlacePosition(const Board& board, int removedCount) {
    board_ = board;
    removedCount_ = std::int16_t(removedCount);
    selectionCount_ = 0;
    DropRedo();
    CountPairsLeft();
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
    // The pair joins those redo can take again, ahead of them.
    redoEnd_ = std::max(redoEnd_, removedCount_);
    removedCount_ = std::int16_t(removedCount_ - 2);
    events_.RemovedCountChanged();
    PutPairBackShown(removedCount_);
    ShowPair(removedCount_, TileLook::Highlighted);
    events_.RepaintNow();
    ShowPair(removedCount_, TileLook::Normal);
    noMovesLeft_ = false;
}

bool Game::CanRedo() const {
    return redoEnd_ >= removedCount_ + 2 && selectionCount_ == 0 && !playbackRunning_ && !boardCleared_ &&
           !noMovesLeft_;
}

void Game::Redo() {
    if (!CanRedo() || hintMode_) return;
    // The board is as it was before the undo, so the pair is on top and free;
    // checked all the same, since a pair that does not fit must not be drawn.
    std::string why;
    if (!CheckReplayPair(board_, history_[removedCount_], history_[removedCount_ + 1], removedCount_ / 2 + 1, why)) {
        DropRedo();
        return;
    }
    ++tally_.redos;
    // Seen as a removal by play: the pair in the selection's highlight, then
    // taken off with the same cell redraws.
    ShowPair(removedCount_, TileLook::Highlighted);
    events_.RepaintNow();
    TakeNextPairOff();
}

void Game::RemoveConfirmedPair() {
    selectionCount_ = 0;
    DropRedo();
    TakeNextPairOff();
}

void Game::TakeNextPairOff() {
    TakePairOffShown(removedCount_);
    removedCount_ = std::int16_t(removedCount_ + 2);
    KeepCursorOnATile(false); // what comes next shows it
    events_.RemovedCountChanged();
    events_.PairRemoved();
    ShowWhatComesNext(false);
}

void Game::TakePairOffShown(int k) {
    TakePairOff(board_, history_, k, RedrawAroundEach(*draw_, CellChange::Removed));
    CountPairsLeft();
    draw_->Present();
}

void Game::PutPairBackShown(int k) {
    PutPairBack(board_, history_, k, RedrawAroundEach(*draw_, CellChange::PutBack));
    CountPairsLeft();
    draw_->Present();
}

void Game::CountPairsLeft() {
    PairList pairs;
    pairsLeft_ = FindPairs(board_, pairs);
}

void Game::ShowPair(int k, TileLook look) {
    RedrawPairTiles(board_, history_, *draw_, look, k);
    draw_->Present();
}

void Game::ShowWhatComesNext(bool recordSaved, bool endPicture) {
    if (removedCount_ == TileCount) {
        events_.BoardCleared();
        if (endPicture) draw_->ShowEndScreen();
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
