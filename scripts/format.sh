#!/usr/bin/env bash
# The C++ sources in the project's layout (.clang-format):
#   scripts/format.sh check   lists the files clang-format would change; fails if there are any
#   scripts/format.sh apply   rewrites them
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
case "${1:-check}" in
  apply) clang-format -i "${files[@]}" ;;
  check)
    bad=()
    for f in "${files[@]}"; do
      clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
    if [ ${#bad[@]} -gt 0 ]; then
      printf 'not in the project'"'"'s format (make format rewrites them):\n'
      printf '  %s\n' "${bad[@]}"
      exit 1
    fi
    echo "format: ${#files[@]} files as .clang-format lays them out" ;;
  *) echo "format.sh: check or apply" >&2; exit 2 ;;
esac
