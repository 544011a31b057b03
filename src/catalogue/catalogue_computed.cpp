// The computed levels file, and the first start that seeds the catalogue
// from it.
#include <sys/stat.h>

#include "catalogue/catalogue.h"
#include "catalogue/computed_levels.h"
#include "files/regular_file.h"
#include "settings/settings_file.h"

namespace kobanu {

namespace {

constexpr char Mark[4] = {'K', 'B', 'L', 'V'};

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

bool LoadComputedLevels(const std::string& path, ComputedLevels& levels) {
    std::string bytes;
    // One byte more than the file holds tells a longer file apart.
    if (path.empty() || ReadRegularFilePrefix(path, ComputedLevelsFileSize + 1, bytes) != FileRead::Ok ||
        bytes.size() != std::size_t(ComputedLevelsFileSize))
        return false;
    for (int i = 0; i < 4; ++i)
        if (bytes[std::size_t(i)] != Mark[i]) return false;
    ComputedLevels read{};
    for (int n = 1; n <= ComputedLevelsGames; ++n) {
        const auto byte = std::uint8_t(bytes[std::size_t(4 + (n - 1) / 2)]);
        const std::uint8_t entry = n % 2 ? byte & 0x0F : byte >> 4;
        if (entry == ComputedUnrated)
            read[std::size_t(n - 1)] = -1;
        else if (entry <= 3)
            read[std::size_t(n - 1)] = std::int8_t(entry);
        else
            return false;
    }
    levels = read;
    return true;
}

bool SaveComputedLevels(const std::string& path, const ComputedLevels& levels) {
    std::string bytes(std::size_t(ComputedLevelsFileSize), '\0');
    for (int i = 0; i < 4; ++i) bytes[std::size_t(i)] = Mark[i];
    for (int n = 1; n <= ComputedLevelsGames; ++n) {
        const int l = levels[std::size_t(n - 1)];
        const std::uint8_t entry = l >= 0 && l <= 3 ? std::uint8_t(l) : ComputedUnrated;
        auto& byte = reinterpret_cast<std::uint8_t&>(bytes[std::size_t(4 + (n - 1) / 2)]);
        byte = std::uint8_t(byte | (n % 2 ? entry : entry << 4));
    }
    return ReplaceFileAtomically(path, bytes.data(), bytes.size());
}

bool DifficultyCatalogue::StartFromComputedLevels() {
    // Only a directory that has never held a catalogue: a damaged "level.bin"
    // or an old "level.dat" holds the player's own ratings.
    if (computedLevelsPath_.empty() || Exists(PathOf(CatalogueFileName)) || Exists(PathOf(OldCatalogueFileName)))
        return false;
    ComputedLevels levels;
    if (!LoadComputedLevels(computedLevelsPath_, levels)) return false;
    for (int n = 1; n <= ComputedLevelsGames && n <= CatalogueLastGame; ++n)
        table_[std::size_t(n)] = {levels[std::size_t(n - 1)], 0, 0};
    RebuildLinks();
    return true;
}

} // namespace kobanu
