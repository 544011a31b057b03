#include "solver/guided_playout.h"

namespace kobanu::solver {

namespace {

// A free pair of a class: the class and the pair's indices among its free tiles.
struct Candidate {
    std::uint8_t c, i, j;
};

// One play under way: the tiles present and, for each class, how many of its
// tiles remain and which of them are free, in the order they came free.
class GuidedPlay {
public:
    GuidedPlay(const Problem& pb, const std::uint8_t* domain, std::uint8_t* pairing)
        : pb_(pb), pairing_(pairing), present_(pb.start), left_(pb.tiles) {
        for (int c = 0; c < ClassCount; ++c) {
            remaining_[c] = pb.memberCount[c];
            freeCount_[c] = 0;
            pairing_[c] = domain[c];
        }
        if (pb.graph) LayoutFreeSet(*pb.graph, present_, free_);
    }

    int Left() const { return left_; }

    // Adds the tiles that have come free since the last call.
    void GatherFree() {
        // Another board's free set is kept as tiles go (Take).
        Bits f;
        if (pb_.graph)
            f = free_;
        else
            FreeTiles(pb_, present_, f);
        for (int i = 0; i < Words; ++i) {
            std::uint64_t fresh = f.w[i] & ~seen_.w[i];
            seen_.w[i] |= fresh;
            while (fresh) {
                const int b = __builtin_ctzll(fresh);
                fresh &= fresh - 1;
                const int p = i * 64 + b;
                const int c = pb_.cls[p];
                freeTiles_[c][freeCount_[c]++] = Place(p);
            }
        }
    }

    // Takes every class whose remaining tiles are all free, and lists the
    // allowed free pairs of the other classes in cand (n of them). True when
    // some class was taken: the list is then of no use.
    bool TakeWholeClasses(Candidate* cand, int& n) {
        bool took = false;
        n = 0;
        for (int c = 0; c < ClassCount; ++c) {
            if (remaining_[c] == 0) continue;
            if (freeCount_[c] == remaining_[c]) {
                int j = 1;
                while (!Allowed(c, 0, j)) ++j;
                Take(c, 0, j);
                if (freeCount_[c] == 2) Take(c, 0, 1);
                took = true;
            } else {
                for (int i = 0; i < freeCount_[c]; ++i)
                    for (int j = i + 1; j < freeCount_[c]; ++j)
                        if (Allowed(c, i, j)) cand[n++] = {std::uint8_t(c), std::uint8_t(i), std::uint8_t(j)};
            }
        }
        return took;
    }

    // Takes a random pair of cand after which relaxed play still clears the
    // board, dropping those after which it fails. False when none is left.
    bool TakeRandomPair(Relaxed& relaxed, Rng& rng, Candidate* cand, int n) {
        for (;;) {
            if (n == 0) return false;
            const int k = rng.Below(n);
            const Candidate m = cand[k];
            const Place a = freeTiles_[m.c][m.i], b = freeTiles_[m.c][m.j];
            const Bits before = present_;
            const std::uint8_t dom = pairing_[m.c];
            Clear(present_, a);
            Clear(present_, b);
            pairing_[m.c] = PairingOf(pb_.indexInClass[a], pb_.indexInClass[b]);
            Bits* free = nullptr;
            Bits after;
            if (pb_.graph) {
                // The free set after the pair, from the one kept as tiles go.
                after = free_;
                LayoutFreeAfterRemoval(*pb_.graph, present_, after, a);
                LayoutFreeAfterRemoval(*pb_.graph, present_, after, b);
                free = &after;
            }
            const bool alive = relaxed.RunFrom(present_, left_ - 2, pairing_, free);
            present_ = before;
            pairing_[m.c] = dom;
            if (alive) {
                Take(m.c, m.i, m.j);
                return true;
            }
            cand[k] = cand[--n];
        }
    }

private:
    // Whether free tiles i and j of class c may go together: a class's first
    // pair fixes its pairing, so it must be one the class still allows.
    bool Allowed(int c, int i, int j) const {
        return remaining_[c] != 4 ||
               (pairing_[c] & PairingOf(pb_.indexInClass[freeTiles_[c][i]], pb_.indexInClass[freeTiles_[c][j]]));
    }

    void Take(int c, int i, int j) {
        const int a = freeTiles_[c][i], b = freeTiles_[c][j];
        Clear(present_, a);
        Clear(present_, b);
        if (pb_.graph) {
            LayoutFreeAfterRemoval(*pb_.graph, present_, free_, a);
            LayoutFreeAfterRemoval(*pb_.graph, present_, free_, b);
        }
        left_ -= 2;
        if (remaining_[c] == 4) pairing_[c] = PairingOf(pb_.indexInClass[a], pb_.indexInClass[b]);
        remaining_[c] = std::uint8_t(remaining_[c] - 2);
        int n = 0;
        for (int k = 0; k < freeCount_[c]; ++k)
            if (k != i && k != j) freeTiles_[c][n++] = freeTiles_[c][k];
        freeCount_[c] = std::uint8_t(n);
    }

    const Problem& pb_;
    std::uint8_t* pairing_;
    Bits present_, seen_{}, free_{};
    int left_;
    std::uint8_t remaining_[ClassCount], freeCount_[ClassCount];
    Place freeTiles_[ClassCount][4];
};

} // namespace

bool Playout(const Problem& pb, Relaxed& relaxed, Rng& rng, const std::uint8_t* domain, std::uint8_t* pairing) {
    GuidedPlay play(pb, domain, pairing);
    while (play.Left() > 0) {
        play.GatherFree();
        Candidate cand[ClassCount * 3];
        int n = 0;
        if (play.TakeWholeClasses(cand, n)) continue;
        if (!play.TakeRandomPair(relaxed, rng, cand, n)) return false;
    }
    return true;
}

} // namespace kobanu::solver
