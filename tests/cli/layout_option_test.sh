#!/usr/bin/env bash
# kobanu-cli with --layout turtle (before the arguments, after them, or the
# game's own turtle file) prints what it prints without the option, byte for
# byte, pictures included; another board prints its own deal; a bad board
# name is one line and status 2.
#   layout_option_test.sh KOBANU_CLI
set -u
cli="$1"
here="$(cd "$(dirname "$0")" && pwd)"
turtle_file="$here/../../assets/layouts/turtle.map"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
same() {
    local name="$1"
    shift
    "$cli" "$@" >"$work/plain.out" 2>"$work/plain.err"
    local s1=$?
    local ways="before file"
    # After the arguments, unless play tokens end them.
    case " $* " in *" -- "*) ;; *) ways="$ways after" ;; esac
    for way in $ways; do
        case $way in
        before) "$cli" "$1" --layout turtle "${@:2}" ;;
        after) "$cli" "$@" --layout turtle ;;
        file) "$cli" "$1" --layout "$turtle_file" "${@:2}" ;;
        esac >"$work/layout.out" 2>"$work/layout.err"
        local s2=$?
        if [ $s1 != $s2 ] || ! cmp -s "$work/plain.out" "$work/layout.out" || ! cmp -s "$work/plain.err" "$work/layout.err"; then
            echo "FAIL: $name ($way): status $s1 / $s2"
            diff "$work/plain.out" "$work/layout.out" | head -5
            fail=1
        fi
    done
}
same deal deal 7
same deal-state deal 7 --state 123
same play play 1 --json -- 2,1 0,7 0,7 u y h
same play-text play 3 -- 0,0
same solve solve 9 --json
same solve-text solve 12
same solve-after-tokens solve 1 --json -- 2,1 0,7 0,7
same next next 1220 --winnable-only
same bad-game deal 0
# Pictures: the frame rendered and the one play writes.
"$cli" render 5 "$work/a.png" --scale 2 && "$cli" render 5 "$work/b.png" --scale 2 --layout turtle &&
    cmp -s "$work/a.png" "$work/b.png" || { echo "FAIL: render differs"; fail=1; }
"$cli" play 2 --png "$work/c.png" -- 0,0 && "$cli" play --layout turtle 2 --png "$work/d.png" -- 0,0 &&
    cmp -s "$work/c.png" "$work/d.png" || { echo "FAIL: play --png differs"; fail=1; }
# Another board deals its own places.
out=$("$cli" deal 7 --layout pyramid) || { echo "FAIL: deal on pyramid"; fail=1; }
case "$out" in
'{"game": 7, "layout": "pyramid", '*'"winnable": '*'"positions": [['*) ;;
*) echo "FAIL: deal on pyramid: $out"; fail=1 ;;
esac
"$cli" deal 7 --layout nowhere >"$work/o" 2>"$work/e"
[ $? = 2 ] && [ ! -s "$work/o" ] && [ "$(wc -l <"$work/e")" = 1 ] || { echo "FAIL: a bad board name"; fail=1; }
"$cli" deal 7 --layout >"$work/o" 2>"$work/e"
[ $? = 2 ] && grep -q "needs a board name" "$work/e" || { echo "FAIL: --layout without a value"; fail=1; }
[ $fail = 0 ] && echo "every output the same with --layout turtle"
exit $fail
