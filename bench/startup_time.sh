#!/bin/bash
# Time from process start to the first frame on screen, under Xvfb when it
# is installed (else the offscreen platform), of the game and of a program
# to compare it with, in alternating runs (A B A B ...), so that a machine
# whose speed drifts slows both alike. Each program reports its first frame
# under KOBANU_EXIT_AFTER_FIRST_FRAME=1 ("first-frame-ns", the wall clock,
# and "first-frame-cpu-us", its processor time so far, all threads). Prints
# every run, the medians, and the ratios A/B: of the medians and the median
# of the ratios pair by pair.
#
# Usage: bench/startup_time.sh path/to/kobanu [runs] [path/to/other]
#   other: by default the bare Qt window of the same build tree
#   (bench/bare_window, shown with the game's own 622 x 504 floor picture);
#   another build of the game is timed with a home folder of its own.
set -u
GAME=${1:?usage: startup_time.sh path/to/kobanu [runs] [path/to/other]}
RUNS=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
OTHER=${3:-$(dirname "$GAME")/../../bench/bare_window}
[ -x "$OTHER" ] || { echo "no program to compare with: $OTHER (build the bare_window target)"; exit 2; }
picture="$here/../assets/Back_Img.bmp"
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

# The arguments of one start: a game gets a home folder of its own, the bare
# window the picture.
arguments() { # program label
    if [ "$(basename "$1")" = bare_window ]; then
        echo "$picture"
    else
        echo "--home $work/home-$2"
    fi
}

# One start: prints "wall-ms cpu-ms" ("-" for a program that does not
# report its processor time), or nothing when no frame was reported.
run_once() { # program label
    local start out frame cpu
    start=$(date +%s%N)
    # shellcheck disable=SC2046 # the arguments are words by design
    out=$(KOBANU_EXIT_AFTER_FIRST_FRAME=1 "$1" $(arguments "$1" "$2") 2>/dev/null)
    frame=$(awk '/^first-frame-ns/ { print $2 }' <<<"$out")
    cpu=$(awk '/^first-frame-cpu-us/ { print $2 }' <<<"$out")
    [ -n "$frame" ] || return
    awk -v w="$(( (frame - start) / 1000 ))" -v c="${cpu:--}" \
        'BEGIN { printf "%.1f %s\n", w / 1000, c == "-" ? "-" : sprintf("%.1f", c / 1000) }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each first: it fills the application folder, as the player's
# first start does, and brings the files into the page cache.
run_once "$GAME" a >/dev/null
run_once "$OTHER" b >/dev/null

: >"$work/runs"
for i in $(seq "$RUNS"); do
    a=$(run_once "$GAME" a)
    b=$(run_once "$OTHER" b)
    [ -n "$a" ] && [ -n "$b" ] || { echo "run $i: no frame reported"; exit 1; }
    echo "$a $b" >>"$work/runs"
    read -r aw ac bw bc <<<"$a $b"
    echo "run $i: A $aw ms wall, $ac ms cpu   B $bw ms wall, $bc ms cpu"
done

column() { awk -v c="$1" '$c != "-" { print $c }' "$work/runs" | median; }
pair_ratio() { awk -v a="$1" -v b="$2" '$a != "-" && $b != "-" && $b > 0 { printf "%.4f\n", $a / $b }' "$work/runs" | median; }
aw=$(column 1) ac=$(column 2) bw=$(column 3) bc=$(column 4)
echo "start-up to first frame ($platform, $RUNS alternating runs), medians:"
echo "  A $GAME: $aw ms wall, $ac ms cpu"
echo "  B $OTHER: $bw ms wall, $bc ms cpu"
ratio() { [ "$1" = - ] || [ "$2" = - ] && echo - || awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "  A/B wall: $(ratio "$aw" "$bw") (of the medians), $(pair_ratio 1 3) (median of the pairs)"
echo "  A/B cpu:  $(ratio "$ac" "$bc") (of the medians), $(pair_ratio 2 4) (median of the pairs)"
