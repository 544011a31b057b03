#!/bin/sh
# Regenerates assets/computed_levels.bin, the levels a new application
# directory starts with (format: src/catalogue/computed_levels.h).
#
#   tools/make_levels.sh [BUILD_DIR]        (default: build)
#
# Every deal is solved; the deals that can be cleared get 1000 random plays
# each and are cut into four groups of equal size by how often the plays clear
# them (level 0) or how few tiles they leave (level 3). The deals that cannot
# be cleared stay unrated. The same build always writes the same bytes. Takes
# about 250 s of processor time, two minutes on two idle cores.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tool="$build/tools/make_levels/make_levels"
if [ ! -x "$tool" ]; then
    echo "make_levels.sh: build make_levels in $build first (cmake --build $build --target make_levels)" >&2
    exit 2
fi
"$tool" --out "$root/assets/computed_levels.bin" --plays 1000 --report "$build/computed_levels.txt"
