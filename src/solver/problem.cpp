// Reading a board into the solver's terms: places, classes and partners.
#include <algorithm>
#include <cstring>

#include "solver/relaxed_play.h"

namespace kobanu::solver {

namespace {

// Resets counts and masks so a reused Problem, such as the per-thread one of the playouts, starts
// empty; a null graph marks the classic board.
void ClearProblem(Problem& pb) {
    std::memset(&pb.start, 0, sizeof pb.start);
    std::memset(pb.cls, 0, sizeof pb.cls);
    std::memset(pb.indexInClass, 0, sizeof pb.indexInClass);
    std::memset(pb.partner, 0, sizeof pb.partner);
    std::memset(pb.memberCount, 0, sizeof pb.memberCount);
    pb.tiles = 0;
    pb.graph = nullptr;
}

void AddTile(Problem& pb, int p, TileId t) {
    const int k = ClassOf(t);
    Set(pb.start, p);
    pb.cls[p] = std::uint8_t(k);
    // A tile's index in its class is the order in which its place was read, 0..3; PairingOf and
    // PairingPartner work on that index.
    pb.indexInClass[p] = pb.memberCount[k];
    pb.members[k][pb.memberCount[k]++] = Place(p);
    ++pb.tiles;
}

// With four tiles, pairing j pairs index i with PairingPartner[j][i], e.g. pairing 1 pairs 0 with
// 2 and 1 with 3. With two tiles every pairing gives the other tile (i ^ 1). Classes with one or
// three tiles get no partners.
void LinkPartners(Problem& pb) {
    for (int k = 0; k < ClassCount; ++k) {
        const int n = pb.memberCount[k];
        if (n != 2 && n != 4) continue;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < 3; ++j)
                pb.partner[j][pb.members[k][i]] =
                    n == 4 ? pb.members[k][PairingPartner[j][i]] : pb.members[k][i ^ 1];
    }
}

} // namespace

bool BuildPlaceGraph(const LayoutRules& rules, PlaceGraph& graph) {
    const int n = rules.PlaceCount();
    // Places are bit numbers up to TileCount, so a layout with more places than one set of tiles
    // cannot be held.
    if (n > TileCount) return false;
    graph.count = n;
    // A negative neighbour index means no neighbour and becomes Unused.
    auto bit = [](std::int16_t q) { return q < 0 ? Unused : Place(q); };
    std::memset(graph.covers, 0, sizeof graph.covers);
    std::memset(graph.leftOf, 0, sizeof graph.leftOf);
    std::memset(graph.rightOf, 0, sizeof graph.rightOf);
    // Empty holds slots read as Unused, so a holder with fewer than eight places shows where its
    // list ends.
    std::fill(&graph.holds[0][0], &graph.holds[0][0] + sizeof graph.holds / sizeof(Place), Unused);
    // Tiles of one level never lie on each other, so no tile holds more
    // than eight places; a layout that breaks that is no board.
    int held[TileCount] = {};
    bool tooMany = false;
    // For each neighbour of a place, records that place in the neighbour's holds list; a ninth
    // entry is not written but marks the layout as refused.
    auto hold = [&graph, &held, &tooMany](std::int16_t holder, int place) {
        if (holder < 0) return;
        if (held[holder] == 8) tooMany = true;
        else graph.holds[holder][held[holder]++] = Place(place);
    };
    auto add = [](std::uint64_t* set, int place) { set[place >> 6] |= std::uint64_t(1) << (place & 63); };
    for (int p = 0; p < n; ++p) {
        const PlaceNeighbours& around = rules.Around(p);
        for (int j = 0; j < 4; ++j) {
            graph.above[p][j] = bit(around.above[std::size_t(j)]);
            // covers is indexed by the upper place and lists the places it lies on.
            if (around.above[std::size_t(j)] >= 0) add(graph.covers[around.above[std::size_t(j)]], p);
            hold(around.above[std::size_t(j)], p);
        }
        for (int j = 0; j < 2; ++j) {
            graph.left[p][j] = bit(around.left[std::size_t(j)]);
            graph.right[p][j] = bit(around.right[std::size_t(j)]);
            // p's left neighbour is the one p is the right neighbour of.
            if (around.left[std::size_t(j)] >= 0) add(graph.rightOf[around.left[std::size_t(j)]], p);
            if (around.right[std::size_t(j)] >= 0) add(graph.leftOf[around.right[std::size_t(j)]], p);
            hold(around.left[std::size_t(j)], p);
            hold(around.right[std::size_t(j)], p);
        }
    }
    return !tooMany;
}

bool ReadLayoutProblem(const PlaceGraph& graph, const TileId* tiles, Problem& pb) {
    ClearProblem(pb);
    pb.graph = &graph;
    bool seenTile[TileCount] = {};
    for (int p = 0; p < graph.count; ++p) {
        const TileId t = tiles[p];
        if (t == NoTile) continue;
        // A tile number out of range or seen twice makes the position unreadable; places with
        // NoTile are skipped.
        if (t >= TileCount || seenTile[t]) return false;
        seenTile[t] = true;
        AddTile(pb, p, t);
    }
    LinkPartners(pb);
    // The start's free set is worked out once here, so a relaxed play from the start does not need
    // to work it out again.
    LayoutFreeSet(graph, pb.start, pb.startFree);
    return true;
}

bool ReadProblem(const Board& board, Problem& pb) {
    ClearProblem(pb);
    bool seenTile[TileCount] = {};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const int h = board.heights[r][c];
            // A stack taller than the layout allows at that spot is refused before any of its
            // tiles is read.
            if (h > LayoutTable[r][c]) return false;
            for (int s = 0; s < h; ++s) {
                const TileId t = board.stacks[r][c][s];
                if (t >= TileCount || seenTile[t]) return false;
                seenTile[t] = true;
                AddTile(pb, Places.place[r][c][s], t);
            }
        }
    LinkPartners(pb);
    return true;
}

} // namespace kobanu::solver
