#pragma once
// The layout as bit sets, for the solver. Internal to src/solver.
//
// A set of the places a tile can lie (row, column, slot) is nine 64-bit words: two per
// slot height (rows 0..3 and rows 4..7, sixteen bits a row with the columns in
// bits 0..11), and one word for the special cells (bit = column in row 8). The
// unused columns 12..15 stay empty, so shifting a word by one bit moves every
// tile onto its neighbour in the same row and slot height, and nothing across
// rows. The free rule of the whole board then takes a few dozen operations.
#include <cstdint>

#include "model/board.h"

namespace kobanu::solver {

inline constexpr int Words = 9;
inline constexpr int SpecialWord = 8;
// A tile's place is named by its bit: word * 64 + bit, 0..575, so that a
// lookup needs no table.
inline constexpr int BitCount = Words * 64;
using Place = std::uint16_t;
inline constexpr Place NoPlace = 0xFFFF;

struct Bits {
    std::uint64_t w[Words];
};

struct PlaceTable {
    Place place[Rows][Cols][MaxHeight]; // NoPlace where the layout has no slot
    std::uint8_t row[BitCount], col[BitCount], slot[BitCount];

    constexpr PlaceTable() : place{}, row{}, col{}, slot{} {
        for (auto& r : place)
            for (auto& c : r)
                for (auto& s : c) s = NoPlace;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                for (int s = 0; s < LayoutTable[r][c]; ++s) {
                    const int p = r == SpecialRow ? SpecialWord * 64 + c : (s * 2 + r / 4) * 64 + (r % 4) * 16 + c;
                    place[r][c][s] = Place(p);
                    row[p] = std::uint8_t(r);
                    col[p] = std::uint8_t(c);
                    slot[p] = std::uint8_t(s);
                }
    }
};

inline constexpr PlaceTable Places{};

constexpr std::uint64_t GridBit(int row, int col) { return std::uint64_t(1) << ((row % 4) * 16 + col); }
constexpr std::uint64_t SpecialBit(int col) { return std::uint64_t(1) << col; }

inline bool Has(const Bits& b, int p) { return b.w[p >> 6] >> (p & 63) & 1; }
inline void Clear(Bits& b, int p) { b.w[p >> 6] &= ~(std::uint64_t(1) << (p & 63)); }
inline void Set(Bits& b, int p) { b.w[p >> 6] |= std::uint64_t(1) << (p & 63); }

// The free tiles of the set of present tiles P: the board's free rule, all
// tiles at once. Free means "may be taken now", so only tops are free.
inline void FreeSet(const Bits& P, Bits& F) {
    const std::uint64_t sp = P.w[SpecialWord];
    const bool leftEnd = sp & SpecialBit(LeftEnd);
    const bool nearRight = sp & SpecialBit(NearRightEnd);
    const bool apex = sp & SpecialBit(Apex);
    // Rows 3 and 4 meet the end tiles: row 3 is the top row of word 0 and
    // row 4 the bottom row of word 1.
    const std::uint64_t endLeft[2] = {leftEnd ? GridBit(3, 0) : 0, leftEnd ? GridBit(4, 0) : 0};
    const std::uint64_t endRight[2] = {nearRight ? GridBit(3, 11) : 0, nearRight ? GridBit(4, 11) : 0};
    const std::uint64_t centre[2] = {apex ? GridBit(3, 5) | GridBit(3, 6) : 0,
                                     apex ? GridBit(4, 5) | GridBit(4, 6) : 0};
    for (int s = 0; s < MaxHeight; ++s)
        for (int h = 0; h < 2; ++h) {
            const int i = s * 2 + h;
            const std::uint64_t p = P.w[i];
            const std::uint64_t above = s + 1 < MaxHeight ? P.w[i + 2] : 0;
            std::uint64_t left = p << 1, right = p >> 1;
            if (s == 0) {
                left |= endLeft[h];
                right |= endRight[h];
            }
            F.w[i] = p & ~above & ~(left & right) & ~centre[h];
        }
    const bool farRight = sp & SpecialBit(FarRightEnd);
    const bool nearBlocked = farRight && ((P.w[0] & GridBit(3, 11)) || (P.w[1] & GridBit(4, 11)));
    F.w[SpecialWord] = sp & ~(nearBlocked ? SpecialBit(NearRightEnd) : 0);
}

// Any other board: places are numbered 0..n-1 (n <= 144, so the first three
// words) in the layout's order, and each place lists the places that can
// hold it (model/layout.h). Where a place has fewer, the list is filled with
// Unused, a bit no layout board ever sets, so the rule needs no test for it.
inline constexpr Place Unused = BitCount - 1;

struct PlaceGraph {
    int count = 0;
    Place above[TileCount][4];
    Place left[TileCount][2];
    Place right[TileCount][2];
    // What each place holds, as sets of places: those it lies over, those
    // whose left neighbour it is, and those whose right neighbour it is.
    std::uint64_t covers[TileCount][3];
    std::uint64_t leftOf[TileCount][3];
    std::uint64_t rightOf[TileCount][3];
    // The same as one list: the places whose freedom the tile at a place
    // can take away (four below it at most, two a side), Unused after the last.
    Place holds[TileCount][8];
};

// The free rule of a layout over the set of present tiles: what the present
// tiles hold, gathered without a branch, then the tiles nothing covers and
// that lack a neighbour on one side.
inline void LayoutFreeSet(const PlaceGraph& g, const Bits& P, Bits& F) {
    std::uint64_t covered[3] = {}, hasLeft[3] = {}, hasRight[3] = {};
    for (int i = 0; i < 3; ++i)
        for (std::uint64_t x = P.w[i]; x; x &= x - 1) {
            const int q = i * 64 + __builtin_ctzll(x);
            for (int j = 0; j < 3; ++j) {
                covered[j] |= g.covers[q][j];
                hasLeft[j] |= g.rightOf[q][j];
                hasRight[j] |= g.leftOf[q][j];
            }
        }
    for (int j = 0; j < 3; ++j) F.w[j] = P.w[j] & ~covered[j] & ~(hasLeft[j] & hasRight[j]);
    for (int j = 3; j < Words; ++j) F.w[j] = 0;
}

// Whether the present tile at place p is free under the layout's rule.
inline bool LayoutIsFree(const PlaceGraph& g, const Bits& P, int p) {
    const Place* a = g.above[p];
    if (Has(P, a[0]) || Has(P, a[1]) || Has(P, a[2]) || Has(P, a[3])) return false;
    return !((Has(P, g.left[p][0]) || Has(P, g.left[p][1])) && (Has(P, g.right[p][0]) || Has(P, g.right[p][1])));
}

// Keeps F the free set of P as a tile goes: the tile at place q has just
// left P. Taking a tile away only frees others, and only those it held, so
// the set stays exactly LayoutFreeSet's without going over the whole board.
inline void LayoutFreeAfterRemoval(const PlaceGraph& g, const Bits& P, Bits& F, int q) {
    Clear(F, q);
    for (const Place p : g.holds[q]) {
        if (p == Unused) break;
        if (Has(P, p) && !Has(F, p) && LayoutIsFree(g, P, p)) Set(F, p);
    }
}

inline bool Empty(const Bits& b) {
    std::uint64_t x = 0;
    for (int i = 0; i < Words; ++i) x |= b.w[i];
    return x == 0;
}

} // namespace kobanu::solver
