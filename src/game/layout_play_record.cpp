// Records of another board, the playback of a record or of the demo's line,
// and the tally a resumed game goes on with.
#include "game/layout_play.h"

#include "solver/solver.h"
#include "text/texts.h"

namespace kobanu {

// Each entry is a place, PlaceEntryRow and the tile dealt at that place, written two per pair in
// the order the pairs were taken.
RecordFile LayoutPlay::ToRecord() const {
    RecordFile rec;
    rec.gameNumber = game_;
    rec.dealSeed = seed_;
    const LayoutGame& g = *play_;
    auto entry = [&g](int place) {
        return MoveEntry{std::int16_t(place), PlaceEntryRow, std::int16_t(g.Dealt()[std::size_t(place)])};
    };
    // Only the pairs taken up to now are written. Pairs that redo could bring back are left out.
    for (int k = 0; k < g.RemovedPairs() - base_; ++k)
        for (int place : g.History()[std::size_t(k)]) rec.entries[std::size_t(rec.removedCount++)] = entry(place);
    // A half-made selection goes one slot past removedCount without being counted, and only when a
    // slot is free.
    if (!g.Selected().empty() && rec.removedCount < TileCount)
        rec.entries[std::size_t(rec.removedCount)] = entry(g.Selected()[0]);
    rec.board = RecordBoard{layout_, source_};
    rec.board->layout.name = name_;
    return rec;
}

void LayoutPlay::LoadRecordLine(const RecordFile& rec) {
    line_.clear();
    // Entries are read in twos up to removedCount, so an odd last entry, such as a selected tile,
    // is never part of the line.
    for (int k = 0; k + 1 < rec.removedCount; k += 2)
        line_.push_back({rec.entries[std::size_t(k)].col, rec.entries[std::size_t(k + 1)].col});
}

bool LayoutPlay::PrepareDemo() {
    hint_.reset();
    play_->Cancel();
    const LayoutSolveResult r = SolveLayout(play_->Rules(), play_->Tiles());
    if (r.verdict != SolveVerdict::Winnable) return false;
    // The line starts with the pairs already taken. That way the index NextLinePair computes lands
    // on the solver's first move.
    const int taken = play_->RemovedPairs() - base_;
    line_.assign(play_->History().begin(), play_->History().begin() + taken);
    line_.insert(line_.end(), r.moves.begin(), r.moves.end());
    return true;
}

std::optional<LayoutGame::Pair> LayoutPlay::NextLinePair() const {
    // The index is the number of pairs the player has off the board, so undo moves it back one
    // pair.
    const std::size_t next = std::size_t(play_->RemovedPairs() - base_);
    if (next >= line_.size()) return std::nullopt;
    return line_[next];
}

bool LayoutPlay::ReplayNextPair(std::string& error) {
    const auto pair = NextLinePair();
    // Counted from 1: with 3 pairs taken, a failure reports move 4.
    const int move = play_->RemovedPairs() - base_ + 1;
    if (!pair || !play_->TakePair(*pair)) {
        error = Say(Text::RecordMoveDoesNotFit, {std::to_string(move)});
        return false;
    }
    hint_.reset();
    // Pairs the player did not find: the deal no longer counts as cleared by them.
    demoUsed_ = true;
    return true;
}

bool LayoutPlay::TakeLineAtOnce(std::string& error) {
    // Each pair checked on a copy first: nothing changes when one does not fit.
    LayoutGame check = *play_;
    for (std::size_t k = std::size_t(check.RemovedPairs() - base_); k < line_.size(); ++k)
        if (!check.TakePair(line_[k])) {
            error = Say(Text::RecordMoveDoesNotFit, {std::to_string(k + 1)});
            return false;
        }
    *play_ = std::move(check);
    line_.clear();
    hint_.reset();
    status_ = Status::ClickOnATile;
    return true;
}

void LayoutPlay::StartPlaybackRun() {
    play_->Cancel();
    hint_.reset();
    // The cursor is hidden while the playback moves the tiles.
    cursor_ = -1;
    playbackRunning_ = true;
}

void LayoutPlay::RestoreTally(int undos, int hints, bool demo, bool safeHint, bool started) {
    undos_ = undos;
    hints_ = hints;
    demoUsed_ = demo;
    safeHintUsed_ = safeHint;
    started_ = started;
}

} // namespace kobanu
