// kobanu-cli: the headless tool for looking at deals and for our own checks.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "cli/cli_boards.h"
#include "cli/cli_args.h"
#include "cli/cli_game.h"
#if __has_include("cli/cli_catalogue.h")
#include "cli/cli_catalogue.h"
#define KOBANU_CLI_CATALOGUE 1
#endif
#include "cli/cli_stats.h"
#include "text/language.h"
#if __has_include("cli/cli_solve.h")
#include "cli/cli_solve.h"
#define KOBANU_CLI_SOLVE 1
#endif

namespace {

const char* const Usage =
    "usage: kobanu-cli deal <game> [--state S]\n"
    "       kobanu-cli play <game> [--state S] [--json] [--png OUT] [--scale K] [--tiles FILE] [--background FILE] "
    "[--rec OUT] [-- TOKEN...]\n"
    "       kobanu-cli render <game> OUT.png [--state S] [--scale K] [--tiles FILE] [--background FILE]\n"
    "       kobanu-cli replay FILE [--png OUT] [--scale K] [--json]\n"
    "       kobanu-cli next <game> [--winnable-only]\n"
    "       kobanu-cli catalogue DIR [--find START forward|backward LEVEL]\n"
    "            (DIR as a start of the game leaves it: made, migrated, repaired)\n"
    "       kobanu-cli solve <game> [--state S] [--json] [-- TOKEN...]\n"
    "       kobanu-cli solve --range A B [--jobs J] [--out FILE]\n"
    "       kobanu-cli stats DIR [--json]\n"

    "play tokens: c,r (click the top tile of column c, row r), R:c,r (right click), bg (the background),\n"
    "       u (undo), x (cancel), h (hint), a (assist), k:Left k:Right k:Up k:Down (move the keyboard\n"
    "       cursor), k:Return k:space (left click under it), k:BackSpace (right click under it)\n";

// The boards, shown by help; a refused command line keeps the short usage
// above, which other programs may read.
const char* const BoardsUsage =
    "       kobanu-cli layouts [--json] [--dir DIR]\n"
    "       kobanu-cli judge DIR --layout NAME|FILE[#MAP] [--plays N] [--again] [--json]\n"
    "            (every deal of the board judged and rated, kept in DIR/boards; layouts --dir DIR then\n"
    "            shows each judged board's share of winnable deals)\n"
    "deal, play, solve and next take --layout NAME|FILE[#MAP], a board of `layouts` or a board file;\n"
    "       play --layout ... --rec OUT keeps a record that carries its board, and replay plays it back\n"
    "stats DIR takes --board NAME: the statistics of another board's deals (without it, the classic board's)\n"
    "       on a board other than the classic one play takes @K and R@K (click the tile at place K of the\n"
    "       deal's positions), bg, u, y, x and h\n";

// Qt's own chatter (no runtime folder and the like) is no business of a tool
// whose output other programs read; real failures reach the user as our errors.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << msg.toStdString() << "\n";
}

// Text and pictures go through QtGui; no window is ever opened.
std::unique_ptr<QGuiApplication> StartGui(int& argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQt);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << Usage;
        return 2;
    }
    const std::string command = argv[1];
    // The commands that run a game print its texts (the status line, its
    // messages) inside their JSON and draw them into their pictures: other
    // tools read those, so they are the game's own words whatever the
    // desktop speaks. The other commands' messages follow the desktop's
    // language; the tool's own words never change.
    const bool gameOutput =
        command == "deal" || command == "play" || command == "next" || command == "render" || command == "replay";
    std::vector<std::string> args(argv + 2, argv + argc);
    // The list of boards as JSON gives each unplayable board's reason as a
    // value, and JSON values never change with the desktop: English there.
    const bool boardListJson =
        command == "layouts" && std::find(args.begin(), args.end(), "--json") != args.end();
    kobanu::SetLanguage(gameOutput      ? kobanu::Language::Japanese
                        : boardListJson ? kobanu::Language::English
                                        : kobanu::DesktopLanguage(kobanu::LocaleEnvironment::OfThisProcess()));
    using namespace kobanu::cli;
    if (command == "layouts") return RunLayouts(args, std::cout, std::cerr);
    if (command == "judge") return RunJudge(args, std::cout, std::cerr);
    std::optional<std::string> layout;
    if (command == "deal" || command == "play" || command == "render" || command == "next" || command == "solve") {
        std::string error;
        if (!TakeLayoutOption(args, layout, error)) return Fail(std::cerr, error);
    }
    if (layout && *layout != "turtle") {
        int qtArgc = 1;
        auto app = StartGui(qtArgc, argv);
        if (command == "deal") return RunOnLayout(command, *layout, args, std::cout, std::cerr, RunDeal);
        if (command == "play") return RunOnLayout(command, *layout, args, std::cout, std::cerr, RunPlay);
        if (command == "next") return RunOnLayout(command, *layout, args, std::cout, std::cerr, RunNext);
        if (command == "render") return RunOnLayout(command, *layout, args, std::cout, std::cerr, RunRender);
#ifdef KOBANU_CLI_SOLVE
        return RunOnLayout(command, *layout, args, std::cout, std::cerr,
                           [](const std::vector<std::string>& a, std::ostream& o, std::ostream& e) {
                               return kobanu::RunSolveCommand(a, o, e, PositionAfterTokens);
                           });
#endif
    }
    if (command == "replay" && !args.empty() && IsRecordOfAnotherBoard(args[0]))
        return RunReplayOnLayout(args, std::cout, std::cerr);
    if (command == "deal") return RunDeal(args, std::cout, std::cerr);
    if (command == "play" || command == "render" || command == "replay" || command == "next") {
        int qtArgc = 1;
        auto app = StartGui(qtArgc, argv);
        if (command == "play") return RunPlay(args, std::cout, std::cerr);
        if (command == "next") return RunNext(args, std::cout, std::cerr);
        if (command == "render") return RunRender(args, std::cout, std::cerr);
        return RunReplay(args, std::cout, std::cerr);
    }
#ifdef KOBANU_CLI_CATALOGUE
    if (command == "catalogue")
        return kobanu::RunCatalogueCommand(args, std::cout, std::cerr, AssetDir() + "/computed_levels.bin");
#endif
#ifdef KOBANU_CLI_SOLVE
    if (command == "solve") {
        int qtArgc = 1;
        auto app = StartGui(qtArgc, argv);
        return kobanu::RunSolveCommand(args, std::cout, std::cerr, PositionAfterTokens);
    }
#endif
    if (command == "stats") return kobanu::RunStatsCommand(args, std::cout, std::cerr);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << Usage << BoardsUsage;
        return 0;
    }
    std::cerr << "kobanu-cli: unknown command: " << command << "\n" << Usage;
    return 2;
}
