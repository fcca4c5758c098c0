#!/usr/bin/env bash
# Runs the database-layer tests under valgrind: every Firebird interface released once, no leak.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
valgrind --error-exitcode=9 --leak-check=full --errors-for-leak-kinds=definite \
  ./build/tests/session_db_tests --gtest_filter='DatabaseTest.*'
