// Records of another board than the classic one: the board travels with the
// record, its moves name places, a reader of the classic board refuses it,
// and a record of the classic board stays the 1740 bytes it always was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "model/deal.h"
#include "model/layout.h"
#include "record/record_file.h"
#include "record/record_fixture.h"

using namespace kobanu;
using namespace kobanu::testing;
namespace fs = std::filesystem;

namespace {

// Two levels of whole-tile steps, with a name that needs escaping.
RecordBoard Steps() {
    RecordBoard b;
    b.layout.name = "steps 100%\n";
    b.source = "/home/someone/boards/steps.map#steps";
    for (int z = 0; z < 2; ++z)
        for (int y = z; y < 4 - z; ++y)
            for (int x = z; x < 6 - z; ++x) b.layout.places.push_back({2 * x, 2 * y, z});
    return b;
}

// Up to moves pairs of the deal, the first free pair each time.
RecordFile PlayedOnBoard(std::int32_t game, int moves) {
    RecordFile rec;
    rec.gameNumber = game;
    rec.dealSeed = SeedForGame(game);
    rec.board = Steps();
    const LayoutRules rules(rec.board->layout);
    std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), rec.dealSeed);
    for (int m = 0; m < moves; ++m) {
        const auto pairs = FreeMatchingPairs(rules, tiles);
        if (pairs.empty()) break;
        for (int p : pairs.front()) {
            rec.entries[rec.removedCount++] = {std::int16_t(p), PlaceEntryRow, std::int16_t(tiles[std::size_t(p)])};
            tiles[std::size_t(p)] = NoTile;
        }
    }
    return rec;
}

} // namespace

TEST(BoardRecord, CarriesItsBoardAndPlacesThroughTheFile) {
    const RecordFile rec = PlayedOnBoard(77, 5);
    ASSERT_EQ(rec.removedCount, 10);
    const std::string bytes = EncodeRecord(rec);
    ASSERT_GT(bytes.size(), std::size_t(RecordFileSize));
    EXPECT_EQ(bytes.substr(RecordFileSize, 15), "KOBANU-BOARD 1\n");
    EXPECT_NE(bytes.find("name steps 100%25%0A\n"), std::string::npos);

    RecordFile back;
    std::string error;
    ASSERT_TRUE(DecodeRecord(bytes, back, error)) << error;
    ASSERT_TRUE(back.board);
    EXPECT_EQ(*back.board, *rec.board);
    EXPECT_EQ(back.entries, rec.entries);
    EXPECT_EQ(back.dealSeed, rec.dealSeed);
    EXPECT_TRUE(BoardRecordFitsItsDeal(back, error)) << error;

    // A pair out of its order does not fit the deal.
    RecordFile swapped = back;
    std::swap(swapped.entries[0], swapped.entries[9]);
    EXPECT_FALSE(BoardRecordFitsItsDeal(swapped, error));
    EXPECT_EQ(error.rfind("記録の 1 手目", 0), 0u) << error;
}

TEST(BoardRecord, AClassicRecordKeepsItsBytes) {
    Board b;
    const RecordFile classic = PlayedRecord(1234, 20, b);
    const std::string bytes = EncodeRecord(classic);
    EXPECT_EQ(bytes.size(), std::size_t(RecordFileSize));
    RecordFile back;
    std::string error;
    ASSERT_TRUE(DecodeRecord(bytes, back, error));
    EXPECT_FALSE(back.board);
    EXPECT_EQ(EncodeRecord(back), bytes);
    // Whatever follows a classic record without the board's mark is ignored.
    ASSERT_TRUE(DecodeRecord(bytes + "KOBANU-BOARD 2\nname x\n", back, error));
    EXPECT_FALSE(back.board);
}

TEST(BoardRecord, ABoardThatDoesNotReadIsRefused) {
    const std::string good = EncodeRecord(PlayedOnBoard(5, 3));
    const std::string head = good.substr(0, RecordFileSize);
    const std::string board = good.substr(RecordFileSize);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string b = board;
        b.replace(b.find(from), from.size(), to);
        return head + b;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut off", good.substr(0, good.size() - 3)},
        {"a bad escape", replaced("%25", "%G5")},
        {"more places said than given", replaced("places 32\n", "places 33\n")},
        {"more than one set of tiles", replaced("places 32\n", "places 146\n")},
        {"a place that is no number", replaced("\n0 0 0\n", "\n0 x 0\n")},
        {"two tiles on one another", replaced("\n2 0 0\n", "\n1 0 0\n")},
        {"no end", replaced("end\n", "fin\n")},
    };
    for (const auto& c : cases) {
        RecordFile out;
        std::string error;
        EXPECT_FALSE(DecodeRecord(c.bytes, out, error)) << c.what;
        EXPECT_EQ(error, "記録ファイルの盤の記述が読めません") << c.what;
    }
    // A move off the board's places.
    RecordFile off = PlayedOnBoard(5, 3);
    off.entries[2].col = 40;
    RecordFile out;
    std::string error;
    EXPECT_FALSE(DecodeRecord(EncodeRecord(off), out, error));
    EXPECT_EQ(error, "記録ファイルの 3 番目の記録の位置 40 は盤の外です");
}

TEST(BoardRecord, OnlyTheReaderOfEveryBoardTakesIt) {
    const fs::path dir = fs::temp_directory_path() / ("kobanu_board_rec_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "steps.rcd").string();
    const RecordFile rec = PlayedOnBoard(9, 4);
    ASSERT_EQ(WriteRecordFile(path, rec), RecordIo::Ok);
    RecordFile out;
    std::string error;
    EXPECT_EQ(ReadRecordFile(path, out, error), RecordIo::Invalid);
    EXPECT_EQ(error, "この記録は別の盤 (steps 100%\n) のものです");
    ASSERT_EQ(ReadAnyRecordFile(path, out, error), RecordIo::Ok) << error;
    ASSERT_TRUE(out.board);
    EXPECT_EQ(out.board->source, rec.board->source);
    fs::remove_all(dir);
}
