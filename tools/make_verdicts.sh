#!/bin/sh
# Regenerates assets/verdicts.bin, which of the 32000 deals can be cleared
# (bit n-1 set when game n can; 4000 bytes, least significant bit first).
#
#   tools/make_verdicts.sh [BUILD_DIR]        (default: build)
#
# Runs "kobanu-cli solve --range 1 32000" from BUILD_DIR, or the Qt-free
# solve_range built beside it, on all cores. The per-game results are kept in
# BUILD_DIR/verdicts.jsonl, so an interrupted run picks up where it stopped;
# delete that file to decide every game afresh. The verdicts file is written
# only when every game is decided.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ -x "$build/src/cli/kobanu-cli" ]; then
    set -- "$build/src/cli/kobanu-cli" solve
elif [ -x "$build/tools/solve_range/solve_range" ]; then
    set -- "$build/tools/solve_range/solve_range"
else
    echo "make_verdicts.sh: build kobanu-cli or solve_range in $build first" >&2
    exit 2
fi
"$@" --range 1 32000 --out "$build/verdicts.jsonl" --verdicts "$root/assets/verdicts.bin"
