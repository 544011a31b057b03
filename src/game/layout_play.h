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

namespace kobanu {

class LayoutPlay {
public:
    // layout must have no LayoutProblem.
    LayoutPlay(Layout layout, std::string name);

    const std::string& Name() const { return name_; }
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
    // How each place is drawn now: selected and hinted tiles highlighted.
    std::vector<TileLook> Looks() const;
    // What the status line says after the last input.
    Status StatusNow() const { return status_; }
    // The places whose tile can be seen from above: present, with no tile on
    // them. The cursor moves over these.
    std::vector<int> VisibleTops() const;

private:
    // Presses place with the left button and says why a refused press beeped.
    bool LeftPress(int place);
    int Toward(CursorKey key) const;

    Layout layout_;
    std::string name_;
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
};

} // namespace kobanu
