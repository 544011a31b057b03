/*
 * Reads one board's statistics journal from the application directory DIR and prints it as aligned
 * text or as one JSON object. RunStatsCommand parses the arguments and checks that DIR is a
 * directory. It then fills a JournalContents through ReadJournal, passing the board so only that
 * board's lines are counted, and hands it to PrintJson or PrintText. Both printers take the totals
 * and per-level rows from the summary, the recent games cut by RecentGames, and the list of other
 * boards from the journal. An empty board string throughout means the classic board.
 */
#include "cli/cli_stats.h"

#include <sys/stat.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "cli/json.h"
#include "dialogs/statistics_dialog.h"
#include "game/game_clock.h"
#include "stats/journal_reader.h"
#include "stats/stats_journal.h"
#include "stats/stats_summary.h"

namespace kobanu {

namespace {

constexpr const char* Usage = "usage: kobanu-cli stats DIR [--json] [--board NAME]";

// The name the journal's lines without a board stand for.
constexpr const char* ClassicBoard = "turtle";

// Journal lines without a board belong to the classic board, so an empty name is listed as
// "turtle" among the other boards.
std::string BoardName(const std::string& board) { return board.empty() ? ClassicBoard : board; }

// Unknown yields an empty word, but PrintJson writes null for Unknown before calling this, so the
// empty word is never printed.
const char* VerdictWord(DealVerdict v) {
    switch (v) {
    case DealVerdict::Clearable: return "clearable";
    case DealVerdict::Unclearable: return "unclearable";
    case DealVerdict::Unknown: break;
    }
    return "";
}

void PrintJson(const StatsSummary& s, const JournalContents& j, const std::string& board, std::ostream& out) {
    using cli::JsonBool;
    using cli::JsonString;
    out << "{";
    // The key appears only for a board other than the classic one, because RunStatsCommand clears
    // "turtle" to empty before printing.
    if (!board.empty()) out << "\"board\": " << JsonString(board) << ", ";
    out << "\"played\": " << s.played << ", \"cleared\": " << s.clearedByPlayer
        << ", \"cleared_with_demo\": " << s.clearedWithDemo << ", \"stuck\": " << s.stuck
        << ", \"abandoned\": " << s.abandoned << ", \"share_percent\": " << s.SharePercent()
        << ", \"current_streak\": " << s.currentStreak << ", \"best_streak\": " << s.bestStreak
        << ", \"damaged_lines\": " << j.damagedLines << ", \"levels\": [";
    for (std::size_t i = 0; i < s.levels.size(); ++i) {
        const LevelStats& l = s.levels[i];
        out << (i ? ", " : "") << "{\"level\": " << l.level << ", \"played\": " << l.played
            << ", \"cleared\": " << l.cleared << ", \"best_ms\": ";
        // A level with no cleared game has no meaningful best or median time, so JSON gets null
        // here where the text table shows "-".
        if (l.cleared > 0) out << l.bestMs << ", \"median_ms\": " << l.medianMs << "}";
        else out << "null, \"median_ms\": null}";
    }
    out << "], \"recent\": [";
    // RecentGames is bounded by StatisticsDialog::RecentCount, so JSON and text list as many games
    // as the statistics window.
    const auto recent = RecentGames(j.recent, StatisticsDialog::RecentCount);
    for (std::size_t i = 0; i < recent.size(); ++i) {
        const JournalEntry& e = recent[i];
        out << (i ? ", " : "") << "{\"date\": " << JsonString(e.date) << ", \"game\": " << e.game
            << ", \"level\": " << e.level << ", \"verdict\": ";
        if (e.verdict == DealVerdict::Unknown) out << "null";
        else out << JsonString(VerdictWord(e.verdict));
        out << ", \"result\": " << JsonString(DealResultWord(e.result)) << ", \"removed\": " << e.removed
            << ", \"time_ms\": " << e.timeMs << ", \"undos\": " << e.undos << ", \"hints\": " << e.hints
            << ", \"demo\": " << JsonBool(e.demo) << ", \"safehint\": " << JsonBool(e.safeHint) << "}";
    }
    out << "]";
    // Only a journal with deals of other boards says so.
    if (!j.otherBoards.empty()) {
        out << ", \"other_boards\": [";
        for (std::size_t i = 0; i < j.otherBoards.size(); ++i)
            out << (i ? ", " : "") << "{\"board\": " << JsonString(BoardName(j.otherBoards[i].first))
                << ", \"played\": " << j.otherBoards[i].second << "}";
        out << "]";
    }
    out << "}\n";
}

void PrintText(const StatsSummary& s, const JournalContents& j, const std::string& board, std::ostream& out) {
    if (!board.empty()) out << "board             " << board << "\n";
    out << "played            " << s.played << "\n"
        << "cleared           " << s.clearedByPlayer << " (" << s.SharePercent() << "%)\n"
        << "cleared with demo " << s.clearedWithDemo << "\n"
        << "stuck             " << s.stuck << "\n"
        << "abandoned         " << s.abandoned << "\n"
        << "current streak    " << s.currentStreak << "\n"
        << "best streak       " << s.bestStreak << "\n";
    if (j.damagedLines > 0) out << "damaged lines     " << j.damagedLines << " (skipped)\n";
    if (!s.levels.empty()) {
        out << "\nlevel  played  cleared  best      median\n";
        char line[128];
        for (const LevelStats& l : s.levels) {
            const std::string best = l.cleared ? FormatClock(l.bestMs) : "-";
            const std::string median = l.cleared ? FormatClock(l.medianMs) : "-";
            // The widths line the columns up under the header above: level 5, played 6, cleared 7,
            // best left-aligned in 8. A row longer than the 128-byte buffer is cut short by
            // snprintf.
            std::snprintf(line, sizeof line, "%5d  %6d  %7d  %-8s  %s\n", l.level, l.played, l.cleared, best.c_str(),
                          median.c_str());
            out << line;
        }
    }
    const auto recent = RecentGames(j.recent, StatisticsDialog::RecentCount);
    if (!recent.empty()) {
        out << "\nrecent games, newest first\n";
        for (const JournalEntry& e : recent) {
            // The text line carries removed/tiles and a demo marker; the verdict, undos, hints and
            // safehint appear only in the JSON form.
            out << e.date << "  game " << e.game << "  level " << e.level << "  " << DealResultWord(e.result)
                << (e.demo ? " (demo)" : "") << "  " << FormatClock(e.timeMs) << "  " << e.removed << "/" << e.tiles
                << "\n";
        }
    }
    if (!j.otherBoards.empty()) {
        out << "\nother boards (--board NAME)\n";
        for (const auto& [name, played] : j.otherBoards) out << BoardName(name) << "  " << played << " played\n";
    }
}

} // namespace

int RunStatsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    std::string dir, board;
    // --json may come anywhere, --board is taken once with a non-empty value, and the first word
    // not starting with "--" is DIR. Anything else prints usage and returns 2: a second DIR, a
    // repeated --board, an unknown option, or "--board" as the last word (e.g. "stats d --board").
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--board" && i + 1 < args.size() && !args[i + 1].empty() && board.empty()) {
            board = args[++i];
        } else if (dir.empty() && !a.empty() && a.rfind("--", 0) != 0) {
            dir = a;
        } else {
            err << Usage << "\n";
            return 2;
        }
    }
    if (dir.empty()) {
        err << Usage << "\n";
        return 2;
    }
    struct stat st {};
    // stat follows symbolic links, so a link to a directory is accepted as DIR.
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "stats: " << dir << " is not a directory\n";
        return 2;
    }
    // DIR is non-empty here, so back() is valid; the slash is added only when DIR does not already
    // end in one.
    const std::string path = dir + (dir.back() == '/' ? "" : "/") + StatsJournalFileName;
    // The classic board by its name is the lines without a board.
    if (board == ClassicBoard) board.clear();
    JournalContents journal;
    // Only Unreadable stops the command with 2; any other result goes on to print what ReadJournal
    // left in journal.
    if (ReadJournal(path, journal, board) == JournalRead::Unreadable) {
        err << "stats: cannot read " << path << "\n";
        return 2;
    }
    const StatsSummary& s = journal.summary;
    if (json)
        PrintJson(s, journal, board, out);
    else
        PrintText(s, journal, board, out);
    return 0;
}

} // namespace kobanu
