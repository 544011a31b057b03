/*
 * Checks the fixed record of 1740 bytes: a 12-byte head with game number, seed, removed count and
 * a reserved field, then 144 groups of 12 bytes, all little-endian. The encoding tests read raw
 * bytes through At16 and Group. The decoding tests spoil bytes with Set16 and Set32 and expect a
 * refusal with its exact message, leaving a Sentinel record as it was. The RecordFiles fixture
 * gives each file test its own temporary folder for writes, reads, permission failures, pipes,
 * long names, links and the leftovers of killed saves. The replay tests check single pairs, and
 * whole records, against a dealt board.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "files/atomic_replace.h"
#include "record/record_file.h"
#include "record/record_fixture.h"

using namespace kobanu;
using namespace kobanu::testing;
namespace fs = std::filesystem;

namespace {

std::int16_t At16(const std::string& s, std::size_t at) {
    // Low byte first; going through uint16 makes a high byte of 0x80 or more come back negative,
    // so FF FF reads as -1.
    return std::int16_t(std::uint16_t(std::uint8_t(s[at]) | (std::uint8_t(s[at + 1]) << 8)));
}

void Set16(std::string& s, std::size_t at, int v) {
    // Negative values write their two's complement bytes: -1 & 0xFF is 0xFF.
    s[at] = char(v & 0xFF);
    s[at + 1] = char((v >> 8) & 0xFF);
}

void Set32(std::string& s, std::size_t at, std::int64_t v) {
    // The cast to uint64 turns a negative value such as -5 into its two's complement, so the four
    // low bytes are its 32-bit form.
    for (int i = 0; i < 4; ++i) s[at + i] = char((std::uint64_t(v) >> (8 * i)) & 0xFF);
}

// The head takes 12 bytes and each group 12 more, so Group(143) is 1728 and the last group ends at
// 1740.
std::size_t Group(int k) { return std::size_t(12 + 12 * k); }

// A record that is not the default, to see that a refused decode leaves it be.
RecordFile Sentinel() {
    // Game, seed, count and the first and last entries all differ from a default record, so any
    // write by a refused decode shows.
    RecordFile r;
    r.gameNumber = 999;
    r.dealSeed = 4242;
    r.removedCount = 2;
    r.entries[0] = {1, 2, 3};
    r.entries[143] = {4, 5, 6};
    return r;
}

// The board is left out, since these tests only use classic records.
bool Same(const RecordFile& a, const RecordFile& b) {
    return a.gameNumber == b.gameNumber && a.dealSeed == b.dealSeed && a.removedCount == b.removedCount &&
           a.entries == b.entries;
}

// A played game of 20 moves with one tile selected after it, as REC would
// save it in the middle of a game.
RecordFile MidGameRecord() {
    Board b;
    RecordFile rec = PlayedRecord(1234, 20, b);
    // Twenty moves take two tiles each.
    EXPECT_EQ(rec.removedCount, 40);
    PairList pairs;
    EXPECT_GT(FindPairs(b, pairs), 0);
    // The selected tile is the first cell of the first pair still free after the played moves.
    const BoardPos sel = pairs.records[0].first;
    // Entry 40 lies past the count of 40, so it is stored but never checked or replayed as a move.
    rec.entries[40] = {sel.col, sel.row, std::int16_t(b.TopTile(sel.col, sel.row))};
    return rec;
}

} // namespace

TEST(RecordEncoding, LayoutAndRoundTrip) {
    RecordFile rec = MidGameRecord();
    rec.dealSeed = -2; // all 32 bits are kept, not only the low 16
    const std::string bytes = EncodeRecord(rec);
    // 12 bytes of head plus 144 groups of 12 gives 1740.
    ASSERT_EQ(bytes.size(), 1740u);

    // Head, little-endian: 1234 = 0x04D2.
    EXPECT_EQ(bytes.substr(0, 12), std::string("\xD2\x04\x00\x00\xFE\xFF\xFF\xFF\x28\x00\x00\x00", 12));
    // Group k: column, row, row, tile, tile, next column.
    for (int k : {0, 39, 40}) {
        // Group 0 and group 39 are played moves, and group 40 is the selected tile past the count;
        // for k of 40 the next column comes from entry 41, an untouched default.
        const MoveEntry& e = rec.entries[k];
        EXPECT_EQ(At16(bytes, Group(k) + 0), e.col) << k;
        EXPECT_EQ(At16(bytes, Group(k) + 4), e.row) << k;
        EXPECT_EQ(At16(bytes, Group(k) + 8), e.tile) << k;
        // The last slot of each group repeats the column of the next entry.
        EXPECT_EQ(At16(bytes, Group(k) + 10), rec.entries[k + 1].col) << k;
    }
    // Group 143 ends with the reserved value.
    EXPECT_EQ(At16(bytes, 1738), 0);

    RecordFile back;
    std::string error;
    ASSERT_TRUE(DecodeRecord(bytes, back, error)) << error;
    EXPECT_TRUE(Same(back, rec));
    // Re-encoding the decoded record gives the same bytes, so entries past the count survive
    // decoding too.
    EXPECT_EQ(EncodeRecord(back), bytes);
}

TEST(RecordEncoding, GroupsRepeatTheirValues) {
    RecordFile rec = MidGameRecord();
    // Distinct values everywhere, so that a copy taken from the wrong place shows.
    for (int k = 41; k < TileCount; ++k) rec.entries[k] = {std::int16_t(k), std::int16_t(-k), std::int16_t(1000 + k)};
    const std::string bytes = EncodeRecord(rec);
    for (int k = 0; k < TileCount; ++k) {
        const std::size_t g = Group(k);
        // Offset 2 repeats the row at offset 4, and offset 6 repeats the tile at offset 8.
        EXPECT_EQ(bytes.substr(g + 2, 2), bytes.substr(g + 4, 2)) << k;
        EXPECT_EQ(bytes.substr(g + 6, 2), bytes.substr(g + 8, 2)) << k;
        // Group 143 has no next entry; its last slot is the reserved field instead.
        if (k < 143) EXPECT_EQ(bytes.substr(g + 10, 2), bytes.substr(Group(k + 1), 2)) << k;
    }
}

TEST(RecordEncoding, ByteOrderDoesNotDependOnTheHost) {
    RecordFile rec;
    // 32000 is the highest game number the decoder accepts.
    rec.gameNumber = 32000;           // 0x7D00
    rec.dealSeed = 0x12345678;
    rec.removedCount = 2;
    rec.entries[0] = {11, 8, 143};    // 0x8F
    // -1 and the int16 minimum check that negative values keep their two's complement bytes in the
    // file.
    rec.entries[1] = {-1, 0x1234, -32768};
    const std::string b = EncodeRecord(rec);
    // Only 10 bytes are compared, leaving the reserved field at 10 out.
    EXPECT_EQ(b.substr(0, 10), std::string("\x00\x7D\x00\x00\x78\x56\x34\x12\x02\x00", 10));
    EXPECT_EQ(b.substr(12, 12), std::string("\x0B\x00\x08\x00\x08\x00\x8F\x00\x8F\x00\xFF\xFF", 12));
    EXPECT_EQ(b.substr(24, 12), std::string("\xFF\xFF\x34\x12\x34\x12\x00\x80\x00\x80\x00\x00", 12));
}

TEST(RecordDecoding, RefusalsSayWhatIsWrongAndChangeNothing) {
    // Every case spoils a copy of the same good record, 40 tiles removed.
    const std::string good = EncodeRecord(MidGameRecord()); // 40 removed
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
        std::string message;
    };
    // The accepted ranges, as these cases and the edge test show: game 1 to 32000, an even count
    // from 0 to 144, column 0 to 11, row 0 to 7 with row 8 only at end cells, tile 0 to 143.
    // Messages number the entries from one.
    const std::vector<Case> cases = {
        {"empty", [](std::string& s) { s.clear(); }, "記録ファイルが短すぎます (0 バイト)"},
        {"one byte short", [](std::string& s) { s.resize(1739); }, "記録ファイルが短すぎます (1739 バイト)"},
        {"game 0", [](std::string& s) { Set32(s, 0, 0); }, "記録ファイルのゲーム番号 0 は範囲外です"},
        {"game 32001", [](std::string& s) { Set32(s, 0, 32001); }, "記録ファイルのゲーム番号 32001 は範囲外です"},
        {"game 40000", [](std::string& s) { Set32(s, 0, 40000); }, "記録ファイルのゲーム番号 40000 は範囲外です"},
        {"game negative", [](std::string& s) { Set32(s, 0, -5); }, "記録ファイルのゲーム番号 -5 は範囲外です"},
        {"count odd", [](std::string& s) { Set16(s, 8, 41); }, "記録ファイルの取った牌の数 41 が奇数です"},
        {"count 146", [](std::string& s) { Set16(s, 8, 146); }, "記録ファイルの取った牌の数 146 は範囲外です"},
        {"count negative", [](std::string& s) { Set16(s, 8, -2); }, "記録ファイルの取った牌の数 -2 は範囲外です"},
        {"column 12", [](std::string& s) { Set16(s, Group(0), 12); },
         "記録ファイルの 1 番目の記録の列 12 は範囲外です"},
        {"column -1", [](std::string& s) { Set16(s, Group(39), -1); },
         "記録ファイルの 40 番目の記録の列 -1 は範囲外です"},
        {"row 9", [](std::string& s) { Set16(s, Group(5) + 4, 9); },
         "記録ファイルの 6 番目の記録の行 9 は範囲外です"},
        {"row -3", [](std::string& s) { Set16(s, Group(5) + 4, -3); },
         "記録ファイルの 6 番目の記録の行 -3 は範囲外です"},
        {"row 8 beyond the end tiles", [](std::string& s) { Set16(s, Group(7), 4); Set16(s, Group(7) + 4, 8); },
         "記録ファイルの 8 番目の記録の位置 (列 4, 行 8) は盤の外です"},
        {"tile 144", [](std::string& s) { Set16(s, Group(2) + 8, 144); },
         "記録ファイルの 3 番目の記録の牌番号 144 は範囲外です"},
        {"tile 255", [](std::string& s) { Set16(s, Group(2) + 8, 255); },
         "記録ファイルの 3 番目の記録の牌番号 255 は範囲外です"},
        {"tile -1", [](std::string& s) { Set16(s, Group(2) + 8, -1); },
         "記録ファイルの 3 番目の記録の牌番号 -1 は範囲外です"},
        // A raised count brings entries into the check that were not in it.
        {"count covers garbage", [](std::string& s) { Set16(s, 8, 44); Set16(s, Group(42) + 8, 500); },
         "記録ファイルの 43 番目の記録の牌番号 500 は範囲外です"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.spoil(bytes);
        // out starts as the Sentinel, so a decode that wrote anything before refusing would fail
        // the last check.
        RecordFile out = Sentinel();
        std::string error;
        EXPECT_FALSE(DecodeRecord(bytes, out, error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
        // Refusals must be decided before out is touched.
        EXPECT_TRUE(Same(out, Sentinel())) << c.name;
    }
}

TEST(RecordDecoding, AcceptsTheEdgesOfEveryRange) {
    RecordFile rec;
    rec.gameNumber = 1;
    rec.removedCount = 144;
    // Columns cycle through 0 to 11, rows through 0 to 7 and tiles through 0 to 143, so every edge
    // of every range appears.
    for (int k = 0; k < 144; ++k) rec.entries[k] = {std::int16_t(k % 12), std::int16_t(k % 8), std::int16_t(k)};
    // Row 8 is accepted here at column 3 but refused at column 4.
    rec.entries[0] = {3, 8, 143};  // the last end cell of row 8
    rec.entries[1] = {11, 7, 0};
    std::string bytes = EncodeRecord(rec);
    // Bytes after the record that do not start with the board mark are ignored.
    bytes += "trailing bytes are not part of the record";
    RecordFile out;
    std::string error;
    ASSERT_TRUE(DecodeRecord(bytes, out, error)) << error;
    EXPECT_TRUE(Same(out, rec));

    rec.gameNumber = 32000;
    // The seed is left at its default; only the game number is range-checked.
    ASSERT_TRUE(DecodeRecord(EncodeRecord(rec), out, error)) << error;
    EXPECT_EQ(out.gameNumber, 32000);
}

TEST(RecordDecoding, EntriesFromTheCountOnAreTakenUnchecked) {
    RecordFile rec;
    rec.gameNumber = 17;
    rec.dealSeed = SeedForGame(17);
    rec.removedCount = 0;
    std::mt19937 rng(5);
    // Random values truncated to int16 fill every entry; with a count of 0 none of them is
    // checked, yet all come back unchanged.
    for (auto& e : rec.entries) e = {std::int16_t(rng()), std::int16_t(rng()), std::int16_t(rng())};
    std::string bytes = EncodeRecord(rec);
    // The copies inside the groups and both reserved fields are never read.
    for (int k = 0; k < TileCount; ++k) {
        // Spoiling the copy slots at offsets 2 and 6 and both reserved fields still decodes to the
        // same record, because the decoder reads only the first slot of each value.
        Set16(bytes, Group(k) + 2, 0x7777);
        Set16(bytes, Group(k) + 6, 0x6666);
    }
    Set16(bytes, 10, 0x5555);
    Set16(bytes, 1738, 0x4444);
    RecordFile out = Sentinel();
    std::string error;
    ASSERT_TRUE(DecodeRecord(bytes, out, error)) << error;
    EXPECT_TRUE(Same(out, rec));

    // Played back, a record of count 0 replays nothing and leaves the deal.
    Board board = DealtBoard(out.dealSeed);
    const Board dealt = board;
    CountingDraw draw;
    int reached = -1;
    // reached counts entries replayed, so 0 here.
    EXPECT_TRUE(ReplayRecordOnBoard(board, out, draw, reached, error));
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(board, dealt);
    // draw.changed counts one per removed tile, so nothing was redrawn.
    EXPECT_EQ(draw.changed, 0);
}

// ---------------------------------------------------------------- files

class RecordFiles : public ::testing::Test {
protected:
    // Set in SetUp, unique to each test.
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name plus a random number keeps runs and tests apart.
        dir = fs::temp_directory_path() / (std::string("kobanu_rec_") + info->name() + "_" +
                                           std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Some tests make files and folders read-only, and removal needs write permission on a
        // folder. The error_code forms keep cleanup from throwing when the folder is already gone.
        for (auto& p : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(p.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A missing file yields an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Spit(const fs::path& p, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of the statement.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::size_t EntriesInDir() const {
        // Counts only the folder's direct entries, to see that no temporary is left after a save.
        return std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
};

TEST_F(RecordFiles, WriteReadWriteGivesTheSameBytes) {
    const RecordFile rec = MidGameRecord();
    const fs::path p = dir / "vt1234.rcd";
    ASSERT_EQ(WriteRecordFile(p.string(), rec), RecordIo::Ok);
    // The file holds exactly the encoded bytes.
    EXPECT_EQ(Slurp(p), EncodeRecord(rec));

    RecordFile back;
    std::string error;
    ASSERT_EQ(ReadRecordFile(p.string(), back, error), RecordIo::Ok) << error;
    EXPECT_TRUE(Same(back, rec));

    // Writing over an existing file replaces it, and leaves no temporary behind.
    RecordFile other = rec;
    other.gameNumber = 77;
    ASSERT_EQ(WriteRecordFile(p.string(), other), RecordIo::Ok);
    EXPECT_EQ(Slurp(p), EncodeRecord(other));
    // Only the record itself remains in the folder.
    EXPECT_EQ(EntriesInDir(), 1u);

    // A name without extension is used as it is.
    ASSERT_EQ(WriteRecordFile((dir / "plain").string(), rec), RecordIo::Ok);
    EXPECT_TRUE(fs::is_regular_file(dir / "plain"));
}

TEST_F(RecordFiles, ReadRefusalsLeaveTheRecordAlone) {
    RecordFile out = Sentinel();
    std::string error;
    // A missing file and a folder give CannotOpen, with the same message for both.
    EXPECT_EQ(ReadRecordFile((dir / "missing.rcd").string(), out, error), RecordIo::CannotOpen);
    EXPECT_EQ(error, "ファイルが開けません");
    EXPECT_EQ(ReadRecordFile(dir.string(), out, error), RecordIo::CannotOpen); // a folder

    const fs::path shortFile = dir / "short.rcd";
    // A file cut to 1000 bytes is Invalid, and the message gives its size.
    Spit(shortFile, EncodeRecord(MidGameRecord()).substr(0, 1000));
    EXPECT_EQ(ReadRecordFile(shortFile.string(), out, error), RecordIo::Invalid);
    EXPECT_EQ(error, "記録ファイルが短すぎます (1000 バイト)");

    const fs::path badGame = dir / "bad.rcd";
    std::string bytes = EncodeRecord(MidGameRecord());
    Set32(bytes, 0, 40000);
    Spit(badGame, bytes);
    EXPECT_EQ(ReadRecordFile(badGame.string(), out, error), RecordIo::Invalid);
    EXPECT_EQ(error, "記録ファイルのゲーム番号 40000 は範囲外です");
    // After the open failure, the short file and the bad game number, out still matches the
    // Sentinel.
    EXPECT_TRUE(Same(out, Sentinel()));

    // A long file is read as its first 1740 bytes.
    const fs::path longFile = dir / "long.rcd";
    // The 100000 trailing bytes, none of them the board mark, do not stop the read.
    Spit(longFile, EncodeRecord(MidGameRecord()) + std::string(100000, '\x7F'));
    EXPECT_EQ(ReadRecordFile(longFile.string(), out, error), RecordIo::Ok) << error;
    EXPECT_TRUE(Same(out, MidGameRecord()));
}

TEST_F(RecordFiles, FailedWritesKeepTheOldFile) {
    const RecordFile oldRec = MidGameRecord();
    RecordFile newRec = oldRec;
    newRec.gameNumber = 5;
    const std::string oldBytes = EncodeRecord(oldRec);

    // A read-only file is not overruled.
    const fs::path ro = dir / "ro.rcd";
    Spit(ro, oldBytes);
    // The folder stays writable, so a write that replaced the file by renaming would succeed; the
    // writer must refuse a read-only target itself.
    fs::permissions(ro, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(WriteRecordFile(ro.string(), newRec), RecordIo::CannotOpen);
    EXPECT_EQ(Slurp(ro), oldBytes);
    // The failed save leaves no temporary behind.
    EXPECT_EQ(EntriesInDir(), 1u);

    // Neither is a write-protected folder, for a new file or an old one.
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    const fs::path inside = locked / "old.rcd";
    Spit(inside, oldBytes);
    // With read and search permission but no write permission, nothing can be created, removed or
    // renamed in the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(WriteRecordFile(inside.string(), newRec), RecordIo::CannotOpen);
    EXPECT_EQ(WriteRecordFile((locked / "new.rcd").string(), newRec), RecordIo::CannotOpen);
    // Permission is given back before the folder is read.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(Slurp(inside), oldBytes);
    EXPECT_FALSE(fs::exists(locked / "new.rcd"));
    // Only the old file remains, with no temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);

    // A folder that does not exist, and a folder where the file should be.
    EXPECT_EQ(WriteRecordFile((dir / "nowhere" / "x.rcd").string(), newRec), RecordIo::CannotOpen);
    // A folder given as the target is refused and stays a folder.
    EXPECT_EQ(WriteRecordFile(locked.string(), newRec), RecordIo::CannotOpen);
    EXPECT_TRUE(fs::is_directory(locked));
}

TEST_F(RecordFiles, OddFilesAndNames) {
    const RecordFile rec = MidGameRecord();
    RecordFile out = Sentinel();
    std::string error;
    // A pipe in place of a record is refused at once, never waited on.
    ASSERT_EQ(::mkfifo((dir / "pipe.rcd").c_str(), 0644), 0);
    EXPECT_EQ(ReadRecordFile((dir / "pipe.rcd").string(), out, error), RecordIo::CannotOpen);
    EXPECT_EQ(error, "ファイルが開けません");
    EXPECT_EQ(WriteRecordFile((dir / "pipe.rcd").string(), rec), RecordIo::CannotOpen);
    // The pipe is neither opened for writing nor replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.rcd"));
    EXPECT_TRUE(Same(out, Sentinel()));

    // Every name the file system allows can be saved, the longest too.
    for (std::size_t length : {250u, 251u, 253u, 255u}) {
        const fs::path p = dir / std::string(length, 'g');
        ASSERT_EQ(WriteRecordFile(p.string(), rec), RecordIo::Ok) << length;
        ASSERT_EQ(ReadRecordFile(p.string(), out, error), RecordIo::Ok) << length;
        EXPECT_TRUE(Same(out, rec));
        fs::remove(p);
    }
    EXPECT_EQ(WriteRecordFile((dir / std::string(256, 'g')).string(), rec), RecordIo::CannotOpen);
    // Each long-named file was removed in the loop and the refused one never made, so only the
    // pipe is left.
    EXPECT_EQ(EntriesInDir(), 1u); // the pipe

    // A link is followed: the file it leads to gets the record.
    fs::create_directory(dir / "real");
    // A relative link target resolves against the link's own folder, and here it points at a file
    // that does not exist yet.
    fs::create_symlink("real/game.rcd", dir / "link.rcd");
    ASSERT_EQ(WriteRecordFile((dir / "link.rcd").string(), rec), RecordIo::Ok);
    // The link stays a link; the record goes to its target.
    EXPECT_TRUE(fs::is_symlink(dir / "link.rcd"));
    EXPECT_EQ(Slurp(dir / "real/game.rcd"), EncodeRecord(rec));
}

TEST_F(RecordFiles, ASaveClearsWhatKilledSavesLeftInItsFolder) {
    // The child exits at once and waitpid reaps it, so its pid names a process that no longer
    // runs.
    const pid_t child = ::fork(); // a process that no longer runs
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const long dead = long(child);
    const RecordFile rec = MidGameRecord();

    // What killed saves of this folder left: they go at the next save.
    const std::vector<std::string> stale = {
        TemporaryFileName("game.rcd", dead, 0),
        TemporaryFileName("game.rcd", dead, 7),
        TemporaryFileName("other.rcd", 999999999, 1),
    };
    // Not ours, not a file, or a save still running: they stay.
    const std::vector<std::string> kept = {
        TemporaryFileName("game.rcd", long(::getpid()), 900), // this process's
        "game.rcd.kobanu-tmp-" + std::to_string(dead) + "-0",  // no leading dot
        ".game.rcd.tmp" + std::to_string(dead) + "-0",        // another program's naming
        "game.rcd",
    };
    for (const auto& n : stale) Spit(dir / n, "half a record");
    for (const auto& n : kept) Spit(dir / n, "keep");
    // A folder and a link bearing temporary names are not regular files, so they stay.
    fs::create_directory(dir / TemporaryFileName("folder", dead, 2));
    fs::create_symlink("game.rcd", dir / TemporaryFileName("link", dead, 3));
    std::vector<std::string> alsoKept = {TemporaryFileName("folder", dead, 2), TemporaryFileName("link", dead, 3)};
    // Only root may give a file to another user id.
    if (::geteuid() == 0) {
        // Another user's, when the test may make one.
        const std::string theirs = TemporaryFileName("theirs.rcd", dead, 4);
        Spit(dir / theirs, "keep");
        ASSERT_EQ(::chown((dir / theirs).c_str(), 65534, 65534), 0);
        alsoKept.push_back(theirs);
    }

    ASSERT_EQ(WriteRecordFile((dir / "new.rcd").string(), rec), RecordIo::Ok);
    // symlink_status keeps a link from being followed, so a removed entry cannot look present.
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(dir / n))) << n;
    for (const auto& n : kept) EXPECT_EQ(Slurp(dir / n), "keep") << n;
    for (const auto& n : alsoKept) EXPECT_TRUE(fs::exists(fs::symlink_status(dir / n))) << n;
    // The kept entries, the folder and link, any file of another user, and the new record.
    EXPECT_EQ(EntriesInDir(), kept.size() + alsoKept.size() + 1);

    // Saved through a link, the record lands in the folder the link leads
    // to, and that folder is cleared.
    fs::create_directory(dir / "real");
    fs::create_directory(dir / "links");
    // The link lives in links but points into real, where the new file lands.
    fs::create_symlink("../real/game.rcd", dir / "links/game.rcd");
    const std::string leftThere = TemporaryFileName("game.rcd", dead, 1);
    Spit(dir / "real" / leftThere, "half a record");
    ASSERT_EQ(WriteRecordFile((dir / "links/game.rcd").string(), rec), RecordIo::Ok);
    // The leftover in the folder the link leads to is cleared.
    EXPECT_FALSE(fs::exists(dir / "real" / leftThere));
    EXPECT_EQ(Slurp(dir / "real/game.rcd"), EncodeRecord(rec));

    // A save that fails touches nothing.
    const std::string beside = TemporaryFileName("game.rcd", dead, 5);
    Spit(dir / beside, "half a record");
    // A folder as target fails before any clearing, so the stale temporary beside it stays.
    EXPECT_EQ(WriteRecordFile((dir / "real").string(), rec), RecordIo::CannotOpen);
    EXPECT_TRUE(fs::exists(dir / beside));
}

// ---------------------------------------------------------------- replay check

TEST(ReplayCheck, RefusesEntriesThatDoNotFitTheDeal) {
    Board b;
    // PlayedRecord plays one move and fills b with the board after it; only the dealt board is
    // used here.
    const RecordFile rec = PlayedRecord(321, 1, b); // one move played
    ASSERT_EQ(rec.removedCount, 2);
    const Board dealt = DealtBoard(rec.dealSeed);
    // a and p form the first pair as played.
    const MoveEntry a = rec.entries[0];
    const MoveEntry p = rec.entries[1];

    // A free top tile whose class differs from a's; a covered top tile with a
    // free partner of its class, so that only freedom fails.
    MoveEntry otherClass{}, covered{}, coveredPartner{};
    bool haveOther = false, haveCovered = false;
    auto entryAt = [&](int col, int row) {
        return MoveEntry{std::int16_t(col), std::int16_t(row), std::int16_t(dealt.TopTile(col, row))};
    };
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col) {
            const TileId t = dealt.TopTile(col, row);
            if (t == NoTile) continue;
            // The first free top tile met whose class differs from a's.
            if (!haveOther && dealt.IsFree(col, row) && ClassOf(t) != ClassOf(TileId(a.tile))) {
                otherClass = entryAt(col, row);
                haveOther = true;
            }
            // The search for a covered cell stops once one with a free partner is found.
            if (haveCovered || dealt.IsFree(col, row)) continue;
            // The inner scan ends as soon as a free top tile of the covered tile's class turns up.
            for (int r2 = 0; r2 < Rows && !haveCovered; ++r2)
                for (int c2 = 0; c2 < Cols && !haveCovered; ++c2) {
                    const TileId u = dealt.TopTile(c2, r2);
                    if (u != NoTile && dealt.IsFree(c2, r2) && ClassOf(u) == ClassOf(t)) {
                        covered = entryAt(col, row);
                        coveredPartner = entryAt(c2, r2);
                        haveCovered = true;
                    }
                }
        }
    // The deal must hold both, or the cases below would test nothing.
    ASSERT_TRUE(haveOther && haveCovered);
    // The tile under a's top tile, where a's cell holds more than one.
    MoveEntry wrongTop = a;
    // Tile 0 has no lower id, so 1 is used instead.
    wrongTop.tile = std::int16_t(a.tile == 0 ? 1 : a.tile - 1);

    struct Case {
        const char* name;
        MoveEntry first, second;
    };
    const Case cases[] = {
        {"empty cell", {4, 8, 0}, p},                  // row 8 holds nothing past the end cells
        {"empty cell second", a, {0, 1, 0}},            // layout height 0
        {"wrong top tile", wrongTop, p},
        {"not free", covered, coveredPartner},
        {"not free second", coveredPartner, covered},
        {"different class", a, otherClass},
        {"same cell", a, a},
        {"outside the board", {-1, 0, 0}, p},
        {"tile out of range", {a.col, a.row, 300}, p},
    };
    // The move number passed in, 12, is the one the message must name, whatever check fails.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CheckReplayPair(dealt, c.first, c.second, 12, error)) << c.name;
        EXPECT_EQ(error, "記録の 12 手目がこの配置に合いません") << c.name;
    }
    std::string error;
    // A pair fits in either order.
    EXPECT_TRUE(CheckReplayPair(dealt, a, p, 1, error)) << error;
    EXPECT_TRUE(CheckReplayPair(dealt, p, a, 1, error)) << error;
}

TEST(ReplayCheck, EveryPairFindPairsOffersFits) {
    const Board dealt = DealtBoard(SeedForGame(4000));
    PairList pairs;
    ASSERT_GT(FindPairs(dealt, pairs), 0);
    // Each pair is checked on the same untouched deal; nothing is removed between them.
    for (int i = 0; i < pairs.count; ++i) {
        const auto [f, s] = pairs.records[i];
        const MoveEntry a{f.col, f.row, std::int16_t(dealt.TopTile(f.col, f.row))};
        const MoveEntry b{s.col, s.row, std::int16_t(dealt.TopTile(s.col, s.row))};
        std::string error;
        EXPECT_TRUE(CheckReplayPair(dealt, a, b, i + 1, error)) << i << error;
    }
}

TEST(ReplayCheck, ReplayReachesThePlayedPositionOrStopsAtTheMisfit) {
    Board played;
    RecordFile rec = PlayedRecord(2024, 30, played);
    ASSERT_EQ(rec.removedCount, 60);

    Board board = DealtBoard(rec.dealSeed);
    CountingDraw draw;
    int reached = -1;
    std::string error;
    ASSERT_TRUE(ReplayRecordOnBoard(board, rec, draw, reached, error)) << error;
    // reached counts entries, 60 for 30 moves.
    EXPECT_EQ(reached, 60);
    EXPECT_EQ(board, played);
    EXPECT_EQ(draw.changed, 60);
    // changed counts one per removed tile and presents one per pair.
    EXPECT_EQ(draw.presents, 30);

    // Move 11 names the tile of move 3, taken long before: the replay stops
    // with 10 moves done and nothing of move 11 removed.
    rec.entries[20] = rec.entries[4];
    board = DealtBoard(rec.dealSeed);
    ASSERT_FALSE(ReplayRecordOnBoard(board, rec, draw, reached, error));
    EXPECT_EQ(reached, 20);
    EXPECT_EQ(error, "記録の 11 手目がこの配置に合いません");
    // The misfit is found before either tile of move 11 is taken, so only the 20 tiles of ten
    // moves are gone.
    EXPECT_EQ(board.TilesLeft(), 144 - 20);

    // Resuming from entry 20 on the position reached there.
    RecordFile original = PlayedRecord(2024, 30, played);
    RecordFile firstTen = original;
    firstTen.removedCount = 20;
    Board half = DealtBoard(rec.dealSeed);
    ASSERT_TRUE(ReplayRecordOnBoard(half, firstTen, draw, reached, error));
    // The failed replay left the same board as a clean replay of the first ten moves.
    EXPECT_EQ(half, board);
    // The last argument starts at entry 20, playing the remaining moves on the position already
    // reached.
    ASSERT_TRUE(ReplayRecordOnBoard(half, original, draw, reached, error, 20)) << error;
    EXPECT_EQ(reached, 60);
    EXPECT_EQ(half, played);
}
