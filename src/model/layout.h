#pragma once
// A board as data: the places tiles lie on, and the free rule every board
// shares. The classic board is one such layout (TurtleLayout); its own code
// in board.h stays the one the game plays, and a test holds the two rules
// to the same decisions.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/board.h"

namespace kobanu {

// Where a tile lies, in half-tile units: x across, y down, z the level (0 on
// the table). A tile covers x..x+2 and y..y+2 of its level.
struct TilePlace {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const TilePlace&, const TilePlace&) = default;
    friend auto operator<=>(const TilePlace&, const TilePlace&) = default;
};

struct Layout {
    std::string name;
    std::vector<TilePlace> places;
    friend bool operator==(const Layout&, const Layout&) = default;
};

// One set of tiles: a board with more places is not offered.
inline constexpr int MaxLayoutPlaces = TileCount;
// Coordinates beyond these are taken for a broken file rather than a board.
inline constexpr int MaxLayoutXY = 255;
inline constexpr int MaxLayoutZ = 31;

// Whether two places of one level would lie on each other.
constexpr bool Overlap(const TilePlace& a, const TilePlace& b) {
    return a.x - b.x < 2 && b.x - a.x < 2 && a.y - b.y < 2 && b.y - a.y < 2;
}

// Why the layout cannot be played, or "" when it can: no places, an odd
// number of them, more than one set of tiles, coordinates out of range, or
// two tiles of one level lying on each other.
std::string LayoutProblem(const Layout& layout);

// The places the free rule asks about for one place, -1 where there is none:
// those one level up that overlap it (four at most fit), and its neighbours
// on its own level two units to the left and to the right whose rows overlap
// its own (two at most a side).
struct PlaceNeighbours {
    std::array<std::int16_t, 4> above{-1, -1, -1, -1};
    std::array<std::int16_t, 2> left{-1, -1};
    std::array<std::int16_t, 2> right{-1, -1};
};

// The free rule of a layout. A tile is free when no tile one level up
// overlaps it and it has no neighbour on its left or none on its right.
// Built for a layout without a LayoutProblem.
class LayoutRules {
public:
    explicit LayoutRules(const Layout& layout);

    int PlaceCount() const { return int(places_.size()); }
    const TilePlace& Place(int p) const { return places_[std::size_t(p)]; }
    const PlaceNeighbours& Around(int p) const { return around_[std::size_t(p)]; }

    // present(q) tells whether the tile at place q is still there; p's own
    // tile is taken to be.
    template <class Present>
    bool IsFree(int p, const Present& present) const {
        const PlaceNeighbours& n = around_[std::size_t(p)];
        for (std::int16_t a : n.above)
            if (a >= 0 && present(a)) return false;
        const bool left = (n.left[0] >= 0 && present(n.left[0])) || (n.left[1] >= 0 && present(n.left[1]));
        const bool right = (n.right[0] >= 0 && present(n.right[0])) || (n.right[1] >= 0 && present(n.right[1]));
        return !(left && right);
    }
    // The same over a position given as the tile at each place (NoTile
    // where it has gone).
    bool IsFree(int p, const std::vector<TileId>& tiles) const {
        return IsFree(p, [&tiles](int q) { return tiles[std::size_t(q)] != NoTile; });
    }

private:
    std::vector<TilePlace> places_;
    std::vector<PlaceNeighbours> around_;
};

// The pairs of free tiles of one kind in a position (the tile at each place,
// NoTile where it has gone), by their first place and then their second:
// the hint's first pair comes first.
std::vector<std::array<int, 2>> FreeMatchingPairs(const LayoutRules& rules, const std::vector<TileId>& tiles);

// The classic board as places. The order is the classic deal's (rows 0..7,
// then the four end cells of row 8; columns left to right; each stack bottom
// up), so that dealing this layout deals exactly what DealBoard deals.
const Layout& TurtleLayout();
// The place of slot s of the classic cell (col, row), -1 where the classic
// layout has none; and the cell and slot of a place.
int TurtlePlace(int col, int row, int slot);
struct ClassicSlot {
    int col = 0;
    int row = 0;
    int slot = 0;
};
ClassicSlot TurtleSlot(int place);

// Places in reading order: top to bottom, left to right, bottom up. Boards
// read from files are put in this order, so that the same board deals the
// same whichever file or format it came from.
void SortPlaces(Layout& layout);

// The deal of a board of count places from a generator state (a game's
// seed, SeedForGame): the tile id at each place. A board of 144 places gets
// every tile, drawn for its places in order exactly as DealBoard draws them
// for its stacks. A smaller board first draws which kinds it holds from the
// same generator: count / 4 whole kinds (all four tiles), and when count is
// not a multiple of four one kind more of which only the first pair {4k,
// 4k+1} is dealt. Then it deals those tiles the same way. So every kind of
// tile lies an even number of times and no tile id twice. count must be
// even and 2..144.
std::vector<TileId> DealPlaces(int count, std::int32_t seed);

} // namespace kobanu
