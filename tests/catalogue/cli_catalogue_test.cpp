#include <gtest/gtest.h>

#include <sstream>

// kobanu-cli itself is built only with the Qt layer; the command is plain C++
// and is compiled into this test directly.
#include "cli/cli_catalogue.cpp"
#include "settings/temp_dir.h"

using namespace kobanu;
using kobanu::testing::Exists;
using kobanu::testing::TempDir;
using kobanu::testing::WriteFile;

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunCatalogueCommand(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(CatalogueCommand, ListsRatedGamesAfterLoadingAsStartUpDoes) {
    TempDir dir;
    auto empty = RunCli({dir.Path()});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "{\"rated\": []}\n");
    EXPECT_TRUE(Exists(dir / "level.bin"));

    WriteFile(dir / "level.dat", "[Level]\n5=3\n2=0\n32000=4\n");
    auto migrated = RunCli({dir.Path()});
    EXPECT_EQ(migrated.out, "{\"rated\": [[2, 0], [5, 3], [32000, 4]]}\n");
    EXPECT_TRUE(Exists(dir / "level.da_"));
    EXPECT_EQ(RunCli({dir.Path()}).out, migrated.out); // saved in level.bin
}

TEST(CatalogueCommand, Finds) {
    TempDir dir;
    WriteFile(dir / "level.dat", "[Level]\n100=0\n200=1\n300=0\n");
    struct Case {
        std::vector<std::string> args;
        const char* out;
    };
    const Case cases[] = {
        {{"--find", "150", "forward", "0"}, "{\"found\": 300}\n"},
        {{"--find", "350", "forward", "0"}, "{\"found\": 100}\n"},
        {{"--find", "50", "backward", "0"}, "{\"found\": 300}\n"},
        {{"--find", "150", "backward", "3"}, "{\"found\": null}\n"},
        {{"--find", "200", "forward", "1"}, "{\"found\": 200}\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{dir.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = RunCli(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, "");
    }
}

TEST(CatalogueCommand, BadInputIsOneLineAndStatus2) {
    TempDir dir;
    const std::vector<std::string> bad[] = {
        {},
        {dir / "missing"},
        {dir.Path(), "--find", "150", "forward"},
        {dir.Path(), "--seek", "150", "forward", "0"},
        {dir.Path(), "--find", "0", "forward", "0"},
        {dir.Path(), "--find", "32001", "forward", "0"},
        {dir.Path(), "--find", "abc", "forward", "0"},
        {dir.Path(), "--find", "150", "up", "0"},
        {dir.Path(), "--find", "150", "forward", "x"},
        {dir.Path(), "--find", "150", "forward", "40000"},
    };
    for (const auto& args : bad) {
        auto r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
    }
    EXPECT_FALSE(Exists(dir / "level.bin")); // nothing loaded on bad input
}
