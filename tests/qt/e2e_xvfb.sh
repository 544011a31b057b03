#!/bin/bash
# The real program under Xvfb: find its window, remove the first hint pair of
# game 1 with mouse clicks at the tiles' screen positions, check the counter
# and the screen, then quit through the close question; start it again and
# find the game where it was left.
# Usage: e2e_xvfb.sh path/to/kobanu      (exit 77 = skipped)
set -u
KOBANU=${1:?usage: e2e_xvfb.sh path/to/kobanu}

. "$(dirname "$0")/xvfb_session.sh"
fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/err" 2>/dev/null | tail -20
    exit 1
}
need_tools Xvfb xdotool convert
start_xvfb

KOBANU_DEBUG_GEOMETRY=1 KOBANU_DEBUG_STATE=1 "$KOBANU" --home "$work/home" 2>"$work/err" &
game_pid=$!

wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kobanu #1$' | head -n1)
[ -n "$wid" ] || fail "no window titled 'Kobanu #1'"
title=$(xdotool getwindowname "$wid")
[ "$title" = "Kobanu #1" ] || fail "window title is '$title'"

for _ in $(seq 50); do grep -q '^KOBANU_GEOMETRY board' "$work/err" && break; sleep 0.1; done
read -r _ _ gx gy gw gh < <(grep '^KOBANU_GEOMETRY board' "$work/err" | tail -n1)
[ -n "${gh:-}" ] || fail "the board control did not report its geometry"
echo "board control at $gx,$gy size ${gw}x$gh"

# Frame point -> screen point, through the board control's stretch.
screen_x() { echo $((gx + $1 * gw / 622)); }
screen_y() { echo $((gy + $1 * gh / 504)); }
click() {
    xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")" click 1
    sleep 0.3
}
# The share of light (tile face) pixels inside the face of a one-high tile at
# (col, row), whose face starts at (53 + 38 col, 35 + 53 row) in the frame.
light_share() {
    local fx=$((53 + 38 * $2 + 6)) fy=$((35 + 53 * $3 + 8))
    convert "$1" -crop "25x35+$(screen_x $fx)+$(screen_y $fy)" -colorspace gray -threshold 70% \
        -format '%[fx:mean]' info:
}
shot() { import -window root "$1" 2>/dev/null || fail "no screenshot"; }
# Both cells of the first hint pair show the floor in the screenshot $1, else fail with $2.
floor_at_the_pair() {
    local a b
    a=$(light_share "$1" 2 1); b=$(light_share "$1" 0 7)
    awk -v a="$a" -v b="$b" 'BEGIN { exit !(a < 0.05 && b < 0.05) }' || fail "$2 ($a, $b)"
}

sleep 0.5
shot "$work/before.png"
# The first hint pair of game 1: (col 2, row 1) and (col 0, row 7).
a=$(light_share "$work/before.png" 2 1); b=$(light_share "$work/before.png" 0 7)
awk -v a="$a" -v b="$b" 'BEGIN { exit !(a > 0.25 && b > 0.25) }' || fail "no tile faces before the clicks ($a, $b)"

click $((53 + 38 * 2 + 17)) $((35 + 53 * 1 + 25))
click $((53 + 17)) $((35 + 53 * 7 + 25))
click $((53 + 38 * 2 + 17)) $((35 + 53 * 1 + 25))   # confirm on the first

for _ in $(seq 30); do grep -q 'removed=2 ' "$work/err" && break; sleep 0.1; done
grep -q 'removed=2 .*levelText="[^"]*2 /144  "' "$work/err" || fail "the pair was not removed"
sleep 0.3
shot "$work/after.png"
floor_at_the_pair "$work/after.png" "tile faces still on screen"
echo "pair removed: counter at 2, both cells show the floor"

# Quit: Ctrl+X asks, Enter answers Yes (the default button), the settings are written.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+x
sleep 0.5
xdotool key Return
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the program did not close"
wait "$game_pid"; rc=$?; game_pid=""
[ "$rc" = 0 ] || fail "exit status $rc"
grep -q '^GameNo=1' "$work/home/config/vt95.ini" || fail "settings not written at close"
[ -f "$work/home/data/resume.rcd" ] || fail "the unfinished game was not kept"

# The next start: the same game, the pair still gone, the kept file still
# there until a newer one replaces it.
KOBANU_DEBUG_GEOMETRY=1 KOBANU_DEBUG_STATE=1 "$KOBANU" --home "$work/home" 2>"$work/err" &
game_pid=$!
wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kobanu #1$' | head -n1)
[ -n "$wid" ] || fail "no window at the second start"
for _ in $(seq 50); do grep -q 'removed=2 ' "$work/err" && break; sleep 0.1; done
grep -q 'removed=2 .*levelText="[^"]*2 /144  "' "$work/err" || fail "the game did not resume"
sleep 0.5
shot "$work/resumed.png"
floor_at_the_pair "$work/resumed.png" "the removed pair is back on screen"
[ -f "$work/home/data/resume.rcd" ] || fail "the kept game went before a newer one replaced it"
echo "resumed: counter at 2, both cells still show the floor"
kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
echo "PASS"
