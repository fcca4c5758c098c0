#!/usr/bin/env bash
# Fresh machine to green tests: install packages, build, run every test; then the unit and database
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
# A compiler cache (when the machine has one) shared by every checkout of the project: paths are
# taken relative to the checkout, and the build folder does not enter the hash.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
bash scripts/setup.sh
bash scripts/build.sh
ctest --preset default -j "$(nproc)"
# The benchmark at scale 1, so that it cannot rot (its figures are read, never asserted).
bash scripts/bench.sh --scale 1
# The Debian package, installed with apt-get and run from /usr/bin.
bash scripts/package.sh

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"

bash scripts/fuzz.sh 30
