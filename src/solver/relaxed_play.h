#pragma once
// Relaxed play, the test everything in the solver rests on. Internal to
// src/solver.
#include <cstdint>
#include <cstring>

#include "model/layout.h"
#include "solver/board_bits.h"

namespace kobanu::solver {

// Pairing k of a class whose four tiles are m[0..3] pairs m[0] with m[k + 1]
// and the other two together; PairingPartner[k][i] is the index paired with
// i. A class's remaining choice is a mask of pairings, bit k for pairing k.
inline constexpr std::uint8_t PairingPartner[3][4] = {{1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};
inline constexpr std::uint8_t AllPairings = 7;

constexpr bool IsSingle(std::uint8_t domain) { return (domain & (domain - 1)) == 0; }

// The pairing that pairs indices x and y of a class (as a mask bit).
constexpr std::uint8_t PairingOf(int x, int y) {
    const int partnerOf0 = x == 0 ? y : y == 0 ? x : 6 - x - y;
    return std::uint8_t(1 << (partnerOf0 - 1));
}

// A position to solve, tile by tile. Arrays over places are indexed by the
// place's bit number.
struct Problem {
    Bits start;
    int tiles = 0;
    std::uint8_t cls[BitCount];
    std::uint8_t indexInClass[BitCount];
    Place partner[3][BitCount]; // the tile paired with a tile under pairing k
    Place members[ClassCount][4];
    std::uint8_t memberCount[ClassCount];
    // The places of another board than the classic one and what holds each;
    // null for the classic board, whose rule is FreeSet's.
    const PlaceGraph* graph = nullptr;
    Bits startFree; // with a graph: the free tiles of start
};

// The free tiles of a set of present tiles under the problem's board.
inline void FreeTiles(const Problem& pb, const Bits& P, Bits& F) {
    if (pb.graph)
        LayoutFreeSet(*pb.graph, P, F);
    else
        FreeSet(P, F);
}

// Reads the board into places and classes. False for a board no play can
// reach: a stack above its layout height, a tile number out of range, a tile
// twice.
bool ReadProblem(const Board& board, Problem& pb);

// The places of a layout and what holds each, from its rules; false for more
// places than one set of tiles, or a place held by more than its rule allows.
bool BuildPlaceGraph(const LayoutRules& rules, PlaceGraph& graph);

// The same for a position on a layout: tiles[p] is the tile at place p, NoTile
// where it has gone. The graph must outlive the problem.
bool ReadLayoutProblem(const PlaceGraph& graph, const TileId* tiles, Problem& pb);

// What a run keeps besides its outcome.
enum class Record : std::uint8_t {
    Nothing,
    Order, // the order of removals
    Moves, // the pairs, in play order
};

// OpensWith[domain][free]: whether a class with these pairings allowed and
// these of its four tiles free (bit = index in class) holds a free pair.
struct OpenTable {
    bool v[8][16];
    constexpr OpenTable() : v{} {
        for (int dom = 0; dom < 8; ++dom)
            for (int f = 0; f < 16; ++f)
                for (int k = 0; k < 3; ++k) {
                    if (!(dom >> k & 1)) continue;
                    const int a = 1 | 1 << (k + 1), b = 0xF & ~a;
                    if ((f & a) == a || (f & b) == b) v[dom][f] = true;
                }
    }
};
inline constexpr OpenTable OpensWith{};

// Relaxed play. A class with one pairing left removes a pair when both its
// tiles are free. A class with a choice left opens when two of its tiles that
// an allowed pairing would pair are free together, taking every free tile of
// it, and from then on takes each further tile as soon as it is free on its
// own. Taking tiles only ever frees others, so every real play of every
// allowed completion takes no tile this play could not take: when it leaves
// tiles behind, no completion clears the board. The play is a closure, so
// the order inside it does not change the outcome.
//
// With one pairing left everywhere it is exactly greedy play of those pairs,
// which clears the board whenever any order of them can; its removals are
// then a winning line.
//
// The play runs in rounds: the free set is taken at the start of a round and
// every tile it shows is visited. Tiles taken in one round were all free at
// its start, so they could equally have gone together.
class Relaxed {
public:
    explicit Relaxed(const Problem& pb) : pb_(pb) {}

    // domain[c]: the pairings class c may still use (classes with two tiles
    // have pairing 0). True when the board ends empty.
    template <Record K = Record::Nothing>
    bool Run(const std::uint8_t* domain) {
        return Resume<K>(pb_.start, pb_.tiles, 0, domain, nullptr, pb_.graph ? &pb_.startFree : nullptr);
    }

    // The same from a position reached from the problem's start by taking
    // pairs; a class with two tiles left must allow only the pairing that
    // pairs them. On another board, free (when given) is the position's free
    // set, which then needs no working out.
    template <Record K = Record::Nothing>
    bool RunFrom(const Bits& start, int tiles, const std::uint8_t* domain, const Bits* free = nullptr) {
        return Resume<K>(start, tiles, 0, domain, nullptr, free);
    }

    // Goes on from a position some relaxed play reached, with opened the
    // classes that had opened there. Under
    // choices that allow every removal made so far, the play ends where a
    // play from the start would: it is a closure, so the order of removals
    // does not matter. When the position is where a play under narrower
    // choices ended, the free tiles of the classes whose rules are unchanged
    // have nothing more to say until something else moves; passing them as
    // settled spares visiting them.
    template <Record K = Record::Nothing>
    bool Resume(const Bits& start, int tiles, std::uint64_t opened, const std::uint8_t* domain,
                const Bits* settled = nullptr, const Bits* free = nullptr) {
        return pb_.graph ? Play<K, true>(start, tiles, opened, domain, settled, free)
                         : Play<K, false>(start, tiles, opened, domain, settled, free);
    }

    // The tiles left when the play stopped, and the classes that had opened.
    const Bits& Left() const { return present_; }
    int LeftCount() const { return left_; }
    std::uint64_t Opened() const { return opened_; }
    // With Record::Order: the removals in order (since the play last started
    // or resumed).
    const Place* Removed() const { return removed_; }
    int RemovedCount() const { return removedCount_; }
    // With Record::Moves.
    int MoveCount() const { return moveCount_; }
    Place MoveTile(int move, int which) const { return moves_[move][which]; }
    // On another board than the classic one: the free tiles of Left().
    const Bits& LayoutFree() const { return free_; }

private:
    // On another board the free set is worked out once and then kept as
    // tiles go (LayoutFreeAfterRemoval), where the classic board's rule
    // costs less than keeping it; each round still reads the set as it was
    // at the round's start, so both ways visit the same tiles in the same
    // order.
    template <Record K, bool OnLayout>
    bool Play(const Bits& start, int tiles, std::uint64_t opened, const std::uint8_t* domain, const Bits* settled,
              const Bits* free) {
        present_ = start;
        if constexpr (OnLayout) {
            if (free)
                free_ = *free;
            else
                LayoutFreeSet(*pb_.graph, present_, free_);
        }
        if (settled)
            seen_ = *settled;
        else
            std::memset(&seen_, 0, sizeof seen_);
        opened_ = opened;
        domain_ = domain;
        left_ = tiles;
        removedCount_ = 0;
        moveCount_ = 0;
        for (;;) {
            Bits f;
            if constexpr (OnLayout)
                f = free_;
            else
                FreeSet(present_, f);
            bool any = false;
            for (int i = 0; i < Words; ++i) {
                std::uint64_t fresh = f.w[i] & ~seen_.w[i];
                if (!fresh) continue;
                any = true;
                seen_.w[i] |= fresh;
                while (fresh) {
                    const int b = __builtin_ctzll(fresh);
                    fresh &= fresh - 1;
                    if (present_.w[i] >> b & 1) Visit<K, OnLayout>(i * 64 + b);
                }
            }
            if (!any) break;
        }
        return left_ == 0;
    }

    // Free once seen free and still there: freedom is never lost.
    bool IsFreeNow(int p) const { return Has(seen_, p) && Has(present_, p); }

    template <Record K, bool OnLayout>
    void Remove(int p) {
        Clear(present_, p);
        if constexpr (OnLayout) LayoutFreeAfterRemoval(*pb_.graph, present_, free_, p);
        --left_;
        if constexpr (K == Record::Order) removed_[removedCount_++] = Place(p);
    }

    template <Record K, bool OnLayout>
    void Visit(int p) {
        const int c = pb_.cls[p];
        const std::uint8_t dom = domain_[c];
        if (IsSingle(dom)) {
            const int q = pb_.partner[__builtin_ctz(dom)][p];
            if (!IsFreeNow(q)) return;
            if constexpr (K == Record::Moves) {
                moves_[moveCount_][0] = Place(p);
                moves_[moveCount_][1] = Place(q);
                ++moveCount_;
            }
            Remove<K, OnLayout>(p);
            Remove<K, OnLayout>(q);
            return;
        }
        if (opened_ >> c & 1) {
            Remove<K, OnLayout>(p);
            return;
        }
        const Place* m = pb_.members[c];
        const int freeMask = int(IsFreeNow(m[0])) | int(IsFreeNow(m[1])) << 1 | int(IsFreeNow(m[2])) << 2 |
                             int(IsFreeNow(m[3])) << 3;
        if (!OpensWith.v[dom][freeMask]) return;
        opened_ |= std::uint64_t(1) << c;
        for (int i = 0; i < 4; ++i)
            if (freeMask >> i & 1) Remove<K, OnLayout>(m[i]);
    }

    const Problem& pb_;
    const std::uint8_t* domain_ = nullptr;
    Bits present_{};
    Bits seen_{};
    Bits free_{};
    std::uint64_t opened_ = 0;
    int left_ = 0;
    Place removed_[TileCount];
    int removedCount_ = 0;
    Place moves_[TileCount / 2][2];
    int moveCount_ = 0;
};

} // namespace kobanu::solver
