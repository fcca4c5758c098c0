#!/usr/bin/env bash
# Fresh machine to the main job on the embedded demo installation.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
DIR="${1:-demo-run}"
./build/src/tcepb-cli demo --create "$DIR" --rebuild
./build/src/tcepb-cli demo --show "$DIR"
