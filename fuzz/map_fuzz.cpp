// libFuzzer target: any bytes as a GNOME Mahjongg map file. Nothing may
// crash or read out of bounds; every accepted map keeps to the limits, reads
// back the same (names included) when written again tile by tile, and a
// playable one gives a free rule whose sides agree and a deal of every place.
//   Build: CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz && cmake --build build-fuzz --target map_fuzz
//   Run:   build-fuzz/map_fuzz -max_total_time=300
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boards/layout_readers.h"
#include "fuzz_layout_checks.h"

using namespace kobanu;

namespace {

std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

std::string Half(int v) { return std::to_string(v / 2) + (v % 2 ? ".5" : ""); }

std::string Write(const std::vector<Layout>& maps) {
    std::string out = "<mahjongg>\n";
    for (const Layout& l : maps) {
        out += "<map name=\"" + Escaped(l.name) + "\"><layer z=\"0\">\n";
        for (const TilePlace& p : l.places)
            out += "<tile x=\"" + Half(p.x) + "\" y=\"" + Half(p.y) + "\" z=\"" + std::to_string(p.z) + "\"/>\n";
        out += "</layer></map>\n";
    }
    return out + "</mahjongg>\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<Layout> maps;
    std::string error;
    if (!ReadMapFile(bytes, maps, error)) {
        if (error.empty()) FuzzFail("refused without a message");
        if (!maps.empty()) FuzzFail("refused but maps left behind");
        return 0;
    }
    if (maps.empty()) FuzzFail("accepted without a map");
    for (const Layout& l : maps) CheckLayout(l, /*mayOverlap=*/true);
    std::vector<Layout> back;
    if (!ReadMapFile(Write(maps), back, error) || back.size() != maps.size()) FuzzFail("maps do not read back");
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const bool named = !maps[i].name.empty();
        if ((named && back[i].name != maps[i].name) || back[i].places != maps[i].places)
            FuzzFail("a map changed on the way");
    }
    return 0;
}
