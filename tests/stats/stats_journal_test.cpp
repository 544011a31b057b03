// The statistics journal: its lines read back as written, damaged lines are
// skipped alone, and appending keeps every whole line whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"
#include "stats/stats_journal.h"

using namespace kobanu;
using kobanu::testing::ReadFile;
using kobanu::testing::TempDir;
using kobanu::testing::WriteFile;

namespace {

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

const std::string GoodLine = "date=2026-12-17T10:23:45 game=1234 level=2 verdict=clearable result=cleared "
                             "removed=144 time_ms=312400 undos=3 hints=1 demo=0 safehint=1";

} // namespace

TEST(StatsJournal, LineFormatRoundTrips) {
    JournalEntry e = Entry(1234, DealResult::Cleared, 144, 312400);
    e.safeHint = true;
    EXPECT_EQ(FormatJournalLine(e), GoodLine + "\n");
    JournalEntry back;
    ASSERT_TRUE(ParseJournalLine(GoodLine, back));
    EXPECT_EQ(back, e);
    // Every kind of value survives: unknown verdict, unrated, the demo's help.
    JournalEntry other = Entry(32001, DealResult::Stuck, 96, 0);
    other.level = -1;
    other.verdict = DealVerdict::Unknown;
    other.demo = true;
    std::string line = FormatJournalLine(other);
    EXPECT_NE(line.find(" verdict= "), std::string::npos);
    line.pop_back();
    ASSERT_TRUE(ParseJournalLine(line, back));
    EXPECT_EQ(back, other);
    // A later version's extra fields are ignored; a line edited on another system keeps its CR.
    ASSERT_TRUE(ParseJournalLine(GoodLine + " moves=72", back));
    ASSERT_TRUE(ParseJournalLine(GoodLine + "\r", back));
}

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
        JournalEntry e = Entry(7, DealResult::Stuck, 2, 1);
        const JournalEntry before = e;
        EXPECT_FALSE(ParseJournalLine(line, e)) << line;
        EXPECT_EQ(e, before) << line;
    }
}

TEST(StatsJournal, ADamagedLineIsSkippedWithoutEffectOnTheOthers) {
    const std::string a = FormatJournalLine(Entry(1, DealResult::Cleared, 144, 1000));
    const std::string b = FormatJournalLine(Entry(2, DealResult::Abandoned, 20, 2000));
    const std::string text = std::string("# comment\n") + a + "garbage \x01\xff line\n\n" + b + a.substr(0, 40);
    const JournalContents c = ParseJournal(text);
    ASSERT_EQ(c.entries.size(), 2u);
    EXPECT_EQ(c.entries[0].game, 1);
    EXPECT_EQ(c.entries[1].game, 2);
    // The garbage and the last line, cut off while it was written.
    EXPECT_EQ(c.damagedLines, 2);
}

TEST(StatsJournal, AppendStartsWithTheHeaderAndKeepsLinesWhole) {
    TempDir dir;
    const std::string path = dir / StatsJournalFileName;
    JournalContents c;
    EXPECT_EQ(ReadJournal(path, c), JournalRead::Missing);
    EXPECT_TRUE(c.entries.empty());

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
    ASSERT_EQ(c.entries.size(), 3u);
    EXPECT_EQ(c.entries[2].game, 3);
    EXPECT_EQ(c.damagedLines, 1);
}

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
    if (::geteuid() != 0) { // an administrator writes anywhere
        ::mkdir((dir / "ro").c_str(), 0555);
        EXPECT_FALSE(AppendJournalEntry(dir / "ro/stats.log", e));
    }
}

TEST(StatsJournal, AHugeJournalIsReadFromItsLastWholeLines) {
    TempDir dir;
    const std::string path = dir / StatsJournalFileName;
    const std::string line = FormatJournalLine(Entry(5, DealResult::Cleared, 144, 1000));
    std::string text;
    while (text.size() <= StatsJournalReadLimit + line.size()) text += line;
    text += FormatJournalLine(Entry(6, DealResult::Stuck, 2, 1));
    WriteFile(path, text);
    JournalContents c;
    ASSERT_EQ(ReadJournal(path, c), JournalRead::Ok);
    EXPECT_EQ(c.damagedLines, 0); // the partial first line is not counted
    ASSERT_FALSE(c.entries.empty());
    EXPECT_LE(c.entries.size() * line.size(), StatsJournalReadLimit);
    EXPECT_EQ(c.entries.back().game, 6);
}
