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
bad=()
for f in "${files[@]}"; do
  if ! "$FORMAT" --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'fora do formato do projeto (bash scripts/format.sh corrige): %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "formato: ${#files[@]} arquivos conferidos"
