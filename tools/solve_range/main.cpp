// solve_range: the solve command of kobanu-cli without Qt, for building the
// verdicts where the full tool is not at hand. Deals only: play tokens need
// the game's play controller, which lives in kobanu-cli.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_solve.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "solve") args.erase(args.begin());
    return kobanu::RunSolveCommand(args, std::cout, std::cerr, nullptr);
}
