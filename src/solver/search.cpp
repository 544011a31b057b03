// Walking the search tree: entering a node, branching on a class, backing
// up to the decision a failure rests on.
#include "solver/search.h"

#include <cstring>
#include <utility>

#include "solver/guided_playout.h"

namespace kobanu::solver {

namespace {

// A node whose greedy play leaves this few tiles tries a random play inside
// its choices before it branches: close to a solution, one often finds it.
constexpr int DiveWhenStuckAtMost = 12;

int CountTiles(const Bits& b) {
    int n = 0;
    for (int i = 0; i < Words; ++i) n += __builtin_popcountll(b.w[i]);
    return n;
}

} // namespace

void Search::Begin(Path& path, const std::uint8_t* domain, std::uint64_t seed, bool varied, bool phase) {
    path.frames_.clear();
    path.frames_.emplace_back();
    Path::Frame& root = path.frames_.back();
    std::memcpy(root.domain, domain, sizeof root.domain);
    std::memset(root.expl, 0, sizeof root.expl);
    root.dirty = ~std::uint64_t(0);
    root.since = 0;
    path.rng_.s = seed | 1;
    path.varied_ = varied;
    path.phase_ = phase;
    path.started_ = true;
}

Search::Outcome Search::Continue(Path& path, std::uint64_t limit) {
    current_ = &path;
    const std::uint64_t end = nodes + limit;
    auto& frames = path.frames_;
    for (;;) {
        if (frames.empty()) return Outcome::Refuted;
        if (nodes >= end) return Outcome::Paused;
        ++nodes;
        const std::size_t depth = frames.size() - 1;
        std::uint64_t conflict = 0;
        switch (Enter(path, frames.back(), depth, conflict)) {
        case Entry::Found:
            return Outcome::Found;
        case Entry::Branch:
            PushChild(path);
            break;
        case Entry::Failed:
            Fail(path, conflict);
            break;
        }
    }
}

// Enters a node: narrows its choices, tries the suggested pairings and
// chooses how to branch. On failure, conflict holds the decisions the
// failure rests on.
Search::Entry Search::Enter(Path& path, Path::Frame& f, std::size_t depth, std::uint64_t& conflict) {
    std::uint8_t* domain = f.domain;
    std::uint64_t* expl = f.expl;
    if (!ApplyNogoods(domain, expl, conflict, f.dirty, f.since)) return Entry::Failed;
    if (!RunBase(domain, expl, conflict)) return Entry::Failed;
    if (!Propagate(domain, expl, conflict)) return Entry::Failed;
    f.settled = learned_;
    if (depth == 0) {
        std::memcpy(rootDomain, domain, sizeof rootDomain);
        haveRoot = true;
    }

    if (!SameChoices(domain) && !RunBase(domain, expl, conflict)) return Entry::Failed;
    std::uint8_t full[ClassCount];
    Suggest(domain, full);
    int branch = -1;
    double best = -1;
    for (int c = 0; c < ClassCount; ++c) {
        const std::uint8_t dom = domain[c];
        if (pb_.memberCount[c] != 4 || IsSingle(dom)) continue;
        const double score = (path.weight_[c] + path.bump_) / __builtin_popcount(dom);
        if (score > best) {
            best = score;
            branch = c;
        }
    }
    if (play_.Run(full)) {
        std::memcpy(solution, full, sizeof solution);
        return Entry::Found;
    }
    if (branch < 0) {
        // Every class is fixed and greedy play fails.
        conflict = Reasons(StuckClasses(play_.Left()), expl);
        return Entry::Failed;
    }
    // Close to a solution: a random play inside these choices.
    if (CountTiles(play_.Left()) <= DiveWhenStuckAtMost && Playout(pb_, play_, path.rng_, domain, solution))
        return Entry::Found;

    const std::uint8_t dom = domain[branch];
    std::uint8_t firstTry = full[branch];
    if (path.phase_ && (phaseOf_[branch] & dom)) firstTry = phaseOf_[branch];
    int n = 0;
    f.order[n++] = firstTry;
    f.order[n++] = std::uint8_t(dom & ~firstTry);
    if (path.varied_) {
        if (path.rng_.Next() % 3 == 0) std::swap(f.order[0], f.order[n - 1]);
    }
    f.branch = branch;
    f.count = n;
    f.next = 0;
    f.before = expl[branch];
    f.all = 0;
    return Entry::Branch;
}

// After a successful Record::Order run under domain: every open class
// fixed to the pairing that joins the first two tiles the run took.
void Search::Suggest(const std::uint8_t* domain, std::uint8_t* full) const {
    std::uint8_t first[ClassCount][2] = {};
    std::uint8_t seen[ClassCount] = {};
    for (int i = 0; i < base_.RemovedCount(); ++i) {
        const int p = base_.Removed()[i];
        const int c = pb_.cls[p];
        if (seen[c] < 2) first[c][seen[c]++] = pb_.indexInClass[p];
    }
    for (int c = 0; c < ClassCount; ++c) {
        const std::uint8_t dom = domain[c];
        if (pb_.memberCount[c] != 4 || IsSingle(dom)) {
            full[c] = dom;
            continue;
        }
        const std::uint8_t k = seen[c] >= 2 ? PairingOf(first[c][0], first[c][1]) : 0;
        full[c] = (dom & k) ? k : std::uint8_t(dom & -dom);
    }
}

// Pushes the child for the next value of the top frame's branch class.
void Search::PushChild(Path& path) {
    auto& frames = path.frames_;
    const std::size_t depth = frames.size() - 1;
    frames.emplace_back();
    Path::Frame& parent = frames[depth];
    Path::Frame& child = frames.back();
    std::memcpy(child.domain, parent.domain, sizeof child.domain);
    std::memcpy(child.expl, parent.expl, sizeof child.expl);
    const std::uint8_t v = parent.order[parent.next];
    child.domain[parent.branch] = v;
    child.expl[parent.branch] = std::uint64_t(1) << depth;
    child.dirty = std::uint64_t(1) << parent.branch;
    child.since = parent.settled;
    if (IsSingle(v)) phaseOf_[parent.branch] = v;
}

// The top frame failed for the given decisions: back up to the deepest
// decision among them that still has values to try.
void Search::Fail(Path& path, std::uint64_t conflict) {
    auto& frames = path.frames_;
    frames.pop_back();
    while (!frames.empty()) {
        Path::Frame& p = frames.back();
        const std::uint64_t me = std::uint64_t(1) << (frames.size() - 1);
        if (conflict & me) {
            p.all |= conflict;
            if (++p.next < p.count) {
                PushChild(path);
                return;
            }
            conflict = (p.all & ~me) | p.before;
        }
        // Otherwise the failure never involved this decision: its other
        // values fail the same way.
        frames.pop_back();
    }
}

} // namespace kobanu::solver
