#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh              the normal build, in build/ (or $KOBANU_BUILD_DIR)
#   scripts/test.sh --sanitize   the same tests built with address and
#                                undefined-behaviour checks, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ "${1:-}" = "--sanitize" ]; then
    export KOBANU_BUILD_DIR="${KOBANU_BUILD_DIR:-build-asan}"
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    scripts/build.sh -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DKOBANU_WITH_BENCH=OFF
    # The one leak we accept is inside the system's D-Bus library (reached
    # through Qt's platform code), not in ours.
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan_suppressions.txt:print_suppressions=0"
    # No strict_string_checks: with it the system's keyboard library trips on
    # a strndup of a buffer that is not NUL-terminated, before our code runs.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
elif [ $# -gt 0 ]; then
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
else
    scripts/build.sh
fi
cd "${KOBANU_BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 600
