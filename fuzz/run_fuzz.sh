#!/usr/bin/env bash
# Builds the record-file fuzzer with clang in its own folder and runs it on
# one core at low priority.
#   fuzz/run_fuzz.sh [SECONDS]        (default 600)
# Environment: FUZZ_BUILD (build folder, default build-fuzz beside fuzz/),
# FUZZ_CORPUS (working corpus, default $FUZZ_BUILD/corpus).
# Every crashing input is copied to tests/record/regressions/, where the
# normal tests replay it.
set -euo pipefail

seconds="${1:-600}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
corpus="${FUZZ_CORPUS:-$build/corpus}"
regressions="$root/tests/record/regressions"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target record_fuzz make_seeds >/dev/null

mkdir -p "$corpus" "$build/seeds" "$build/artifacts"
"$build/make_seeds" "$build/seeds"

# The committed regressions are seeds too: whatever was found once is kept
# in sight of the mutations.
# -jobs=1 runs the fuzzer as one child process; its log (fuzz-0.log) lands
# in the build folder and is repeated on the parent's output.
cd "$build"
rm -f fuzz-0.log
status=0
nice -n 10 "$build/record_fuzz" \
    -max_total_time="$seconds" -jobs=1 -workers=1 -max_len=1800 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" \
    "$corpus" "$build/seeds" "$regressions" >"$build/last_run.log" 2>&1 || status=$?
grep -E "INITED|DONE|stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|Test unit written" \
    "$build/last_run.log" || true

found=0
for f in "$build"/artifacts/crash-* "$build"/artifacts/leak-* "$build"/artifacts/timeout-* "$build"/artifacts/oom-*; do
    [ -e "$f" ] || continue
    cp "$f" "$regressions/$(basename "$f").rcd"
    found=$((found + 1))
done
echo "run_fuzz: ${seconds}s, exit $status, $found finding(s) copied to tests/record/regressions/"
exit "$status"
