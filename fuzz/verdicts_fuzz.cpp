// libFuzzer target: any bytes as the verdicts file. Only a file of exactly
// 4000 bytes is taken, bit for bit; anything else leaves the verdicts alone.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "solver/verdicts.h"

using namespace kobanu;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "verdicts_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Inputs ending in 0xFF are stretched to the file's size.
    if (size > 0 && data[size - 1] == 0xFF && size < std::size_t(VerdictsFileSize))
        bytes.resize(std::size_t(VerdictsFileSize), char(data[0]));
    Verdicts v;
    v.set(77);
    const Verdicts before = v;
    const bool ok = DecodeVerdicts(bytes, v);
    if (ok != (bytes.size() == std::size_t(VerdictsFileSize))) Fail("size rule broken");
    if (!ok) {
        if (v != before) Fail("a refused file changed the verdicts");
        return 0;
    }
    for (int game = -1; game <= MaxGameNumber + 1; ++game) {
        const bool bit = game >= 1 && game <= MaxGameNumber &&
                         (std::uint8_t(bytes[std::size_t((game - 1) / 8)]) >> ((game - 1) % 8) & 1);
        if (IsWinnableGame(v, game) != bit) Fail("a verdict differs from its bit");
    }
    return 0;
}
