#pragma once
// Random plays inside a set of pairings, kept alive by relaxed play: how the
// solver finds most winning lines long before its search would. Internal to
// src/solver.
#include <cstdint>

#include "solver/relaxed_play.h"
#include "solver/rng.h"

namespace kobanu::solver {

// One random play within the pairings each class allows (domain). Every class
// whose remaining tiles are all free is taken at once (never a mistake: any
// allowed pairing of them does); otherwise a random allowed free pair,
// passing over pairs after which relaxed play fails. True when the board is
// cleared; then pairing holds the pairings the play used.
bool Playout(const Problem& pb, Relaxed& relaxed, Rng& rng, const std::uint8_t* domain, std::uint8_t* pairing);

} // namespace kobanu::solver
