// The statistics journal: its lines read back as written, damaged lines are
// skipped alone, and appending keeps every whole line whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "stats/journal_reader.h"
#include "support/temp_dir.h"
#include "stats/stats_journal.h"

using namespace kobanu;
using kobanu::testing::ReadFile;
using kobanu::testing::TempDir;
using kobanu::testing::WriteFile;

namespace {

// Fills every field but the flags, redos and board, so a test that needs those sets them after the
// call; the fixed date, level 2 and clearable verdict keep lines comparable byte for byte.
JournalEntry Entry(std::int32_t game, DealResult result, int removed, std::int64_t ms) {
    JournalEntry e;
    e.date = "2026-12-17T10:23:45";
    e.game = game;
    e.level = 2;
    e.verdict = DealVerdict::Clearable;
    e.result = result;
    e.removed = removed;
    e.timeMs = ms;
    e.undos = 3;
    e.hints = 1;
    return e;
}

// The eleven fields of Entry(1234, Cleared, 144, 312400) with safeHint set, in their fixed order
// with one space between, and without the line feed, so tests can append a tail, a "\n" or a "\r"
// to it.
const std::string GoodLine = "date=2026-12-17T10:23:45 game=1234 level=2 verdict=clearable result=cleared "
                             "removed=144 time_ms=312400 undos=3 hints=1 demo=0 safehint=1";

} // namespace

// FormatJournalLine ends its line with a line feed, while ParseJournalLine is handed a line
// without one, as the reader passes it.
TEST(StatsJournal, LineFormatRoundTrips) {
    JournalEntry e = Entry(1234, DealResult::Cleared, 144, 312400);
    e.safeHint = true;
    EXPECT_EQ(FormatJournalLine(e), GoodLine + "\n");
    JournalEntry back;
    ASSERT_TRUE(ParseJournalLine(GoodLine, back));
    EXPECT_EQ(back, e);
    // Every kind of value survives: unknown verdict, unrated, the demo's help.
    JournalEntry other = Entry(32001, DealResult::Stuck, 96, 0);
    // Level -1 and the unknown verdict are the values at the edge: the verdict is written as an
    // empty value, which the next check finds as "verdict= ".
    other.level = -1;
    other.verdict = DealVerdict::Unknown;
    other.demo = true;
    std::string line = FormatJournalLine(other);
    EXPECT_NE(line.find(" verdict= "), std::string::npos);
    // Drops the line feed so the formatted line can be parsed as a reader would hand it over.
    line.pop_back();
    ASSERT_TRUE(ParseJournalLine(line, back));
    EXPECT_EQ(back, other);
    // A later version's extra fields are ignored; a line edited on another system keeps its CR.
    ASSERT_TRUE(ParseJournalLine(GoodLine + " moves=72", back));
    ASSERT_TRUE(ParseJournalLine(GoodLine + "\r", back));
}

// Zero redos writes no redos field at all, so the line stays identical to GoodLine; only a count
// above zero adds " redos=N".
TEST(StatsJournal, RedosAreATwelfthFieldOnlyWhenThereWereAny) {
    // None: the eleven fields, byte for byte as before redo existed.
    JournalEntry e = Entry(1234, DealResult::Cleared, 144, 312400);
    e.safeHint = true;
    EXPECT_EQ(FormatJournalLine(e), GoodLine + "\n");
    e.redos = 4;
    EXPECT_EQ(FormatJournalLine(e), GoodLine + " redos=4\n");
    JournalEntry back;
    ASSERT_TRUE(ParseJournalLine(GoodLine + " redos=4", back));
    EXPECT_EQ(back, e);
    ASSERT_TRUE(ParseJournalLine(GoodLine + " redos=4 moves=72", back));
    EXPECT_EQ(back.redos, 4);
    // A twelfth field that is something else, or unreadable, is no redo.
    for (const char* tail : {"", " moves=72", " redos=", " redos=-1", " redos=x"}) {
        SCOPED_TRACE(tail);
        ASSERT_TRUE(ParseJournalLine(GoodLine + tail, back));
        EXPECT_EQ(back.redos, 0);
    }
}

// A board other than the classic one is written after redos as a percent-encoded name followed by
// its tile count.
TEST(StatsJournal, ADealOfAnotherBoardNamesItsBoard) {
    // The classic board's line carries no board, byte for byte as before.
    JournalEntry classic = Entry(1234, DealResult::Cleared, 144, 312400);
    classic.safeHint = true;
    EXPECT_EQ(FormatJournalLine(classic), GoodLine + "\n");

    JournalEntry e = Entry(77, DealResult::Cleared, 134, 5000);
    e.board = "my pyramid=100%";
    e.tiles = 134;
    e.redos = 2;
    const std::string line = FormatJournalLine(e);
    // Space, '=' and '%' are escaped as %20, %3D and %25, so "my pyramid=100%" becomes
    // "my%20pyramid%3D100%25" and cannot be mistaken for a field separator.
    EXPECT_EQ(line.substr(line.find(" redos")), " redos=2 board=my%20pyramid%3D100%25 tiles=134\n");
    JournalEntry back;
    ASSERT_TRUE(ParseJournalLine(line.substr(0, line.size() - 1), back));
    EXPECT_EQ(back, e);

    // The board bounds what was removed; a board without its count, or a
    // count without its board, is no line of ours.
    const std::string head = "date=2026-12-17T10:23:45 game=5 level=-1 verdict= result=";
    // Traced: 100 removed out of 70 tiles is refused; a clear must remove exactly the 70 tiles, so
    // 144 is refused; board or tiles alone is refused; 71 tiles is odd and is refused; "%2" is a
    // cut-off escape; tiles before board, with an unknown field between them, still reads.
    const struct {
        std::string line;
        bool reads;
    } cases[] = {
        {head + "stuck removed=100 time_ms=1 undos=0 hints=0 demo=0 safehint=0 board=crab tiles=70", false},
        {head + "cleared removed=70 time_ms=1 undos=0 hints=0 demo=0 safehint=0 board=crab tiles=70", true},
        {head + "cleared removed=144 time_ms=1 undos=0 hints=0 demo=0 safehint=0 board=crab tiles=70", false},
        {head + "stuck removed=20 time_ms=1 undos=0 hints=0 demo=0 safehint=0 board=crab", false},
        {head + "stuck removed=20 time_ms=1 undos=0 hints=0 demo=0 safehint=0 tiles=70", false},
        {head + "stuck removed=20 time_ms=1 undos=0 hints=0 demo=0 safehint=0 board=crab tiles=71", false},
        {head + "stuck removed=20 time_ms=1 undos=0 hints=0 demo=0 safehint=0 board=%2 tiles=70", false},
        {head + "stuck removed=20 time_ms=1 undos=0 hints=0 demo=0 safehint=0 tiles=70 later=1 board=crab", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseJournalLine(c.line, back), c.reads) << c.line;
}

// ParseJournal sums only the lines of the board it is asked for, the classic one by default, and
// counts every other board's lines by name in otherBoards.
TEST(StatsJournal, EachBoardIsSummedApart) {
    JournalEntry crab = Entry(3, DealResult::Cleared, 70, 9000);
    crab.board = "crab";
    crab.tiles = 70;
    const std::string text = FormatJournalLine(Entry(1, DealResult::Cleared, 144, 1000)) + FormatJournalLine(crab) +
                             FormatJournalLine(Entry(2, DealResult::Stuck, 20, 2000)) + FormatJournalLine(crab);
    const JournalContents classic = ParseJournal(text);
    EXPECT_EQ(classic.summary.played, 2);
    EXPECT_EQ(classic.summary.clearedByPlayer, 1);
    ASSERT_EQ(classic.recent.size(), 2u);
    // Both crab lines go to otherBoards, and neither touches the classic totals of two games and
    // one clear.
    EXPECT_EQ(classic.otherBoards, (std::vector<std::pair<std::string, int>>{{"crab", 2}}));
    // Without other boards' lines, the classic board's sums are what they were.
    EXPECT_EQ(classic.summary, ParseJournal(FormatJournalLine(Entry(1, DealResult::Cleared, 144, 1000)) +
                                            FormatJournalLine(Entry(2, DealResult::Stuck, 20, 2000)))
                                   .summary);
    const JournalContents other = ParseJournal(text, "crab");
    EXPECT_EQ(other.summary.played, 2);
    EXPECT_EQ(other.summary.clearedByPlayer, 2);
    // The two crab clears are back to back in crab's own lines, so its streak is 2 even though a
    // classic line lies between them.
    EXPECT_EQ(other.summary.bestStreak, 2);
    // Seen from crab, the classic board appears under the empty name.
    EXPECT_EQ(other.otherBoards, (std::vector<std::pair<std::string, int>>{{"", 2}}));
}

// Each variant changes one thing in GoodLine: a cut, a bad date or number, a value out of range, a
// result that does not fit the count removed, the field order, or the spacing.
TEST(StatsJournal, DamagedLinesAreRefused) {
    const auto with = [](const std::string& from, const std::string& to) {
        std::string s = GoodLine;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string damaged[] = {
        "",
        GoodLine.substr(0, GoodLine.size() - 1),           // cut inside the last field
        GoodLine.substr(0, GoodLine.find(" hints")),        // cut before a field
        with("date=2026-12-17T10:23:45", "date=2026-13-17T10:23:45"),
        with("date=2026-12-17T10:23:45", "date=2026-12-17 10:23:45"),
        with("game=1234", "game=0"),
        with("game=1234", "game=+1234"),
        with("game=1234", "game=12x4"),
        with("game=1234", "game=99999999999"),
        with("level=2", "level=5"),
        with("verdict=clearable", "verdict=maybe"),
        with("result=cleared", "result=won"),
        with("removed=144", "removed=143"),                  // odd
        with("removed=144", "removed=142"),                  // cleared needs all 144
        with("result=cleared removed=144", "result=stuck removed=144"),
        with("time_ms=312400", "time_ms=-1"),
        with("undos=3", "undos="),
        with("demo=0", "demo=2"),
        with("hints=1 demo=0", "demo=0 hints=1"),            // order
        with(" undos", "  undos"),                           // two spaces
        with("game=", "Game="),
    };
    for (const std::string& line : damaged) {
        // The target starts with values unlike GoodLine's, so any partial write before the refusal
        // would show in the comparison below.
        JournalEntry e = Entry(7, DealResult::Stuck, 2, 1);
        const JournalEntry before = e;
        EXPECT_FALSE(ParseJournalLine(line, e)) << line;
        EXPECT_EQ(e, before) << line;
    }
}

TEST(StatsJournal, ADamagedLineIsSkippedWithoutEffectOnTheOthers) {
    const std::string a = FormatJournalLine(Entry(1, DealResult::Cleared, 144, 1000));
    const std::string b = FormatJournalLine(Entry(2, DealResult::Abandoned, 20, 2000));
    // A comment line and an empty line are skipped without being counted as damage; only the
    // garbage line and the unterminated tail count.
    const std::string text = std::string("# comment\n") + a + "garbage \x01\xff line\n\n" + b + a.substr(0, 40);
    const JournalContents c = ParseJournal(text);
    ASSERT_EQ(c.recent.size(), 2u);
    EXPECT_EQ(c.recent[0].game, 1);
    EXPECT_EQ(c.recent[1].game, 2);
    EXPECT_EQ(c.summary.played, 2);
    // The garbage and the last line, cut off while it was written.
    EXPECT_EQ(c.damagedLines, 2);
}

// The limit counts the line's bytes without its line feed, so a line of exactly 200 bytes reads
// and one of 201 does not.
TEST(StatsJournal, LinesReadTheSameWhateverPiecesTheyArriveIn) {
    // With a limit of 200 bytes on a line: a good line is 150.
    constexpr std::size_t Limit = 200;
    const std::string a = FormatJournalLine(Entry(1, DealResult::Cleared, 144, 1000));
    const std::string b = FormatJournalLine(Entry(2, DealResult::Stuck, 20, 2000));
    const std::string body = a.substr(0, a.size() - 1);
    // body + " x=" + fill adds up to 200 bytes exactly; the " x=" field is unknown and therefore
    // ignored when the line parses.
    const std::string atLimit = body + " x=" + std::string(Limit - body.size() - 3, 'y') + "\n";
    ASSERT_EQ(atLimit.size(), Limit + 1);
    // One more fill byte than atLimit, so the line is 201 bytes before its feed.
    const std::string overLimit = body + " x=" + std::string(Limit - body.size() - 2, 'y') + "\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::int32_t> games;
        int damaged;
    };
    // An over-long run of garbage, however long, counts as one damaged line; a long comment is not
    // damage, while a comment cut off at the end is; 999 empty lines count as nothing.
    const Case cases[] = {
        {"plain", a + b, {1, 2}, 0},
        {"carriage returns", body + "\r\n\r\n" + b, {1, 2}, 0},
        {"a line at the limit", atLimit + b, {1, 2}, 0},
        {"a line over it", overLimit + b, {2}, 1},
        {"a long run of garbage", std::string(5000, 'z') + "\n" + b + std::string(999, '\n') + a, {2, 1}, 1},
        {"a long comment", "#" + std::string(5000, 'c') + "\n" + a, {1}, 0},
        {"cut off", a + b.substr(0, 10), {1}, 1},
        {"cut off over the limit", a + std::string(Limit + 50, 'q'), {1}, 1},
        {"cut off comment", a + "# half", {1}, 1},
        {"no last line feed needed after a whole one", a + b + "\n", {1, 2}, 0},
        {"empty", "", {}, 0},
    };
    for (const Case& c : cases) {
        // Piece sizes from one byte up to the whole text at once; 151 is just over one good line,
        // so the breaks fall at a different place in each line.
        for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(151), c.text.size() + 1}) {
            std::vector<std::int32_t> games;
            JournalLineReader reader([&](JournalEntry&& e) { games.push_back(e.game); }, Limit);
            for (std::size_t at = 0; at < c.text.size(); at += piece)
                reader.Feed(std::string_view(c.text).substr(at, piece));
            // Finish deals with the tail that has no line feed, which is where the cut-off cases
            // are counted as damaged.
            reader.Finish();
            EXPECT_EQ(games, c.games) << c.name << ", pieces of " << piece;
            EXPECT_EQ(reader.DamagedLines(), c.damaged) << c.name << ", pieces of " << piece;
        }
    }
}

// A missing journal is reported as Missing rather than as an error; the first append writes
// StatsJournalHeader before its line.
TEST(StatsJournal, AppendStartsWithTheHeaderAndKeepsLinesWhole) {
    TempDir dir;
    const std::string path = dir / StatsJournalFileName;
    JournalContents c;
    EXPECT_EQ(ReadJournal(path, c), JournalRead::Missing);
    EXPECT_TRUE(c.recent.empty());

    ASSERT_TRUE(AppendJournalEntry(path, Entry(1, DealResult::Cleared, 144, 1000)));
    ASSERT_TRUE(AppendJournalEntry(path, Entry(2, DealResult::Stuck, 100, 2000)));
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.rfind(StatsJournalHeader, 0), 0u);
    EXPECT_EQ(text, StatsJournalHeader + FormatJournalLine(Entry(1, DealResult::Cleared, 144, 1000)) +
                        FormatJournalLine(Entry(2, DealResult::Stuck, 100, 2000)));

    // A crash cut the last line short: the next line starts on a line of its own.
    WriteFile(path, text + "date=2026-12-17T10:2");
    ASSERT_TRUE(AppendJournalEntry(path, Entry(3, DealResult::Abandoned, 2, 3000)));
    ASSERT_EQ(ReadJournal(path, c), JournalRead::Ok);
    ASSERT_EQ(c.recent.size(), 3u);
    EXPECT_EQ(c.recent[2].game, 3);
    EXPECT_EQ(c.damagedLines, 1);
}

// Appending never creates the folder, and a directory standing in the file's place is refused both
// for writing and, as Unreadable, for reading.
TEST(StatsJournal, MissingOrReadOnlyFolderOrNoFileRefusesTheLine) {
    TempDir dir;
    const JournalEntry e = Entry(1, DealResult::Cleared, 144, 1000);
    // The folder is never created.
    EXPECT_FALSE(AppendJournalEntry(dir / "gone/stats.log", e));
    EXPECT_FALSE(kobanu::testing::Exists(dir / "gone"));
    // A folder in place of the file.
    ::mkdir((dir / "stats.log").c_str(), 0755);
    EXPECT_FALSE(AppendJournalEntry(dir / "stats.log", e));
    JournalContents c;
    EXPECT_EQ(ReadJournal(dir / "stats.log", c), JournalRead::Unreadable);
    // The read-only folder check is skipped for the superuser, since its writes ignore the 0555
    // mode.
    if (::geteuid() != 0) { // an administrator writes anywhere
        ::mkdir((dir / "ro").c_str(), 0555);
        EXPECT_FALSE(AppendJournalEntry(dir / "ro/stats.log", e));
    }
}

TEST(StatsJournal, AJournalOfAnyLengthIsReadWhole) {
    // Larger than the 16 MB an earlier reader looked at; the first and the
    // last lines count, and so does one far longer than any line may be.
    TempDir dir;
    const std::string path = dir / StatsJournalFileName;
    JournalEntry first = Entry(1, DealResult::Stuck, 2, 1);
    first.level = 4;
    const std::string line = FormatJournalLine(Entry(5, DealResult::Cleared, 144, 1000));
    // Enough copies of the line to pass 17 MiB in total.
    const int repeats = int((std::size_t(17) << 20) / line.size());
    std::string text = StatsJournalHeader + FormatJournalLine(first);
    // Reserves the whole size up front so the string is not grown again and again while roughly 17
    // MiB is appended.
    text.reserve(text.size() + std::size_t(repeats + 1) * line.size() + StatsJournalLineLimit + 10);
    for (int i = 0; i < repeats / 2; ++i) text += line;
    // This line sits in the middle of the file and is longer than the limit, which makes it the
    // single damaged line expected below.
    text += std::string(StatsJournalLineLimit + 10, 'x') + "\n";
    for (int i = repeats / 2; i < repeats; ++i) text += line;
    text += FormatJournalLine(Entry(6, DealResult::Abandoned, 2, 1));
    WriteFile(path, text);

    JournalContents c;
    ASSERT_EQ(ReadJournal(path, c), JournalRead::Ok);
    EXPECT_EQ(c.damagedLines, 1);
    // All the repeated lines plus the first and the last line are counted.
    EXPECT_EQ(c.summary.played, repeats + 2);
    EXPECT_EQ(c.summary.clearedByPlayer, repeats);
    EXPECT_EQ(c.summary.stuck, 1);
    EXPECT_EQ(c.summary.abandoned, 1);
    // Two levels: level 2 from Entry's lines and level 4 from the first line.
    ASSERT_EQ(c.summary.levels.size(), 2u);
    EXPECT_EQ(c.summary.levels[1].level, 4); // the first line's
    // Only the newest JournalRecentKept entries are kept, so the list ends with game 6 and starts
    // inside the repeated game-5 lines.
    ASSERT_EQ(c.recent.size(), JournalRecentKept);
    EXPECT_EQ(c.recent.back().game, 6);
    EXPECT_EQ(c.recent.front().game, 5);
    // The same sums as the entries summed at once.
    std::vector<JournalEntry> all;
    int damaged = -1;
    // ReadJournalEntries hands each entry to the callback and reports the damage count, and
    // Summarise over all of them must give the same totals that ReadJournal built as it read.
    ASSERT_EQ(ReadJournalEntries(path, [&](JournalEntry&& e) { all.push_back(std::move(e)); }, damaged),
              JournalRead::Ok);
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(Summarise(all), c.summary);
}
