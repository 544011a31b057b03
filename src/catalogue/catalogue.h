#pragma once
// The difficulty catalogue: a level per game 1..32000, chained in ascending
// order of rated game numbers, kept in "level.bin".
#include <array>
#include <cstdint>
#include <string>

#include "ui/platform.h"

namespace kobanu {

inline constexpr int CatalogueRecords = 32001;
inline constexpr int CatalogueLastGame = CatalogueRecords - 1;
inline constexpr int CatalogueRecordSize = 6;
inline constexpr int CatalogueFileSize = CatalogueRecords * CatalogueRecordSize;

inline constexpr const char* CatalogueFileName = "level.bin";
inline constexpr const char* OldCatalogueFileName = "level.dat";
inline constexpr const char* MigratedCatalogueFileName = "level.da_";

// A DifficultyLevel; -1 is unrated, 0..4 the five named levels.
inline constexpr std::int16_t Unrated = -1;

struct CatalogueRecord {
    std::int16_t Level = 0;
    std::int16_t PrevRated = 0;
    std::int16_t NextRated = 0;
    friend bool operator==(const CatalogueRecord&, const CatalogueRecord&) = default;
};

// What loading needs of the progress window.
struct CatalogueProgress : ProgressSink {
    virtual void ShowMigrationNote(bool visible) = 0;
};

// What the last LoadCatalogue found and did, for the tools and the tests.
struct CatalogueLoadReport {
    bool created = false;   // no readable "level.bin": started with nothing rated
    bool repaired = false;  // short file or wrong links: links rebuilt from the levels
    bool migrated = false;  // "level.dat" was read
    bool written = false;   // "level.bin" was written and the write succeeded
};

class DifficultyCatalogue {
public:
    DifficultyCatalogue() = default;

    // Start-up: reads (or creates, migrates, repairs) the catalogue in appDir.
    void LoadCatalogue(const std::string& appDir, CatalogueProgress* progress);
    // -1 (unrated) for numbers outside 0..32000.
    std::int16_t LevelOf(std::int32_t game) const;
    static std::string LevelName(int level);
    // Ignored for numbers outside 0..32000, and for the level -1: a game is
    // never unrated again.
    void RateGame(std::int32_t game, std::int16_t level);
    // Replaces "level.bin" with the table; false when it cannot be stored.
    bool SaveCatalogue() const;
    // 0 when none; also 0 for a start outside 0..32000.
    std::int32_t FindGameOfLevel(std::int32_t start, bool forward, int wanted) const;

    const std::string& AppDir() const { return appDir_; }
    // Record n for 0..32000; an unrated, unlinked record for any other n.
    const CatalogueRecord& Record(int n) const;
    const CatalogueLoadReport& LastLoad() const { return lastLoad_; }

    // appDir joined with a file name by this platform's separator.
    std::string PathOf(const char* fileName) const;
    // The table as "level.bin" holds it, and back (records a short text does
    // not fully hold are left as they are).
    std::string Serialise() const;
    // Whether every link is what the levels imply.
    bool LinksConsistent() const;
    // Sets every link from the levels; the levels stay.
    void RebuildLinks();

private:
    std::array<CatalogueRecord, CatalogueRecords> table_{};
    std::string appDir_;
    CatalogueLoadReport lastLoad_;

    int ReadTable(const std::string& bytes); // returns the number of whole records read
    bool Migrate(const std::string& oldPath);
};

} // namespace kobanu
