// Records: the game as a record, and the replay of a record pair by pair.
#include "game/game.h"

#include "model/pair_change.h"

namespace kobanu {

void Game::LoadRecord(const RecordFile& record) {
    gameNumber_ = record.gameNumber;
    gen_.state = record.dealSeed;
    playbackLength_ = record.removedCount;
    history_ = record.entries;
    DropRedo();
}

RecordFile Game::ToRecord() const {
    RecordFile rec;
    rec.gameNumber = gameNumber_;
    rec.dealSeed = dealSeed_;
    rec.removedCount = removedCount_;
    rec.entries = history_;
    return rec;
}

void Game::StartPlaybackRun() {
    selectionCount_ = 0;
    playbackRunning_ = true;
}

bool Game::ReplayNextPair(std::string& error) {
    if (!CheckReplayPair(board_, history_[removedCount_], history_[removedCount_ + 1], removedCount_ / 2 + 1, error))
        return false;
    DropRedo();
    ShowPair(removedCount_, TileLook::Highlighted);
    events_.RepaintNow();
    TakePairOffShown(removedCount_);
    removedCount_ = std::int16_t(removedCount_ + 2);
    KeepCursorOnATile(true);
    // Pairs the player did not find: the deal no longer counts as cleared by them.
    tally_.demoUsed = true;
    events_.RemovedCountChanged();
    return true;
}

bool Game::TakeRecordedPairsAtOnce(std::string& error) {
    const int end = playbackLength_ < 0 ? 0 : (playbackLength_ > TileCount ? TileCount : playbackLength_ & ~1);
    Board check = board_;
    for (int k = 0; k + 1 < end; k += 2) {
        const MoveEntry& a = history_[k];
        const MoveEntry& b = history_[k + 1];
        if (!CheckReplayPair(check, a, b, k / 2 + 1, error)) return false;
        check.RemoveTop(a.col, a.row);
        check.RemoveTop(b.col, b.row);
    }
    // The same cell redraws a removal by play makes, without a Present for
    // every pair.
    for (int k = 0; k + 1 < end; k += 2) TakePairOff(board_, history_, k, RedrawAroundEach(*draw_, CellChange::Removed));
    DropRedo();
    CountPairsLeft();
    draw_->Present();
    selectionCount_ = 0;
    removedCount_ = std::int16_t(end);
    events_.RemovedCountChanged();
    ShowWhatComesNext(false);
    return true;
}

void Game::FinishPlayback(bool endPicture) {
    playbackRunning_ = false;
    boardCleared_ = false;
    noMovesLeft_ = false;
    ShowWhatComesNext(true, endPicture); // a replayed game is its own record
}

void Game::StopPlayback() {
    if (removedCount_ < TileCount) ShowPair(removedCount_, TileLook::Normal);
    boardCleared_ = false;
    noMovesLeft_ = false;
    playbackRunning_ = false;
}

} // namespace kobanu
