#pragma once
// The exact search over pairings. Internal to src/solver.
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
//
// search.cpp walks the tree (entering a node, branching, backing up);
// search_learning.cpp narrows a node's choices and learns from failures.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/batch_play.h"
#include "solver/relaxed_play.h"
#include "solver/rng.h"

namespace kobanu::solver {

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
    void Begin(Path& path, const std::uint8_t* domain, std::uint64_t seed, bool varied, bool phase);
    // Goes on along path for at most limit more nodes.
    Outcome Continue(Path& path, std::uint64_t limit);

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

    // Walking the tree (search.cpp).
    Entry Enter(Path& path, Path::Frame& f, std::size_t depth, std::uint64_t& conflict);
    void Suggest(const std::uint8_t* domain, std::uint8_t* full) const;
    void PushChild(Path& path);
    void Fail(Path& path, std::uint64_t conflict);

    // Narrowing a node's choices (search_learning.cpp).
    bool Propagate(std::uint8_t* domain, std::uint64_t* expl, std::uint64_t& conflict);
    bool ApplyNogoods(std::uint8_t* domain, std::uint64_t* expl, std::uint64_t& conflict, std::uint64_t dirty,
                      std::uint64_t since) const;
    bool RunBase(const std::uint8_t* domain, const std::uint64_t* expl, std::uint64_t& conflict);
    bool SameChoices(const std::uint8_t* domain) const;

    // Explaining failures and learning from them (search_learning.cpp).
    std::uint64_t StuckClasses(const Bits& left) const;
    std::uint64_t Needed(std::uint64_t stuck, std::uint8_t* trial, const std::uint64_t* expl, Bits left, int leftCount,
                         std::uint64_t opened);
    std::uint64_t Narrowed(std::uint64_t classes, const std::uint8_t* trial, const std::uint64_t* expl) const;
    void Blame(std::uint64_t classes);
    bool Lost(int c, const Bits& left) const;
    bool CanMove(int c, const Bits& left, const Bits& free) const;
    static std::uint64_t Reasons(std::uint64_t classes, const std::uint64_t* expl);
    static std::uint32_t Mention(std::size_t index, const Nogood& g, int place);
    void Learn(std::uint64_t need, const std::uint8_t* domain, int fixed, std::uint8_t v);

    const Problem& pb_;
    Relaxed play_;
    Relaxed base_;     // the node's own play
    BatchPlay batch_;  // the trials of a node's pairings
    std::uint8_t baseDomain_[ClassCount] = {};
    bool baseValid_ = false;
    Path* current_ = nullptr;
    std::vector<Nogood> nogoods_;
    // The facts that mention each class, as Mention makes them.
    std::vector<std::uint32_t> byClass_[ClassCount];
    std::uint64_t learned_ = 0;             // facts learned so far
    std::uint64_t firstSeq_ = 0;            // the number of nogoods_[0] among them
    std::uint8_t phaseOf_[ClassCount] = {}; // the pairing each class held last
};

} // namespace kobanu::solver
