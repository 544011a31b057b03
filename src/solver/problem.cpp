// Reading a board into the solver's terms: places, classes and partners.
#include <cstring>

#include "solver/relaxed_play.h"

namespace kobanu::solver {

namespace {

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
    pb.indexInClass[p] = pb.memberCount[k];
    pb.members[k][pb.memberCount[k]++] = Place(p);
    ++pb.tiles;
}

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

bool ReadLayoutProblem(const PlaceGraph& graph, const TileId* tiles, Problem& pb) {
    ClearProblem(pb);
    pb.graph = &graph;
    bool seenTile[TileCount] = {};
    for (int p = 0; p < graph.count; ++p) {
        const TileId t = tiles[p];
        if (t == NoTile) continue;
        if (t >= TileCount || seenTile[t]) return false;
        seenTile[t] = true;
        AddTile(pb, p, t);
    }
    LinkPartners(pb);
    return true;
}

bool ReadProblem(const Board& board, Problem& pb) {
    ClearProblem(pb);
    bool seenTile[TileCount] = {};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const int h = board.heights[r][c];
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
