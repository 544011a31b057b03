// libFuzzer target: any bytes as a KMahjongg layout file. Nothing may crash
// or read out of bounds; an accepted layout keeps to the limits, its tiles
// never lie on each other, it reads back the same when written again, and
// a playable one gives a free rule whose sides agree (a left neighbour has
// the tile on its right) and a deal of every place.
//   Build: CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz && cmake --build build-fuzz --target layout_fuzz
//   Run:   build-fuzz/layout_fuzz -max_total_time=300
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "boards/layout_readers.h"
#include "fuzz_layout_checks.h"

using namespace kobanu;

namespace {

// The layout as a v1.1 file of the smallest size that holds it.
std::string Write(const Layout& l) {
    int w = 2, h = 2, d = 1;
    for (const TilePlace& p : l.places) {
        w = std::max(w, p.x + 2);
        h = std::max(h, p.y + 2);
        d = std::max(d, p.z + 1);
    }
    std::vector<std::string> grid(std::size_t(h * d), std::string(std::size_t(w), '.'));
    for (const TilePlace& p : l.places) {
        std::string& top = grid[std::size_t(p.z * h + p.y)];
        std::string& bottom = grid[std::size_t(p.z * h + p.y + 1)];
        top[std::size_t(p.x)] = '1';
        top[std::size_t(p.x + 1)] = '2';
        bottom[std::size_t(p.x + 1)] = '3';
        bottom[std::size_t(p.x)] = '4';
    }
    std::string out = "kmahjongg-layout-v1.1\nw" + std::to_string(w) + "\nh" + std::to_string(h) + "\nd" +
                      std::to_string(d) + "\n";
    for (const std::string& row : grid) out += row + "\n";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Layout l;
    std::string error;
    if (!ReadKmahjonggLayout(bytes, "fuzz", l, error)) {
        if (error.empty()) FuzzFail("refused without a message");
        return 0;
    }
    CheckLayout(l);
    Layout back;
    if (!ReadKmahjonggLayout(Write(l), "fuzz", back, error) || back.places != l.places)
        FuzzFail("a layout does not read back");
    return 0;
}
