#!/bin/bash
# Two starts of the game on one application directory under Xvfb: the second
# hands over to the first, which comes to the front, and ends at once; the
# first goes on as the only window; kobanu-cli refuses to write beside it.
# The same holds for the folder reached under another name (a symbolic link,
# "//") and for two games that share only their settings folder.
# Usage: second_start_xvfb.sh path/to/kobanu path/to/kobanu-cli   (exit 77 = skipped)
set -u
KOBANU=${1:?usage: second_start_xvfb.sh path/to/kobanu path/to/kobanu-cli}
CLI=${2:?usage: second_start_xvfb.sh path/to/kobanu path/to/kobanu-cli}

. "$(dirname "$0")/xvfb_session.sh"
fail() {
    echo "FAIL: $*"
    echo "--- first start"; tail -20 "$work/err1" 2>/dev/null
    echo "--- second start"; tail -20 "$work/err2" 2>/dev/null
    exit 1
}
need_tools Xvfb xdotool
start_xvfb

KOBANU_DEBUG_STATE=1 "$KOBANU" --home "$work/home" 2>"$work/err1" &
game_pid=$!
wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kobanu #1$' | head -n1)
[ -n "$wid" ] || fail "no window of the first start"

# The second start ends at once, successfully, and the first one came forward.
start=$(date +%s%N)
timeout 20 "$KOBANU" --home "$work/home" 2>"$work/err2"
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with $status"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
for _ in $(seq 30); do grep -q '^KOBANU_INSTANCE raised' "$work/err1" && break; sleep 0.1; done
grep -q '^KOBANU_INSTANCE raised' "$work/err1" || fail "the first start was not asked to come forward"
kill -0 "$game_pid" 2>/dev/null || fail "the first start ended"
windows=$(xdotool search --onlyvisible --name '^Kobanu #' | wc -l)
[ "$windows" -eq 1 ] || fail "$windows game windows"

# Raised once more by a second start; fails naming how it was started.
raises() { grep -a -c '^KOBANU_INSTANCE raised' "$1"; }
hands_over() {
    local log=$1 what=$2 before
    shift 2
    before=$(raises "$log")
    timeout 20 "$@" 2>"$work/err2"
    status=$?
    [ "$status" -eq 0 ] || fail "the second start $what ended with $status"
    for _ in $(seq 30); do [ "$(raises "$log")" -gt "$before" ] && break; sleep 0.1; done
    [ "$(raises "$log")" -gt "$before" ] || fail "the first start was not asked to come forward by a start $what"
}
ln -s "$work/home" "$work/link"
hands_over "$work/err1" "through a symbolic link" "$KOBANU" --home "$work/link"
hands_over "$work/err1" "through //" "$KOBANU" --home "$work//home"

# The command-line tool does not write the catalogue beside the running game.
"$CLI" catalogue "$work/home/data" >"$work/cli.out" 2>"$work/cli.err"
cli=$?
[ "$cli" -eq 2 ] || fail "kobanu-cli catalogue ended with $cli beside the game"
grep -q 'in use by a running game' "$work/cli.err" || fail "kobanu-cli did not say why: $(cat "$work/cli.err")"

kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
# Once the game has ended, the folder is free again.
"$CLI" catalogue "$work/home/data" >/dev/null 2>&1 || fail "kobanu-cli refused after the game ended"

# Two games with one settings folder and data folders of their own: the
# second hands over to the first, which alone writes the settings.
xdg=(env -u KOBANU_HOME HOME="$work/xdg" XDG_CONFIG_HOME="$work/xdg/config")
"${xdg[@]}" XDG_DATA_HOME="$work/xdg/data1" KOBANU_DEBUG_STATE=1 "$KOBANU" 2>"$work/err3" &
game_pid=$!
wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kobanu #1$' | head -n1)
[ -n "$wid" ] || fail "no window of the start with its own data folder"
hands_over "$work/err3" "sharing only the settings folder" "${xdg[@]}" XDG_DATA_HOME="$work/xdg/data2" "$KOBANU"
[ ! -e "$work/xdg/data2/kobanu/Pai.bmp" ] || fail "the second start prepared its data folder"
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
echo "second start handed over in ${ms} ms; one window; kobanu-cli refused while the game ran"
