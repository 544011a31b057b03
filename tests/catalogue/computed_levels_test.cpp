// The computed levels: their file, a new application directory that starts
// with them, and every directory that has ever held a catalogue, which keeps
// its own.
#include <gtest/gtest.h>

#include <array>

#include "catalogue/catalogue.h"
#include "catalogue/computed_levels.h"
#include "support/temp_dir.h"

using namespace kobanu;
using kobanu::testing::Exists;
using kobanu::testing::ReadFile;
using kobanu::testing::TempDir;
using kobanu::testing::WriteFile;

namespace {

const std::string ShippedLevels = std::string(KOBANU_SOURCE_DIR) + "/assets/" + ComputedLevelsFileName;

// A small set of computed levels: games 1..4 rated 0..3, game 5 unrated,
// 32000 rated 2, every other game unrated.
ComputedLevels SomeLevels() {
    ComputedLevels levels;
    levels.fill(-1);
    for (int n = 1; n <= 4; ++n) levels[std::size_t(n - 1)] = std::int8_t(n - 1);
    levels[31999] = 2;
    return levels;
}

struct FirstStart : ::testing::Test {
    TempDir assets, app;
    std::string levelsFile = assets / ComputedLevelsFileName;
    std::unique_ptr<DifficultyCatalogue> catalogue = std::make_unique<DifficultyCatalogue>();

    void SetUp() override { ASSERT_TRUE(SaveComputedLevels(levelsFile, SomeLevels())); }
    void Load() {
        catalogue = std::make_unique<DifficultyCatalogue>();
        catalogue->UseComputedLevels(levelsFile);
        catalogue->LoadCatalogue(app.Path(), nullptr);
    }
};

} // namespace

TEST(ComputedLevelsFile, RoundTripsAndRefusesWhatItDidNotWrite) {
    TempDir dir;
    const std::string path = dir / "levels.bin";
    ASSERT_TRUE(SaveComputedLevels(path, SomeLevels()));
    const std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), std::size_t(ComputedLevelsFileSize));
    EXPECT_EQ(bytes.substr(0, 4), "KBLV");
    // Game 1 in the low half, game 2 in the high half of the first byte.
    EXPECT_EQ(std::uint8_t(bytes[4]), 0x10);
    EXPECT_EQ(std::uint8_t(bytes[5]), 0x32);
    EXPECT_EQ(std::uint8_t(bytes[6]), 0xFF); // 5 and 6 unrated
    ComputedLevels back;
    ASSERT_TRUE(LoadComputedLevels(path, back));
    EXPECT_EQ(back, SomeLevels());

    struct Bad {
        const char* why;
        std::string bytes;
    };
    std::string wrongMark = bytes, badEntry = bytes;
    wrongMark[0] = 'X';
    badEntry[100] = char(0x4F); // 4 is no level
    const Bad bad[] = {{"short", bytes.substr(0, bytes.size() - 1)}, {"long", bytes + "x"},
                       {"mark", wrongMark},                          {"entry", badEntry}};
    for (const Bad& b : bad) {
        WriteFile(path, b.bytes);
        ComputedLevels untouched = SomeLevels();
        EXPECT_FALSE(LoadComputedLevels(path, untouched)) << b.why;
        EXPECT_EQ(untouched, SomeLevels()) << b.why;
    }
    EXPECT_FALSE(LoadComputedLevels(dir / "missing.bin", back));
}

TEST_F(FirstStart, ANewDirectoryStartsWithTheComputedLevels) {
    Load();
    EXPECT_TRUE(catalogue->LastLoad().created);
    EXPECT_TRUE(catalogue->LastLoad().computed);
    EXPECT_TRUE(catalogue->LastLoad().written);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(catalogue->LevelOf(n), n - 1);
    EXPECT_EQ(catalogue->LevelOf(5), Unrated);
    EXPECT_EQ(catalogue->LevelOf(32000), 2);
    EXPECT_TRUE(catalogue->LinksConsistent());
    EXPECT_EQ(catalogue->FindGameOfLevel(4, true, 2), 32000);
    // The player's own rating overwrites a computed one, as always.
    catalogue->RateGame(3, 0);
    ASSERT_TRUE(catalogue->SaveCatalogue());
    Load();
    EXPECT_FALSE(catalogue->LastLoad().computed);
    EXPECT_EQ(catalogue->LevelOf(3), 0);
    EXPECT_EQ(catalogue->LevelOf(4), 3);
}

TEST_F(FirstStart, ADirectoryThatHeldACatalogueKeepsItsOwn) {
    // An existing "level.bin", a damaged one, and only an old "level.dat".
    DifficultyCatalogue own;
    own.LoadCatalogue(app.Path(), nullptr);
    own.RateGame(7, 1);
    ASSERT_TRUE(own.SaveCatalogue());
    const std::string saved = ReadFile(app / CatalogueFileName);
    Load();
    EXPECT_FALSE(catalogue->LastLoad().computed);
    EXPECT_EQ(ReadFile(app / CatalogueFileName), saved);
    EXPECT_EQ(catalogue->LevelOf(1), Unrated);
    EXPECT_EQ(catalogue->LevelOf(7), 1);

    WriteFile(app / CatalogueFileName, saved.substr(0, 600));
    Load();
    EXPECT_TRUE(catalogue->LastLoad().repaired);
    EXPECT_FALSE(catalogue->LastLoad().computed);
    EXPECT_EQ(catalogue->LevelOf(1), Unrated);

    std::remove((app / CatalogueFileName).c_str());
    WriteFile(app / OldCatalogueFileName, "[Level]\n2=3\n");
    Load();
    EXPECT_TRUE(catalogue->LastLoad().migrated);
    EXPECT_FALSE(catalogue->LastLoad().computed);
    EXPECT_EQ(catalogue->LevelOf(1), Unrated);
    EXPECT_EQ(catalogue->LevelOf(2), 3);
}

TEST_F(FirstStart, WithoutAUsableFileANewDirectoryStartsUnrated) {
    WriteFile(levelsFile, "not levels");
    Load();
    EXPECT_TRUE(catalogue->LastLoad().created);
    EXPECT_FALSE(catalogue->LastLoad().computed);
    EXPECT_EQ(catalogue->LevelOf(1), Unrated);
    EXPECT_TRUE(Exists(app / CatalogueFileName));
}

// The file the game ships: every deal that can be cleared rated, in four
// groups of equal size, and the ones that cannot left unrated.
TEST(ShippedComputedLevels, RateEveryWinnableDealInFourEqualGroups) {
    ComputedLevels levels;
    ASSERT_TRUE(LoadComputedLevels(ShippedLevels, levels));
    // The verdicts file: bit n - 1 set when game n can be cleared.
    const std::string verdicts = ReadFile(std::string(KOBANU_SOURCE_DIR) + "/assets/verdicts.bin");
    ASSERT_EQ(verdicts.size(), 4000u);
    std::array<int, 4> groups{};
    for (int n = 1; n <= ComputedLevelsGames; ++n) {
        const int level = levels[std::size_t(n - 1)];
        if (!(std::uint8_t(verdicts[std::size_t((n - 1) / 8)]) >> ((n - 1) % 8) & 1)) {
            EXPECT_EQ(level, -1) << "game " << n;
            continue;
        }
        ASSERT_GE(level, 0) << "game " << n;
        ++groups[std::size_t(level)];
    }
    for (int g : groups) EXPECT_NEAR(g, 31100 / 4, 1);
}
