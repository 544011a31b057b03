#!/bin/bash
# Time from process start to the first frame of the board on screen, under
# Xvfb when it is installed (else the offscreen platform). Prints every run
# and the median of N runs (default 10).
# Usage: bench/startup_time.sh path/to/kobanu [runs]
set -u
KOBANU=${1:?usage: startup_time.sh path/to/kobanu [runs]}
RUNS=${2:-10}
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if command -v Xvfb >/dev/null 2>&1; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$work/display")"
    export QT_QPA_PLATFORM=xcb
    platform="Xvfb"
else
    export QT_QPA_PLATFORM=offscreen
    platform="offscreen"
fi

# One run first: it fills the application folder, as the player's first start does.
KOBANU_EXIT_AFTER_FIRST_FRAME=1 "$KOBANU" --home "$work/home" >/dev/null 2>&1

times=()
for i in $(seq "$RUNS"); do
    start=$(date +%s%N)
    frame=$(KOBANU_EXIT_AFTER_FIRST_FRAME=1 "$KOBANU" --home "$work/home" 2>/dev/null | awk '/^first-frame-ns/ { print $2 }')
    [ -n "$frame" ] || { echo "run $i: no frame reported"; exit 1; }
    ms=$(( (frame - start) / 1000000 ))
    times+=("$ms")
    echo "run $i: $ms ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "start-up to first frame ($platform, $RUNS runs): median $median ms"
