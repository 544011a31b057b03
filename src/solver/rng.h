#pragma once
// A small fast generator for the solver's random plays. Each user seeds its
// own, so results never depend on what ran before or on which thread.
#include <cstdint>

namespace kobanu::solver {

struct Rng {
    std::uint64_t s;
    std::uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    int Below(int n) { return int((Next() >> 11) % std::uint64_t(n)); }
};

} // namespace kobanu::solver
