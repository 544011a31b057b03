/*
 * Runs play on a layout's places over three vectors: dealt_ keeps the deal for undo to restore,
 * tiles_ holds the current position, and history_ holds the pairs taken, those from removed_ -
 * baseRemoved_ on being redo's. LeftClick builds selected_ up to two matching free tiles, and a
 * third click takes them; TakePair does the same in one step. Take is the only step that empties
 * places and counts a pair.
 */
#include "game/layout_game.h"

#include <algorithm>
#include <utility>

namespace kobanu {

LayoutGame::LayoutGame(const Layout& layout, std::int32_t seed)
    : LayoutGame(layout, DealPlaces(int(layout.places.size()), seed)) {}

LayoutGame::LayoutGame(const Layout& layout, std::vector<TileId> tiles)
    : rules_(layout), dealt_(std::move(tiles)), tiles_(dealt_) {
    // Empty places are counted one by one and halved into pairs; with 4 empty places, removed_ and
    // baseRemoved_ both start at 2.
    for (TileId t : dealt_) removed_ += t == NoTile;
    // Places empty from the start count as taken, so that a cleared board
    // is one with every place empty.
    removed_ /= 2;
    baseRemoved_ = removed_;
}

void LayoutGame::LeftClick(int p) {
    const bool onBoard = p >= 0 && p < rules_.PlaceCount() && tiles_[std::size_t(p)] != NoTile;
    if (!onBoard) {
        ++beeps_;
        return;
    }
    if (selected_.size() == 2) {
        // The third click, on either tile of the pair, takes it.
        if (p == selected_[0] || p == selected_[1]) {
            const Pair pair{selected_[0], selected_[1]};
            selected_.clear();
            // A new pair writes over whatever redo would have taken.
            history_.resize(std::size_t(removed_ - baseRemoved_));
            history_.push_back(pair);
            Take(pair);
        }
        return;
    }
    if (!IsFree(p)) {
        ++beeps_;
        return;
    }
    if (selected_.size() == 1) {
        if (p == selected_[0]) {
            selected_.clear();
            return;
        }
        // Matching goes by ClassOf, not by tile identity.
        if (ClassOf(tiles_[std::size_t(p)]) != ClassOf(tiles_[std::size_t(selected_[0])])) {
            ++beeps_;
            return;
        }
    } else {
        // A new selection ends what redo could take again.
        history_.resize(std::size_t(removed_ - baseRemoved_));
    }
    selected_.push_back(p);
}

void LayoutGame::RightClick(int p) {
    if (!selected_.empty() && p == selected_.back()) selected_.pop_back();
}

void LayoutGame::Take(const Pair& pair) {
    tiles_[std::size_t(pair[0])] = tiles_[std::size_t(pair[1])] = NoTile;
    ++removed_;
}

void LayoutGame::Undo() {
    selected_.clear();
    if (removed_ == baseRemoved_) return;
    // The pair given back is the last one taken, at index removed_ - baseRemoved_ after the
    // decrement; its places get their dealt tiles back.
    const Pair& pair = history_[std::size_t(--removed_ - baseRemoved_)];
    for (int p : pair) tiles_[std::size_t(p)] = dealt_[std::size_t(p)];
}

void LayoutGame::Redo() {
    // Redo acts only when history_ holds a pair past those still off the board.
    if (removed_ - baseRemoved_ >= int(history_.size())) return;
    selected_.clear();
    Take(history_[std::size_t(removed_ - baseRemoved_)]);
}

void LayoutGame::Cancel() { selected_.clear(); }

bool LayoutGame::TakePair(const Pair& pair) {
    const int n = rules_.PlaceCount();
    const auto [a, b] = pair;
    // Bounds are checked before IsFree, which indexes tiles_ unchecked.
    if (a < 0 || b < 0 || a >= n || b >= n || a == b || !IsFree(a) || !IsFree(b) ||
        ClassOf(tiles_[std::size_t(a)]) != ClassOf(tiles_[std::size_t(b)]))
        return false;
    selected_.clear();
    history_.resize(std::size_t(removed_ - baseRemoved_));
    history_.push_back(pair);
    Take(pair);
    return true;
}

std::optional<LayoutGame::Pair> LayoutGame::HintPair() const {
    const auto pairs = FreeMatchingPairs(rules_, tiles_);
    if (pairs.empty()) return std::nullopt;
    return pairs.front();
}

int LayoutGame::PairsLeft() const { return int(FreeMatchingPairs(rules_, tiles_).size()); }

} // namespace kobanu
