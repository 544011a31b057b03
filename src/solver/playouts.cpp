/*
 * Random plays from a position, summed as plays, clears and tiles left. Plays serves both boards
 * through three callables that give the free set: RandomLayoutPlayouts keeps a place graph's free
 * set as each tile leaves, while RandomPlayouts works out the classic set afresh each round. Each
 * round takes every class whose remaining tiles are all free, or else one random free pair; a play
 * ends on an empty board or when no pair is free.
 */
#include "solver/rng.h"
#include "solver/playouts.h"

#include "solver/board_bits.h"
#include "solver/relaxed_play.h"

namespace kobanu {

namespace {

using solver::Bits;
using solver::BitCount;
using solver::Places;
using solver::Words;
using solver::Rng;

// Random plays from start. freeOf(present, f) fills the free set at the
// start of a play; gone(present, f, p) keeps it after the tile at p has left
// present, and refresh(present, f) at the start of each round. A board whose
// free set is cheap to work out afresh (the classic one) does it in refresh
// and nothing in gone; another board keeps it as tiles go.
template <class FreeOf, class Gone, class Refresh>
PlayoutSummary Plays(const Bits& start, const std::uint8_t* cls, const std::uint8_t* members, int tiles, int count,
                     std::uint64_t seed, const FreeOf& freeOf, const Gone& gone, const Refresh& refresh) {
    PlayoutSummary sum;
    // The seed is scrambled by a multiply and add, and one generator serves every play in turn, so
    // the same seed and count give the same summary.
    Rng rng{seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull};
    for (int play = 0; play < count; ++play) {
        // Each play starts again from start with full class counts; only sum and rng carry over
        // between plays.
        Bits present = start;
        std::uint8_t remaining[ClassCount];
        for (int k = 0; k < ClassCount; ++k) remaining[k] = members[k];
        int left = tiles;
        Bits f;
        freeOf(present, f);
        auto take = [&](int p) {
            solver::Clear(present, p);
            gone(present, f, p);
        };
        for (;;) {
            refresh(present, f);
            std::uint16_t freeTiles[ClassCount][4];
            std::uint8_t freeCount[ClassCount] = {};
            for (int i = 0; i < Words; ++i)
                for (std::uint64_t x = f.w[i]; x; x &= x - 1) {
                    const int p = i * 64 + __builtin_ctzll(x);
                    const int k = cls[p];
                    // A class has at most four tiles, so the cap keeps writes inside freeTiles[k].
                    if (freeCount[k] < 4) freeTiles[k][freeCount[k]++] = std::uint16_t(p);
                }
            // A class all of whose tiles are free goes whole.
            bool tookWhole = false;
            int pairs = 0;
            for (int k = 0; k < ClassCount; ++k) {
                // E.g. a class with two tiles left, both free, goes at once; the round then
                // restarts so the free set is read again before any random pair.
                if (remaining[k] > 0 && freeCount[k] == remaining[k]) {
                    for (int j = 0; j < freeCount[k]; ++j) take(freeTiles[k][j]);
                    left -= remaining[k];
                    remaining[k] = 0;
                    tookWhole = true;
                }
                // Pairs among n free tiles of a class: 2 give 1, 3 give 3, 4 give 6.
                pairs += freeCount[k] * (freeCount[k] - 1) / 2;
            }
            if (tookWhole) continue;
            // No class has two free tiles: the play is stuck and ends with left tiles on the
            // board.
            if (pairs == 0) break;
            // pick numbers all free pairs class by class. E.g. pair counts 1 then 3 and pick 2:
            // the first class is skipped (pick 1); in the second, (0,1) sees 1, (0,2) sees 0 and
            // is taken, and pick is then negative so no later pair matches.
            int pick = rng.Below(pairs);
            for (int k = 0; k < ClassCount; ++k) {
                const int n = freeCount[k] * (freeCount[k] - 1) / 2;
                if (pick >= n) {
                    pick -= n;
                    continue;
                }
                for (int a = 0; a < freeCount[k]; ++a)
                    for (int b = a + 1; b < freeCount[k]; ++b)
                        if (pick-- == 0) {
                            take(freeTiles[k][a]);
                            take(freeTiles[k][b]);
                        }
                remaining[k] = std::uint8_t(remaining[k] - 2);
                left -= 2;
                break;
            }
        }
        ++sum.plays;
        // Only a play that emptied the board counts as cleared; tilesLeft adds every play's
        // leftover.
        if (left == 0) ++sum.cleared;
        sum.tilesLeft += left;
    }
    return sum;
}

} // namespace

PlayoutSummary RandomLayoutPlayouts(const LayoutRules& rules, const std::vector<TileId>& tiles, int count,
                                    std::uint64_t seed) {
    // The graph and problem are kept per thread and reused; pb.graph points at graph, so both must
    // stay together. A tile list of the wrong size or a layout that cannot be read gives an empty
    // summary with no plays.
    static thread_local solver::PlaceGraph graph;
    static thread_local solver::Problem pb;
    if (int(tiles.size()) != rules.PlaceCount() || !solver::BuildPlaceGraph(rules, graph) ||
        !solver::ReadLayoutProblem(graph, tiles.data(), pb))
        return {};
    // The free set is worked out once per play and then kept as each tile goes, so refresh has
    // nothing to do.
    return Plays(
        pb.start, pb.cls, pb.memberCount, pb.tiles, count, seed,
        [](const Bits& present, Bits& f) { solver::LayoutFreeSet(graph, present, f); },
        [](const Bits& present, Bits& f, int p) { solver::LayoutFreeAfterRemoval(graph, present, f, p); },
        [](const Bits&, Bits&) {});
}

PlayoutSummary RandomPlayouts(const Board& board, int count, std::uint64_t seed) {
    Bits start{};
    std::uint8_t cls[BitCount] = {};
    std::uint8_t members[ClassCount] = {};
    int tiles = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            for (int s = 0; s < board.Height(c, r) && s < LayoutTable[r][c]; ++s) {
                const int p = Places.place[r][c][s];
                const TileId t = board.stacks[r][c][s];
                if (t >= TileCount) continue;
                solver::Set(start, p);
                cls[p] = ClassOf(t);
                ++members[cls[p]];
                ++tiles;
            }
    // The classic board keeps no free set between rounds: refresh works it out from present at
    // each round.
    return Plays(
        start, cls, members, tiles, count, seed, [](const Bits&, Bits&) {}, [](const Bits&, Bits&, int) {},
        [](const Bits& present, Bits& f) { solver::FreeSet(present, f); });
}

} // namespace kobanu
