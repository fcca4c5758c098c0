#!/usr/bin/env bash
# Fresh machine to green tests: install packages, build, run every test (under ctest, one process
# per test, and each test binary whole in random order); the benchmark at scale 1 and the Debian
# package; then the unit and database tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short fuzzing run. Each stage prints its time; a stage that
# fails does not stop the stages after it that do not need it, and the script then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# A compiler cache (when the machine has one) shared by every checkout of the project: paths are
# taken relative to the checkout, and the build folder does not enter the hash.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

failed=()
times=()
# stage NAME COMMAND...: runs it, times it, remembers a failure.
stage() {
  local name=$1 start=$SECONDS rc=0
  shift
  echo "== $name"
  "$@" || rc=$?
  times+=("$(printf '%5d s  %s%s' $((SECONDS - start)) "$name" "$([ $rc -eq 0 ] || echo '  FALHOU')")")
  [ $rc -eq 0 ] || failed+=("$name")
  return 0
}
summary() {
  echo "== tempos por etapa"
  printf '%s\n' "${times[@]}"
  if [ ${#failed[@]} -gt 0 ]; then
    echo "etapas com falha: ${failed[*]}" >&2
    exit 1
  fi
}

stage "pacotes" bash scripts/setup.sh
# One C++ style: every tracked source as .clang-format says (a change's files among them).
stage "formato" bash scripts/format.sh --check
stage "compilação" bash scripts/build.sh
[ ${#failed[@]} -eq 0 ] || summary
stage "testes (ctest)" ctest --preset default -j "$(nproc)"
stage "testes em ordem aleatória" bash scripts/shuffle.sh build
# The benchmark at scale 1, so that it cannot rot (its figures are read, never asserted).
stage "benchmark (escala 1)" bash scripts/bench.sh --scale 1
# The Debian package, installed with apt-get and run from /usr/bin.
stage "pacote Debian" bash scripts/package.sh

stage "compilação com sanitizadores" bash -c \
  'cmake --preset asan >/dev/null && cmake --build --preset asan -j "$(nproc)"'
if [[ " ${failed[*]} " != *" compilação com sanitizadores "* ]]; then
  stage "testes com sanitizadores" ctest --preset asan -j "$(nproc)"
  stage "fuzzing (30 s por alvo)" bash scripts/fuzz.sh 30
fi
summary
