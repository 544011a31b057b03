// Records: the game as a record, and the replay of a record pair by pair.
#include "game/game.h"

#include "model/redraw_pair.h"

namespace kobanu {

void Game::LoadRecord(const RecordFile& record) {
    gameNumber_ = record.gameNumber;
    gen_.state = record.dealSeed;
    playbackLength_ = record.removedCount;
    history_ = record.entries;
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
    RedrawPair(board_, history_, *draw_, 2, removedCount_);
    events_.RepaintNow();
    RedrawPair(board_, history_, *draw_, 0, removedCount_);
    removedCount_ = std::int16_t(removedCount_ + 2);
    KeepCursorOnATile(true);
    events_.RemovedCountChanged();
    return true;
}

void Game::FinishPlayback() {
    playbackRunning_ = false;
    boardCleared_ = false;
    noMovesLeft_ = false;
    ShowWhatComesNext(true); // a replayed game is its own record
}

void Game::StopPlayback() {
    if (removedCount_ < TileCount) RedrawPair(board_, history_, *draw_, 3, removedCount_);
    boardCleared_ = false;
    noMovesLeft_ = false;
    playbackRunning_ = false;
}

} // namespace kobanu
