#pragma once
// The difficulty catalogue: a level per game 1..32000, chained in ascending
// order of rated game numbers, kept in "level.bin".
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <utility>

#include "platform/platform.h"

namespace kobanu {

class IniDocument;

inline constexpr int CatalogueRecords = 32001;
inline constexpr int CatalogueLastGame = CatalogueRecords - 1;
inline constexpr int CatalogueRecordSize = 6;
inline constexpr int CatalogueFileSize = CatalogueRecords * CatalogueRecordSize;

inline constexpr const char* CatalogueFileName = "level.bin";
inline constexpr const char* OldCatalogueFileName = "level.dat";
inline constexpr const char* MigratedCatalogueFileName = "level.da_";
// Where a damaged "level.bin" is kept when it is repaired.
inline constexpr const char* DamagedCatalogueFileName = "level.bin.damaged";

// A DifficultyLevel; -1 is unrated, 0..4 the five named levels.
inline constexpr std::int16_t Unrated = -1;
// The highest level: a deal rated impossible to clear ("不可能").
inline constexpr std::int16_t ImpossibleLevel = 4;

struct CatalogueRecord {
    std::int16_t Level = 0;
    std::int16_t PrevRated = 0;
    std::int16_t NextRated = 0;
    friend bool operator==(const CatalogueRecord&, const CatalogueRecord&) = default;
};

// What loading needs of the progress window, and where it tells the player
// what it found wrong with the files (once, at the start that finds it).
struct CatalogueProgress : ProgressSink {
    virtual void ShowMigrationNote(bool visible) = 0;
    virtual void CatalogueMessage(const std::string& text) {}
};

// What the last LoadCatalogue found and did, for the tools and the tests.
struct CatalogueLoadReport {
    bool created = false;      // no "level.bin": started with nothing rated
    bool unreadable = false;   // a "level.bin" that cannot be read: never replaced in this run
    bool repaired = false;     // short file or wrong links: links rebuilt from the levels
    bool keptDamaged = false;  // the file as it was is in "level.bin.damaged"
    bool migrated = false;     // "level.dat" was read and merged
    bool oldUnreadable = false; // a "level.dat" that cannot be read: left as it is
    bool renamed = false;      // ... and renamed "level.da_" after "level.bin" was written
    bool alreadyMigrated = false; // a "level.dat" beside "level.da_": migrated before, not merged again
    bool written = false;      // "level.bin" was written and the write succeeded
    std::vector<std::string> messages; // what the player was told
    bool computed = false;     // a new directory: started with the computed levels
};

class DifficultyCatalogue {
public:
    DifficultyCatalogue() = default;

    // Start-up: reads (or creates, migrates, repairs) the catalogue in appDir.
    void LoadCatalogue(const std::string& appDir, CatalogueProgress* progress);
    // The computed levels file (computed_levels.h) a directory without any
    // catalogue starts from; none when empty.
    void UseComputedLevels(std::string path) { computedLevelsPath_ = std::move(path); }
    // -1 (unrated) for numbers outside 0..32000.
    std::int16_t LevelOf(std::int32_t game) const;
    static std::string LevelName(int level);
    // Ignored for numbers outside 0..32000, and for the level -1: a game is
    // never unrated again.
    void RateGame(std::int32_t game, std::int16_t level);
    // Replaces "level.bin" with the table; false when it cannot be stored, or
    // when this run found a "level.bin" it could not read (that file may
    // hold ratings, so it is never replaced by a table made without them).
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
    // The table from the bytes of a "level.bin": the whole records it holds,
    // the rest unrated, and links that do not follow from the levels rebuilt.
    // True when anything had to be repaired.
    bool ReadCatalogueBytes(const std::string& bytes);
    // The ratings of an old "level.dat" merged into the table.
    void MergeOldCatalogue(const IniDocument& old);

private:
    std::array<CatalogueRecord, CatalogueRecords> table_{};
    std::string appDir_;
    std::string computedLevelsPath_;
    CatalogueLoadReport lastLoad_;

    bool saveRefused_ = false;

    int ReadTable(const std::string& bytes); // returns the number of whole records read
    void Tell(CatalogueProgress* progress, const std::string& text);
    // Seeds the table from the computed levels when appDir holds neither
    // "level.bin" nor "level.dat" (catalogue_computed.cpp).
    bool StartFromComputedLevels();
};

} // namespace kobanu
