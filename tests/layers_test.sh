#!/usr/bin/env bash
# The layers of src/, read from the sources: every folder includes only
# folders below it, so no two folders include each other, directly or round
# a loop. The build enforces the same through each library's include path;
# this check names the offending line when someone adds one.
#   tests/layers_test.sh SOURCE_DIR
set -u
src="${1:?usage: layers_test.sh SOURCE_DIR}/src"

# Bottom first. A folder may include its own headers and those of any folder
# of a lower rank.
declare -A rank=(
  [text]=0
  [platform]=1 [files]=1
  [model]=2
  [settings]=3 [record]=3 [solver]=3 [render]=3 [stats]=3 [boards]=3
  [catalogue]=4 [game]=4
  [dialogs]=5
  [ui]=6
  [qt]=7
  [cli]=8
)

fail=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  if [ -z "${rank[$folder]+x}" ]; then
    echo "src/$folder has no place in the layers (add it to tests/layers_test.sh)"
    fail=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
    [ "$target" = "$folder" ] && continue
    if [ -z "${rank[$target]+x}" ]; then
      echo "${file#"$src"/}:$line includes unknown folder $target"
      fail=1
    elif [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      echo "${file#"$src"/}:$line: $folder (layer ${rank[$folder]}) includes $target (layer ${rank[$target]}): not below it"
      fail=1
    fi
  done < <(grep -rnE '^\s*#\s*include "[a-z_]+/' "$dir" --include='*.h' --include='*.cpp')
done

[ $fail -eq 0 ] && echo "every include goes down the layers"
exit $fail
