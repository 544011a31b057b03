#include "solver/rng.h"
#include "solver/solver.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "solver/batch_play.h"
#include "solver/board_bits.h"
#include "solver/relaxed_play.h"

namespace kobanu {
namespace {

using solver::Rng;

using solver::AllPairings;
using solver::Bits;
using solver::IsSingle;
using solver::PairingOf;
using solver::Place;
using solver::Places;
using solver::Problem;
using solver::Record;
using solver::Relaxed;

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
constexpr int DiveWhenStuckAtMost = 12;
// Each failure's blame weighs this much more than the one before, so that
// branching follows the trouble of the moment.
constexpr double BlameGrowth = 1.05;
// Learned facts kept: the newest few hundred. Older ones seldom fire again,
// and every narrowing scans the facts of its class.
constexpr std::size_t MaxNogoods = 256;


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

int CountTiles(const Bits& b) {
    int n = 0;
    for (int i = 0; i < solver::Words; ++i) n += __builtin_popcountll(b.w[i]);
    return n;
}

// One random play within the given pairings. Every class whose remaining
// tiles are all free is taken at once (never a mistake: any allowed pairing
// of them does); otherwise a random allowed free pair, passing over pairs
// after which relaxed play fails. On success the pairings it used are in
// pairing.
bool Playout(const Problem& pb, Relaxed& relaxed, Rng& rng, const std::uint8_t* domain, std::uint8_t* pairing) {
    Bits present = pb.start, seen{};
    std::uint8_t remaining[ClassCount], freeCount[ClassCount];
    Place freeTiles[ClassCount][4];
    for (int c = 0; c < ClassCount; ++c) {
        remaining[c] = pb.memberCount[c];
        freeCount[c] = 0;
        pairing[c] = domain[c];
    }
    int left = pb.tiles;
    auto take = [&](int c, int i, int j) {
        const int a = freeTiles[c][i], b = freeTiles[c][j];
        solver::Clear(present, a);
        solver::Clear(present, b);
        left -= 2;
        if (remaining[c] == 4) pairing[c] = PairingOf(pb.indexInClass[a], pb.indexInClass[b]);
        remaining[c] = std::uint8_t(remaining[c] - 2);
        int n = 0;
        for (int k = 0; k < freeCount[c]; ++k)
            if (k != i && k != j) freeTiles[c][n++] = freeTiles[c][k];
        freeCount[c] = std::uint8_t(n);
    };
    auto allowed = [&](int c, int i, int j) {
        return remaining[c] != 4 ||
               (pairing[c] & PairingOf(pb.indexInClass[freeTiles[c][i]], pb.indexInClass[freeTiles[c][j]]));
    };
    struct Candidate {
        std::uint8_t c, i, j;
    };
    while (left > 0) {
        Bits f;
        solver::FreeSet(present, f);
        for (int i = 0; i < solver::Words; ++i) {
            std::uint64_t fresh = f.w[i] & ~seen.w[i];
            seen.w[i] |= fresh;
            while (fresh) {
                const int b = __builtin_ctzll(fresh);
                fresh &= fresh - 1;
                const int p = i * 64 + b;
                const int c = pb.cls[p];
                freeTiles[c][freeCount[c]++] = Place(p);
            }
        }
        bool safe = false;
        Candidate cand[ClassCount * 3];
        int n = 0;
        for (int c = 0; c < ClassCount; ++c) {
            if (remaining[c] == 0) continue;
            if (freeCount[c] == remaining[c]) {
                int j = 1;
                while (!allowed(c, 0, j)) ++j;
                take(c, 0, j);
                if (freeCount[c] == 2) take(c, 0, 1);
                safe = true;
            } else {
                for (int i = 0; i < freeCount[c]; ++i)
                    for (int j = i + 1; j < freeCount[c]; ++j)
                        if (allowed(c, i, j)) cand[n++] = {std::uint8_t(c), std::uint8_t(i), std::uint8_t(j)};
            }
        }
        if (safe) continue;
        for (;;) {
            if (n == 0) return false;
            const int k = rng.Below(n);
            const Candidate m = cand[k];
            const Place a = freeTiles[m.c][m.i], b = freeTiles[m.c][m.j];
            const Bits before = present;
            const std::uint8_t dom = pairing[m.c];
            solver::Clear(present, a);
            solver::Clear(present, b);
            pairing[m.c] = PairingOf(pb.indexInClass[a], pb.indexInClass[b]);
            const bool alive = relaxed.RunFrom(present, left - 2, pairing);
            present = before;
            pairing[m.c] = dom;
            if (alive) {
                take(m.c, m.i, m.j);
                break;
            }
            cand[k] = cand[--n];
        }
    }
    return true;
}

// The exact search over pairings.
//
// Each node narrows the classes' choices: learned facts first, then every
// pairing that relaxed play refutes on its own (all of them tried side by
// side) is dropped, until nothing more drops. It then tries the pairings
// relaxed play suggests for the classes still open, and otherwise branches
// two ways (one pairing, or the others) on the class most often to blame for
// failures so far, with the fewest choices.
//
// A failure is explained by the classes of the tiles relaxed play left
// behind (the failure depends on their choices only). When a class is left
// with no pairing, its failures are shrunk to the classes whose narrowing
// they need; those give the blame counts. Explanations become learned facts
// (the newest are kept) and carry the branching decisions they rest on, so
// that a node whose failures never involved its own decision fails at once.
//
// The search keeps its path on a stack of its own, so that it can stop when
// its budget is spent and go on later where it stopped. Several such
// searches share one Search object and so everything learned.
class Search {
public:
    enum class Outcome { Found, Refuted, Paused };

    // One search path.
    class Path {
    public:
        Path() { frames_.reserve(ClassCount + 2); }
        bool Started() const { return started_; }

    private:
        friend class Search;
        struct Frame {
            std::uint8_t domain[ClassCount];
            std::uint64_t expl[ClassCount]; // the decisions (bit = depth) that narrowed each class
            std::uint64_t dirty = 0;        // classes narrowed since the facts were last applied
            std::uint64_t since = 0;        // facts learned since then start at this number
            // Once entered and branching:
            std::uint64_t settled = 0; // facts learned when the node's choices settled
            std::uint64_t before = 0;  // the branch class's decisions before branching
            std::uint64_t all = 0;     // the decisions its children's failures rest on
            std::uint8_t order[3] = {};
            int branch = -1, count = 0, next = 0;
        };
        std::vector<Frame> frames_; // never grows past 37: each branching fixes a class
        Rng rng_{1};
        bool varied_ = false, phase_ = false, started_ = false;
        // How often each class was to blame for this path's failures, the
        // recent ones counting for more.
        double weight_[ClassCount] = {};
        double bump_ = 1;
    };

    explicit Search(const Problem& pb) : pb_(pb), play_(pb), base_(pb), batch_(pb) {}

    // Starts path at the root over the given choices, dropping where it was.
    // A varied path shuffles the order in which pairings are tried; a path
    // with phase tries first the pairing each class held last.
    void Begin(Path& path, const std::uint8_t* domain, std::uint64_t seed, bool varied, bool phase) {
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

    // Goes on along path for at most limit more nodes.
    Outcome Continue(Path& path, std::uint64_t limit) {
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

    std::uint64_t nodes = 0;
    std::uint8_t solution[ClassCount];
    // The choices left at the root after its narrowing, once a path has
    // entered it.
    std::uint8_t rootDomain[ClassCount];
    bool haveRoot = false;

private:
    enum class Entry { Found, Failed, Branch };

    // A learned fact: relaxed play fails whenever each class listed allows no
    // pairing outside its mask. Restrictions that hold everywhere in the solve
    // are left out.
    struct Nogood {
        std::uint8_t n;
        std::uint8_t cls[11];
        std::uint8_t mask[11];
    };

    // The classes of the tiles the last play left behind, each blamed once.
    std::uint64_t StuckClasses(const Bits& left) const {
        std::uint64_t hit = 0;
        for (int i = 0; i < solver::Words; ++i)
            for (std::uint64_t x = left.w[i]; x; x &= x - 1)
                hit |= std::uint64_t(1) << pb_.cls[i * 64 + __builtin_ctzll(x)];
        return hit;
    }

    // Of the stuck classes, those whose narrowing the failure needs: each is
    // opened up in turn and stays open while relaxed play still fails.
    // Narrowings that rest on no decision hold everywhere and are kept.
    // Each wider play goes on from where the failing one stopped, which it
    // can reach too.
    std::uint64_t Needed(std::uint64_t stuck, std::uint8_t* trial, const std::uint64_t* expl, Bits left, int leftCount,
                         std::uint64_t opened) {
        std::uint64_t need = 0;
        // Where the failing play stopped (left, with the classes that had
        // opened there), and what was free there.
        Bits free;
        solver::FreeSet(left, free);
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
            for (int i = 0; i < 4; ++i) solver::Clear(settled, pb_.members[c][i]);
            if (play_.Resume(left, leftCount, nowOpened, trial, &settled)) {
                trial[c] = old;
                need |= std::uint64_t(1) << c;
            } else {
                left = play_.Left();
                leftCount = play_.LeftCount();
                opened = play_.Opened();
                solver::FreeSet(left, free);
            }
        }
        // When the failure needs no narrowing at all, the stuck classes are
        // still where the trouble lies.
        Blame(need ? need : stuck);
        return need;
    }

    // Of the given classes, those narrowed by decisions.
    std::uint64_t Narrowed(std::uint64_t classes, const std::uint8_t* trial, const std::uint64_t* expl) const {
        std::uint64_t out = 0;
        for (std::uint64_t h = classes; h; h &= h - 1) {
            const int c = __builtin_ctzll(h);
            if (expl[c] != 0 && trial[c] != AllPairings && pb_.memberCount[c] == 4) out |= std::uint64_t(1) << c;
        }
        return out;
    }

    void Blame(std::uint64_t classes) {
        Path& path = *current_;
        for (std::uint64_t h = classes; h; h &= h - 1) path.weight_[__builtin_ctzll(h)] += path.bump_;
        path.bump_ *= BlameGrowth;
        if (path.bump_ > 1e100) {
            for (double& w : path.weight_) w *= 1e-100;
            path.bump_ *= 1e-100;
        }
    }

    // Whether class c has lost tiles where the play stopped.
    bool Lost(int c, const Bits& left) const {
        for (int i = 0; i < 4; ++i)
            if (!solver::Has(left, pb_.members[c][i])) return true;
        return false;
    }
    // Whether class c, opened up, could take a tile where the play stopped:
    // two of its tiles free, or one once it has lost any.
    bool CanMove(int c, const Bits& left, const Bits& free) const {
        int gone = 0, loose = 0;
        for (int i = 0; i < 4; ++i) {
            const int m = pb_.members[c][i];
            if (!solver::Has(left, m)) ++gone;
            else if (solver::Has(free, m)) ++loose;
        }
        return loose >= 2 || (loose == 1 && gone > 0);
    }

    static std::uint64_t Reasons(std::uint64_t classes, const std::uint64_t* expl) {
        std::uint64_t r = 0;
        for (; classes; classes &= classes - 1) r |= expl[__builtin_ctzll(classes)];
        return r;
    }

    // A fact's index, the class's mask in it and its place there, in one word
    // (index << 8 | mask << 4 | place), so that a scan reads the mask without
    // visiting the fact.
    static std::uint32_t Mention(std::size_t index, const Nogood& g, int place) {
        return std::uint32_t(index) << 8 | std::uint32_t(g.mask[place]) << 4 | std::uint32_t(place);
    }

    void Learn(std::uint64_t need, const std::uint8_t* domain, int fixed, std::uint8_t v) {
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

    // Unit propagation over the learned facts: when all but one class of a
    // fact keep to its masks, that class loses the pairings inside its mask.
    // False on a conflict, with its decisions in conflict.
    // Only facts learned since sequence number since, and facts about the
    // classes in dirty (narrowed since the facts were last applied), can
    // have anything new to say.
    bool ApplyNogoods(std::uint8_t* domain, std::uint64_t* expl, std::uint64_t& conflict, std::uint64_t dirty,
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
    bool RunBase(const std::uint8_t* domain, const std::uint64_t* expl, std::uint64_t& conflict) {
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
    bool SameChoices(const std::uint8_t* domain) const {
        return baseValid_ && std::memcmp(domain, baseDomain_, sizeof baseDomain_) == 0;
    }

    // Drops every pairing that relaxed play refutes on its own, until
    // nothing more drops. False when some class has no pairing left. All
    // the pairings of one round of this are tried side by side.
    bool Propagate(std::uint8_t* domain, std::uint64_t* expl, std::uint64_t& conflict) {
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
            static_assert(ClassCount * 3 <= solver::LaneCount);
            const solver::Lanes cleared = batch_.Run(domain, trials, trialClass, trialChoice);
            std::uint8_t keep[ClassCount];
            std::memcpy(keep, domain, sizeof keep);
            for (int l = 0; l < trials; ++l)
                if (!solver::HasLane(cleared, l)) keep[trialClass[l]] &= std::uint8_t(~trialChoice[l]);
            // A class left with no pairing ends the node: only its failures
            // need explaining, and they are explained as narrowly as can be,
            // since the search backs up by them. A narrowing that lets the
            // node go on is explained by all the stuck classes it rests on,
            // which costs nothing to find.
            int dead = -1;
            for (int c = 0; c < ClassCount && dead < 0; ++c)
                if (keep[c] == 0) dead = c;
            std::uint64_t stuck[solver::LaneCount];
            if (dead < 0) batch_.StuckClasses(~cleared & solver::LanesBelow(trials), stuck);
            for (int l = 0; l < trials; ++l) {
                const int c = trialClass[l];
                if (solver::HasLane(cleared, l) || (dead >= 0 && c != dead)) continue;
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

    // After a successful Record::Order run under domain: every open class
    // fixed to the pairing that joins the first two tiles the run took.
    void Suggest(const std::uint8_t* domain, std::uint8_t* full) const {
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

    // Enters a node: narrows its choices, tries the suggested pairings and
    // chooses how to branch. On failure, conflict holds the decisions the
    // failure rests on.
    Entry Enter(Path& path, Path::Frame& f, std::size_t depth, std::uint64_t& conflict) {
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

    // Pushes the child for the next value of the top frame's branch class.
    void PushChild(Path& path) {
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
    void Fail(Path& path, std::uint64_t conflict) {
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

    const Problem& pb_;
    Relaxed play_;
    Relaxed base_; // the node's own play
    solver::BatchPlay batch_; // the trials of a node's pairings
    std::uint8_t baseDomain_[ClassCount] = {};
    bool baseValid_ = false;
    Path* current_ = nullptr;
    std::vector<Nogood> nogoods_;
    // The facts that mention each class, as Mention makes them.
    std::vector<std::uint32_t> byClass_[ClassCount];
    std::uint64_t learned_ = 0;                      // facts learned so far
    std::uint64_t firstSeq_ = 0;                     // the number of nogoods_[0] among them
    std::uint8_t phaseOf_[ClassCount] = {};           // the pairing each class held last
};

} // namespace

namespace solver {

bool ReadProblem(const Board& board, Problem& pb) {
    std::memset(&pb.start, 0, sizeof pb.start);
    std::memset(pb.cls, 0, sizeof pb.cls);
    std::memset(pb.indexInClass, 0, sizeof pb.indexInClass);
    std::memset(pb.partner, 0, sizeof pb.partner);
    std::memset(pb.memberCount, 0, sizeof pb.memberCount);
    pb.tiles = 0;
    bool seenTile[TileCount] = {};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const int h = board.heights[r][c];
            if (h > LayoutTable[r][c]) return false;
            for (int s = 0; s < h; ++s) {
                const TileId t = board.stacks[r][c][s];
                if (t >= TileCount || seenTile[t]) return false;
                seenTile[t] = true;
                const int p = Places.place[r][c][s];
                const int k = ClassOf(t);
                Set(pb.start, p);
                pb.cls[p] = std::uint8_t(k);
                pb.indexInClass[p] = pb.memberCount[k];
                pb.members[k][pb.memberCount[k]++] = Place(p);
                ++pb.tiles;
            }
        }
    for (int k = 0; k < ClassCount; ++k) {
        const int n = pb.memberCount[k];
        if (n != 2 && n != 4) continue;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < 3; ++j)
                pb.partner[j][pb.members[k][i]] =
                    n == 4 ? pb.members[k][PairingPartner[j][i]] : pb.members[k][i ^ 1];
    }
    return true;
}

} // namespace solver

SolveResult SolveBoard(const Board& board, const SolveOptions& options) {
    SolveResult result;
    Problem pb;
    if (!solver::ReadProblem(board, pb)) return result; // Undecided
    result.verdict = SolveVerdict::NotWinnable;
    std::uint8_t domain[ClassCount];
    for (int c = 0; c < ClassCount; ++c) {
        // One or three tiles of a class can never all go.
        if (pb.memberCount[c] % 2 != 0) return result;
        domain[c] = pb.memberCount[c] == 4 ? AllPairings : 1;
    }
    Relaxed relaxed(pb);
    if (!relaxed.Run(domain)) return result;

    std::uint8_t pairing[ClassCount];
    bool found = false, refuted = false;
    Rng rng{0x2545F4914F6CDD1Dull};
    Search search(pb);
    Search::Path lasting, restarted;
    std::uint64_t shortRounds = 0, shortWork = 0, lastingNodes = 0;
    while (!found && !refuted && search.nodes < options.maxNodes) {
        if (options.cancel && options.cancel->load(std::memory_order_relaxed)) break;
        const std::uint64_t room = options.maxNodes - search.nodes;
        const std::uint64_t before = search.nodes;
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
                ++result.playouts;
                found = Playout(pb, relaxed, rng, search.haveRoot ? search.rootDomain : domain, pairing);
            }
            if (found) break;
            search.Begin(restarted, domain, shortRounds * 0x9E3779B97F4A7C15ull, true, shortRounds % 2 == 0);
            outcome = search.Continue(restarted, std::min<std::uint64_t>(NodesPerUnit * unit, room));
            shortWork += search.nodes - before + plays / 2;
        }
        if (outcome == Search::Outcome::Found) {
            found = true;
            std::memcpy(pairing, search.solution, sizeof pairing);
        }
        refuted = outcome == Search::Outcome::Refuted;
    }
    result.nodes = search.nodes;
    if (!found) {
        result.verdict = refuted ? SolveVerdict::NotWinnable : SolveVerdict::Undecided;
        return result;
    }

    Relaxed play(pb);
    play.Run<Record::Moves>(pairing);
    for (int i = 0; i < play.MoveCount(); ++i) {
        const int a = play.MoveTile(i, 0), b = play.MoveTile(i, 1);
        result.moves[std::size_t(i)].first = {std::int16_t(Places.col[a]), std::int16_t(Places.row[a])};
        result.moves[std::size_t(i)].second = {std::int16_t(Places.col[b]), std::int16_t(Places.row[b])};
    }
    result.moveCount = play.MoveCount();
    // The line is checked against the board's own rule before it is handed
    // out. A line that failed would be a fault here; it is never passed on as
    // an answer.
    result.verdict = ReplayClears(board, result.moves.data(), result.moveCount) ? SolveVerdict::Winnable
                                                                               : SolveVerdict::Undecided;
    if (result.verdict != SolveVerdict::Winnable) result.moveCount = 0;
    return result;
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
