#!/usr/bin/env bash
# The export at municipal scale against the database's own speed.
#
#   bash scripts/bench.sh [--scale N] [--keep DIR] [--repeat K]
#
# Creates a demo installation at scale N (default 100; with --keep DIR it is kept in DIR/escala-N
# and reused by the next call), then, for March consolidated, a daily run of 15 March and the
# "01 - Orçamento" run: every built file through the real export (generator time) and the same
# statements alone through the same client layer (floor time), one table per run with the ratio,
# and the process's peak memory. Then each run as a whole tcepb-cli process (wall, CPU, peak
# memory) at scales 1, 10 and 100 up to N, so that growth with the data shows, and every annex of
# December consolidated likewise, each against its target. The figures also go
# as JSON to build/bench-results/ (BENCH_RESULTS), one file per run, for comparison between commits.
# Last, `tcepb-cli inspect` of March's largest file at the same scales (text, JSON, --diff).
# K (default 3 up to scale 10, 1 above: March at scale 100 takes minutes a round) is the number of
# repetitions; tables show medians. Above scale 1 an
# untimed round comes first, so that generator and floor both meet the database's pages cached.
# Most of a large month's peak memory is the embedded engine's own: its sort space (TempCacheLimit,
# 64 MB by default) and page cache (DefaultDbCachePages). So the sweep also runs each export with
# the engine's caches held small (a private Firebird root whose firebird.conf sets them), which
# leaves the program's own memory to compare across scales.
set -euo pipefail
cd "$(dirname "$0")/.."

SCALE=100
KEEP=""
REPEAT=""
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) SCALE="$2"; shift 2 ;;
    --keep) KEEP="$2"; shift 2 ;;
    --repeat) REPEAT="$2"; shift 2 ;;
    *) echo "uso: bash scripts/bench.sh [--scale N] [--keep PASTA] [--repeat K]" >&2; exit 2 ;;
  esac
done
case "$SCALE" in ''|*[!0-9]*) echo "escala inválida: $SCALE" >&2; exit 2 ;; esac
[ -n "$REPEAT" ] || { if [ "$SCALE" -le 1 ] || [ "$SCALE" -gt 10 ]; then REPEAT=1; else REPEAT=3; fi; }
WARMUP=()
[ "$SCALE" -le 1 ] || WARMUP=(--warmup)

if [ ! -x build/bench/tcepb-bench ] || [ ! -x build/src/tcepb-cli ]; then
  bash scripts/setup.sh
  bash scripts/build.sh
fi
CLI="$PWD/build/src/tcepb-cli"
BENCH="$PWD/build/bench/tcepb-bench"
RESULTS="${BENCH_RESULTS:-$PWD/build/bench-results}"
mkdir -p "$RESULTS"

if [ -n "$KEEP" ]; then
  mkdir -p "$KEEP"
  WORK="$(cd "$KEEP" && pwd)"
  SCRATCH="$(mktemp -d)"
else
  WORK="$(mktemp -d)"
  SCRATCH="$WORK"
fi
cleanup() {
  rm -rf "$SCRATCH"
  [ -n "$KEEP" ] || rm -rf "$WORK"
}
trap cleanup EXIT

YEAR=2019
ENTITY=1
DAY="15/03/$YEAR"

# The installation of scale $1, created (and its creation timed) when missing.
installation() {
  local dir="$WORK/escala-$1"
  if [ ! -f "$dir/ZELT.INI" ]; then
    "$BENCH" process --label "demo --create --scale $1" --json "$RESULTS/demo-escala-$1.json" -- \
      "$CLI" demo --create "$dir" --scale "$1" --year "$YEAR" --rebuild >&2
  fi
  echo "$dir"
}

echo "Máquina: $(nproc) núcleos, $(free -m | awk '/^Mem:/ {print $2}') MiB de memória; carga: $(cut -d' ' -f1-3 /proc/loadavg)"
DIR="$(installation "$SCALE")"
INI="$DIR/ZELT.INI"

# 1. Generator and floor, file by file, in one process per run.
for run in "mensal --month 03" "diario --day $DAY" "orcamento --budget"; do
  set -- $run
  name="$1"; shift
  rm -rf "$SCRATCH/saida"
  "$BENCH" run --config "$INI" --out "$SCRATCH/saida" --entity "$ENTITY" "$@" --repeat "$REPEAT" "${WARMUP[@]}" \
    --scale "$SCALE" --json "$RESULTS/$name-escala-$SCALE.json"
done

# A Firebird root like the installed one but with the engine's caches held small; empty when the
# installed root is not where Debian puts it.
engine_root_small() {
  local root
  root="$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n 1)"
  [ -n "$root" ] && [ -d "$root/intl" ] || return 0
  local small="$SCRATCH/firebird-caches-pequenos"
  mkdir -p "$small/intl"
  for f in "$root"/*; do
    case "$(basename "$f")" in firebird.conf|intl) ;; *) ln -sfn "$f" "$small/" ;; esac
  done
  # The character sets' module is found beside its configuration, so both are copied.
  cp -L "$root"/intl/* "$small/intl/"
  printf 'TempCacheLimit = 4M\nDefaultDbCachePages = 256\n' > "$small/firebird.conf"
  echo "$small"
}
SMALL_ROOT="$(engine_root_small)"

# 2. Each run as a whole process, at every scale of the sweep up to N.
echo
echo "== Processo inteiro (tcepb-cli export, consolidado, mediana de $REPEAT)"
scales=()
for s in 1 10 100; do [ "$s" -lt "$SCALE" ] && scales+=("$s"); done
scales+=("$SCALE")
for s in "${scales[@]}"; do
  dir="$(installation "$s")"
  for run in "mensal --month 03 --files all" "diario --day $DAY" "orcamento --budget"; do
    set -- $run
    name="$1"; shift
    rm -rf "$SCRATCH/saida"
    "$BENCH" process --repeat "$REPEAT" --label "escala $s, $name" --json "$RESULTS/processo-$name-escala-$s.json" -- \
      "$CLI" export --config "$dir/ZELT.INI" --entity "$ENTITY" --consolidated --out "$SCRATCH/saida" "$@"
    if [ -n "$SMALL_ROOT" ]; then
      rm -rf "$SCRATCH/saida"
      FIREBIRD="$SMALL_ROOT" "$BENCH" process --repeat "$REPEAT" \
        --label "escala $s, $name, caches do banco pequenos" \
        --json "$RESULTS/processo-$name-escala-$s-caches-pequenos.json" -- \
        "$CLI" export --config "$dir/ZELT.INI" --entity "$ENTITY" --consolidated --out "$SCRATCH/saida" "$@"
    fi
  done
done
[ -n "$SMALL_ROOT" ] || echo "(raiz do Firebird não encontrada: sem a medida com os caches do banco pequenos)"

# 3. Every annex of December consolidated (the whole year's commitments, payments and postings) as
# its own tcepb-cli process, at every scale of the sweep: wall, CPU and peak memory. Target: each
# annex within 30 s at scale 100, and linear (at most 15 times its time at scale 10).
echo
echo "== Anexos de dezembro, consolidado (tcepb-cli annex, mediana de $REPEAT)"
ANNEXES="I II III IV V VI VII VIII"
annex_wall() {  # the median wall time of a recorded run, or empty
  [ ! -f "$1" ] || sed -n 's/.*"wallMedian": *\([0-9.eE+-]*\).*/\1/p' "$1" | head -n 1
}
for s in "${scales[@]}"; do
  dir="$(installation "$s")"
  for annex in $ANNEXES; do
    rm -rf "$SCRATCH/anexos"
    "$BENCH" process --repeat "$REPEAT" --label "escala $s, anexo $annex" \
      --json "$RESULTS/anexo-$annex-dezembro-escala-$s.json" -- \
      "$CLI" annex --config "$dir/ZELT.INI" --month 12 --consolidated --out "$SCRATCH/anexos" --annex "$annex"
  done
done
if [ "$SCALE" -ge 100 ]; then
  echo
  echo "Anexos à escala $SCALE: até 30 s cada e no máximo 15 vezes o tempo da escala 10"
  for annex in $ANNEXES; do
    big="$(annex_wall "$RESULTS/anexo-$annex-dezembro-escala-$SCALE.json")"
    ten="$(annex_wall "$RESULTS/anexo-$annex-dezembro-escala-10.json")"
    awk -v a="$annex" -v b="$big" -v t="$ten" 'BEGIN {
      r = (t > 0) ? b / t : 0
      ok = (b <= 30 && (t <= 0 || r <= 15)) ? "dentro da meta" : "FORA DA META"
      printf "  anexo %-5s %8.2f s (escala 10: %6.2f s, %5.1f vezes)  %s\n", a, b, t, r, ok
    }'
  done
fi

# 4. The inspector on the month's largest file (March consolidated) at every scale of the sweep:
# the text, the JSON, and --diff of the file with a copy of itself (which holds both deliveries);
# wall, CPU and peak memory beside the file's size.
inspect_largest_file() {
  local s="$1" dir out largest size
  dir="$(installation "$s")"
  out="$SCRATCH/saida-inspect-escala-$s"
  rm -rf "$out"
  # Exit 1 is a run with broken rules listed: its files are written all the same.
  "$CLI" export --config "$dir/ZELT.INI" --entity "$ENTITY" --consolidated --month 03 --files all \
    --out "$out" >/dev/null 2>&1 || [ $? -eq 1 ]
  largest="$(ls -S "$out"/*.txt 2>/dev/null | head -n 1 || true)"
  if [ -z "$largest" ]; then
    echo "escala $s: a exportação de março não escreveu arquivos"
    return 0
  fi
  size="$(stat -c %s "$largest")"
  mkdir -p "$out/copia"
  cp "$largest" "$out/copia/"
  local label="escala $s, inspect $(basename "$largest") ($((size / 1024)) KiB)"
  for format in text json; do
    "$BENCH" process --repeat "$REPEAT" --label "$label, $format" \
      --json "$RESULTS/inspect-$format-escala-$s.json" -- "$CLI" inspect "$largest" --format "$format"
  done
  "$BENCH" process --repeat "$REPEAT" --label "$label, --diff json" \
    --json "$RESULTS/inspect-diff-escala-$s.json" -- \
    "$CLI" inspect --diff "$largest" "$out/copia/$(basename "$largest")" --format json
  rm -rf "$out"
}
echo
echo "== tcepb-cli inspect do maior arquivo do mês (março, consolidado, mediana de $REPEAT)"
for s in "${scales[@]}"; do inspect_largest_file "$s"; done
echo
echo "Resultados em $RESULTS"
