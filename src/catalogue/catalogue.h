#pragma once
// The difficulty catalogue: a level per game 1..32000, chained in ascending
// order of rated game numbers, kept in "level.bin".
#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace kobanu {

inline constexpr int CatalogueRecords = 32001;
inline constexpr int CatalogueFileSize = CatalogueRecords * 6;

struct CatalogueRecord {
    std::int16_t Level = 0;
    std::int16_t PrevRated = 0;
    std::int16_t NextRated = 0;
};

// What loading needs of the progress window.
struct CatalogueProgress : ProgressSink {
    virtual void ShowLabel3(bool visible) = 0;
};

class DifficultyCatalogue {
public:
    DifficultyCatalogue() = default;

    // Start-up: reads (or creates, migrates, repairs) the catalogue in appDir.
    void LoadCatalogue(const std::string& appDir, CatalogueProgress* progress);
    // -1 (unrated) for numbers outside 0..32000.
    std::int16_t LevelOf(std::int32_t game) const;
    static std::string LevelName(int level);
    // Ignored for numbers outside 0..32000.
    void RateGame(std::int32_t game, std::int16_t level);
    bool SaveCatalogue() const;
    // 0 when none.
    std::int32_t FindGameOfLevel(std::int32_t start, bool forward, int wanted) const;

    const std::string& AppDir() const { return appDir_; }
    const CatalogueRecord& Record(int n) const { return table_[n]; }

private:
    std::array<CatalogueRecord, CatalogueRecords> table_{};
    std::string appDir_;
};

} // namespace kobanu
