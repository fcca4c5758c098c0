#!/usr/bin/env bash
# Fresh machine to green tests: install packages, build, run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --preset default -j "$(nproc)"
