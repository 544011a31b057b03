#include "solver/verdicts.h"

#include "settings/settings_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace kobanu {

bool LoadVerdicts(const std::string& path, Verdicts& verdicts) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != std::size_t(VerdictsFileSize)) return false;
    Verdicts v;
    for (int i = 0; i < MaxGameNumber; ++i)
        if (bytes[std::size_t(i / 8)] >> (i % 8) & 1) v.set(std::size_t(i));
    verdicts = v;
    return true;
}

bool SaveVerdicts(const std::string& path, const Verdicts& verdicts) {
    std::vector<unsigned char> bytes(std::size_t(VerdictsFileSize), 0);
    for (int i = 0; i < MaxGameNumber; ++i)
        if (verdicts.test(std::size_t(i))) bytes[std::size_t(i / 8)] |= static_cast<unsigned char>(1u << (i % 8));
    return ReplaceFileAtomically(path, bytes.data(), bytes.size());
}

} // namespace kobanu
