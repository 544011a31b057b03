// Narrowing a node's choices and learning from its failures: the learned
// facts, relaxed play on every open pairing, and the explanation of each
// failure by the decisions it rests on.
#include "solver/search.h"

#include <algorithm>
#include <cstring>

namespace kobanu::solver {

namespace {

// Each failure's blame weighs this much more than the one before, so that
// branching follows the trouble of the moment.
constexpr double BlameGrowth = 1.05;
// Learned facts kept: the newest few hundred. Older ones seldom fire again,
// and every narrowing scans the facts of its class.
constexpr std::size_t MaxNogoods = 256;

} // namespace

// Drops every pairing that relaxed play refutes on its own, until
// nothing more drops. False when some class has no pairing left. All
// the pairings of one round of this are tried side by side.
bool Search::Propagate(std::uint8_t* domain, std::uint64_t* expl, std::uint64_t& conflict) {
    bool changed = true;
    std::uint64_t dirty = 0, since = learned_;
    while (changed) {
        changed = false;
        if (!ApplyNogoods(domain, expl, conflict, dirty, since)) return false;
        dirty = 0;
        since = learned_;
        std::uint8_t trialClass[ClassCount * 3], trialChoice[ClassCount * 3];
        int trials = 0;
        for (int c = 0; c < ClassCount; ++c) {
            if (pb_.memberCount[c] != 4 || IsSingle(domain[c])) continue;
            for (int k = 0; k < 3; ++k)
                if (domain[c] >> k & 1) {
                    trialClass[trials] = std::uint8_t(c);
                    trialChoice[trials++] = std::uint8_t(1 << k);
                }
        }
        if (trials == 0) break; // every class fixed: nothing to try
        // Every class's pairings fit in one run side by side.
        static_assert(ClassCount * 3 <= LaneCount);
        const Lanes cleared = batch_.Run(domain, trials, trialClass, trialChoice);
        std::uint8_t keep[ClassCount];
        std::memcpy(keep, domain, sizeof keep);
        for (int l = 0; l < trials; ++l)
            if (!HasLane(cleared, l)) keep[trialClass[l]] &= std::uint8_t(~trialChoice[l]);
        // A class left with no pairing ends the node: only its failures
        // need explaining, and they are explained as narrowly as can be,
        // since the search backs up by them. A narrowing that lets the
        // node go on is explained by all the stuck classes it rests on,
        // which costs nothing to find.
        int dead = -1;
        for (int c = 0; c < ClassCount && dead < 0; ++c)
            if (keep[c] == 0) dead = c;
        std::uint64_t stuck[LaneCount];
        if (dead < 0) batch_.StuckClasses(~cleared & LanesBelow(trials), stuck);
        for (int l = 0; l < trials; ++l) {
            const int c = trialClass[l];
            if (HasLane(cleared, l) || (dead >= 0 && c != dead)) continue;
            std::uint8_t trial[ClassCount];
            std::memcpy(trial, domain, sizeof trial);
            trial[c] = trialChoice[l];
            std::uint64_t need;
            if (dead >= 0) {
                Bits left;
                int leftCount;
                std::uint64_t opened;
                batch_.LaneState(l, left, leftCount, opened);
                need = Needed(StuckClasses(left) & ~(std::uint64_t(1) << c), trial, expl, left, leftCount, opened);
            } else {
                need = Narrowed(stuck[l] & ~(std::uint64_t(1) << c), trial, expl);
            }
            expl[c] |= Reasons(need, expl);
            Learn(need, trial, c, trialChoice[l]);
        }
        if (dead >= 0) {
            // The class left with no pairing is where the trouble shows
            // most: it counts double.
            current_->weight_[dead] += 2 * current_->bump_;
            conflict = expl[dead];
            return false;
        }
        for (int c = 0; c < ClassCount; ++c) {
            if (keep[c] == domain[c]) continue;
            domain[c] = keep[c];
            changed = true;
            dirty |= std::uint64_t(1) << c;
        }
    }
    return true;
}

// Unit propagation over the learned facts: when all but one class of a
// fact keep to its masks, that class loses the pairings inside its mask.
// False on a conflict, with its decisions in conflict.
// Only facts learned since sequence number since, and facts about the
// classes in dirty (narrowed since the facts were last applied), can
// have anything new to say.
bool Search::ApplyNogoods(std::uint8_t* domain, std::uint64_t* expl, std::uint64_t& conflict, std::uint64_t dirty,
                  std::uint64_t since) const {
    std::uint64_t pending = dirty;
    // 0: nothing; 1: narrowed a class (added to pending); -1: conflict.
    auto check = [&](const Nogood& g) {
        int open = -1, openCount = 0;
        for (int i = 0; i < g.n && openCount < 2; ++i)
            if (domain[g.cls[i]] & ~g.mask[i]) {
                open = i;
                ++openCount;
            }
        if (openCount >= 2) return 0;
        std::uint64_t why = 0;
        for (int i = 0; i < g.n; ++i)
            if (i != open) why |= expl[g.cls[i]];
        if (openCount == 0) {
            conflict = why;
            return -1;
        }
        const int c = g.cls[open];
        const std::uint8_t narrowed = std::uint8_t(domain[c] & ~g.mask[open]);
        if (narrowed == domain[c]) return 0;
        domain[c] = narrowed;
        expl[c] |= why;
        pending |= std::uint64_t(1) << c;
        return 1;
    };
    for (std::size_t i = since > firstSeq_ ? std::size_t(since - firstSeq_) : 0; i < nogoods_.size(); ++i)
        if (check(nogoods_[i]) < 0) return false;
    while (pending) {
        const int c = __builtin_ctzll(pending);
        pending &= pending - 1;
        if (c >= ClassCount) continue;
        for (const std::uint32_t e : byClass_[c]) {
            // While the class still allows a pairing outside the fact's
            // mask, its narrowing changed nothing the fact can act on.
            if (domain[c] & ~(e >> 4)) continue;
            if (check(nogoods_[e >> 8]) < 0) return false;
        }
    }
    return true;
}

// The node's own play under its choices as they stand. False when it
// fails, with conflict set and what the failure teaches learned.
bool Search::RunBase(const std::uint8_t* domain, const std::uint64_t* expl, std::uint64_t& conflict) {
    std::memcpy(baseDomain_, domain, sizeof baseDomain_);
    baseValid_ = base_.Run<Record::Order>(domain);
    if (!baseValid_) {
        std::uint8_t trial[ClassCount];
        std::memcpy(trial, domain, sizeof trial);
        const std::uint64_t need =
            Needed(StuckClasses(base_.Left()), trial, expl, base_.Left(), base_.LeftCount(), base_.Opened());
        conflict = Reasons(need, expl);
        Learn(need, trial, -1, 0);
    }
    return baseValid_;
}

bool Search::SameChoices(const std::uint8_t* domain) const {
    return baseValid_ && std::memcmp(domain, baseDomain_, sizeof baseDomain_) == 0;
}

// The classes of the tiles the last play left behind, each blamed once.
std::uint64_t Search::StuckClasses(const Bits& left) const {
    std::uint64_t hit = 0;
    for (int i = 0; i < Words; ++i)
        for (std::uint64_t x = left.w[i]; x; x &= x - 1)
            hit |= std::uint64_t(1) << pb_.cls[i * 64 + __builtin_ctzll(x)];
    return hit;
}

// Of the stuck classes, those whose narrowing the failure needs: each is
// opened up in turn and stays open while relaxed play still fails.
// Narrowings that rest on no decision hold everywhere and are kept.
// Each wider play goes on from where the failing one stopped, which it
// can reach too.
std::uint64_t Search::Needed(std::uint64_t stuck, std::uint8_t* trial, const std::uint64_t* expl, Bits left, int leftCount,
                     std::uint64_t opened) {
    std::uint64_t need = 0;
    // Where the failing play stopped (left, with the classes that had
    // opened there), and what was free there.
    Bits free;
    FreeTiles(pb_, left, free);
    // The classes least to blame so far are opened up first, so that the
    // explanation keeps, where it has the choice, the ones the search
    // already follows.
    int order[ClassCount], count = 0;
    for (std::uint64_t h = Narrowed(stuck, trial, expl); h; h &= h - 1) order[count++] = __builtin_ctzll(h);
    const double* weight = current_->weight_;
    std::sort(order, order + count, [weight](int a, int b) { return weight[a] < weight[b]; });
    for (int i = 0; i < count; ++i) {
        const int c = order[i];
        const std::uint8_t old = trial[c];
        trial[c] = AllPairings;
        // A class that has lost tiles counts as opened in the wider play.
        const std::uint64_t nowOpened = opened | (Lost(c, left) ? std::uint64_t(1) << c : 0);
        // Opening the class up can only change the outcome if it can
        // move where the play stopped; otherwise that is still where the
        // wider play stops.
        if (!CanMove(c, left, free)) {
            opened = nowOpened;
            continue;
        }
        Bits settled = free;
        for (int i = 0; i < 4; ++i) Clear(settled, pb_.members[c][i]);
        if (play_.Resume(left, leftCount, nowOpened, trial, &settled, pb_.graph ? &free : nullptr)) {
            trial[c] = old;
            need |= std::uint64_t(1) << c;
        } else {
            left = play_.Left();
            leftCount = play_.LeftCount();
            opened = play_.Opened();
            if (pb_.graph)
                free = play_.LayoutFree();
            else
                FreeTiles(pb_, left, free);
        }
    }
    // When the failure needs no narrowing at all, the stuck classes are
    // still where the trouble lies.
    Blame(need ? need : stuck);
    return need;
}

// Of the given classes, those narrowed by decisions.
std::uint64_t Search::Narrowed(std::uint64_t classes, const std::uint8_t* trial, const std::uint64_t* expl) const {
    std::uint64_t out = 0;
    for (std::uint64_t h = classes; h; h &= h - 1) {
        const int c = __builtin_ctzll(h);
        if (expl[c] != 0 && trial[c] != AllPairings && pb_.memberCount[c] == 4) out |= std::uint64_t(1) << c;
    }
    return out;
}

void Search::Blame(std::uint64_t classes) {
    Path& path = *current_;
    for (std::uint64_t h = classes; h; h &= h - 1) path.weight_[__builtin_ctzll(h)] += path.bump_;
    path.bump_ *= BlameGrowth;
    if (path.bump_ > 1e100) {
        for (double& w : path.weight_) w *= 1e-100;
        path.bump_ *= 1e-100;
    }
}

// Whether class c has lost tiles where the play stopped.
bool Search::Lost(int c, const Bits& left) const {
    for (int i = 0; i < 4; ++i)
        if (!Has(left, pb_.members[c][i])) return true;
    return false;
}

// Whether class c, opened up, could take a tile where the play stopped:
// two of its tiles free, or one once it has lost any.
bool Search::CanMove(int c, const Bits& left, const Bits& free) const {
    int gone = 0, loose = 0;
    for (int i = 0; i < 4; ++i) {
        const int m = pb_.members[c][i];
        if (!Has(left, m)) ++gone;
        else if (Has(free, m)) ++loose;
    }
    return loose >= 2 || (loose == 1 && gone > 0);
}

std::uint64_t Search::Reasons(std::uint64_t classes, const std::uint64_t* expl) {
    std::uint64_t r = 0;
    for (; classes; classes &= classes - 1) r |= expl[__builtin_ctzll(classes)];
    return r;
}

// A fact's index, the class's mask in it and its place there, in one word
// (index << 8 | mask << 4 | place), so that a scan reads the mask without
// visiting the fact.
std::uint32_t Search::Mention(std::size_t index, const Nogood& g, int place) {
    return std::uint32_t(index) << 8 | std::uint32_t(g.mask[place]) << 4 | std::uint32_t(place);
}

void Search::Learn(std::uint64_t need, const std::uint8_t* domain, int fixed, std::uint8_t v) {
    Nogood g{};
    if (fixed >= 0) {
        g.cls[g.n] = std::uint8_t(fixed);
        g.mask[g.n++] = v;
    }
    for (std::uint64_t h = need; h; h &= h - 1) {
        const int c = __builtin_ctzll(h);
        if (c == fixed || domain[c] == AllPairings) continue;
        if (g.n == 11) return; // too particular to be worth keeping
        g.cls[g.n] = std::uint8_t(c);
        g.mask[g.n++] = domain[c];
    }
    if (g.n == 0) return;
    if (nogoods_.size() >= MaxNogoods) {
        const std::size_t drop = nogoods_.size() / 2;
        nogoods_.erase(nogoods_.begin(), nogoods_.begin() + std::ptrdiff_t(drop));
        firstSeq_ += drop;
        for (auto& list : byClass_) list.clear();
        for (std::size_t i = 0; i < nogoods_.size(); ++i)
            for (int j = 0; j < nogoods_[i].n; ++j) byClass_[nogoods_[i].cls[j]].push_back(Mention(i, nogoods_[i], j));
    }
    for (int j = 0; j < g.n; ++j) byClass_[g.cls[j]].push_back(Mention(nogoods_.size(), g, j));
    nogoods_.push_back(g);
    ++learned_;
}

} // namespace kobanu::solver
