#pragma once
// The 15-bit shift-register generator every deal comes from, the deal itself
// and the quick test for two patterns that make a deal impossible to clear.
#include <cstdint>

#include "model/board.h"

namespace kobanu {

inline constexpr std::int32_t BaseSeed = 21930; // 0x55AA, game 1
inline constexpr int MaxGameNumber = 32000;
// The last number a game can have: far from the end of the integers, for the
// next game adds one and the game selection opens at the next number. Past
// 32000 the generator simply goes on from where the deal before left it.
inline constexpr std::int32_t LastGameNumber = 999'999'999;

struct DealGenerator {
    // Never masked: the high bits keep whatever the shifts leave there.
    std::int32_t state = BaseSeed;

    // One step; returns the low 16 bits of the new state.
    std::uint16_t NextRandom() {
        std::uint32_t x = std::uint32_t(state) << 1;
        std::uint32_t b = ((x >> 15) ^ (x >> 14)) & 1u;
        x = (x & ~1u) | b;
        state = std::int32_t(x);
        return std::uint16_t(x & 0xFFFF);
    }
};

// The state after the given number of steps, without stepping through
// whole periods of the register.
std::int32_t AdvanceGenerator(std::int32_t state, std::uint64_t steps);

// BaseSeed advanced by 144 * (n - 1) steps. n <= 1 gives BaseSeed.
std::int32_t SeedForGame(std::int32_t n);

// The time-based game number, 1..32000; t is seconds since 1970 as signed 32 bits.
// Uses (and leaves advanced) the given generator.
std::int32_t RandomGameNumber(DealGenerator& gen, std::int32_t t);
inline std::int32_t RandomGameNumber(std::int32_t t) {
    DealGenerator g;
    return RandomGameNumber(g, t);
}

// Fills the board from the generator's current state (144 draws) and returns
// the DealSeed, the state at the start of the deal.
std::int32_t DealBoard(Board& board, DealGenerator& gen);

// The board dealt from the generator state seed (a deal's DealSeed), and the
// board of game n.
Board DealtBoard(std::int32_t seed);
inline Board DealtGame(std::int32_t n) { return DealtBoard(SeedForGame(n)); }

// The two patterns: a grid stack holding three tiles of one class (the Apex
// class counted once for the centre stacks), or three Apex partners in the
// four centre stacks. Only meaningful on a fresh deal.
bool IsUnclearable(const Board& board);

} // namespace kobanu
