#!/usr/bin/env bash
# The manual pages as man reads them: groff complains on stderr about an
# unknown macro or a broken request and still succeeds, so any complaint
# fails here. Skips (77) on a machine without man. (The desktop entry and
# the AppStream metadata are validated in tests/qt.)
#   man_pages_test.sh SOURCE_DIR
set -uo pipefail
src="$1"
command -v man >/dev/null || { echo "no man: skipped"; exit 77; }
fail=0
pages=("$src"/docs/man/*.6)
[ -e "${pages[0]}" ] || { echo "no manual pages in $src/docs/man"; exit 1; }
for page in "${pages[@]}"; do
  complaints="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
  if [ -n "$complaints" ]; then echo "$page: $complaints"; fail=1; fi
done
exit $fail
