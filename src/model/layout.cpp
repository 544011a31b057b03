#include "model/layout.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "model/deal.h"
#include "text/texts.h"

namespace kobanu {

std::string LayoutProblem(const Layout& layout) {
    const auto& ps = layout.places;
    const int n = int(ps.size());
    if (n == 0) return Say(Text::BoardNoTiles);
    if (n > MaxLayoutPlaces)
        return Say(Text::BoardTooManyPlaces, {std::to_string(n), std::to_string(MaxLayoutPlaces)});
    if (n % 2 != 0) return Say(Text::BoardOddPlaces, {std::to_string(n)});
    for (const TilePlace& p : ps)
        if (p.x < 0 || p.y < 0 || p.z < 0 || p.x > MaxLayoutXY || p.y > MaxLayoutXY || p.z > MaxLayoutZ)
            return Say(Text::BoardPlaceOutOfRange, {std::to_string(p.x), std::to_string(p.y), std::to_string(p.z)});
    std::vector<TilePlace> sorted = ps;
    std::sort(sorted.begin(), sorted.end(),
              [](const TilePlace& a, const TilePlace& b) { return std::tie(a.z, a.x, a.y) < std::tie(b.z, b.x, b.y); });
    // Sorted by level and x, a tile can only lie on those of its level
    // whose x is less than two away.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1; j < sorted.size() && sorted[j].z == sorted[i].z && sorted[j].x - sorted[i].x < 2;
             ++j)
            if (Overlap(sorted[i], sorted[j]))
                return Say(Text::BoardTilesOverlap,
                           {std::to_string(sorted[i].z), std::to_string(sorted[i].x), std::to_string(sorted[i].y),
                            std::to_string(sorted[j].x), std::to_string(sorted[j].y)});
    return "";
}

LayoutRules::LayoutRules(const Layout& layout) : places_(layout.places), around_(layout.places.size()) {
    std::map<std::tuple<int, int, int>, int> at;
    for (std::size_t p = 0; p < places_.size(); ++p) at[{places_[p].x, places_[p].y, places_[p].z}] = int(p);
    auto find = [&at](int x, int y, int z) {
        const auto it = at.find({x, y, z});
        return it == at.end() ? -1 : it->second;
    };
    for (std::size_t p = 0; p < places_.size(); ++p) {
        const TilePlace& t = places_[p];
        PlaceNeighbours& n = around_[p];
        int above = 0, left = 0, right = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int q = find(t.x + dx, t.y + dy, t.z + 1);
                // Places of one level never overlap, so no more than four fit.
                if (q >= 0 && above < 4) n.above[std::size_t(above++)] = std::int16_t(q);
            }
            const int l = find(t.x - 2, t.y + dy, t.z), r = find(t.x + 2, t.y + dy, t.z);
            if (l >= 0 && left < 2) n.left[std::size_t(left++)] = std::int16_t(l);
            if (r >= 0 && right < 2) n.right[std::size_t(right++)] = std::int16_t(r);
        }
    }
}

namespace {

// The classic cells in half-tile units. Column c lies at x = 2 + 2c, row r at
// y = 2r; the end cells sit half a tile down between rows 3 and 4, the left
// end before column 0 and the right ends after column 11; the apex lies on
// the four centre stacks, a level above their top tiles.
TilePlace ClassicPlace(int col, int row, int slot) {
    if (row != SpecialRow) return {2 + 2 * col, 2 * row, slot};
    switch (col) {
    case Apex: return {13, 7, MaxHeight};
    case FarRightEnd: return {2 + 2 * (Cols + 1), 7, 0};
    case NearRightEnd: return {2 + 2 * Cols, 7, 0};
    default: return {0, 7, 0};
    }
}

struct Turtle {
    Layout layout;
    int placeOf[Rows][Cols][MaxHeight];
    std::vector<ClassicSlot> slotOf;
    Turtle() {
        layout.name = "turtle";
        for (auto& r : placeOf)
            for (auto& c : r)
                for (auto& s : c) s = -1;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                for (int s = 0; s < LayoutTable[r][c]; ++s) {
                    placeOf[r][c][s] = int(layout.places.size());
                    layout.places.push_back(ClassicPlace(c, r, s));
                    slotOf.push_back({c, r, s});
                }
    }
};

const Turtle& TheTurtle() {
    static const Turtle t;
    return t;
}

} // namespace

const Layout& TurtleLayout() { return TheTurtle().layout; }

int TurtlePlace(int col, int row, int slot) {
    if (!InBoard(col, row) || slot < 0 || slot >= MaxHeight) return -1;
    return TheTurtle().placeOf[row][col][slot];
}

ClassicSlot TurtleSlot(int place) { return TheTurtle().slotOf[std::size_t(place)]; }

void SortPlaces(Layout& layout) {
    std::sort(layout.places.begin(), layout.places.end(),
              [](const TilePlace& a, const TilePlace& b) { return std::tie(a.y, a.x, a.z) < std::tie(b.y, b.x, b.z); });
}

std::vector<TileId> DealPlaces(int count, std::int32_t seed) {
    DealGenerator gen{seed};
    std::vector<TileId> pool;
    if (count >= TileCount) {
        for (int i = 0; i < TileCount; ++i) pool.push_back(TileId(i));
    } else {
        // Whole kinds first, all four tiles of each: a kind of four can be
        // paired three ways, and the choice is what lets most deals be
        // cleared; two lone tiles of a kind, one above the other, could never go.
        std::vector<int> kinds;
        for (int k = 0; k < ClassCount; ++k) kinds.push_back(k);
        std::vector<int> chosen;
        for (int i = 0; i < (count + 2) / 4; ++i) {
            const int k = gen.NextRandom() % int(kinds.size());
            chosen.push_back(kinds[std::size_t(k)]);
            kinds.erase(kinds.begin() + k);
        }
        // A count that is not a multiple of four takes only the first pair
        // of the last kind drawn.
        const int half = count % 4 == 2 ? chosen.back() : -1;
        std::sort(chosen.begin(), chosen.end());
        for (int k : chosen)
            for (int i = 0; i < (k == half ? 2 : 4); ++i) pool.push_back(TileId(4 * k + i));
    }
    std::vector<TileId> tiles;
    tiles.reserve(std::size_t(count));
    for (int p = 0; p < count; ++p) {
        const int k = gen.NextRandom() % int(pool.size());
        tiles.push_back(pool[std::size_t(k)]);
        pool.erase(pool.begin() + k);
    }
    return tiles;
}

std::vector<std::array<int, 2>> FreeMatchingPairs(const LayoutRules& rules, const std::vector<TileId>& tiles) {
    std::vector<int> free;
    for (int p = 0; p < rules.PlaceCount(); ++p)
        if (tiles[std::size_t(p)] != NoTile && rules.IsFree(p, tiles)) free.push_back(p);
    std::vector<std::array<int, 2>> pairs;
    for (std::size_t i = 0; i < free.size(); ++i)
        for (std::size_t j = i + 1; j < free.size(); ++j)
            if (ClassOf(tiles[std::size_t(free[i])]) == ClassOf(tiles[std::size_t(free[j])]))
                pairs.push_back({free[i], free[j]});
    return pairs;
}

} // namespace kobanu
