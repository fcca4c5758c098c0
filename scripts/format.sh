#!/usr/bin/env bash
# The project's one C++ style (.clang-format at the root, clang-format 14 as Debian 12 ships it).
#   bash scripts/format.sh              formats every tracked source in place
#   bash scripts/format.sh --check      lists the files that differ; fails when there is one
#   bash scripts/format.sh --check REV  the same, for the files changed since REV only
# The test command runs --check over the whole tree (a superset of any change's files).
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$FORMAT" ]; then
  echo "clang-format não encontrado (bash scripts/setup.sh instala)" >&2
  exit 2
fi
mode=format
if [ "${1:-}" = "--check" ]; then
  mode=check
  shift
fi
if [ $# -gt 0 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
[ ${#files[@]} -gt 0 ] || exit 0
if [ "$mode" = format ]; then
  printf '%s\0' "${files[@]}" | xargs -0 "$FORMAT" -i
  exit 0
fi
# One clang-format run over every file (a process per file costs a minute on a busy machine); a
# failure of clang-format itself (a bad .clang-format, say) fails the check.
report=$(printf '%s\0' "${files[@]}" | xargs -0 "$FORMAT" --dry-run 2>&1) || {
  printf '%s\n' "$report" >&2
  exit 2
}
mapfile -t bad < <(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'fora do formato do projeto (bash scripts/format.sh corrige): %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "formato: ${#files[@]} arquivos conferidos"
