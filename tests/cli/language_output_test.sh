#!/usr/bin/env bash
# The commands that run a game print its texts inside their JSON and draw
# them into their pictures, which other tools read: a desktop in English or
# German changes none of their bytes. A deal the demo clears and a lost deal
# carry the status line and a message.
#   language_output_test.sh KOBANU_CLI
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
run() { # locale out-prefix
    local loc="$1" out="$2"
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$loc" "$cli" play 5 --json -- d >"$out.demo" 2>&1
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$loc" "$cli" play 84 --json -- a 0,0 11,0 x h x >"$out.lost" 2>&1
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$loc" "$cli" play 5 --json --png "$out.png" -- d >/dev/null 2>&1
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$loc" "$cli" render 84 "$out.render.png" >/dev/null 2>&1
}
run C "$work/c"
grep -q 'デモが全部取りました' "$work/c.demo" || { echo "FAIL: the demo's status line is not in the JSON"; fail=1; }
for loc in en_US.UTF-8 de_DE.UTF-8; do
    run "$loc" "$work/$loc"
    for part in demo lost png render.png; do
        cmp -s "$work/c.$part" "$work/$loc.$part" || { echo "FAIL: $part differs under LANG=$loc"; fail=1; }
    done
done
# The list of boards as JSON gives a refused board's reason as a value: in
# English, whatever the desktop speaks.
mkdir -p "$work/data/kobanu/layouts"
printf 'kmahjongg-layout-v1.1\nw4\nh2\nd1\n12x.\n' >"$work/data/kobanu/layouts/bad.layout"
for loc in C ja_JP.UTF-8 en_US.UTF-8; do
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$loc" XDG_DATA_HOME="$work/data" "$cli" layouts --json \
        >"$work/$loc.layouts" 2>&1
    grep -q "column 3: unexpected character 'x'" "$work/$loc.layouts" ||
        { echo "FAIL: layouts --json under LANG=$loc does not give the reason in English"; fail=1; }
done
cmp -s "$work/C.layouts" "$work/en_US.UTF-8.layouts" || { echo "FAIL: layouts --json differs by language"; fail=1; }
[ $fail = 0 ] && echo "the game's output is the same in every desktop language"
exit $fail
