#!/usr/bin/env bash
# The desktop entry, the AppStream metadata and the manual pages as the
# desktop, the software centres and man read them. Skips (77) on a machine
# without the validators.
#   desktop_files_test.sh SOURCE_DIR
set -uo pipefail
src="$1"
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
fail=0
desktop-file-validate "$src/src/qt/desktop/kobanu.desktop" || fail=1
appstreamcli validate --no-net --pedantic "$src/src/qt/desktop/io.invalid.kobanu.metainfo.xml" || fail=1
for page in "$src"/docs/man/*.6; do
  # man prints groff's complaints on stderr and still succeeds.
  complaints="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
  if [ -n "$complaints" ]; then echo "$page: $complaints"; fail=1; fi
done
exit $fail
