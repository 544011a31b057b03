#!/bin/bash
# Two starts of the game on one application directory under Xvfb: the second
# hands over to the first, which comes to the front, and ends at once; the
# first goes on as the only window; kobanu-cli refuses to write beside it.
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
echo "second start handed over in ${ms} ms; one window; kobanu-cli refused while the game ran"
