#!/usr/bin/env bash
# Builds the release game and opens it in a window. Arguments are passed on to
# tomokaze (for example --data-dir DIR). Works from a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display here (DISPLAY and WAYLAND_DISPLAY are unset); play without a window instead: build/release/tomokaze --headless --script FILE (see docs/scripts.md)" >&2
  exit 1
fi
exec build/release/tomokaze "$@"
