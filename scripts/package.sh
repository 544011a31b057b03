#!/usr/bin/env bash
# Builds the Debian package kobanu_<version>_<arch>.deb from a Release build
# without tests or benchmarks in build-package/ (or $KOBANU_PACKAGE_DIR),
# checks it with lintian, and prints its path on the last line.
#   scripts/package.sh [--no-lintian]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${KOBANU_PACKAGE_DIR:-build-package}"
LINTIAN=1
for a in "$@"; do
  case "$a" in
    --no-lintian) LINTIAN=0 ;;
    *) echo "usage: scripts/package.sh [--no-lintian]" >&2; exit 2 ;;
  esac
done

# dpkg-shlibdeps (dpkg-dev) works out the library dependencies; file is what
# CPack strips with.
scripts/setup.sh dpkg-dev file lintian >&2

# Debian keeps games in /usr/games; both programs find their assets in
# ../share/kobanu, which from there is /usr/share/kobanu as well.
# The hardening Debian builds its own packages with (lintian asks for it):
# the C library's checked copies of its string and memory functions where a
# size is known (they need the optimisation a Release build has), a guard
# on the stack of every function with an array or a pointer to a local, and
# relocations read-only and bound at start.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release \
  -DKOBANU_WITH_TESTS=OFF -DKOBANU_WITH_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now" >&2
nice -n 5 cmake --build "$BUILD_DIR" -j"$(nproc)" >&2

rm -f "$BUILD_DIR"/kobanu_*.deb
(cd "$BUILD_DIR" && cpack -G DEB) >&2
deb="$(ls "$BUILD_DIR"/kobanu_*.deb)"

if [ "$LINTIAN" = 1 ]; then
  # Warnings are reported, errors stop the script.
  lintian --fail-on error "$deb" >&2
fi
realpath "$deb"
