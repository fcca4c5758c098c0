#!/usr/bin/env bash
# Builds the libFuzzer targets (in the sanitizer tree, preset "asan": clang with ASan and UBSan)
# and runs each one for SECONDS (default 60). Prints the executions each reached; exits non-zero
# when any target finds a crash, a leak, undefined behaviour, a hang or a broken check. The growing
# corpus, the logs and the inputs that failed stay in TCEPB_FUZZ_OUT (default: build-asan/fuzz, in
# this checkout's build folder, never shared with another checkout or run).
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]      targets: datapacket inifile cli_options
set -euo pipefail
cd "$(dirname "$0")/.."
SECS="${1:-60}"
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(datapacket inifile cli_options)
OUT="${TCEPB_FUZZ_OUT:-$PWD/build-asan/fuzz}"
mkdir -p "$OUT"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target $(printf 'fuzz_%s ' "${TARGETS[@]}")

# Seeds: the corpus kept in fuzz/corpus/ (small samples and every input that once failed) plus the
# test fixtures of the same kind.
seeds() {
  local t="$1"
  echo "fuzz/corpus/$t"
  if [ "$t" = datapacket ]; then
    echo tests/data/datapackets
    [ -d ../shared/testdata/datapackets ] && echo ../shared/testdata/datapackets
  fi
  return 0
}
maxlen() {
  case "$1" in
    datapacket) echo 32768 ;;
    inifile) echo 4096 ;;
    *) echo 1024 ;;
  esac
}

failed=()
summary=()
for t in "${TARGETS[@]}"; do
  mkdir -p "$OUT/corpus/$t" "$OUT/artifacts/$t"
  log="$OUT/$t.log"
  echo "== fuzz_$t: ${SECS}s (log: $log)"
  set +e
  # halt_on_error: the first report of a sanitizer ends the run with its input saved.
  ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}" \
    "build-asan/fuzz/fuzz_$t" -max_total_time="$SECS" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(maxlen "$t")" -print_final_stats=1 -artifact_prefix="$OUT/artifacts/$t/" \
    "$OUT/corpus/$t" $(seeds "$t") >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary+=("fuzz_$t: ${runs:-?} executions, exit $rc")
  if [ $rc -ne 0 ]; then
    failed+=("$t")
    tail -40 "$log"
    grep -a 'Test unit written to' "$log" | sed 's/.*Test unit written to /  failing input: /' || true
  fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $OUT/artifacts/)" >&2
  exit 1
fi
