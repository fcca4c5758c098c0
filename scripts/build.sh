#!/usr/bin/env bash
# Configures and builds with the default preset (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
# A compiler cache (when the machine has one) shared by every checkout of the project: paths are
# taken relative to the checkout, and the build folder does not enter the hash.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
