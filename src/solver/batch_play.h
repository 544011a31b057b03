#pragma once
// Many relaxed plays at once. Internal to src/solver.
//
// The search asks, at every node, whether relaxed play still clears the board
// with one class narrowed to one pairing, for every class and pairing in turn.
// Those plays differ in one class each, so they run side by side, one per bit
// of a 128-bit vector (a lane): a tile's state is the set of lanes in which it
// has gone, and the free rule and the removal rules become a few vector
// operations per tile for all lanes together (two 64-bit words where the
// machine has no 128-bit registers). The plays end exactly where Relaxed
// would end them, lane by lane: both compute the same closure.
#include <cstdint>
#include <cstring>

#include "solver/relaxed_play.h"

namespace kobanu::solver {

using Lanes = std::uint64_t __attribute__((vector_size(16)));
inline constexpr int LaneCount = 128;

inline Lanes NoLanes() { return Lanes{0, 0}; }
inline Lanes LanesBelow(int count) {
    Lanes v = NoLanes();
    for (int w = 0; w < 2; ++w) {
        const int n = count - w * 64;
        v[w] = n >= 64 ? ~std::uint64_t(0) : n <= 0 ? 0 : (std::uint64_t(1) << n) - 1;
    }
    return v;
}
inline Lanes Lane(int l) {
    Lanes v = NoLanes();
    v[l >> 6] = std::uint64_t(1) << (l & 63);
    return v;
}
inline bool Any(Lanes v) { return (v[0] | v[1]) != 0; }
inline bool HasLane(Lanes v, int l) { return v[l >> 6] >> (l & 63) & 1; }

class BatchPlay {
public:
    explicit BatchPlay(const Problem& pb) {
        // Tiles get compact numbers 0..n-1; number n stands for "no tile
        // there", which counts as gone in every lane.
        std::uint16_t index[BitCount];
        n_ = 0;
        for (int i = 0; i < Words; ++i)
            for (std::uint64_t x = pb.start.w[i]; x; x &= x - 1) {
                const int p = i * 64 + __builtin_ctzll(x);
                index[p] = std::uint16_t(n_);
                place_[n_++] = Place(p);
            }
        const std::uint16_t none = std::uint16_t(n_);
        wide_ = pb.graph != nullptr;
        aligned_ = wide_;
        if (wide_) {
            // Another board: up to four tiles above and two a side.
            auto of = [&](Place p) -> std::uint16_t { return p != Unused && Has(pb.start, p) ? index[p] : none; };
            const PlaceGraph& g = *pb.graph;
            for (int t = 0; t < n_; ++t) {
                const int p = place_[t];
                WideBlockers& b = wideBlock_[t];
                for (int j = 0; j < 4; ++j) b.above[j] = of(g.above[p][j]);
                for (int j = 0; j < 2; ++j) {
                    b.left[j] = of(g.left[p][j]);
                    b.right[j] = of(g.right[p][j]);
                }
                // When no tile has a second tile above it or on a side,
                // the first of each kind is all the rule needs.
                aligned_ = aligned_ && b.above[1] == none && b.left[1] == none && b.right[1] == none;
            }
        }
        auto at = [&](int row, int col, int slot) -> std::uint16_t {
            if (row < 0 || row >= Rows || col < 0 || col >= Cols || slot >= MaxHeight) return none;
            const Place p = Places.place[row][col][slot];
            return p != NoPlace && Has(pb.start, p) ? index[p] : none;
        };
        for (int t = 0; t < n_ && !wide_; ++t) {
            const int p = place_[t], r = Places.row[p], c = Places.col[p], s = Places.slot[p];
            Blockers& b = block_[t];
            b = {none, none, none, none, none};
            if (r == SpecialRow) {
                // Only the near right end can be held: by the far right end
                // beside it while either tile of the grid's right end rows is
                // there.
                if (c == NearRightEnd) {
                    b.left = at(SpecialRow, FarRightEnd, 0);
                    b.right1 = at(3, Cols - 1, 0);
                    b.right2 = at(4, Cols - 1, 0);
                }
                continue;
            }
            b.above = at(r, c, s + 1);
            if ((r == 3 || r == 4) && (c == 5 || c == 6)) b.apex = at(SpecialRow, Apex, 0);
            b.left = c > 0 ? at(r, c - 1, s) : (s == 0 && (r == 3 || r == 4)) ? at(SpecialRow, LeftEnd, 0) : none;
            b.right1 = c < Cols - 1 ? at(r, c + 1, s)
                                    : (s == 0 && (r == 3 || r == 4)) ? at(SpecialRow, NearRightEnd, 0) : none;
        }
        classes_ = 0;
        for (int k = 0; k < ClassCount; ++k) {
            if (pb.memberCount[k] != 2 && pb.memberCount[k] != 4) continue;
            ClassTiles& ct = class_[classes_++];
            ct.cls = std::uint8_t(k);
            ct.count = pb.memberCount[k];
            for (int i = 0; i < ct.count; ++i) ct.t[i] = index[pb.members[k][i]];
        }
    }

    // Runs one play per lane l < count: the choices are domain, but in lane l
    // class laneClass[l] has the pairings laneChoice[l] instead. Returns the
    // lanes that cleared the board.
    Lanes Run(const std::uint8_t* domain, int count, const std::uint8_t* laneClass, const std::uint8_t* laneChoice) {
        const Lanes all = LanesBelow(count);
        for (int t = 0; t < n_; ++t) gone_[t] = NoLanes();
        gone_[n_] = ~NoLanes();
        Lanes trying[ClassCount], with[ClassCount][3]; // with: lanes trying the class with pairing j allowed
        for (int k = 0; k < ClassCount; ++k) trying[k] = with[k][0] = with[k][1] = with[k][2] = NoLanes();
        for (int l = 0; l < count; ++l) {
            const Lanes bit = Lane(l);
            trying[laneClass[l]] |= bit;
            for (int j = 0; j < 3; ++j)
                if (laneChoice[l] >> j & 1) with[laneClass[l]][j] |= bit;
        }
        for (int i = 0; i < classes_; ++i) {
            ClassTiles& ct = class_[i];
            const int k = ct.cls;
            const std::uint8_t dom = ct.count == 2 ? 1 : domain[k];
            Lanes allowed[3], some = NoLanes(), twice = NoLanes();
            for (int j = 0; j < 3; ++j) {
                allowed[j] = with[k][j] | (dom >> j & 1 ? all & ~trying[k] : NoLanes());
                twice |= some & allowed[j];
                some |= allowed[j];
            }
            for (int j = 0; j < 3; ++j) {
                ct.single[j] = allowed[j] & ~twice;
                ct.allowed[j] = allowed[j] & twice;
            }
            opened_[i] = NoLanes();
        }
        // The classes with a tile left in some lane still moving. A lane in
        // which a whole round changed nothing has ended for good.
        std::uint8_t active[ClassCount];
        int activeCount = classes_;
        for (int i = 0; i < classes_; ++i) active[i] = std::uint8_t(i);
        Lanes moving = all;
        for (;;) {
            Lanes changed = NoLanes();
            int kept = 0;
            for (int a = 0; a < activeCount; ++a) {
                const int i = active[a];
                const ClassTiles& ct = class_[i];
                // Freedom is read as each class comes up, so that what went
                // earlier in the round already counts.
                Lanes f[4], taken[4] = {NoLanes(), NoLanes(), NoLanes(), NoLanes()};
                for (int j = 0; j < ct.count; ++j) f[j] = FreeOf(ct.t[j]);
                if (ct.count == 2) {
                    taken[0] = taken[1] = f[0] & f[1];
                } else {
                    // Opens where two tiles an allowed pairing pairs are free.
                    const Lanes open = (((f[0] & f[1]) | (f[2] & f[3])) & ct.allowed[0]) |
                                       (((f[0] & f[2]) | (f[1] & f[3])) & ct.allowed[1]) |
                                       (((f[0] & f[3]) | (f[1] & f[2])) & ct.allowed[2]);
                    const Lanes o = opened_[i] |= open;
                    // A tile goes with its partner under a fixed pairing, or
                    // on its own once its class has opened.
                    const Lanes* s1 = ct.single;
                    taken[0] = f[0] & ((f[1] & s1[0]) | (f[2] & s1[1]) | (f[3] & s1[2]) | o);
                    taken[1] = f[1] & ((f[0] & s1[0]) | (f[3] & s1[1]) | (f[2] & s1[2]) | o);
                    taken[2] = f[2] & ((f[3] & s1[0]) | (f[0] & s1[1]) | (f[1] & s1[2]) | o);
                    taken[3] = f[3] & ((f[2] & s1[0]) | (f[1] & s1[1]) | (f[0] & s1[2]) | o);
                }
                Lanes done = all;
                for (int j = 0; j < ct.count; ++j) {
                    Lanes& g = gone_[ct.t[j]];
                    changed |= taken[j] & ~g;
                    g |= taken[j];
                    done &= g;
                }
                if (Any((done ^ all) & moving)) active[kept++] = std::uint8_t(i);
            }
            activeCount = kept;
            if (!Any(changed)) break;
            moving = changed;
        }
        Lanes cleared = all;
        for (int t = 0; t < n_; ++t) cleared &= gone_[t];
        return cleared;
    }

    // The lanes in which tile t is free (or gone).
    Lanes FreeOf(int t) const {
        if (aligned_) {
            // A board whose tiles lie square on one another and side by
            // side: one tile above at most, one a side.
            const WideBlockers& w = wideBlock_[t];
            return gone_[w.above[0]] & (gone_[w.left[0]] | gone_[w.right[0]]);
        }
        if (wide_) {
            const WideBlockers& w = wideBlock_[t];
            return gone_[w.above[0]] & gone_[w.above[1]] & gone_[w.above[2]] & gone_[w.above[3]] &
                   ((gone_[w.left[0]] & gone_[w.left[1]]) | (gone_[w.right[0]] & gone_[w.right[1]]));
        }
        const Blockers& b = block_[t];
        return gone_[b.above] & gone_[b.apex] & (gone_[b.left] | (gone_[b.right1] & gone_[b.right2]));
    }

    // For each of the lanes given, the classes with tiles left where its
    // play stopped (bit = class).
    void StuckClasses(Lanes lanes, std::uint64_t* stuck) const {
        for (int l = 0; l < LaneCount; ++l) stuck[l] = 0;
        for (int i = 0; i < classes_; ++i) {
            const ClassTiles& ct = class_[i];
            Lanes done = gone_[ct.t[0]];
            for (int j = 1; j < ct.count; ++j) done &= gone_[ct.t[j]];
            const Lanes left = ~done & lanes;
            for (int w = 0; w < 2; ++w)
                for (std::uint64_t x = left[w]; x; x &= x - 1)
                    stuck[w * 64 + __builtin_ctzll(x)] |= std::uint64_t(1) << ct.cls;
        }
    }

    // Where lane l's play stopped: the tiles left, how many, and the classes
    // that had opened, as Relaxed would report them.
    void LaneState(int l, Bits& left, int& count, std::uint64_t& opened) const {
        std::memset(&left, 0, sizeof left);
        count = 0;
        for (int t = 0; t < n_; ++t)
            if (!HasLane(gone_[t], l)) {
                Set(left, place_[t]);
                ++count;
            }
        opened = 0;
        for (int i = 0; i < classes_; ++i)
            if (HasLane(opened_[i], l)) opened |= std::uint64_t(1) << class_[i].cls;
    }

private:
    struct Blockers {
        // The tile above, the centre's top tile, and the two sides (the
        // right side is held only while both of its tiles are there).
        std::uint16_t above, apex, left, right1, right2;
    };
    struct WideBlockers {
        std::uint16_t above[4], left[2], right[2];
    };
    struct ClassTiles {
        std::uint8_t cls = 0, count = 0;
        std::uint16_t t[4] = {};
        Lanes single[3];  // lanes in which the class keeps only pairing j
        Lanes allowed[3]; // of those, the lanes that allow pairing j
    };

    int n_ = 0, classes_ = 0;
    bool wide_ = false;
    bool aligned_ = false; // wide, with one tile above and one a side at most
    WideBlockers wideBlock_[TileCount];
    Place place_[TileCount];
    Blockers block_[TileCount];
    ClassTiles class_[ClassCount];
    Lanes opened_[ClassCount];
    Lanes gone_[TileCount + 1];
};

} // namespace kobanu::solver
