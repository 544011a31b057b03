/*
 * Turns game numbers into generator states and states into boards. A deal draws one random number
 * for each of the 144 layout slots, so SeedForGame moves 144 steps per game. DealBoard fills the
 * cells row by row, then column by column, then slot by slot, drawing tiles from a pool that
 * shrinks with each draw. IsUnclearable looks for stacks whose classes make the deal impossible to
 * clear.
 */
#include "model/deal.h"

#include <cstring>

namespace kobanu {

std::int32_t AdvanceGenerator(std::int32_t state, std::uint64_t steps) {
    DealGenerator g{state};
    if (steps > 64) {
        // After 32 steps the state is made only of feedback bits, and those
        // repeat with the period of the 15-bit register; skip whole periods.
        const std::int32_t low = state & 0x7FFF;
        DealGenerator probe{state};
        std::uint64_t period = 0;
        do {
            probe.NextRandom();
            ++period;
        } while ((probe.state & 0x7FFF) != low && period <= 0x8000);
        // With a period of 100 and 1000 steps, only 32 + 968 % 100 = 100 steps are run.
        if (period <= 0x8000 && steps > 32 + period) steps = 32 + (steps - 32) % period;
    }
    for (std::uint64_t i = 0; i < steps; ++i) g.NextRandom();
    return g.state;
}

std::int32_t SeedForGame(std::int32_t n) {
    if (n <= 1) return BaseSeed;
    // Game 2 is 144 steps from BaseSeed, game 3 is 288 steps, and so on.
    return AdvanceGenerator(BaseSeed, std::uint64_t(TileCount) * std::uint64_t(n - 1));
}

std::int32_t RandomGameNumber(DealGenerator& gen, std::int32_t t) {
    gen.state = t;
    // C's % keeps the sign of t; a time before 1970 simply takes no steps.
    std::int32_t steps = t % 50 - 1;
    for (std::int32_t i = 0; i < steps; ++i) gen.NextRandom();
    // The sign bit is masked off, so the result lies in 1..32000.
    return std::int32_t((std::uint32_t(gen.state) & 0x7FFFFFFFu) % 32000u) + 1;
}

Board DealtBoard(std::int32_t seed) {
    Board b;
    DealGenerator gen;
    gen.state = seed;
    DealBoard(b, gen);
    return b;
}

std::int32_t DealBoard(Board& board, DealGenerator& gen) {
    const std::int32_t seed = gen.state;
    for (int i = 0; i < TileCount; ++i) board.face[i] = FaceTable.face[i];
    TileId pool[TileCount];
    int size = TileCount;
    for (int i = 0; i < TileCount; ++i) pool[i] = TileId(i);
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            std::memset(board.stacks[row][col], NoTile, MaxHeight);
            const int h = LayoutTable[row][col];
            board.heights[row][col] = std::uint8_t(h);
            for (int slot = 0; slot < h; ++slot) {
                // Picking index k, then closing the gap below, draws each tile exactly once.
                const int k = gen.NextRandom() % size;
                const TileId t = pool[k];
                board.stacks[row][col][slot] = t;
                board.locCol[t] = std::uint8_t(col);
                board.locRow[t] = std::uint8_t(row);
                // The length counts bytes, which matches the number of tiles because TileId is one
                // byte wide.
                std::memmove(pool + k, pool + k + 1, std::size_t(size - k - 1));
                --size;
            }
        }
    }
    return seed;
}

bool IsUnclearable(const Board& board) {
    const TileId apex = board.TopTile(Apex, SpecialRow);
    const bool apexPresent = apex != NoTile;
    for (int row = 0; row < GridRows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            int counter[ClassCount] = {};
            const bool centre = (row == 3 || row == 4) && (col == 5 || col == 6);
            // A centre cell counts the apex tile as one more of its class.
            if (centre && apexPresent) counter[ClassOf(apex)] = 1;
            for (int s = 0; s < board.Height(col, row); ++s)
                if (++counter[ClassOf(board.stacks[row][col][s])] > 2) return true;
        }
    }
    if (!apexPresent) return false;
    int count = 0;
    for (int row = 3; row <= 4; ++row)
        for (int col = 5; col <= 6; ++col)
            for (int s = 0; s < board.Height(col, row); ++s)
                if (ClassOf(board.stacks[row][col][s]) == ClassOf(apex)) ++count;
    // Exactly three tiles of the apex's class in the four centre cells also makes the deal
    // unclearable.
    return count == 3;
}

} // namespace kobanu
