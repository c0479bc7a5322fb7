#!/usr/bin/env bash
# Checks the content tables and the formatting, builds everything with warnings as errors and runs every test, then builds again
# with the address and undefined-behaviour sanitizers and runs the tests there too,
# then fuzzes the save loader, the master-data decoder and the ranking client's reading
# of the backend's answers briefly, and plays the
# browser build in headless Chromium (test-web.sh; its tools come with install-deps.sh). A local backend
# (backend/run) runs throughout, for the online tests.
# Works from a fresh Debian 12 machine: the first step installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

echo "== backend: a fresh local backend for the tests, stopped on exit"
export TOMOKAZE_BACKEND_DIR="$PWD/build/backend-test"
# Two Parse processes, as in production, so the tests meet requests spread among them.
export TOMOKAZE_WORKERS="${TOMOKAZE_WORKERS:-2}"
backend/run stop >/dev/null 2>&1 || true
rm -rf "$TOMOKAZE_BACKEND_DIR"
trap 'backend/run stop' EXIT
backend/run start >/dev/null
eval "$(backend/run env)"

echo "== content: the castle and warlord tables match their readable sources"
python3 tools/content/build_content.py check

echo "== format: every C++ file as .clang-format lays it out"
./scripts/check-format.sh

jobs="$(nproc)"
for preset in ci asan; do
  echo "== $preset: configure, build, test"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== backend: security and load tests against the running backend"
backend/node_modules/.bin/node --test --test-concurrency=1 backend/test/*.test.js
echo "== fuzzing, ${FUZZ_SECONDS:-20} s per target"
FUZZ_JOBS="$jobs" ./fuzz/run.sh "${FUZZ_SECONDS:-20}"
./scripts/test-web.sh
echo "== all tests passed"
