#!/usr/bin/env bash
# The house style and clang-tidy's checks over the project's own C++ sources; any finding fails.
# Usage: scripts/lint.sh BUILD_DIR (a configured build tree with compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/lint.sh BUILD_DIR}
jobs=$(nproc)

# The layer probes include headers their layer must not see: they exist to fail.
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
                                     'bench/*.cpp' 'bench/*.h' | grep -v '^tests/layers/')

echo "== clang-format"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
units=()
for f in "${sources[@]}"; do [[ $f == *.cpp ]] && units+=("$PWD/$f"); done
printf '%s\n' "${units[@]}" | xargs -P "$jobs" -n 8 clang-tidy -p "$build" --quiet 2>&1 \
  | grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' \
  > "$build/clang-tidy.log" || true
if grep -q -E '(warning|error):' "$build/clang-tidy.log"; then
  cat "$build/clang-tidy.log"
  echo "lint: clang-tidy found the faults above"
  exit 1
fi
echo "lint: clean"
