// The solver's entry points: the schedule that shares the work between
// random plays and the searches, and the check of every line it hands out.
#include "solver/solver.h"

#include <algorithm>
#include <cstring>

#include "solver/guided_playout.h"
#include "solver/relaxed_play.h"
#include "solver/rng.h"
#include "solver/search.h"

namespace kobanu {
namespace {

using solver::AllPairings;
using solver::Places;
using solver::Problem;
using solver::Record;
using solver::Relaxed;
using solver::Rng;
using solver::Search;

// How the work is shared out, found by measuring all 32000 deals and positions
// a few moves into the hardest of them. The first random plays settle most
// deals within a fraction of a millisecond. After them, one search that is
// never restarted (the one that completes proofs) and short restarted searches
// with random plays (which find the rare winning lines that one search order
// misses) take turns, the lasting one doing sixteen times the work of the
// others; they share what they learn.
constexpr int FirstPlayouts = 16;
constexpr int PlayoutsPerUnit = 2;  // random plays in a short round of length 1
constexpr int NodesPerUnit = 8;     // search nodes in a short round of length 1
constexpr int SliceNodes = 64;      // nodes of the lasting search per turn
constexpr std::uint64_t LastingShare = 16;
// On layout boards, the lasting search starts over once, at this many nodes,
// keeping every learned fact and how often each class was to blame: set off
// again with what it has learned, its proof is often far shorter. Searches
// that end sooner (all but a few dozen of the shipped boards' deals) never
// see it. Found by measuring the few deals that go past a thousand nodes: the
// restart works where it falls after the first 1,300 nodes and before 1,360
// (on the pyramid board's two longest proofs, 6,555 nodes down to 3,568 and
// 5,701 down to 1,800); elsewhere it can as well lengthen a proof, so the
// value is kept as measured.
constexpr std::uint64_t LayoutRestartAt = 1320;
constexpr std::uint64_t NeverRestart = ~std::uint64_t(0);

// The restart lengths 1, 1, 2, 1, 1, 2, 4, 1, ... for i from 1: every length
// is tried again and again, each longer one after the shorter ones repeat.
std::uint64_t Luby(std::uint64_t i) {
    for (;;) {
        int k = 1;
        while ((std::uint64_t(1) << k) - 1 < i) ++k;
        if ((std::uint64_t(1) << k) - 1 == i) return std::uint64_t(1) << (k - 1);
        i -= (std::uint64_t(1) << (k - 1)) - 1;
    }
}

// The line greedy play takes under the pairings, as the result's moves.
void WriteMoves(const Problem& pb, const std::uint8_t* pairing, SolveResult& result) {
    Relaxed play(pb);
    play.Run<Record::Moves>(pairing);
    for (int i = 0; i < play.MoveCount(); ++i) {
        const int a = play.MoveTile(i, 0), b = play.MoveTile(i, 1);
        result.moves[std::size_t(i)].first = {std::int16_t(Places.col[a]), std::int16_t(Places.row[a])};
        result.moves[std::size_t(i)].second = {std::int16_t(Places.col[b]), std::int16_t(Places.row[b])};
    }
    result.moveCount = play.MoveCount();
}

// Decides the problem; when it is winnable, pairing holds the pairings of a
// winning line. The counters of work go into nodes and playouts. The lasting
// search starts over when restartAt nodes have been spent.
SolveVerdict Decide(const Problem& pb, const SolveOptions& options, std::uint8_t* pairing, std::uint64_t& nodes,
                    std::uint64_t& playouts, std::uint64_t restartAt) {
    std::uint8_t domain[ClassCount];
    for (int c = 0; c < ClassCount; ++c) {
        // One or three tiles of a class can never all go.
        if (pb.memberCount[c] % 2 != 0) return SolveVerdict::NotWinnable;
        domain[c] = pb.memberCount[c] == 4 ? AllPairings : 1;
    }
    Relaxed relaxed(pb);
    if (!relaxed.Run(domain)) return SolveVerdict::NotWinnable;

    bool found = false, refuted = false;
    Rng rng{0x2545F4914F6CDD1Dull};
    Search search(pb);
    Search::Path lasting, restarted;
    std::uint64_t shortRounds = 0, shortWork = 0, lastingNodes = 0;
    while (!found && !refuted && search.nodes < options.maxNodes) {
        if (options.cancel && options.cancel->load(std::memory_order_relaxed)) break;
        const std::uint64_t room = options.maxNodes - search.nodes;
        const std::uint64_t before = search.nodes;
        if (search.nodes >= restartAt) {
            search.Begin(lasting, domain, 0, false, false);
            restartAt = NeverRestart;
        }
        Search::Outcome outcome;
        if (shortRounds > 0 && lastingNodes <= LastingShare * shortWork) {
            if (!lasting.Started()) search.Begin(lasting, domain, 0, false, false);
            outcome = search.Continue(lasting, std::min<std::uint64_t>(SliceNodes, room));
            lastingNodes += search.nodes - before;
        } else {
            // A short round: random plays, then a fresh search, every other
            // one trying the pairings each class held last.
            const std::uint64_t unit = Luby(++shortRounds);
            const std::uint64_t plays = shortRounds == 1 ? FirstPlayouts : PlayoutsPerUnit * unit;
            for (std::uint64_t i = 0; i < plays && !found; ++i) {
                ++playouts;
                found = solver::Playout(pb, relaxed, rng, search.haveRoot ? search.rootDomain : domain, pairing);
            }
            if (found) break;
            search.Begin(restarted, domain, shortRounds * 0x9E3779B97F4A7C15ull, true, shortRounds % 2 == 0);
            outcome = search.Continue(restarted, std::min<std::uint64_t>(NodesPerUnit * unit, room));
            shortWork += search.nodes - before + plays / 2;
        }
        if (outcome == Search::Outcome::Found) {
            found = true;
            std::memcpy(pairing, search.solution, ClassCount);
        }
        refuted = outcome == Search::Outcome::Refuted;
    }
    nodes = search.nodes;
    if (found) return SolveVerdict::Winnable;
    return refuted ? SolveVerdict::NotWinnable : SolveVerdict::Undecided;
}

} // namespace

SolveResult SolveBoard(const Board& board, const SolveOptions& options) {
    SolveResult result;
    Problem pb;
    if (!solver::ReadProblem(board, pb)) return result; // Undecided
    std::uint8_t pairing[ClassCount];
    // The classic board keeps the search it has always had: its outputs are
    // held byte for byte.
    result.verdict = Decide(pb, options, pairing, result.nodes, result.playouts, NeverRestart);
    if (result.verdict != SolveVerdict::Winnable) return result;

    WriteMoves(pb, pairing, result);
    // The line is checked against the board's own rule before it is handed
    // out. A line that failed would be a fault here; it is never passed on as
    // an answer.
    result.verdict = ReplayClears(board, result.moves.data(), result.moveCount) ? SolveVerdict::Winnable
                                                                               : SolveVerdict::Undecided;
    if (result.verdict != SolveVerdict::Winnable) result.moveCount = 0;
    return result;
}

LayoutSolveResult SolveLayout(const LayoutRules& rules, const std::vector<TileId>& tiles, const SolveOptions& options) {
    LayoutSolveResult result;
    const int n = rules.PlaceCount();
    if (n > TileCount || int(tiles.size()) != n) return result; // Undecided
    solver::PlaceGraph graph;
    Problem pb;
    if (!solver::BuildPlaceGraph(rules, graph) || !solver::ReadLayoutProblem(graph, tiles.data(), pb)) return result;
    std::uint8_t pairing[ClassCount];
    result.verdict = Decide(pb, options, pairing, result.nodes, result.playouts, LayoutRestartAt);
    if (result.verdict != SolveVerdict::Winnable) return result;
    Relaxed play(pb);
    play.Run<Record::Moves>(pairing);
    for (int i = 0; i < play.MoveCount(); ++i) result.moves.push_back({play.MoveTile(i, 0), play.MoveTile(i, 1)});
    // Checked against the layout's own rule, as on the classic board.
    if (!ReplayClearsLayout(rules, tiles, result.moves)) {
        result.verdict = SolveVerdict::Undecided;
        result.moves.clear();
    }
    return result;
}

bool ReplayClearsLayout(const LayoutRules& rules, std::vector<TileId> tiles,
                        const std::vector<std::array<int, 2>>& moves) {
    const int n = rules.PlaceCount();
    if (int(tiles.size()) != n) return false;
    for (const auto& [a, b] : moves) {
        if (a < 0 || b < 0 || a >= n || b >= n || a == b) return false;
        const TileId ta = tiles[std::size_t(a)], tb = tiles[std::size_t(b)];
        if (ta == NoTile || tb == NoTile || ClassOf(ta) != ClassOf(tb)) return false;
        if (!rules.IsFree(a, tiles) || !rules.IsFree(b, tiles)) return false;
        tiles[std::size_t(a)] = tiles[std::size_t(b)] = NoTile;
    }
    for (TileId t : tiles)
        if (t != NoTile) return false;
    return true;
}

bool ReplayClears(const Board& board, const PairRecord* moves, int count) {
    Board b = board;
    for (int i = 0; i < count; ++i) {
        const BoardPos x = moves[i].first, y = moves[i].second;
        if (!InBoard(x.col, x.row) || !InBoard(y.col, y.row) || x == y) return false;
        if (b.Height(x.col, x.row) == 0 || b.Height(y.col, y.row) == 0) return false;
        if (!b.IsFree(x.col, x.row) || !b.IsFree(y.col, y.row)) return false;
        if (ClassOf(b.TopTile(x.col, x.row)) != ClassOf(b.TopTile(y.col, y.row))) return false;
        b.RemoveTop(x.col, x.row);
        b.RemoveTop(y.col, y.row);
    }
    return b.TilesLeft() == 0;
}

} // namespace kobanu
