// The side-by-side relaxed plays against the one-at-a-time relaxed play: for
// every lane, the same outcome, the same tiles left and the same classes
// opened, on fresh deals and on positions after random play, under mixed
// choices.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "model/deal.h"
#include "model/layout.h"
#include "model/pairs.h"
#include "solver/batch_play.h"

using namespace kobanu;
using namespace kobanu::solver;

namespace {

Board RandomPosition(std::mt19937& rng) {
    Board b = DealtGame(std::int32_t(1 + rng() % 32000));
    const int moves = int(rng() % 50);
    PairList list;
    for (int m = 0; m < moves; ++m) {
        const int n = FindPairs(b, list);
        if (n == 0) break;
        const PairRecord p = list.records[rng() % unsigned(n)];
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
    }
    return b;
}

struct LaneTally {
    int lanesChecked = 0, lanesFailed = 0, wideBatches = 0;
};

// One batch of lanes on the problem against the single play, lane by lane.
void CheckLanes(const Problem& pb, std::mt19937& rng, int round, LaneTally& tally) {
    // Choices as the search makes them: most classes open, some fixed,
    // some down to two pairings.
    std::uint8_t domain[ClassCount];
    for (int c = 0; c < ClassCount; ++c) {
        const unsigned r = rng() % 10;
        domain[c] = pb.memberCount[c] != 4 ? 1
                    : r < 6                ? AllPairings
                    : r < 8                ? std::uint8_t(1 << rng() % 3)
                                           : std::uint8_t(AllPairings & ~(1 << rng() % 3));
    }
    // Every class narrowed to each pairing it allows, or (every other
    // round) widened to more pairings than the others allow it.
    std::uint8_t laneClass[LaneCount], laneChoice[LaneCount];
    int count = 0;
    for (int c = 0; c < ClassCount && count < LaneCount; ++c) {
        if (pb.memberCount[c] != 4) continue;
        if (round % 2 == 0) {
            for (int k = 0; k < 3 && count < LaneCount; ++k)
                if (domain[c] >> k & 1 && !IsSingle(domain[c])) {
                    laneClass[count] = std::uint8_t(c);
                    laneChoice[count++] = std::uint8_t(1 << k);
                }
        } else if (domain[c] != AllPairings) {
            laneClass[count] = std::uint8_t(c);
            laneChoice[count++] = rng() % 2 ? AllPairings : std::uint8_t(domain[c] | 1 << rng() % 3);
        }
    }
    if (count == 0) return;
    tally.wideBatches += count > 64;
    BatchPlay batch(pb);
    Relaxed single(pb);
    const Lanes cleared = batch.Run(domain, count, laneClass, laneChoice);
    for (int l = 0; l < count; ++l) {
        std::uint8_t laneDomain[ClassCount];
        std::memcpy(laneDomain, domain, sizeof laneDomain);
        laneDomain[laneClass[l]] = laneChoice[l];
        const bool clears = single.Run(laneDomain);
        Bits left;
        int leftCount;
        std::uint64_t opened;
        batch.LaneState(l, left, leftCount, opened);
        ASSERT_EQ(HasLane(cleared, l), clears) << "round " << round << " lane " << l;
        ASSERT_EQ(std::memcmp(&left, &single.Left(), sizeof left), 0) << "round " << round << " lane " << l;
        ASSERT_EQ(leftCount, single.LeftCount());
        ASSERT_EQ(opened, single.Opened()) << "round " << round << " lane " << l;
        if (pb.graph) {
            // The free set the play kept as tiles went is the rule's own.
            Bits free;
            LayoutFreeSet(*pb.graph, single.Left(), free);
            ASSERT_EQ(std::memcmp(&free, &single.LayoutFree(), sizeof free), 0) << "round " << round << " lane " << l;
        }
        ++tally.lanesChecked;
        tally.lanesFailed += !clears;
    }
    // Lanes past the count are left alone.
    for (int l = count; l < LaneCount; ++l) ASSERT_FALSE(HasLane(cleared, l));
}

// A stepped pyramid of whole-tile steps (each tile square on the one below,
// one neighbour a side at most) of 144 places.
Layout SquarePyramid() {
    Layout l{"steps", {}};
    const int sizes[][2] = {{12, 7}, {8, 5}, {6, 1}};
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < sizes[z][1]; ++y)
            for (int x = 0; x < sizes[z][0]; ++x) l.places.push_back({2 * (x + z), 2 * (y + z), z});
    return l;
}

// A position on the layout after a random number of random removals.
std::vector<TileId> RandomLayoutPosition(const LayoutRules& rules, std::mt19937& rng) {
    std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), SeedForGame(std::int32_t(1 + rng() % 32000)));
    const int moves = int(rng() % 40);
    for (int m = 0; m < moves; ++m) {
        const std::vector<std::array<int, 2>> pairs = FreeMatchingPairs(rules, tiles);
        if (pairs.empty()) break;
        const auto& p = pairs[rng() % pairs.size()];
        tiles[std::size_t(p[0])] = tiles[std::size_t(p[1])] = NoTile;
    }
    return tiles;
}

} // namespace

TEST(BatchPlay, EveryLaneEndsWhereTheSinglePlayEnds) {
    std::mt19937 rng(1217);
    static Problem pb; // large; one is enough
    LaneTally tally;
    for (int round = 0; round < 400; ++round) {
        ASSERT_TRUE(ReadProblem(RandomPosition(rng), pb));
        CheckLanes(pb, rng, round, tally);
        if (HasFatalFailure()) return;
    }
    // Both outcomes, and batches wider than one 64-bit word, came up.
    EXPECT_GT(tally.lanesChecked, 5000);
    EXPECT_GT(tally.lanesFailed, 1000);
    EXPECT_GT(tally.lanesChecked - tally.lanesFailed, 1000);
    EXPECT_GT(tally.wideBatches, 10);
}

// The same on other boards: one whose tiles lie at half-tile offsets (up to
// four above a tile, two a side) and one of square steps, which the batch
// plays by a shorter rule.
TEST(BatchPlay, EveryLaneEndsWhereTheSinglePlayEndsOnOtherBoards) {
    std::mt19937 rng(2212);
    static Problem pb;
    static PlaceGraph graph;
    for (const Layout& layout : {TurtleLayout(), SquarePyramid()}) {
        ASSERT_EQ(LayoutProblem(layout), "");
        const LayoutRules rules(layout);
        ASSERT_TRUE(BuildPlaceGraph(rules, graph));
        LaneTally tally;
        for (int round = 0; round < 150; ++round) {
            ASSERT_TRUE(ReadLayoutProblem(graph, RandomLayoutPosition(rules, rng).data(), pb));
            CheckLanes(pb, rng, round, tally);
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(tally.lanesChecked, 2000) << layout.name;
        EXPECT_GT(tally.lanesFailed, 200) << layout.name;
        EXPECT_GT(tally.lanesChecked - tally.lanesFailed, 200) << layout.name;
    }
}
