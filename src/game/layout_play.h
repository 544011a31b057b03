#pragma once
// The window's play on a board other than the classic one: the deal by
// number, LayoutGame's presses, undo and redo, the hint shown until the next
// move, the keyboard cursor over the tiles that can be seen, and what the
// status line says after each.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/layout_game.h"
#include "model/draw_requests.h"
#include "model/layout.h"
#include "record/record_file.h"

namespace kobanu {

class LayoutPlay {
public:
    // layout must have no LayoutProblem. source: where the board came from
    // ("built-in", or its file), carried by its records.
    LayoutPlay(Layout layout, std::string name, std::string source = "built-in");

    const std::string& Name() const { return name_; }
    const std::string& Source() const { return source_; }
    const Layout& GetLayout() const { return layout_; }
    // Deals game number game from the generator state seed.
    void Deal(std::int32_t game, std::int32_t seed);
    // The same deal from its start.
    void Restart() { Deal(game_, seed_); }
    std::int32_t GameNumber() const { return game_; }
    std::int32_t DealSeed() const { return seed_; }
    const LayoutGame& Game() const { return *play_; }

    // A release of a mouse button on place (-1: the floor); true when it
    // took a pair off the board.
    bool Release(MouseButton button, int place);
    // A key of keyboard play; true when it took a pair off.
    bool Key(CursorKey key);
    void Undo();
    void Redo();
    void Cancel();
    // Shows the first pair the hint finds until the next move; false (a
    // beep) when there is none.
    bool Hint();
    // Shows, as the hint does, the first pair of a winning line from here;
    // false, showing nothing, when the position cannot be cleared.
    bool SafeHint();
    // Takes pairs back until the position is winnable again; the number
    // taken back.
    int BackToWinnable();

    bool CanRedo() const { return play_->RemovedPairs() - base_ < int(play_->History().size()); }
    bool HintShown() const { return hint_.has_value(); }
    int Hints() const { return hints_; }
    // Pairs given back by undo, and taken again by redo, since the deal.
    int Undos() const { return undos_; }
    int Redos() const { return redos_; }
    bool Cleared() const { return play_->Cleared(); }
    bool Stuck() const { return !play_->Cleared() && play_->PairsLeft() == 0; }
    // A pair taken by the player since the deal: the clock runs.
    bool Started() const { return started_; }
    // The place the keyboard cursor outlines, -1 while it is hidden.
    int CursorPlace() const { return cursor_; }
    void HideCursor() { cursor_ = -1; }
    // How each place is drawn now: selected and hinted tiles highlighted,
    // and with the assist the free partners of one selected tile striped.
    std::vector<TileLook> Looks(bool assist = false) const;
    // A status line of the window's own (the demo's).
    void ShowStatus(Status status) { status_ = status; }
    // What the status line says after the last input.
    Status StatusNow() const { return status_; }
    // The places whose tile can be seen from above: present, with no tile on
    // them. The cursor moves over these.
    std::vector<int> VisibleTops() const;

    // ---- records and playback (layout_play_record.cpp)
    // The game as a record carrying its board: the pairs off the board as
    // places, then the first selected tile.
    RecordFile ToRecord() const;
    // After the deal of the record's game: its pairs become the line a
    // playback replays. rec must be of this board and fit its deal.
    void LoadRecordLine(const RecordFile& rec);
    // Puts the solver's line from this position after the pairs taken so
    // far; false, changing nothing but the selection and hint, when the
    // position cannot be cleared.
    bool PrepareDemo();
    // The line's pairs all taken off at once (a resumed game); false with
    // the reason when one does not fit. Undo goes back through them.
    bool TakeLineAtOnce(std::string& error);
    // The line's next pair, when it goes beyond the position.
    std::optional<LayoutGame::Pair> NextLinePair() const;
    // The line's next pair taken off, checked first; false (nothing
    // changed) with the reason when it does not fit.
    bool ReplayNextPair(std::string& error);
    // The playback runs (again): the selection and the hint go, a release
    // on the board does nothing.
    void StartPlaybackRun();
    void StopPlayback() { playbackRunning_ = false; }
    bool PlaybackRunning() const { return playbackRunning_; }
    // Pairs the player did not find were taken (a playback or the demo),
    // the safe hint showed one, the game was saved as a record.
    bool DemoUsed() const { return demoUsed_; }
    bool SafeHintUsed() const { return safeHintUsed_; }
    bool RecordSaved() const { return recordSaved_; }
    void MarkRecordSaved() { recordSaved_ = true; }
    // A resumed game goes on with what it had counted.
    void RestoreTally(int undos, int hints, bool demo, bool safeHint, bool started);
    // Pairs taken and the board neither cleared nor stuck: a game the next
    // start can continue.
    bool Unfinished() const { return play_->RemovedPairs() > base_ && !Cleared() && !Stuck(); }

private:
    // Presses place with the left button and says why a refused press beeped.
    bool LeftPress(int place);
    int Toward(CursorKey key) const;

    Layout layout_;
    std::string name_;
    std::string source_;
    std::optional<LayoutGame> play_;
    std::int32_t game_ = 1;
    std::int32_t seed_ = 0;
    int base_ = 0; // pairs of places empty from the start
    std::optional<LayoutGame::Pair> hint_;
    int hints_ = 0;
    int undos_ = 0;
    int redos_ = 0;
    bool started_ = false;
    int cursor_ = -1;
    Status status_ = Status::ClickOnATile;
    // The pairs a playback takes, from the deal's start: the next is the
    // one after the pairs off the board, so undo while it is stopped gives
    // Step the same pair again.
    std::vector<LayoutGame::Pair> line_;
    bool playbackRunning_ = false;
    bool demoUsed_ = false;
    bool safeHintUsed_ = false;
    bool recordSaved_ = false;
};

} // namespace kobanu
