#!/usr/bin/env bash
# Kills the real game (its window logic on the fake platform) while it plays,
# closes, starts again and resumes its kept game, again and again; after
# every kill the kept game must be whole and at most the last move behind
# the player, and no file damaged.
#   tests/kill_while_playing.sh RESUME_LOOP [KILLS]     (default 300)
set -euo pipefail
player="$1"
kills="${2:-300}"
dir="$(mktemp -d "${TMPDIR:-/tmp}/kobanu-play-kill-XXXXXX")"
trap 'rm -rf "$dir"' EXIT

kept=0
for ((i = 1; i <= kills; i++)); do
    "$player" run "$dir" &
    pid=$!
    # Somewhere between 10 and 400 ms into play.
    sleep "0.$(printf '%03d' $((RANDOM % 390 + 10)))"
    kill -KILL "$pid" 2>/dev/null || true
    if wait "$pid" 2>/dev/null; then :; else
        rc=$?
        # 137: killed as meant; anything else is the player's own failure.
        if [ "$rc" -ne 137 ]; then
            echo "kill_while_playing: the player failed ($rc) before kill $i" >&2
            exit 1
        fi
    fi
    if ! "$player" check "$dir"; then
        echo "kill_while_playing: a lost or damaged game after kill $i" >&2
        exit 1
    fi
    if [ -e "$dir/resume.rcd" ]; then kept=$((kept + 1)); fi
done
steps=$(wc -l < "$dir/log")
echo "kill_while_playing: $kills kills, $steps steps played, a kept game there after $kept of them;" \
    "none lost beyond its last move, no file damaged"
