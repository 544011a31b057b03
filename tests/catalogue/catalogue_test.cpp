/*
 * Tests DifficultyCatalogue, a table of 32001 records (games 0 to 32000). Each record holds three
 * 16-bit values, low byte first: a level, where -1 means unrated, and the nearest rated game
 * before and after, where 0 means none. Record 0 heads this chain of rated games. LoadCatalogue
 * reads level.bin from the app folder, creating it when missing. It merges an old INI-style
 * level.dat once and then renames that file to level.da_, and it rebuilds damaged links from the
 * levels, keeping the damaged file as level.bin.damaged. LastLoad reports what the load did, and
 * CatalogueProgress receives progress steps and messages for the player. SaveCatalogue writes the
 * table back, and FindGameOfLevel walks the chain with wrap-around.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "files/regular_file.h"
#include "support/temp_dir.h"

using namespace kobanu;
using kobanu::testing::Exists;
using kobanu::testing::InodeOf;
using kobanu::testing::ReadFile;
using kobanu::testing::TempDir;
using kobanu::testing::WriteFile;

namespace {

// Logs every callback as text, so a test can compare the exact sequence of calls.
struct RecordingProgress : CatalogueProgress {
    std::vector<std::string> events;
    void Advance(int amount) override { events.push_back("advance " + std::to_string(amount)); }
    void ShowMigrationNote(bool visible) override { events.push_back(visible ? "label3 on" : "label3 off"); }
};

// The table is 192 KB: keep it off the stack.
std::unique_ptr<DifficultyCatalogue> Load(const std::string& dir, CatalogueProgress* progress = nullptr) {
    auto c = std::make_unique<DifficultyCatalogue>();
    c->LoadCatalogue(dir, progress);
    return c;
}

// Fields are in record order: level, previous rated game, next rated game.
CatalogueRecord Rec(int level, int prev, int next) {
    return {std::int16_t(level), std::int16_t(prev), std::int16_t(next)};
}

// Each value becomes two bytes, low byte first; a negative value keeps its low 16 bits, so -1
// gives FF FF.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        s += char(v & 0xFF);
        s += char((v >> 8) & 0xFF);
    }
    return s;
}

// A catalogue in dir with the given (game, level) ratings saved.
std::unique_ptr<DifficultyCatalogue> Rated(const TempDir& dir, std::initializer_list<std::pair<int, int>> ratings) {
    auto c = Load(dir.Path());
    for (auto [g, l] : ratings) c->RateGame(g, std::int16_t(l));
    EXPECT_TRUE(c->SaveCatalogue());
    return c;
}

// Overwrites record n directly in the file, bypassing the catalogue, to simulate damage. For
// example, n 150 is rewritten at byte offset 900.
void PatchRecord(const std::string& path, int n, CatalogueRecord r) {
    std::string bytes = ReadFile(path);
    bytes.replace(std::size_t(n) * 6, 6, Bytes({r.Level, r.PrevRated, r.NextRated}));
    WriteFile(path, bytes);
}

} // namespace

TEST(CatalogueLoad, FirstStartCreatesAnUnratedFile) {
    TempDir dir;
    RecordingProgress progress;
    auto c = Load(dir.Path(), &progress);
    // A first start reports three progress steps of 2 each and shows no migration note.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"advance 2", "advance 2", "advance 2"}));
    for (int n = 0; n <= 32000; ++n) ASSERT_EQ(c->Record(n), Rec(-1, 0, 0)) << n;
    EXPECT_EQ(DifficultyCatalogue::LevelName(c->LevelOf(1234)), "---");
    std::string expected;
    // Each record is level -1 with both links 0: 32001 records of 6 bytes.
    for (int n = 0; n < 32001; ++n) expected += std::string("\xFF\xFF\0\0\0\0", 6);
    EXPECT_EQ(ReadFile(dir / "level.bin"), expected);
    EXPECT_TRUE(c->LastLoad().created && c->LastLoad().written);
    EXPECT_EQ(c->AppDir(), dir.Path());
}

TEST(CatalogueLoad, AnUnchangedValidFileIsNotRewritten) {
    TempDir dir;
    Rated(dir, {{7, 2}, {31999, 4}});
    const std::string before = ReadFile(dir / "level.bin");
    // Every write replaces the file, so an unchanged inode shows that the load wrote nothing.
    const ino_t inode = InodeOf(dir / "level.bin");
    auto c = Load(dir.Path());
    EXPECT_FALSE(c->LastLoad().written || c->LastLoad().repaired);
    EXPECT_EQ(InodeOf(dir / "level.bin"), inode); // every write replaces the file
    EXPECT_EQ(ReadFile(dir / "level.bin"), before);
    EXPECT_EQ(c->LevelOf(7), 2);
    EXPECT_EQ(c->Record(31999), Rec(4, 7, 0));
}

TEST(CatalogueLoad, BytesBeyondTheTableAreIgnored) {
    TempDir dir;
    Rated(dir, {{9, 1}});
    // Bytes after the 192006 that the table needs are neither damage nor a reason to rewrite the
    // file.
    WriteFile(dir / "level.bin", ReadFile(dir / "level.bin") + "trailing");
    auto c = Load(dir.Path());
    EXPECT_EQ(c->LevelOf(9), 1);
    EXPECT_FALSE(c->LastLoad().written);
}

TEST(CatalogueMigration, TheOldFileIsMergedRenamedAndSaved) {
    TempDir dir;
    // A [Level] section with CRLF line ends. Games 5, 2 and 32000 get levels 3, 0 and 4.
    WriteFile(dir / "level.dat", "[Level]\r\n5=3\r\n2=0\r\n32000=4\r\n");
    RecordingProgress progress;
    auto c = Load(dir.Path(), &progress);
    // The migration note is shown and hidden again between the second and the third step.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"advance 2", "advance 2", "label3 on", "label3 off",
                                                         "advance 2"}));
    // Traced from the three ratings: record 0's next is 2, the first rated game. The unrated
    // records 3 and 4 point back to 2 and on to 5. Game 32000 has no next game, so its next link
    // is 0.
    EXPECT_EQ(c->Record(0), Rec(-1, 0, 2));
    EXPECT_EQ(c->Record(1), Rec(-1, 0, 2));
    EXPECT_EQ(c->Record(2), Rec(0, 0, 5));
    EXPECT_EQ(c->Record(3), Rec(-1, 2, 5));
    EXPECT_EQ(c->Record(4), Rec(-1, 2, 5));
    EXPECT_EQ(c->Record(5), Rec(3, 2, 32000));
    EXPECT_EQ(c->Record(6), Rec(-1, 5, 32000));
    EXPECT_EQ(c->Record(32000), Rec(4, 5, 0));
    // The old file is renamed without being changed; its content marks the migration as done.
    EXPECT_FALSE(Exists(dir / "level.dat"));
    EXPECT_EQ(ReadFile(dir / "level.da_"), "[Level]\r\n5=3\r\n2=0\r\n32000=4\r\n");
    EXPECT_EQ(ReadFile(dir / "level.bin"), c->Serialise());

    // The next start finds only the new file and keeps it as it is.
    auto again = Load(dir.Path());
    EXPECT_FALSE(again->LastLoad().written);
    EXPECT_EQ(again->Serialise(), c->Serialise());
}

TEST(CatalogueMigration, ValuesReadAsTheSettingsFileReadsThem) {
    TempDir dir;
    Rated(dir, {{10, 2}, {11, 3}, {12, 1}});
    // The section name is matched regardless of case.
    WriteFile(dir / "level.dat",
              "[level]\n"
              "1=-1\n"      // unrated
              "2=abc\n"     // not a number: unrated
              "3=65535\n"   // low 16 bits are -1
              "4=7\n"       // rated, shown as "---"
              "5=0x2\n"     // hexadecimal
              "6=131073\n"  // low 16 bits are 1
              "7=\n"
              "08=3\n"      // not the key "8"
              "10=-1\n"     // -1 leaves a rated game as it was
              "11=0\n"      // the old file overrides
              "32001=2\n");
    auto c = Load(dir.Path());
    // Indexed by game. Game 3 takes the low 16 bits of 65535, which is -1. Game 8 is absent
    // because 08 is a different key. Game 10 keeps its rating because -1 does not unrate it, and
    // game 11 takes the file's 0.
    const int expected[] = {-1, -1, -1, -1, 7, 2, 1, -1, -1, -1, 2, 0, 1};
    for (int g = 0; g <= 12; ++g) EXPECT_EQ(c->LevelOf(g), expected[g]) << g;
    EXPECT_EQ(DifficultyCatalogue::LevelName(c->LevelOf(4)), "---");
    EXPECT_TRUE(c->LinksConsistent());
    // Level 7 counts as rated for the chain even though its name is "---", so game 4 is the first
    // rated game.
    EXPECT_EQ(c->Record(0), Rec(-1, 0, 4));
    EXPECT_EQ(c->Record(12), Rec(1, 11, 0));
}

TEST(CatalogueMigration, HappensOnceAndNeverOverANewerRating) {
    // The old file still beside "level.da_" (copied back, or a rename that
    // found "level.da_" already there): it was merged before and is not
    // merged again, whatever "level.bin" holds.
    struct Case {
        const char* name;
        bool withCatalogue;
    };
    for (const Case& c : {Case{"level.bin present", true}, Case{"level.bin missing", false}}) {
        TempDir dir;
        WriteFile(dir / "level.dat", "[Level]\n5=1\n");
        auto first = Load(dir.Path());
        // Both flags are set after the first load; the new level.da_ then marks every later start
        // as already migrated.
        ASSERT_TRUE(first->LastLoad().migrated && first->LastLoad().renamed) << c.name;
        EXPECT_EQ(first->LevelOf(5), 1);
        first->RateGame(5, 3);
        first->RateGame(8, 2);
        ASSERT_TRUE(first->SaveCatalogue());
        const std::string saved = ReadFile(dir / "level.bin");

        // A copy of level.dat reappears with an extra rating; it must not be merged.
        WriteFile(dir / "level.dat", "[Level]\n5=1\n9=4\n");
        if (!c.withCatalogue) std::filesystem::remove(dir / "level.bin");
        // Two starts in a row, to show that repeated starts change nothing.
        for (int start = 0; start < 2; ++start) {
            RecordingProgress progress;
            auto again = Load(dir.Path(), &progress);
            EXPECT_FALSE(again->LastLoad().migrated) << c.name;
            EXPECT_TRUE(again->LastLoad().alreadyMigrated) << c.name;
            EXPECT_EQ(progress.events, (std::vector<std::string>{"advance 2", "advance 2", "advance 2"})) << c.name;
            EXPECT_EQ(again->LevelOf(9), -1) << c.name;
            if (c.withCatalogue) {
                EXPECT_EQ(again->LevelOf(5), 3) << c.name;
                EXPECT_EQ(again->LevelOf(8), 2) << c.name;
                EXPECT_FALSE(again->LastLoad().written) << c.name;
                EXPECT_EQ(ReadFile(dir / "level.bin"), saved) << c.name;
            } else {
                // Even with no catalogue at all, the old file is not merged again, so the fresh
                // table stays unrated.
                EXPECT_EQ(again->LevelOf(5), -1) << c.name;
            }
            // Both old files stay as they are.
            EXPECT_EQ(ReadFile(dir / "level.dat"), "[Level]\n5=1\n9=4\n") << c.name;
            EXPECT_EQ(ReadFile(dir / "level.da_"), "[Level]\n5=1\n") << c.name;
        }
    }
}

// A level.da_ that exists before any migration already counts as done: level.dat is not merged,
// and the older file is not overwritten.
TEST(CatalogueMigration, AnOldLevelDaUnderscoreIsNeverReplaced) {
    TempDir dir;
    WriteFile(dir / "level.da_", "older");
    WriteFile(dir / "level.dat", "[Level]\n3=2\n");
    auto first = Load(dir.Path());
    EXPECT_EQ(first->LevelOf(3), -1);
    EXPECT_TRUE(first->LastLoad().alreadyMigrated);
    EXPECT_EQ(ReadFile(dir / "level.da_"), "older");
    EXPECT_EQ(ReadFile(dir / "level.dat"), "[Level]\n3=2\n");
}

TEST(CatalogueRating, FirstAndLastGame) {
    TempDir dir;
    auto c = Load(dir.Path());
    // With game 1 the only rated game: the head's next is 1, game 1's own links are both 0, and
    // every later record points back to 1 with no next.
    c->RateGame(1, 0);
    EXPECT_EQ(c->Record(0), Rec(-1, 0, 1));
    EXPECT_EQ(c->Record(1), Rec(0, 0, 0));
    for (int n = 2; n <= 32000; ++n) ASSERT_EQ(c->Record(n), Rec(-1, 1, 0)) << n;

    c->RateGame(32000, 3);
    EXPECT_EQ(c->Record(0), Rec(-1, 0, 1));
    EXPECT_EQ(c->Record(1), Rec(0, 0, 32000));
    for (int n = 2; n <= 31999; ++n) ASSERT_EQ(c->Record(n), Rec(-1, 1, 32000)) << n;
    EXPECT_EQ(c->Record(32000), Rec(3, 1, 0));
}

TEST(CatalogueRating, RatingsOnlyChangeLevelsOnceRatedAndStayInTheTable) {
    TempDir dir;
    auto c = Rated(dir, {{100, 0}, {300, 2}});
    const std::string before = c->Serialise();
    // -1 on a rated game and games outside 0..32000 are both ignored; Serialise compares the whole
    // table byte for byte.
    c->RateGame(300, -1); // never unrated again
    c->RateGame(-1, 2);
    c->RateGame(32001, 2);
    EXPECT_EQ(c->Serialise(), before);
    // Changing the level of a rated game leaves its links as they were.
    c->RateGame(300, 4);
    EXPECT_EQ(c->Record(300), Rec(4, 100, 0));
    EXPECT_EQ(c->LevelOf(-1), -1);
    EXPECT_EQ(c->LevelOf(32001), -1); // games after 32000 are shown unrated
    // A game outside the table reads as an empty unrated record rather than failing.
    EXPECT_EQ(c->Record(40000), Rec(-1, 0, 0));
}

TEST(CatalogueRating, AnyOrderOfRatingsKeepsTheChain) {
    TempDir dir;
    auto c = Load(dir.Path());
    // The fixed seed makes the run repeatable. The first three ratings hit the last game, the
    // first game and the head before the random ones begin.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> game(0, 32000), level(0, 4);
    for (int i = 0; i < 300; ++i) {
        int g = i < 3 ? std::array{32000, 1, 0}[std::size_t(i)] : game(rng);
        c->RateGame(g, std::int16_t(level(rng)));
        ASSERT_TRUE(c->LinksConsistent()) << "after rating " << g;
    }
}

TEST(CatalogueRating, RatingRecordZeroChangesOnlyItsLevel) {
    TempDir dir;
    auto c = Rated(dir, {{100, 0}, {200, 1}, {300, 0}});
    std::string expected = c->Serialise();
    // Only the head's level bytes change: 2 becomes 02 00, and its links stay.
    c->RateGame(0, 2);
    expected[0] = 2;
    expected[1] = 0;
    EXPECT_EQ(c->Serialise(), expected);
    // A forward walk that reaches the head while looking for level 2 ends there.
    EXPECT_EQ(c->FindGameOfLevel(150, true, 2), 0);
    c->RateGame(250, 2);
    // Game 250, rated 2, now lies between 150 and the wrap, so the walk stops there.
    EXPECT_EQ(c->FindGameOfLevel(150, true, 2), 250);
    EXPECT_TRUE(c->SaveCatalogue());
    EXPECT_FALSE(Load(dir.Path())->LastLoad().repaired); // a rated head is no damage
}

TEST(CatalogueSearch, WalksAndWraps) {
    TempDir dir;
    auto c = Rated(dir, {{100, 0}, {200, 1}, {300, 0}});
    struct Case {
        int start;
        bool forward;
        int wanted;
        int found;
    };
    // Each case gives start, direction, wanted level and expected game. The walk starts after the
    // start game. For example, 150 forward skips 200 (level 1) and stops at 300, while 350 forward
    // finds nothing, wraps, and reaches 100. 0 also stands for "not found", and a start outside
    // the table returns 0.
    const Case cases[] = {
        {150, true, 0, 300},    {350, true, 0, 100},     {150, false, 0, 100}, {50, false, 0, 300},
        {100, true, 0, 300},    {300, true, 0, 100},     {100, false, 0, 300},
        {150, true, 3, 0},      {150, false, 3, 0},      // a level no game has
        {200, true, 1, 200},    {200, false, 1, 200},    // the only game of its level
        {150, true, -1, 0},                              // the head is unrated
        {150, false, -1, 32000}, {50, false, -1, 0},     // the wrap lands on 32000, unrated
        {350, true, 1, 200},
        {0, true, 1, 200},      {-5, true, 0, 0},        {32001, false, 0, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c->FindGameOfLevel(k.start, k.forward, k.wanted), k.found)
            << k.start << (k.forward ? " forward " : " backward ") << k.wanted;

    // This catalogue has no rated game, so every search returns 0.
    auto none = Load(dir / "empty");
    for (bool forward : {true, false}) EXPECT_EQ(none->FindGameOfLevel(1234, forward, 0), 0);
}

TEST(CatalogueSearch, BackwardExaminesGame32000) {
    TempDir dir;
    auto c = Rated(dir, {{100, 0}});
    // The backward wrap lands on 32000 whether it is rated or not.
    EXPECT_EQ(c->FindGameOfLevel(150, false, -1), 32000);
    c->RateGame(32000, 3);
    EXPECT_EQ(c->FindGameOfLevel(50, false, 3), 32000);
    // Starting at 32000 and going backward passes 100 (level 0), wraps, and comes back to 32000
    // itself.
    EXPECT_EQ(c->FindGameOfLevel(32000, false, 3), 32000);
}

TEST(CatalogueDamage, AShortFileKeepsWholeRecordsAndIsRepaired) {
    TempDir dir;
    Rated(dir, {{5, 1}, {200, 2}, {20000, 3}});
    // 150 whole records and half of the next.
    WriteFile(dir / "level.bin", ReadFile(dir / "level.bin").substr(0, 150 * 6 + 3));
    auto c = Load(dir.Path());
    // A short file is damage: it is both repaired and rewritten.
    EXPECT_TRUE(c->LastLoad().repaired && c->LastLoad().written);
    EXPECT_EQ(c->LevelOf(5), 1);
    EXPECT_EQ(c->LevelOf(150), -1); // partly held: unrated
    EXPECT_EQ(c->LevelOf(200), -1);
    EXPECT_EQ(c->LevelOf(20000), -1);
    // The links are rebuilt from the levels that survived: after game 5 nothing is rated, so every
    // later record has no next game.
    EXPECT_EQ(c->Record(6), Rec(-1, 5, 0));
    EXPECT_EQ(c->Record(32000), Rec(-1, 5, 0));
    EXPECT_TRUE(c->LinksConsistent());
    // The rewrite has full size again: 32001 x 6 = 192006 bytes.
    EXPECT_EQ(ReadFile(dir / "level.bin").size(), 192006u);

    // An empty file leaves every record unrated, including the head.
    WriteFile(dir / "level.bin", "");
    auto empty = Load(dir.Path());
    EXPECT_EQ(empty->Record(0), Rec(-1, 0, 0));
    EXPECT_EQ(empty->Record(32000), Rec(-1, 0, 0));
}

TEST(CatalogueDamage, WrongLinksAreRebuiltFromTheLevels) {
    // Each patch keeps the record's level and breaks its links.
    const std::vector<std::pair<int, CatalogueRecord>> damage[] = {
        {{150, Rec(-1, 100, 32767)}},                  // beyond the table
        {{150, Rec(-1, -300, 200)}},                   // negative
        {{300, Rec(0, 200, 100)}},                     // a loop back to an earlier game
        {{100, Rec(0, 0, 100)}, {0, Rec(-1, 0, 100)}}, // a game linked to itself
        {{0, Rec(-1, 7, 100)}},                        // the head has no previous game
        {{250, Rec(-1, 200, 250)}},                    // an unrated game in the chain
    };
    // The undamaged reference. Each case starts from a copy of it in a fresh folder, and the
    // repair must give back exactly these bytes, so the links are derived from the levels alone.
    TempDir goodDir;
    auto good = Rated(goodDir, {{100, 0}, {200, 1}, {300, 0}});
    for (const auto& patches : damage) {
        TempDir dir;
        WriteFile(dir / "level.bin", good->Serialise());
        for (const auto& [n, r] : patches) PatchRecord(dir / "level.bin", n, r);
        auto c = Load(dir.Path());
        EXPECT_TRUE(c->LastLoad().repaired && c->LastLoad().written);
        EXPECT_EQ(c->Serialise(), good->Serialise());
        EXPECT_EQ(ReadFile(dir / "level.bin"), good->Serialise());
        // Every start, direction and level from -1 to 4 must give the same search result as the
        // reference.
        for (int start : {1, 100, 150, 250, 300, 32000})
            for (bool forward : {true, false})
                for (int wanted = -1; wanted <= 4; ++wanted)
                    ASSERT_EQ(c->FindGameOfLevel(start, forward, wanted), good->FindGameOfLevel(start, forward, wanted));
        c->RateGame(250, 3);
        EXPECT_TRUE(c->LinksConsistent());
    }
}

TEST(CatalogueSave, FailuresLeaveTheFileAndTheMemory) {
    TempDir dir;
    auto c = Rated(dir, {{10, 1}});
    ::chmod((dir / "level.bin").c_str(), 0444);
    c->RateGame(11, 2);
    EXPECT_FALSE(c->SaveCatalogue());
    EXPECT_EQ(c->LevelOf(11), 2);
    EXPECT_EQ(Load(dir.Path())->LevelOf(11), -1);

    // A load that has to write but cannot goes on with the table in memory.
    WriteFile(dir / "level.dat", "[Level]\n12=3\n");
    auto d = Load(dir.Path());
    EXPECT_EQ(d->LevelOf(12), 3);
    EXPECT_FALSE(d->LastLoad().written);
}

TEST(CataloguePaths, JoinedWithOneSeparator) {
    TempDir dir;
    // A trailing slash on the folder still gives a single separator in PathOf, and the file is
    // created there.
    auto a = Load(dir.Path() + "/");
    EXPECT_EQ(a->PathOf(CatalogueFileName), dir.Path() + "/level.bin");
    EXPECT_TRUE(Exists(dir / "level.bin"));
    auto fresh = std::make_unique<DifficultyCatalogue>();
    // A catalogue that was never loaded has no folder, so PathOf returns the bare file name.
    EXPECT_EQ(fresh->PathOf(CatalogueFileName), "level.bin");
}

TEST(CatalogueNames, LevelNameTable) {
    const char* names[] = {"---", "簡単", "そこそこ", "やや難問", "超難問", "不可能", "---", "---"};
    // Levels 0 to 4 have names; -1 and every other value read as "---". The table is indexed by
    // level + 1.
    for (int level = -1; level <= 6; ++level) EXPECT_EQ(DifficultyCatalogue::LevelName(level), names[level + 1]);
    EXPECT_EQ(DifficultyCatalogue::LevelName(-32768), "---");
}

namespace {

// Also records the messages meant for the player, in the order they come.
struct TellingProgress : RecordingProgress {
    std::vector<std::string> told;
    void CatalogueMessage(const std::string& text) override { told.push_back(text); }
};

// The sorted file names in the folder, to check exactly which files exist.
std::vector<std::string> DirNames(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(CatalogueMigration, TheOldFileIsRenamedOnlyOnceTheNewOneIsWritten) {
    TempDir dir;
    Rated(dir, {{10, 1}});
    const std::string before = ReadFile(dir / "level.bin");
    WriteFile(dir / "level.dat", "[Level]\n12=3\n");
    // The new file cannot be written: the old one keeps its name and is
    // read again at the next start.
    ::chmod((dir / "level.bin").c_str(), 0444);
    // The merge happens in memory only. Without a written level.bin, level.dat keeps its name and
    // level.bin its old bytes.
    auto failed = Load(dir.Path());
    EXPECT_EQ(failed->LevelOf(12), 3);
    EXPECT_TRUE(failed->LastLoad().migrated);
    EXPECT_FALSE(failed->LastLoad().written || failed->LastLoad().renamed);
    EXPECT_EQ(DirNames(dir), (std::vector<std::string>{"level.bin", "level.dat"}));
    EXPECT_EQ(ReadFile(dir / "level.bin"), before);

    ::chmod((dir / "level.bin").c_str(), 0644);
    // Once writing is possible again, the still-named level.dat is merged a second time, written,
    // and renamed.
    auto next = Load(dir.Path());
    EXPECT_TRUE(next->LastLoad().written && next->LastLoad().renamed);
    EXPECT_EQ(DirNames(dir), (std::vector<std::string>{"level.bin", "level.da_"}));
    auto after = Load(dir.Path());
    EXPECT_EQ(after->LevelOf(10), 1);
    EXPECT_EQ(after->LevelOf(12), 3);
}

TEST(CatalogueMigration, AnOldFileThatCannotBeReadIsReportedAndLeftAlone) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    // A FIFO, a folder, and a file one byte over IniFileLimit.
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"too large", [](const std::string& p) {
             WriteFile(p, "[Level]\n5=1\n");
             // resize_file pads the file with zero bytes past its content.
             std::filesystem::resize_file(p, IniFileLimit + 1);
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Rated(dir, {{7, 2}});
        c.make(dir / "level.dat");
        TellingProgress progress;
        auto cat = Load(dir.Path(), &progress); // a FIFO must not block here
        EXPECT_FALSE(cat->LastLoad().migrated) << c.name;
        EXPECT_EQ(cat->LevelOf(7), 2) << c.name;
        // Exactly one message, beginning with the Japanese text that names the path; rfind with
        // position 0 tests for a prefix.
        ASSERT_EQ(progress.told.size(), 1u) << c.name;
        EXPECT_EQ(progress.told[0].rfind("旧データ " + (dir / "level.dat") + " が読めません", 0), 0u) << progress.told[0];
        EXPECT_EQ(cat->LastLoad().messages, progress.told);
        // Nothing is renamed or created beside the existing files.
        EXPECT_EQ(DirNames(dir), (std::vector<std::string>{"level.bin", "level.dat"})) << c.name;
    }
}

TEST(CatalogueDamage, TheDamagedFileIsKeptBesideTheRepairAndThePlayerToldOnce) {
    TempDir dir;
    Rated(dir, {{5, 1}, {200, 2}});
    // 150 whole records plus half of the next one.
    const std::string cut = ReadFile(dir / "level.bin").substr(0, 150 * 6 + 3);
    WriteFile(dir / "level.bin", cut);
    TellingProgress progress;
    auto c = Load(dir.Path(), &progress);
    EXPECT_TRUE(c->LastLoad().repaired && c->LastLoad().keptDamaged && c->LastLoad().written);
    EXPECT_EQ(ReadFile(dir / "level.bin.damaged"), cut);
    EXPECT_EQ(ReadFile(dir / "level.bin"), c->Serialise());
    ASSERT_EQ(progress.told.size(), 1u);
    EXPECT_EQ(progress.told[0], "難易度のファイル " + (dir / "level.bin") +
                                    " が壊れていたので直しました。元のファイルは level.bin.damaged に残してあります");
    // The repaired file loads cleanly, so the message is not given a second time.
    TellingProgress again;
    EXPECT_FALSE(Load(dir.Path(), &again)->LastLoad().repaired);
    EXPECT_TRUE(again.told.empty());

    // Without room for the copy the damaged file stays as it is.
    TempDir locked;
    WriteFile(locked / "level.bin", cut);
    // A folder in the way of level.bin.damaged blocks the copy. The repair then stays in memory,
    // and the damaged file is not overwritten.
    std::filesystem::create_directory(locked / "level.bin.damaged"); // in the copy's way
    auto d = Load(locked.Path());
    EXPECT_TRUE(d->LastLoad().repaired);
    EXPECT_FALSE(d->LastLoad().keptDamaged || d->LastLoad().written);
    EXPECT_EQ(ReadFile(locked / "level.bin"), cut);
    EXPECT_EQ(d->LevelOf(5), 1);
}

TEST(CatalogueLoad, ACatalogueThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"link loop", [](const std::string& p) { std::filesystem::create_symlink("level.bin", p); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.make(dir / "level.bin");
        WriteFile(dir / "level.dat", "[Level]\n3=1\n");
        TellingProgress progress;
        auto cat = Load(dir.Path(), &progress);
        // An unreadable catalogue is never replaced: nothing is written or renamed, and a later
        // SaveCatalogue fails too, even though level.dat is still merged into memory for this run.
        EXPECT_TRUE(cat->LastLoad().unreadable) << c.name;
        EXPECT_FALSE(cat->LastLoad().written || cat->LastLoad().renamed) << c.name;
        EXPECT_EQ(cat->LevelOf(3), 1) << c.name; // the old file still serves this run
        ASSERT_FALSE(progress.told.empty()) << c.name;
        EXPECT_EQ(progress.told[0].rfind("難易度のファイル " + (dir / "level.bin") + " が開けません", 0), 0u);
        cat->RateGame(4, 2);
        EXPECT_FALSE(cat->SaveCatalogue()) << c.name;
        EXPECT_EQ(DirNames(dir), (std::vector<std::string>{"level.bin", "level.dat"})) << c.name;
    }
}
