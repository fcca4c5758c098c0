#!/usr/bin/env bash
# Opens the desktop program on a demo installation on a virtual X display (Xvfb) and saves a
# picture of the screen.
#   bash scripts/screenshot.sh [OUT.png] [DEMO_DIR] [DIALOG]
# DIALOG names a form to open over the main window: TFSagreEntidade, TFSagresUnidade and
# TFrmRelacionarCATEC through their entries, TFListaCATEC from its editor's first row, and
# TFrmPesqUnidadeOrc and TfrmCosulta on their own.
# TFrmRelacionarFonte, TFrmRelacionarPrograma and TFM9 (budget revenue), TFM9Deducao,
# TFM9ReceitaExtra and TFM9DespesaExtra through their entries; TFLista01 and TFLista37 from the
# link and programme editors' first row (F2), TFLista10 from the extra expenditure tab's, TFListaOrc
# and TFListaRetencao from the budget revenue tab's (F2, F3).
# TFrmTipoFolha, TFrmAgPoliticoOrdenador, TfrmContaCorrentePI, TfrmAcerto and TDestravarRegistros
# through their entries.
# Defaults: screenshot.png and demo-run/ at the repository's root; the demo installation is
# created when missing. BUILD_DIR (default build/) names the build folder, WAIT the seconds given
# to the program to show its window (default 5), SCREEN the screen size (default 1280x800).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"
OUT="$(realpath -m "${1:-$ROOT/screenshot.png}")"
DEMO="$(realpath -m "${2:-$ROOT/demo-run}")"
DIALOG="${3:-}"
WAIT="${WAIT:-$([ -n "$DIALOG" ] && echo 8 || echo 5)}"
SCREEN="${SCREEN:-1280x800}"

for tool in Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (bash scripts/setup.sh)" >&2; exit 1; }
done
[ -x "$BUILD/src/tcepb" ] || { echo "screenshot: $BUILD/src/tcepb is not built (bash scripts/build.sh)" >&2; exit 1; }
[ -f "$DEMO/ZELT.INI" ] || "$BUILD/src/tcepb-cli" demo --create "$DEMO"

FB="$(mktemp -d)"
XPID=""
APID=""
cleanup() {
  # The program first, while its display is still there; then the display. The database engine
  # inside the program takes SIGTERM for itself, so the program is then stopped for good.
  if [ -n "$APID" ]; then
    kill "$APID" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$APID" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$APID" 2>/dev/null || true
    wait "$APID" 2>/dev/null || true
  fi
  if [ -n "$XPID" ]; then kill "$XPID" 2>/dev/null || true; wait "$XPID" 2>/dev/null || true; fi
  rm -rf "$FB"
}
trap cleanup EXIT

# A free display number: the first without a lock file.
N=90
while [ -e "/tmp/.X$N-lock" ] || [ -e "/tmp/.X11-unix/X$N" ]; do N=$((N + 1)); done
Xvfb ":$N" -screen 0 "${SCREEN}x24" -fbdir "$FB" -nolisten tcp >/dev/null 2>&1 &
XPID=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$N" ] && break; sleep 0.1; done

ABRIR=()
[ -n "$DIALOG" ] && ABRIR=(--abrir "$DIALOG")
DISPLAY=":$N" QT_QPA_PLATFORM=xcb "$BUILD/src/tcepb" --config "$DEMO/ZELT.INI" --usuario "${USUARIO:-demo}" "${ABRIR[@]}" &
APID=$!
sleep "$WAIT"
kill -0 "$APID" 2>/dev/null || { echo "screenshot: the program ended before its window was shown" >&2; exit 1; }
python3 "$ROOT/scripts/xwd2png.py" "$FB/Xvfb_screen0" "$OUT"
echo "$OUT"
