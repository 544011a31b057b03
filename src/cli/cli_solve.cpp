/*
 * Solves one deal or a range of deals and reports whether each can be cleared. A single game is
 * dealt from its own seed, from a --state value, or from the position after play tokens, and its
 * verdict and moves are printed as text or JSON. With --range, games are shared out to worker
 * threads, and each result is written as a JSON line, either to out or appended to an --out file.
 * That file also lets a run resume: lines already in it are read back and skipped, and the file is
 * rewritten sorted by game at the start and at the end. A summary follows, and over the whole
 * range a --verdicts bitset of the winnable games can be saved.
 */
#include "cli/cli_solve.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "cli/cli_args.h"
#include "files/atomic_replace.h"
#include "files/regular_file.h"
#include "model/deal.h"
#include "solver/solver.h"
#include "solver/verdicts.h"

namespace kobanu {
namespace {

using cli::Fail;
using cli::ParseNumber;
using cli::ParseState;

// Only 1..MaxGameNumber is accepted, both ends included.
bool ParseGameNumber(const std::string& s, std::int32_t& game) { return cli::ParseInt(s, 1, MaxGameNumber, game); }

// Row 3, column 5 gives "[3,5]"; the fields are widened to int before formatting.
std::string Cell(BoardPos p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "[%d,%d]", int(p.row), int(p.col));
    return buf;
}

// Undecided, and any other value, prints as the JSON literal null.
const char* VerdictJson(SolveVerdict v) {
    return v == SolveVerdict::Winnable ? "true" : v == SolveVerdict::NotWinnable ? "false" : "null";
}

// args[0] is always present, because RunSolveCommand refuses an empty list before calling this.
int SolveOne(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const PositionAfterTokensFn& positionAfterTokens) {
    std::int32_t game = 0;
    if (!ParseGameNumber(args[0], game)) return Fail(err, "game number 1.." + std::to_string(MaxGameNumber) + " expected: " + args[0]);
    std::optional<std::int32_t> state;
    bool json = false;
    std::vector<std::string> tokens;
    bool haveTokens = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            // Every word after "--" is a play token, even one that looks like an option, so option
            // parsing stops here.
            tokens.assign(args.begin() + std::ptrdiff_t(i) + 1, args.end());
            haveTokens = true;
            break;
        }
        if (a == "--json") {
            json = true;
        } else if (a == "--state") {
            std::int32_t s = 0;
            // --state takes the next word; the refusal quotes that word only when there is one.
            if (i + 1 >= args.size() || !ParseState(args[i + 1], s))
                return Fail(err, "--state needs a 32-bit number" + (i + 1 < args.size() ? ": " + args[i + 1] : std::string()));
            state = s;
            ++i;
        } else {
            return Fail(err, "unknown argument: " + a);
        }
    }
    Board board;
    // A "--" with nothing after it falls back to the plain deal, and no callback is needed for
    // that case.
    if (haveTokens && !tokens.empty()) {
        std::string error;
        if (!positionAfterTokens) return Fail(err, "play tokens are not supported here");
        if (!positionAfterTokens(game, state, tokens, board, error)) return Fail(err, error);
    } else {
        // --state replaces the game's own seed, but the game number is still the one printed.
        board = DealtBoard(state ? *state : SeedForGame(game));
    }
    const SolveResult r = SolveBoard(board);
    if (json) {
        std::ostringstream o;
        o << "{\"game\": " << game << ", \"winnable\": " << VerdictJson(r.verdict) << ", \"moves\": [";
        for (int k = 0; k < r.moveCount; ++k)
            o << (k ? ", " : "") << "[" << Cell(r.moves[std::size_t(k)].first) << ","
              << Cell(r.moves[std::size_t(k)].second) << "]";
        o << "]}";
        out << o.str() << "\n";
    } else {
        // The text mentions the play only when tokens were actually given.
        const std::string what = "Game " + std::to_string(game) + (tokens.empty() ? "" : " after the play given");
        if (r.verdict == SolveVerdict::Winnable) {
            out << what << " can be cleared, in " << r.moveCount << " moves (cells as [row,col]):\n";
            for (int k = 0; k < r.moveCount; ++k)
                out << std::setw(4) << k + 1 << ". " << Cell(r.moves[std::size_t(k)].first) << " "
                    << Cell(r.moves[std::size_t(k)].second) << "\n";
        } else if (r.verdict == SolveVerdict::NotWinnable) {
            out << what << " cannot be cleared.\n";
        } else {
            out << what << ": undecided, the search ran out of its budget.\n";
        }
    }
    // Only an undecided search gives status 1; a game that cannot be cleared is still a success.
    return r.verdict == SolveVerdict::Undecided ? 1 : 0;
}

// One solved game as kept in a results file; ms is the time spent in SolveBoard alone.
struct GameResult {
    std::int32_t game = 0;
    SolveVerdict verdict = SolveVerdict::Undecided;
    double ms = 0;
};

// Game 12, winnable, 4.5 ms gives {"game": 12, "winnable": true, "ms": 4.500}.
std::string ResultLine(const GameResult& r) {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", r.ms);
    return "{\"game\": " + std::to_string(r.game) + ", \"winnable\": " + VerdictJson(r.verdict) + ", \"ms\": " + ms + "}";
}

// Reads back a line written by ResultLine.
bool ParseResultLine(const std::string& line, GameResult& r) {
    int game = 0;
    char verdict[8] = {};
    double ms = 0;
    int used = 0;
    // All three fields must match and %n must reach the end of the line, so trailing text is
    // rejected. The verdict field takes at most five lowercase letters, and !(ms >= 0) also
    // rejects NaN.
    if (std::sscanf(line.c_str(), "{\"game\": %d, \"winnable\": %5[a-z], \"ms\": %lf}%n", &game, verdict, &ms, &used) != 3 ||
        std::size_t(used) != line.size() || game < 1 || !(ms >= 0))
        return false;
    const std::string v = verdict;
    if (v == "true")
        r.verdict = SolveVerdict::Winnable;
    else if (v == "false")
        r.verdict = SolveVerdict::NotWinnable;
    else if (v == "null")
        r.verdict = SolveVerdict::Undecided;
    else
        return false;
    r.game = game;
    r.ms = ms;
    return true;
}

// Every complete line of a results file that reads back; a torn last line
// (no line end) is left out and its game done again.
std::map<std::int32_t, GameResult> ReadResults(const std::string& path) {
    std::map<std::int32_t, GameResult> known;
    // A pipe or a folder in its place is not read (the write after it fails).
    std::string text;
    // A file that cannot be read, or is over 64 MiB, gives an empty map, so every game is solved
    // again.
    if (ReadRegularFile(path, std::size_t(64) << 20, text) != FileRead::Ok) return known;
    std::size_t start = 0;
    // Text after the last '\n' is never parsed. When a game appears twice, emplace keeps its first
    // line.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        GameResult r;
        if (ParseResultLine(text.substr(start, nl - start), r)) known.emplace(r.game, r);
    }
    return known;
}

bool WriteResults(const std::string& path, const std::map<std::int32_t, GameResult>& results) {
    std::string text;
    // Iterating the map writes the lines in ascending game order.
    for (const auto& [game, r] : results) text += ResultLine(r) + "\n";
    return ReplaceFileAtomically(path, text.data(), text.size());
}

// "\r" redraws the bar in place. For 15 of 60 done, part is 0.25, giving 7 '#' and 23 '.' at
// 25.0%. A total of 0 shows a full bar.
void DrawProgress(std::ostream& err, std::size_t done, std::size_t total, double seconds) {
    constexpr int Width = 30;
    const double part = total ? double(done) / double(total) : 1.0;
    const int filled = int(part * Width);
    err << "\r" << std::setw(6) << done << "/" << total << " [" << std::string(std::size_t(filled), '#')
        << std::string(std::size_t(Width - filled), '.') << "] " << std::fixed << std::setprecision(1) << part * 100
        << "%  " << std::setprecision(0) << seconds << " s " << std::defaultfloat << std::flush;
}

struct RangeOptions {
    std::int32_t first = 0, last = 0;
    long long jobs = 1;
    std::string outPath, verdictsPath;
};

// Reads "--range A B [--jobs J] [--out FILE] [--verdicts OUT]": 0, or the
// status of the refusal written on err.
int ParseRange(const std::vector<std::string>& args, RangeOptions& o, std::ostream& err) {
    if (args.size() < 3 || !ParseGameNumber(args[1], o.first) || !ParseGameNumber(args[2], o.last) || o.first > o.last)
        return Fail(err, "--range needs two game numbers A <= B in 1.." + std::to_string(MaxGameNumber));
    // hardware_concurrency may return 0, so at least 1 job is used.
    o.jobs = std::max(1u, std::thread::hardware_concurrency());
    // Every option takes a value; the ++i at the end of the loop skips past it.
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--jobs") {
            if (!hasValue || !ParseNumber(args[i + 1], 1, 256, o.jobs)) return Fail(err, "--jobs needs a number 1..256");
        } else if (a == "--out") {
            if (!hasValue || args[i + 1].empty()) return Fail(err, "--out needs a file name");
            o.outPath = args[i + 1];
        } else if (a == "--verdicts") {
            if (!hasValue || args[i + 1].empty()) return Fail(err, "--verdicts needs a file name");
            o.verdictsPath = args[i + 1];
        } else {
            return Fail(err, "unknown argument: " + a);
        }
        ++i;
    }
    // The verdicts bitset covers every game, so it can be built only from a full run.
    if (!o.verdictsPath.empty() && (o.first != 1 || o.last != MaxGameNumber))
        return Fail(err, "--verdicts needs the whole range 1 " + std::to_string(MaxGameNumber));
    return 0;
}

// The seeds of games first..last in one pass: SeedForGame alone would walk
// from game 1 each time.
std::vector<std::int32_t> RangeSeeds(std::int32_t first, std::int32_t last) {
    // A deal draws TileCount random numbers, so the generator state after those draws is the next
    // game's seed. seeds[k] belongs to game first + k.
    std::vector<std::int32_t> seeds(std::size_t(last - first + 1));
    DealGenerator gen;
    gen.state = SeedForGame(first);
    for (std::size_t k = 0; k < seeds.size(); ++k) {
        seeds[k] = gen.state;
        for (int i = 0; i < TileCount; ++i) gen.NextRandom();
    }
    return seeds;
}

// threadCount and wallSeconds feed the summary; writeFailed records a failed result line.
struct RangeRun {
    std::size_t threadCount = 0;
    double wallSeconds = 0;
    bool writeFailed = false;
};

// Solves the games of todo on up to o.jobs threads: each result goes into
// results and, as a line, onto lines. On a terminal err shows a progress bar.
RangeRun SolveGames(const std::vector<std::int32_t>& todo, const std::vector<std::int32_t>& seeds,
                    const RangeOptions& o, std::ostream& lines, std::ostream& err,
                    std::map<std::int32_t, GameResult>& results) {
    RangeRun run;
    std::mutex lock;
    std::atomic<std::size_t> next{0}, done{0};
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
        for (std::size_t k; (k = next++) < todo.size();) {
            const std::int32_t g = todo[k];
            const Board board = DealtBoard(seeds[std::size_t(g - o.first)]);
            const auto t0 = std::chrono::steady_clock::now();
            const SolveResult r = SolveBoard(board);
            GameResult gr;
            gr.game = g;
            gr.verdict = r.verdict;
            gr.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // The lock covers the results map, the line stream, writeFailed and the bar drawing,
            // so lines never interleave.
            std::lock_guard<std::mutex> hold(lock);
            results[g] = gr;
            lines << ResultLine(gr) << "\n" << std::flush;
            if (!lines) run.writeFailed = true;
            ++done;
        }
    };
    // Threads are capped at the number of games, but at least one is started; with nothing to do
    // it exits at once.
    run.threadCount = std::min<std::size_t>(std::size_t(o.jobs), std::max<std::size_t>(todo.size(), 1));
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < run.threadCount; ++t) pool.emplace_back(worker);
    // The bar is shown only when err is std::cerr and stderr is a terminal. The main thread
    // redraws it every 200 ms until every game is done.
    const bool bar = &err == &std::cerr && ::isatty(STDERR_FILENO);
    if (bar) {
        while (done < todo.size()) {
            {
                std::lock_guard<std::mutex> hold(lock);
                DrawProgress(err, done, todo.size(),
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    // Joining before returning makes every worker's writes to results and run visible to the
    // caller.
    for (auto& t : pool) t.join();
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (bar) {
        DrawProgress(err, done, todo.size(), run.wallSeconds);
        err << "\n";
    }
    return run;
}

// The counts, the games that cannot be cleared or stayed undecided, the
// times and the slowest games of the range; how many stayed undecided.
std::size_t PrintSummary(std::ostream& sum, const std::map<std::int32_t, GameResult>& results, const RangeOptions& o,
                         const RangeRun& run, std::size_t resumed) {
    std::vector<std::int32_t> lost, undecided;
    std::vector<double> times;
    std::vector<std::pair<double, std::int32_t>> slow;
    double total = 0;
    std::size_t winnable = 0;
    for (std::int32_t g = o.first; g <= o.last; ++g) {
        const GameResult& r = results.at(g);
        if (r.verdict == SolveVerdict::Winnable) ++winnable;
        if (r.verdict == SolveVerdict::NotWinnable) lost.push_back(g);
        if (r.verdict == SolveVerdict::Undecided) undecided.push_back(g);
        times.push_back(r.ms);
        slow.emplace_back(r.ms, g);
        total += r.ms;
    }
    std::sort(times.begin(), times.end());
    // With an even count the two middle times are averaged: 1, 2, 4, 9 ms gives a median of 3 ms.
    const double median =
        times.size() % 2 ? times[times.size() / 2] : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    // Sorted slowest first; at most five games are printed below.
    std::sort(slow.begin(), slow.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t count = std::size_t(o.last - o.first + 1);
    sum << "games " << o.first << ".." << o.last << ": " << winnable << " winnable, " << lost.size()
        << " not winnable (" << std::fixed << std::setprecision(2) << 100.0 * double(lost.size()) / double(count)
        << " %), " << undecided.size() << " undecided\n";
    sum << "not winnable:";
    for (auto g : lost) sum << " " << g;
    sum << "\n";
    if (!undecided.empty()) {
        sum << "undecided:";
        for (auto g : undecided) sum << " " << g;
        sum << "\n";
    }
    sum << std::setprecision(1) << "time: " << total / 1000 << " s solving in all, median " << std::setprecision(3)
        << median << " ms; " << std::setprecision(1) << run.wallSeconds << " s wall on " << run.threadCount
        << " thread" << (run.threadCount == 1 ? "" : "s");
    // The resume note appears only when some games were read back from the file.
    if (resumed) sum << " (" << resumed << " games read back from " << o.outPath << ")";
    sum << "\nslowest:";
    for (std::size_t k = 0; k < slow.size() && k < 5; ++k)
        sum << " " << slow[k].second << " (" << std::setprecision(1) << slow[k].first << " ms)";
    sum << "\n" << std::defaultfloat;
    return undecided.size();
}

int SolveRange(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RangeOptions o;
    if (const int refused = ParseRange(args, o, err)) return refused;

    // Games already in the file are not solved again.
    std::map<std::int32_t, GameResult> results;
    // Rewriting at once drops torn or unreadable lines, so lines appended later start on a line of
    // their own.
    if (!o.outPath.empty()) {
        results = ReadResults(o.outPath);
        if (!WriteResults(o.outPath, results)) return Fail(err, "cannot write " + o.outPath);
    }
    std::vector<std::int32_t> todo;
    std::size_t resumed = 0;
    for (std::int32_t g = o.first; g <= o.last; ++g) {
        if (results.count(g))
            ++resumed;
        else
            todo.push_back(g);
    }
    // Seeds are computed for resumed games too, because SolveGames looks them up by g - first.
    const std::vector<std::int32_t> seeds = RangeSeeds(o.first, o.last);

    std::ofstream file;
    // Appending means each finished game reaches the file even if the run is cut short.
    if (!o.outPath.empty()) file.open(o.outPath, std::ios::binary | std::ios::app);
    if (!o.outPath.empty() && !file) return Fail(err, "cannot write " + o.outPath);
    // Without --out, result lines go to out.
    std::ostream& lines = o.outPath.empty() ? out : static_cast<std::ostream&>(file);
    const RangeRun run = SolveGames(todo, seeds, o, lines, err, results);
    if (!o.outPath.empty()) {
        file.close();
        // Sorted by game once complete; lines appended during the run may
        // have been in any order.
        if (run.writeFailed || !WriteResults(o.outPath, results)) return Fail(err, "cannot write " + o.outPath);
    } else if (run.writeFailed) {
        return Fail(err, "cannot write the results");
    }

    // The summary goes where the result lines do not.
    const std::size_t undecided = PrintSummary(o.outPath.empty() ? err : out, results, o, run, resumed);
    if (!o.verdictsPath.empty()) {
        if (undecided) return Fail(err, "verdicts not written: some games are undecided");
        Verdicts v;
        for (std::int32_t g = 1; g <= MaxGameNumber; ++g)
            if (results.at(g).verdict == SolveVerdict::Winnable) v.set(std::size_t(g - 1));
        if (!SaveVerdicts(o.verdictsPath, v)) return Fail(err, "cannot write " + o.verdictsPath);
    }
    // Status 1 means at least one game stayed undecided.
    return undecided ? 1 : 0;
}

} // namespace

int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const PositionAfterTokensFn& positionAfterTokens) {
    // With no arguments, the command is refused before args[0] is read.
    if (args.empty()) return Fail(err, "solve needs a game number or --range A B");
    // --range must come first; anywhere else it is an unknown argument to SolveOne.
    if (args[0] == "--range") return SolveRange(args, out, err);
    return SolveOne(args, out, err, positionAfterTokens);
}

} // namespace kobanu
