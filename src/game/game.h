#pragma once
// The game itself: the board, the deal generator, the move history, the
// selection, the hint and the assist, and the playback position. It decides
// the outcome of every press and release on the board, undo, cancel, hint,
// assist and playback step, draws through DrawRequests and tells its driver
// (the main window's logic, or a test) what happened through GameEvents. It
// knows nothing of windows, buttons or files.
#include <cstdint>
#include <optional>
#include <string>

#include "game/keyboard_cursor.h"
#include "model/board.h"
#include "model/deal.h"
#include "model/draw_requests.h"
#include "model/history.h"
#include "model/pairs.h"
#include "record/record_file.h"

namespace kobanu {

enum class MouseButton { Left, Right, Middle };

// The keys of keyboard play: the arrows move the cursor, the other two click
// the tile under it with the left or the right button.
enum class CursorKey { Left, Right, Up, Down, LeftClick, RightClick };

// What the game reports beyond drawing. The main window's logic turns these
// into control states and dialogs.
struct GameEvents {
    virtual ~GameEvents() = default;
    virtual void Beep() = 0;
    // Show the frame now: a highlighted pair must be seen before it goes.
    virtual void RepaintNow() = 0;
    // The count of removed tiles changed (removal, undo, a replayed pair).
    virtual void RemovedCountChanged() = 0;
    virtual void HintStarted() = 0;
    // byRightClick: ended by a right click on the board rather than by cancel.
    virtual void HintEnded(bool byRightClick) = 0;
    // The player took a pair off the board.
    virtual void PairRemoved() = 0;
    // The last pair is gone and the end screen shows (by play or by playback).
    virtual void BoardCleared() = 0;
    // No removable pair is left on the board.
    virtual void NoPairLeft() = 0;
    // A click on the end screen: the driver asks about saving and deals on.
    virtual void ClearedBoardClicked() = 0;
};

// How the player was helped on the current deal, for its line in the
// statistics. Every deal starts it afresh.
struct DealTally {
    int undos = 0;             // pairs put back, by undo or back to the winnable position
    int hints = 0;             // hint pairs shown
    bool demoUsed = false;     // the demo (or a record's playback) took pairs
    bool safeHintUsed = false; // the safe hint showed a pair
    int redos = 0;             // pairs taken again by redo
    friend bool operator==(const DealTally&, const DealTally&) = default;
};

class Game {
public:
    // The game draws through draw, which must be given before the first deal:
    // the renderer itself is made for the game's board.
    explicit Game(GameEvents& events) : events_(events) {}
    void DrawTo(DrawRequests& draw) { draw_ = &draw; }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- dealing
    // The game the next Deal deals, and the generator state it deals from.
    void SetNextDeal(std::int32_t gameNumber, std::int32_t generatorState);
    // Deals from the generator's state, draws the whole board (advancing the
    // progress) and starts play afresh. The move history is kept: a playback
    // loaded just before replays it.
    void Deal(ProgressSink* progress);
    // The next deal of the same game: the generator back at its deal seed.
    void RewindToDealStart() { gen_.state = dealSeed_; }
    void SetAssist(bool on) { assistOn_ = on; }
    // Puts a prepared position in place: the board as given, the move count
    // as given, nothing selected. For tests and tools that start mid-game.
    void PlacePosition(const Board& board, int removedCount);

    // ---- the player's input
    void Press(TileId tile) { pressedTile_ = tile; }
    void Release(MouseButton button, TileId tile);
    void Undo();
    // Takes off again the pair the last undo put back; the pairs undo gave
    // back are taken again in the order they were first taken, until a new
    // selection or removal, or another deal (a restart too), drops them.
    void Redo();
    // A pair undo gave back is waiting and the board can take it: nothing
    // selected, no playback running, the board not cleared.
    bool CanRedo() const;
    void Cancel();
    void Hint();
    void ToggleAssist() { assistOn_ = !assistOn_; }
    // A matching second tile takes the pair off at once, without the
    // confirming click on a selected tile.
    void SetQuickRemoval(bool on) { quickRemoval_ = on; }

    // ---- the keyboard cursor. The first key only shows it; after that an
    // arrow moves it to the nearest tile that way, and a click key presses
    // and releases on the tile under it as the mouse does. A mouse press
    // hides it again.
    void CursorInput(CursorKey key);
    void HideCursor();

    // ---- the solver's commands; each first ends a hint and cancels a selection
    // Takes back removals one by one until the position can be cleared again;
    // for a deal that cannot be cleared at all, back to its start. Nothing
    // where the position can already be cleared. Returns the pairs taken back;
    // each counts as an undo, and redo can take them again.
    int BackToWinnable();
    // Shows, with the hint's highlight and in hint mode, a pair whose removal
    // keeps the position winnable. False, showing nothing, when the position
    // cannot be cleared.
    bool SafeHint();
    // The pair the last SafeHint showed; none after one that found none.
    const std::optional<PairRecord>& LastSafeHint() const { return lastSafeHint_; }
    // Puts the solver's line from this position into the move history as the
    // pairs a playback replays to the cleared board. False, changing nothing
    // but the selection and hint, when the position cannot be cleared.
    bool PrepareDemo();

    // ---- record and playback
    // The game and moves of a record; the next Deal deals its game.
    void LoadRecord(const RecordFile& record);
    RecordFile ToRecord() const;
    void MarkRecordSaved() { recordSaved_ = true; }
    // The playback runs (again): the selection goes, board clicks are ignored.
    void StartPlaybackRun();
    // The next recorded pair, checked against the board first; false (and
    // nothing changed) with the reason when it does not fit.
    bool ReplayNextPair(std::string& error);
    // After LoadRecord and Deal: all recorded pairs taken off at once, without
    // the playback's highlight, as a resumed game is restored; the history
    // stays, so undo goes back through them. Each pair is checked first on a
    // copy of the board: false (nothing changed) with the reason when one
    // does not fit.
    bool TakeRecordedPairsAtOnce(std::string& error);
    // The playback reached its last pair: the end screen, or play goes on.
    // Without the end picture a cleared board stays as the floor, for the
    // caller to say whose clear it was.
    void FinishPlayback(bool endPicture = true);
    // Stopped by the player: the highlighted pair turns normal again.
    void StopPlayback();

    // ---- the deal's tally
    const DealTally& Tally() const { return tally_; }
    void MarkDemoUsed() { tally_.demoUsed = true; }
    void MarkSafeHintUsed() { tally_.safeHintUsed = true; }
    // A resumed game goes on with what it had counted.
    void RestoreTally(const DealTally& tally) { tally_ = tally; }

    // ---- state, for the window, the command-line tool and tests
    const Board& GetBoard() const { return board_; }
    std::int32_t GameNumber() const { return gameNumber_; }
    std::int32_t DealSeed() const { return dealSeed_; }
    std::int32_t GeneratorState() const { return gen_.state; }
    const MoveHistory& History() const { return history_; }
    int RemovedCount() const { return removedCount_; }
    int SelectionCount() const { return selectionCount_; }
    bool NoMovesLeft() const { return noMovesLeft_; }
    bool IsBoardCleared() const { return boardCleared_; }
    bool RecordSaved() const { return recordSaved_; }
    bool PlaybackRunning() const { return playbackRunning_; }
    int PlaybackLength() const { return playbackLength_; }
    bool HintMode() const { return hintMode_; }
    int HintIndex() const { return hintIndex_; }
    bool AssistOn() const { return assistOn_; }
    bool QuickRemoval() const { return quickRemoval_; }
    bool CursorShown() const { return cursorShown_; }
    // The cell whose top tile the cursor outlines.
    BoardPos CursorCell() const { return cursorCell_; }
    // False until the first deal (a failed command-line playback deals none).
    bool Dealt() const { return dealt_; }
    // The pairs of free matching tiles on the board, as the hint counts them;
    // counted again after every change of the board.
    int PairsLeft() const { return pairsLeft_; }

private:
    // Whether a release goes on to the tiles: not during a playback, on the
    // end screen (the driver is told), with no pair left (a beep), off the
    // pressed tile, or before the first deal.
    bool ReleaseReachesBoard(TileId t);
    // A right click ends a hint and lets go of the tile selected last.
    void RightRelease(TileId t);
    // A left click selects, refuses, or confirms the selected pair.
    void LeftRelease(TileId t);
    // A free tile clicked while one is selected: the first one again lets it
    // go, a tile of another kind is refused, a matching one is selected (or
    // with quick removal taken off with the first).
    void ReleaseWithOneSelected(TileId t, int col, int row);
    void Select(TileId t, int col, int row);
    void RemoveConfirmedPair();
    // The pair at the end of the removed ones taken off as the player's
    // removal: its cells redrawn, the counts, the events, what comes next.
    void TakeNextPairOff();
    // After a removal: the end screen when the board is empty (the game then
    // counts as saved when recordSaved), else the prompt or "no pair left".
    void ShowWhatComesNext(bool recordSaved, bool endPicture = true);
    void ReportNoPairLeft();
    void MarkCandidates(TileLook look);
    void ShowHintPair(TileLook look);
    void EndHintMode();
    void MoveCursorTo(BoardPos cell);
    // After tiles left the board: a cursor on a cell that is now empty moves
    // to the nearest tile, or goes when none is left.
    void KeepCursorOnATile(bool present);
    // One pair back: the Undo of a pair, without its status line.
    void TakeBackPair();
    // The pair of history entries k and k + 1 taken off the board or put
    // back, each cell redrawn as it changes; or its tiles redrawn in a look.
    // Each ends with a Present.
    void TakePairOffShown(int k);
    void PutPairBackShown(int k);
    void ShowPair(int k, TileLook look);
    // The board as it was after the first `removed` removals of the history.
    Board BoardAfter(int removed) const;
    void CountPairsLeft();
    // A new selection or removal: the pairs undo gave back cannot be taken again.
    void DropRedo() { redoEnd_ = 0; }

    DrawRequests* draw_ = nullptr;
    GameEvents& events_;

    Board board_;
    DealGenerator gen_;
    std::int32_t gameNumber_ = 1;
    std::int32_t dealSeed_ = BaseSeed;
    MoveHistory history_{};
    // The removed tiles are history_[0, removedCount_), the selected ones
    // follow them.
    std::int16_t removedCount_ = 0;
    std::uint8_t selectionCount_ = 0;
    TileId pressedTile_ = NoTile;
    bool noMovesLeft_ = false;
    bool boardCleared_ = false;
    bool recordSaved_ = false;
    bool playbackRunning_ = false;
    std::int16_t playbackLength_ = 0;
    bool hintMode_ = false;
    std::int16_t hintIndex_ = 0;
    bool assistOn_ = false;
    bool quickRemoval_ = false;
    bool cursorShown_ = false;
    BoardPos cursorCell_{0, 0};
    PairList pairs_;
    bool dealt_ = false;
    DealTally tally_;
    std::optional<PairRecord> lastSafeHint_;
    // The pairs undo gave back are history_[removedCount_, redoEnd_); none
    // when redoEnd_ <= removedCount_.
    std::int16_t redoEnd_ = 0;
    int pairsLeft_ = 0;
};

} // namespace kobanu
