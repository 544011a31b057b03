/*
 * Converts between the verdicts bitset and its packed file bytes. LoadVerdicts reads at most one
 * byte past the expected size and hands the bytes to DecodeVerdicts, which refuses any other
 * length before it touches the output. SaveVerdicts packs the bits the same way and writes them
 * through an atomic replace.
 */
#include "solver/verdicts.h"

#include "files/regular_file.h"
#include "files/atomic_replace.h"

#include <vector>

namespace kobanu {

bool DecodeVerdicts(const std::string& bytes, Verdicts& verdicts) {
    if (bytes.size() != std::size_t(VerdictsFileSize)) return false;
    Verdicts v;
    // Game i + 1 sits in byte i / 8 at bit i % 8; for example, i = 10 reads bit 2 of byte 1.
    for (int i = 0; i < MaxGameNumber; ++i)
        if (std::uint8_t(bytes[std::size_t(i / 8)]) >> (i % 8) & 1) v.set(std::size_t(i));
    verdicts = v;
    return true;
}

bool LoadVerdicts(const std::string& path, Verdicts& verdicts) {
    // One byte more than the file should hold tells a longer file.
    std::string bytes;
    if (ReadRegularFilePrefix(path, std::size_t(VerdictsFileSize) + 1, bytes) != FileRead::Ok) return false;
    return DecodeVerdicts(bytes, verdicts);
}

bool SaveVerdicts(const std::string& path, const Verdicts& verdicts) {
    // Every byte starts at zero, so only the set bits are ORed in.
    std::vector<unsigned char> bytes(std::size_t(VerdictsFileSize), 0);
    for (int i = 0; i < MaxGameNumber; ++i)
        if (verdicts.test(std::size_t(i))) bytes[std::size_t(i / 8)] |= static_cast<unsigned char>(1u << (i % 8));
    return ReplaceFileAtomically(path, bytes.data(), bytes.size());
}

} // namespace kobanu
