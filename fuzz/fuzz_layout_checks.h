/*
 * Checks shared by the layout fuzzers for every layout a reader accepts. FuzzFail prints the
 * reason and aborts, which the fuzzer records as a crash. CheckLayout first checks each place's
 * range and order. Only when LayoutProblem reports nothing does it build LayoutRules and test that
 * neighbour links agree and that a deal gives each place a distinct tile.
 */
#pragma once
// What the layout fuzzers check of every board a reader accepts.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>

#include "model/layout.h"

[[noreturn]] inline void FuzzFail(const char* what) {
    std::fprintf(stderr, "layout fuzz: %s\n", what);
    std::abort();
}

inline void CheckLayout(const kobanu::Layout& l, bool mayOverlap = false) {
    using namespace kobanu;
    for (std::size_t i = 0; i < l.places.size(); ++i) {
        const TilePlace& p = l.places[i];
        if (p.x < 0 || p.y < 0 || p.z < 0 || p.x > MaxLayoutXY || p.y > MaxLayoutXY || p.z > MaxLayoutZ)
            FuzzFail("a place out of range");
        if (i > 0) {
            const TilePlace& q = l.places[i - 1];
            // std::tie compares y, then x, then z, so equal neighbours pass and any step backwards
            // fails.
            if (std::tie(q.y, q.x, q.z) > std::tie(p.y, p.x, p.z)) FuzzFail("places not in reading order");
        }
    }
    const std::string problem = LayoutProblem(l);
    if (!mayOverlap && problem.find("lie on each other") != std::string::npos) FuzzFail("tiles lie on each other");
    // Any other problem means an unplayable layout, and the checks below need LayoutRules built
    // from a layout without problems.
    if (!problem.empty()) return;
    const LayoutRules rules(l);
    for (int p = 0; p < rules.PlaceCount(); ++p) {
        const PlaceNeighbours& n = rules.Around(p);
        for (std::int16_t q : n.left)
            if (q >= 0 && rules.Around(q).right[0] != p && rules.Around(q).right[1] != p)
                FuzzFail("a left neighbour without its right one");
        for (std::int16_t q : n.above)
            if (q >= 0 && (rules.Place(q).z != rules.Place(p).z + 1 || !Overlap(rules.Place(p), {rules.Place(q).x, rules.Place(q).y, rules.Place(p).z})))
                FuzzFail("a tile above that does not lie over it");
        // The result is ignored: the call only has to run for every place.
        rules.IsFree(p, [](int) { return true; });
    }
    const std::vector<TileId> deal = DealPlaces(rules.PlaceCount(), 21930);
    std::set<TileId> ids(deal.begin(), deal.end());
    if (int(deal.size()) != rules.PlaceCount() || int(ids.size()) != rules.PlaceCount()) FuzzFail("a bad deal");
}
