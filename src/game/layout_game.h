#pragma once
// Play on a board other than the classic one, over its places: the press
// protocol of the classic game (a free tile is selected, then a matching
// one, and a third click on either takes the pair; a click on the one
// selected tile lets it go, a right click lets the last selected go), undo,
// redo (the pairs undo gave back, until a new selection or a new pair),
// cancel and the hint's pair.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/layout.h"

namespace kobanu {

class LayoutGame {
public:
    using Pair = std::array<int, 2>; // two places

    // The deal of the given seed on the layout (which must have no
    // LayoutProblem).
    LayoutGame(const Layout& layout, std::int32_t seed);
    // A position given tile by tile (NoTile where a place is empty).
    LayoutGame(const Layout& layout, std::vector<TileId> tiles);

    // A click released on place p (-1: the background).
    void LeftClick(int p);
    void RightClick(int p);
    void Undo();
    void Redo();
    void Cancel();
    // Takes pair off as the player's select, match and take would (a new
    // pair: what redo would have taken goes); false, nothing changed, when
    // it is not two distinct free tiles of one class.
    bool TakePair(const Pair& pair);
    // The first pair of free matching tiles, in place order; nothing when none.
    std::optional<Pair> HintPair() const;

    const LayoutRules& Rules() const { return rules_; }
    // The tile at each place, NoTile where it has gone.
    const std::vector<TileId>& Tiles() const { return tiles_; }
    const std::vector<TileId>& Dealt() const { return dealt_; }
    // The pairs taken, in order (those past the ones still off the board
    // are redo's).
    const std::vector<Pair>& History() const { return history_; }
    // The pairs off the board, those empty from the start counted in.
    int RemovedPairs() const { return removed_; }
    const std::vector<int>& Selected() const { return selected_; }
    int Beeps() const { return beeps_; }
    bool Cleared() const { return removed_ * 2 == rules_.PlaceCount(); }
    bool IsFree(int p) const { return tiles_[std::size_t(p)] != NoTile && rules_.IsFree(p, tiles_); }
    // Pairs of free matching tiles, as the hint counts them.
    int PairsLeft() const;

private:
    void Take(const Pair& pair);

    LayoutRules rules_;
    std::vector<TileId> dealt_, tiles_;
    std::vector<Pair> history_;
    int removed_ = 0;
    int baseRemoved_ = 0; // pairs of places empty from the start
    std::vector<int> selected_;
    int beeps_ = 0;
};

} // namespace kobanu
