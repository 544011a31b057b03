#include "solver/verdicts.h"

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
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace kobanu
