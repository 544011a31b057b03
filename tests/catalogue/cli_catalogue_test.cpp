/*
 * Runs the catalogue command in-process through RunCatalogueCommand against temporary folders and
 * checks its exit status and both output streams. The tests cover listing rated games and finding
 * a game by level in either direction. They check that bad arguments give status 2 with a single
 * error line and no output. They also cover the folder work a load does: creating level.bin,
 * migrating level.dat, keeping a damaged level.bin as level.bin.damaged and removing stale
 * temporary saves. Finally, a pipe in place of the catalogue, or a folder held by AppDirLock, is
 * refused without anything being written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

// kobanu-cli itself is built only with the Qt layer; the command is plain C++
// and is compiled into this test (tests/CMakeLists.txt).
#include "cli/cli_catalogue.h"
#include "files/app_lock.h"
#include "files/atomic_replace.h"
#include "support/temp_dir.h"

using namespace kobanu;
using kobanu::testing::Exists;
using kobanu::testing::TempDir;
using kobanu::testing::WriteFile;

namespace {

// The exit status and the text one run wrote to each stream.
struct Result {
    int status;
    std::string out, err;
};

// Fresh streams are made on each call, so a Result holds only the text of its own run.
Result RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunCatalogueCommand(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(CatalogueCommand, ListsRatedGamesAfterLoadingAsStartUpDoes) {
    TempDir dir;
    // An empty folder lists nothing, yet the load still creates level.bin.
    auto empty = RunCli({dir.Path()});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "{\"rated\": []}\n");
    EXPECT_TRUE(Exists(dir / "level.bin"));

    // The entries are written out of order, but the expected list comes back sorted by game
    // number: 2, then 5, then 32000.
    WriteFile(dir / "level.dat", "[Level]\n5=3\n2=0\n32000=4\n");
    auto migrated = RunCli({dir.Path()});
    EXPECT_EQ(migrated.out, "{\"rated\": [[2, 0], [5, 3], [32000, 4]]}\n");
    EXPECT_TRUE(Exists(dir / "level.da_"));
    // By this third run level.dat has been migrated away, so the same list must now come from the
    // level.bin written by the second run.
    EXPECT_EQ(RunCli({dir.Path()}).out, migrated.out); // saved in level.bin
}

TEST(CatalogueCommand, Finds) {
    TempDir dir;
    WriteFile(dir / "level.dat", "[Level]\n100=0\n200=1\n300=0\n");
    struct Case {
        std::vector<std::string> args;
        const char* out;
    };
    // From 150 forward, level 0 is found at 300; from 350 it wraps to 100; from 50 backward it
    // wraps to 300; level 3 is never rated, so the result is null; from 200 at level 1 the start
    // game itself is found.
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
        // Streams the start game so a failing case can be told apart.
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, "");
    }
}

TEST(CatalogueCommand, BadInputIsOneLineAndStatus2) {
    TempDir dir;
    WriteFile(dir / "plain", "a file, not a folder");
    // These are refused: no arguments, a file instead of a folder, a path below a file, an empty
    // path, a short --find, an unknown option, games 0 and 32001, a non-number, an unknown
    // direction, and levels that are not numbers or are out of range.
    const std::vector<std::string> bad[] = {
        {},
        {dir / "plain"},
        {dir / "plain/below"},
        {""},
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
        // The only newline is the last character, so the message is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
    }
    // None of the refused runs may have created a catalogue in the folder.
    EXPECT_FALSE(Exists(dir / "level.bin")); // nothing loaded on bad input
}

TEST(CatalogueCommand, DoesToTheFolderWhatAStartDoes) {
    TempDir dir;
    const std::string app = dir / "new/app";
    // Made when missing.
    auto made = RunCli({app});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "{\"rated\": []}\n");
    EXPECT_TRUE(Exists(app + "/level.bin"));

    // Migrated, repaired (the damaged file kept), stale saves removed.
    const std::string full = kobanu::testing::ReadFile(app + "/level.bin");
    // Keeping only the first 62 bytes leaves a level.bin that the next load must treat as damaged.
    WriteFile(app + "/level.bin", full.substr(0, 6 * 10 + 2));
    WriteFile(app + "/level.dat", "[Level]\n5=3\n");
    // A name built by TemporaryFileName for level.bin; the load is expected to delete such
    // leftovers.
    const std::string stale = app + "/" + TemporaryFileName("level.bin", 999999999, 0);
    WriteFile(stale, "half a save");
    auto r = RunCli({app});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{\"rated\": [[5, 3]]}\n");
    // The repair is reported on the error stream while the status stays 0.
    EXPECT_NE(r.err.find("level.bin.damaged"), std::string::npos) << r.err;
    EXPECT_EQ(kobanu::testing::ReadFile(app + "/level.bin.damaged"), full.substr(0, 6 * 10 + 2));
    EXPECT_TRUE(Exists(app + "/level.da_"));
    EXPECT_FALSE(Exists(app + "/level.dat"));
    EXPECT_FALSE(Exists(stale));
}

TEST(CatalogueCommand, FilesThatCannotBeReadOrARunningGameAreStatus2) {
    TempDir dir;
    // A pipe in place of the catalogue: no wait, a message, nothing replaced.
    ASSERT_EQ(::mkfifo((dir / "level.bin").c_str(), 0644), 0);
    auto fifo = RunCli({dir.Path()});
    EXPECT_EQ(fifo.status, 2);
    EXPECT_EQ(fifo.out, "");
    EXPECT_NE(fifo.err.find("level.bin が開けません"), std::string::npos) << fifo.err;
    // The pipe must still be there, so the command did not replace it.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "level.bin"));

    // A game holds the folder: the command does not write beside it.
    TempDir busy;
    AppDirLock game;
    std::string error;
    // The lock is held by another object in this same process, and the command must still see the
    // folder as in use.
    ASSERT_EQ(game.TryLock(busy.Path(), error), AppDirLock::Result::Locked);
    auto held = RunCli({busy.Path()});
    EXPECT_EQ(held.status, 2);
    EXPECT_EQ(held.err, "catalogue: " + busy.Path() + " is in use by a running game; close it first\n");
    EXPECT_FALSE(Exists(busy / "level.bin"));
    game.Release();
    // Once the lock is released, the same folder loads normally.
    EXPECT_EQ(RunCli({busy.Path()}).status, 0);
}
