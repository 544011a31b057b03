#!/bin/sh
# Builds gen_art and redraws every default picture into assets/:
# Pai.bmp, End.bmp, Back_Img.bmp, icons/*.png, kobanu.png, kobanu-64.png,
# and beside them the same pictures for frames of 2x and 3x (Pai@2x.bmp,
# End@2x.png, Back_Img@2x.png, icons/*@2x.png ...).
# The pictures are drawn a second time into a scratch folder and compared,
# so a change that makes the output depend on anything but the code fails here.
#
#   tools/make_assets.sh [OUTPUT_DIR]       (default: assets/ of this tree)
#
# KOBANU_ART_BUILD_DIR chooses the build folder (default: build-art).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/assets"}
build=${KOBANU_ART_BUILD_DIR:-"$root/build-art"}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DKOBANU_WITH_TESTS=OFF -DKOBANU_WITH_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j2 --target gen_art

gen="$build/tools/gen_art/gen_art"
QT_QPA_PLATFORM=offscreen "$gen" "$out"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
QT_QPA_PLATFORM=offscreen "$gen" "$scratch" >/dev/null
# Only the files gen_art draws are compared: assets/ holds others too (the
# help pages, the verdicts).
different=$(cd "$scratch" && find . -type f | sort | while read -r f; do
  cmp -s "$f" "$out/$f" || echo "$f"
done)
if [ -n "$different" ]; then
  echo "make_assets: a second run drew different bytes:" >&2
  echo "$different" >&2
  exit 1
fi
echo "make_assets: second run identical ($(cd "$scratch" && find . -type f | wc -l) files)"
