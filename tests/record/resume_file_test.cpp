// The bytes of "resume.rcd": a record, then the line with the clock and tally.
#include <gtest/gtest.h>

#include "model/deal.h"
#include "record/resume_file.h"
#include "support/temp_dir.h"
#include "text/texts.h"

using namespace kobanu;

namespace {

RecordFile TwoPairs() {
    RecordFile rec;
    rec.gameNumber = 77;
    rec.dealSeed = SeedForGame(77);
    rec.removedCount = 4;
    for (int k = 0; k < 4; ++k) rec.entries[k] = {std::int16_t(k), 0, std::int16_t(k)};
    return rec;
}

} // namespace

TEST(ResumeFile, RecordAndExtrasRoundTrip) {
    const ResumeExtras x{312400, 3, 12, true, false, false};
    const std::string bytes = EncodeResume(TwoPairs(), x);
    EXPECT_EQ(bytes.substr(0, RecordFileSize), EncodeRecord(TwoPairs())); // PLAY reads it as any record
    EXPECT_EQ(bytes.substr(RecordFileSize),
              "kobanu-resume time_ms=312400 undos=3 hints=12 demo=1 safehint=0 played=0\n");
    ResumeData d;
    std::string error;
    ASSERT_TRUE(DecodeResume(bytes, d, error)) << error;
    EXPECT_TRUE(d.haveExtras);
    EXPECT_EQ(d.extras, x);
    EXPECT_EQ(d.record.gameNumber, 77);
    EXPECT_EQ(d.record.entries, TwoPairs().entries);
}

TEST(ResumeFile, APlainRecordResumesWithNothingCountedALineNotOursIsRefused) {
    const std::string record = EncodeRecord(TwoPairs());
    {
        ResumeData d;
        std::string error;
        ASSERT_TRUE(DecodeResume(record, d, error)) << error;
        EXPECT_FALSE(d.haveExtras);
        EXPECT_EQ(d.extras, ResumeExtras{});
        EXPECT_TRUE(d.extras.played);
    }
    // Written by another version, or damaged: the clock and tally cannot be
    // trusted, so the game is not resumed with them guessed.
    const std::string lines[] = {
        "kobanu-resume time_ms=1 undos=2 hints=3 demo=0 safehint=0 played=1", // no line feed
        "kobanu-resume time_ms=-1 undos=2 hints=3 demo=0 safehint=0 played=1\n",
        "kobanu-resume time_ms=1 undos=2 hints=3 demo=2 safehint=0 played=1\n",
        "kobanu-resume time_ms=1 undos=2 hints=3 demo=0 safehint=0\n",
        "kobanu-resume time_ms=1 undos=2 hints=3 demo=0 safehint=0 played=1 more=1\n",
        "kobanu-resume time_ms=1 undos=2 hints=3 demo=0 safehint=0 played=1\nmore\n",
        "other time_ms=1 undos=2 hints=3 demo=0 safehint=0 played=1\n",
        "\n",
    };
    for (const std::string& line : lines) {
        ResumeData d;
        d.record.gameNumber = 5;
        std::string error;
        EXPECT_FALSE(DecodeResume(record + line, d, error)) << line;
        EXPECT_EQ(error, "再開するゲームの時間と回数の行が読めません（別の版のファイルか、壊れています）") << line;
        EXPECT_EQ(d.record.gameNumber, 5) << line; // untouched
    }
}

TEST(ResumeFile, TheGameNumberMustDealTheRecordsBoard) {
    RecordFile rec = TwoPairs();
    std::string error;
    EXPECT_TRUE(RecordIsItsNumberedGame(rec, error)) << error;
    rec.dealSeed = SeedForGame(78);
    EXPECT_FALSE(RecordIsItsNumberedGame(rec, error));
    EXPECT_EQ(error, "記録のゲーム番号 77 はこの配置のゲームではありません");
    // Bits of the state that never reach a tile do not make another deal.
    rec.dealSeed = SeedForGame(77) | 0x10000;
    EXPECT_TRUE(RecordIsItsNumberedGame(rec, error)) << error;
}

TEST(ResumeFile, RefusedWhenThereIsNothingToResume) {
    for (int removed : {0, 144}) {
        RecordFile rec = TwoPairs();
        rec.removedCount = std::int16_t(removed);
        ResumeData d;
        d.record.gameNumber = 5;
        std::string error;
        EXPECT_FALSE(DecodeResume(EncodeResume(rec, {}), d, error)) << removed;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(d.record.gameNumber, 5); // untouched
    }
    ResumeData d;
    std::string error;
    EXPECT_FALSE(DecodeResume("short", d, error));
}

// A kept game of another board carries its board as a record does; the
// line follows the board, and the checks count the board's own tiles.
TEST(ResumeFile, AGameOfAnotherBoardCarriesItsBoard) {
    RecordFile rec;
    rec.gameNumber = 9;
    rec.dealSeed = SeedForGame(9);
    rec.removedCount = 2;
    rec.entries[0] = {0, PlaceEntryRow, 3};
    rec.entries[1] = {5, PlaceEntryRow, 1};
    RecordBoard board;
    board.layout.name = "row end";
    board.source = "/home/p/boards/row.layout";
    for (int x = 0; x <= 10; x += 2) board.layout.places.push_back({x, 0, 0});
    rec.board = board;
    const ResumeExtras x{5000, 1, 2, false, true, true};
    const std::string bytes = EncodeResume(rec, x);
    EXPECT_EQ(bytes.substr(0, bytes.size() - 70), EncodeRecord(rec)); // PLAY reads it as any record of the board
    ResumeData d;
    std::string error;
    ASSERT_TRUE(DecodeResume(bytes, d, error)) << error;
    EXPECT_TRUE(d.haveExtras);
    EXPECT_EQ(d.extras, x);
    ASSERT_TRUE(d.record.board);
    EXPECT_EQ(*d.record.board, board);
    EXPECT_TRUE(RecordIsItsNumberedGame(d.record, error)) << error;
    rec.dealSeed = SeedForGame(10);
    EXPECT_FALSE(RecordIsItsNumberedGame(rec, error));
    rec.dealSeed = SeedForGame(9);
    // A damaged line after the board, and a board with every tile off, are refused.
    EXPECT_FALSE(DecodeResume(EncodeRecord(rec) + "kobanu-resume time_ms=x\n", d, error));
    rec.removedCount = 6;
    for (int k = 2; k < 6; ++k) rec.entries[std::size_t(k)] = {std::int16_t(k - 1), PlaceEntryRow, 0};
    EXPECT_FALSE(DecodeResume(EncodeResume(rec, x), d, error));
    EXPECT_EQ(error, Say(Text::ResumeCountUnusable, {"6"}));
}

TEST(ResumeFile, ReadingStopsAtItsLimitAndRefusesWhatIsNoFile) {
    kobanu::testing::TempDir dir;
    std::string bytes;
    EXPECT_EQ(ReadResumeBytes(dir / "none.rcd", bytes), ResumeRead::Missing);
    EXPECT_EQ(ReadResumeBytes(dir.Path(), bytes), ResumeRead::Unreadable);
    kobanu::testing::WriteFile(dir / "big.rcd", std::string(3 * ResumeFileLimit, 'x'));
    ASSERT_EQ(ReadResumeBytes(dir / "big.rcd", bytes), ResumeRead::Ok);
    EXPECT_EQ(bytes.size(), ResumeFileLimit);
}
