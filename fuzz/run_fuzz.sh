#!/usr/bin/env bash
# Builds the fuzzers with clang in their own folder and runs each of them
# for the given time, at low priority.
#   fuzz/run_fuzz.sh [SECONDS] [TARGET...]     (default 600, every target)
# Targets: record catalogue ini picture verdicts stats resume layout map. Inputs stay short; the
# catalogue, picture and verdicts fuzzers stretch an input to the file's full
# size when its first or last byte asks for it.
# Environment: FUZZ_BUILD (build folder, default build-fuzz beside fuzz/),
# FUZZ_PARALLEL (how many run at once, default 1; the machine may be shared).
# Each target keeps its working corpus in $FUZZ_BUILD/corpus/TARGET and its
# log in $FUZZ_BUILD/TARGET.log; a summary line per target gives executions
# and coverage. Crashing inputs of the record fuzzer go to
# tests/record/regressions/, where the normal tests replay them; those of the
# others to fuzz/findings/TARGET/.
set -euo pipefail

seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(record catalogue ini picture verdicts stats resume layout map)
parallel="${FUZZ_PARALLEL:-1}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"

# clang and its libFuzzer runtime, with everything else the build needs.
"$root/scripts/setup.sh" clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
names=(make_seeds)
for t in "${targets[@]}"; do names+=("${t}_fuzz"); done
cmake --build "$build" -j2 --target "${names[@]}" >/dev/null
"$build/make_seeds" "$build/seeds"
cp "$root/assets/verdicts.bin" "$build/seeds/verdicts/" 2>/dev/null || true

max_len() {
    case "$1" in
    record) echo 1800 ;;
    catalogue) echo 4096 ;;
    ini) echo 4096 ;;
    picture) echo 4096 ;;
    verdicts) echo 4100 ;;
    stats) echo 4096 ;;
    resume) echo 2000 ;;
    layout) echo 4096 ;;
    map) echo 4096 ;;
    esac
}

run_one() {
    local t="$1" corpus="$build/corpus/$1" artifacts="$build/artifacts/$1/"
    local extra=()
    mkdir -p "$corpus" "$artifacts"
    # Earlier findings were copied out by their run; count only this one's.
    rm -f "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*
    # What was found once stays in sight of the mutations.
    [ "$t" = record ] && extra+=("$root/tests/record/regressions")
    [ -d "$here/findings/$t" ] && extra+=("$here/findings/$t")
    [ "$t" = map ] && extra+=("$root/assets/layouts")
    # The run is one child process (-jobs=1); its own log is repeated here.
    (cd "$build" && nice -n 10 "$build/${t}_fuzz" \
        -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "$build/seeds/$t" "${extra[@]}" >"$build/$t.log" 2>&1)
}

status=0
pids=()
for t in "${targets[@]}"; do
    run_one "$t" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$parallel" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
    fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done

found=0
for t in "${targets[@]}"; do
    log="$build/$t.log"
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -1 | grep -o 'cov: [0-9]*' | grep -o '[0-9]*' || echo "?")
    ft=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -1 | grep -o 'ft: [0-9]*' | grep -o '[0-9]*' || echo "?")
    corpus=$(find "$build/corpus/$t" -type f | wc -l)
    n=0
    for f in "$build/artifacts/$t"/crash-* "$build/artifacts/$t"/leak-* "$build/artifacts/$t"/timeout-* \
             "$build/artifacts/$t"/oom-*; do
        [ -e "$f" ] || continue
        if [ "$t" = record ]; then
            cp "$f" "$root/tests/record/regressions/$(basename "$f").rcd"
        else
            mkdir -p "$here/findings/$t"
            cp "$f" "$here/findings/$t/"
        fi
        n=$((n + 1))
    done
    found=$((found + n))
    echo "run_fuzz: $t ${seconds}s: executions $execs, coverage $cov edges, features $ft, corpus $corpus, findings $n"
done
[ "$found" -eq 0 ] || status=1
exit "$status"
