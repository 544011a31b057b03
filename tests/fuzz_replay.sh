#!/bin/sh
# Runs every fuzz target, built without the fuzzer, over the seeds the seed
# maker writes and over every earlier finding kept in the tree.
#   fuzz_replay.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1
bin=$2
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
"$bin/fuzz_make_seeds" "$seeds" >/dev/null
for t in record catalogue ini picture verdicts stats resume layout map; do
    set -- "$seeds/$t"
    [ -d "$src/fuzz/findings/$t" ] && set -- "$@" "$src/fuzz/findings/$t"
    [ "$t" = record ] && set -- "$@" "$src/tests/record/regressions"
    [ "$t" = verdicts ] && set -- "$@" "$src/assets/verdicts.bin"
    [ "$t" = map ] && set -- "$@" "$src/assets/layouts"
    printf '%s: ' "$t"
    "$bin/${t}_fuzz_replay" "$@"
done
