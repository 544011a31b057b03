#!/bin/sh
# Builds gen_art and redraws every default picture into assets/:
# Pai.bmp, End.bmp, Back_Img.bmp, icons/*.png, kobanu.png, kobanu-64.png.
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
if ! diff -r "$out" "$scratch" >/dev/null; then
  echo "make_assets: a second run drew different bytes:" >&2
  diff -rq "$out" "$scratch" >&2 || true
  exit 1
fi
echo "make_assets: second run identical"
