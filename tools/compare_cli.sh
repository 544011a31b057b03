#!/usr/bin/env bash
# Runs one sample of kobanu-cli commands with two builds of the tool and
# compares everything they print and write, byte for byte. Use it around a
# change that must not alter what the tool shows other programs:
#
#   tools/compare_cli.sh OLD/kobanu-cli NEW/kobanu-cli
#
# Exits 0 when both agree on every command, 1 (listing the differences) if not.
set -u
old=$(realpath "${1:?usage: compare_cli.sh OLD_CLI NEW_CLI}")
new=$(realpath "${2:?usage: compare_cli.sh OLD_CLI NEW_CLI}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One command a line; OUT stands for a file the command writes, compared too.
commands=(
  "deal 1"
  "deal 2"
  "deal 12"
  "deal 32000"
  "deal 7 --state 12345"
  "deal 0"
  "deal x"
  "play 1 --json"
  "play 1 --json -- 2,1 0,7 0,7"
  "play 1 --json -- 2,1 0,7 2,1 R:0,7 bg x u h h h R:bg a 2,1 0,7 0,7 u"
  "play 5 --json -- h h bg R:bg 0,0 3,3 u u"
  "play 84 --json -- a 0,0 11,0 x h x"
  "play 1 -- 2,1 0,7 0,7"
  "play 1 --json -- 99,99"
  "play 1 --json --png OUT -- 2,1 0,7"
  "play 3 --rec OUT -- h"
  "render 1 OUT"
  "render 32000 OUT --state 777"
  "catalogue DIR"
  "catalogue DIR --find 1 forward 0"
  "solve 1 --json"
  "solve 12 --json"
  "solve 84"
  "solve 1 --json -- 2,1 0,7 0,7"
  "frobnicate"
)

status=0
run() { # cli tag command...
  local cli=$1 tag=$2
  shift 2
  local dir="$work/$tag"
  rm -rf "$dir" && mkdir -p "$dir/DIR"
  local argv=()
  for a in "$@"; do
    case "$a" in
      OUT) argv+=("$dir/out") ;;
      DIR) argv+=("$dir/DIR") ;;
      *) argv+=("$a") ;;
    esac
  done
  (cd "$dir" && "$cli" "${argv[@]}" >"$dir/stdout" 2>"$dir/stderr"; echo $? >"$dir/rc")
  # Paths of the two runs differ by their folder only.
  sed -i "s#$dir#WORK#g" "$dir/stdout" "$dir/stderr"
}

# A record written by the old tool, replayed by both.
"$old" play 9 --rec "$work/game9.rcd" -- h 2,1 >/dev/null 2>&1
commands+=("replay $work/game9.rcd --json" "replay $work/game9.rcd --png OUT")

for c in "${commands[@]}"; do
  read -r -a words <<<"$c"
  run "$old" old "${words[@]}"
  run "$new" new "${words[@]}"
  for f in stdout stderr rc out; do
    if [ -e "$work/old/$f" ] || [ -e "$work/new/$f" ]; then
      if ! cmp -s "$work/old/$f" "$work/new/$f"; then
        echo "DIFFERS: kobanu-cli $c ($f)"
        status=1
      fi
    fi
  done
  # A catalogue written into DIR is compared file by file.
  if ! diff -r "$work/old/DIR" "$work/new/DIR" >/dev/null 2>&1; then
    echo "DIFFERS: kobanu-cli $c (files in DIR)"
    status=1
  fi
done
[ $status -eq 0 ] && echo "all ${#commands[@]} commands agree"
exit $status
