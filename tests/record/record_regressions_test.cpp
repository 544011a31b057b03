// Every file under regressions/ is read and played back as the program would:
// fuzzer findings and hand-made records of interest. A file dropped in there
// must give a defined answer; one listed in expected.txt must give exactly the
// answer written there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "record/record_file.h"
#include "record/record_fixture.h"

using namespace kobanu;
using namespace kobanu::testing;
namespace fs = std::filesystem;

namespace {

const fs::path Folder = fs::path(KOBANU_SOURCE_DIR) / "tests" / "record" / "regressions";

// "refused MESSAGE", "replayed N" (all N entries fit) or "misfit N" (N entries
// replayed before the pair that does not fit).
std::string Outcome(const fs::path& file) {
    RecordFile sentinel;
    sentinel.gameNumber = -1;
    RecordFile rec = sentinel;
    std::string error;
    const RecordIo io = ReadRecordFile(file.string(), rec, error);
    if (io == RecordIo::CannotOpen) {
        ADD_FAILURE() << file << " cannot be opened";
        return "cannot open";
    }
    if (io == RecordIo::Invalid) {
        EXPECT_FALSE(error.empty()) << file;
        EXPECT_EQ(rec.gameNumber, -1) << file << " changed the record it was refused for";
        return "refused " + error;
    }
    Board board = DealtBoard(rec.dealSeed);
    CountingDraw draw;
    int reached = -1;
    const bool whole = ReplayRecordOnBoard(board, rec, draw, reached, error);
    EXPECT_EQ(board.TilesLeft(), TileCount - reached) << file;
    EXPECT_EQ(draw.changed, reached) << file;
    if (whole) {
        EXPECT_EQ(reached, rec.removedCount) << file;
        return "replayed " + std::to_string(reached);
    }
    EXPECT_LT(reached, rec.removedCount) << file;
    EXPECT_EQ(error, "記録の " + std::to_string(reached / 2 + 1) + " 手目がこの配置に合いません") << file;
    return "misfit " + std::to_string(reached);
}

std::map<std::string, std::string> Expected() {
    std::map<std::string, std::string> m;
    std::ifstream in(Folder / "expected.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string name, rest;
        ls >> name >> std::ws;
        std::getline(ls, rest);
        m[name] = rest;
    }
    return m;
}

} // namespace

TEST(RecordRegressions, EveryFileGivesADefinedAnswer) {
    const auto expected = Expected();
    ASSERT_FALSE(expected.empty()) << "expected.txt is missing or empty";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "expected.txt") continue;
        ++files;
        const std::string got = Outcome(entry.path());
        const auto it = expected.find(name);
        if (it != expected.end()) EXPECT_EQ(got, it->second) << name;
    }
    for (const auto& [name, outcome] : expected)
        EXPECT_TRUE(fs::exists(Folder / name)) << name << " is listed but missing";
    EXPECT_GE(files, int(expected.size()));
}
