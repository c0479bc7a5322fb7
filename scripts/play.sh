#!/usr/bin/env bash
# Builds the release game (the game alone: no tests, no benchmarks) and opens it
# in a window. Arguments are passed on to tomokaze (for example --data-dir DIR).
# Works from a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."

# Nothing to open a window on: say so before spending minutes on a build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display here (DISPLAY and WAYLAND_DISPLAY are unset); play without a window instead:" >&2
  echo "  cmake --preset release && cmake --build --preset release --target tomokaze" >&2
  echo "  build/release/tomokaze --headless --script tests/scripts/first-launch.txt   (see docs/scripts.md)" >&2
  exit 1
fi

./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target tomokaze -j "$(nproc)"
exec build/release/tomokaze "$@"
