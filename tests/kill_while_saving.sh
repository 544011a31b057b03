#!/usr/bin/env bash
# Kills a process in the middle of saving the settings, the catalogue and a
# record, again and again, and checks after every kill that each file is the
# old or the new version, never damaged, and that the next start clears the
# temporary files the killed process left.
#   tests/kill_while_saving.sh SAVE_LOOP [KILLS]     (default 300)
set -euo pipefail
saver="$1"
kills="${2:-300}"
dir="$(mktemp -d "${TMPDIR:-/tmp}/kobanu-kill-XXXXXX")"
trap 'rm -rf "$dir"' EXIT

inside=0
for ((i = 1; i <= kills; i++)); do
    "$saver" run "$dir" &
    pid=$!
    # Somewhere between 1 and 40 ms into the saves.
    sleep "0.0$(printf '%02d' $((RANDOM % 40 + 1)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! "$saver" check "$dir"; then
        echo "kill_while_saving: a damaged file after kill $i" >&2
        exit 1
    fi
    # A temporary file left behind: the kill came in the middle of a save.
    # Only the last process's can be there: each start removes the older ones.
    n=$(find "$dir" -name '.*.kobanu-tmp-*' | wc -l)
    if [ "$n" -gt 0 ]; then inside=$((inside + 1)); fi
    if [ "$n" -gt 1 ]; then
        echo "kill_while_saving: $n temporary files after kill $i" >&2
        exit 1
    fi
done
# The next start removes what the killed processes left.
stale=$(find "$dir" -name '.*.kobanu-tmp-*' | wc -l)
removed=$("$saver" clean "$dir")
left=$(find "$dir" -name '.*.kobanu-tmp-*' | wc -l)
echo "kill_while_saving: $kills kills, $inside in the middle of a write, every file old or new;" \
    "$stale temporary file(s) left, $removed removed at the next start, $left remain"
[ "$left" -eq 0 ] && [ "$removed" -eq "$stale" ]
