#!/usr/bin/env bash
# Every test binary of a build folder run whole, all its tests in one process in random order
# (--gtest_shuffle), two binaries at a time: a test that needs another to run first, or that leaves
# something behind for the next, fails here although each passes alone under ctest. The seed of
# each binary is printed; `BINARY --gtest_shuffle --gtest_random_seed=N` replays its order.
#   bash scripts/shuffle.sh [BUILD_DIR]      (default build/, built and run by ctest before)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$(cd "${1:-build}" && pwd)"
TESTS="$BUILD/tests"

# The template databases the ctest run built (built here when missing) and the private server of
# tests/server/, as ctest's fixtures give them.
export TCEPB_TEMPLATE_DIR="$TESTS/template-db"
[ -f "$TCEPB_TEMPLATE_DIR/zelt.fdb" ] || "$TESTS/make_template_db" "$TCEPB_TEMPLATE_DIR"
server=
if ls "$TESTS"/server_*_tests >/dev/null 2>&1; then
  bash tests/server/fbserver.sh start "$TESTS/fbserver" $$ >/dev/null
  server=1
fi
logs=$(mktemp -d "${TMPDIR:-/tmp}/tcepb-shuffle-XXXXXX")
cleanup() {
  [ -z "$server" ] || bash tests/server/fbserver.sh stop "$TESTS/fbserver" >/dev/null || true
  rm -rf "$logs"
}
trap cleanup EXIT

run_one() {
  local bin=$1 log="$logs/$(basename "$1").log" seed=$((RANDOM * 3 + 1))
  if "$bin" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
    printf '%-28s semente %s\n' "$(basename "$bin")" "$seed"
  else
    printf '%-28s FALHOU com a semente %s\n' "$(basename "$bin")" "$seed"
    tail -60 "$log"
    return 1
  fi
}
export -f run_one
export logs

echo "== cada binário de teste inteiro, em ordem aleatória (--gtest_shuffle)"
status=0
find "$TESTS" -maxdepth 1 -name '*_tests' -type f -perm -u+x | sort |
  xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} || status=$?
[ "$status" -eq 0 ] || { echo "a ordem dos testes mudou o resultado (semente acima)" >&2; exit 1; }
