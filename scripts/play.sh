#!/usr/bin/env bash
# Builds the release game (the game alone: no tests, no benchmarks) and opens it
# in a window. Arguments are passed on to tomokaze (for example --data-dir DIR).
# Without a display it plays a short auto-played demo headless instead and says
# where the screenshots of the screens it passed are (arguments go to the demo:
# --shots DIR, --region N). Works from a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

# Online when a local backend runs (backend/run start): the game talks to it; else
# offline, where the national ranking says it cannot reach the network and nothing
# of the player's progress is touched. A backend chosen by hand (TOMOKAZE_BACKEND_URL)
# is kept.
if [ -z "${TOMOKAZE_BACKEND_URL:-}" ] && [ -x backend/run ] && backend/run status >/dev/null 2>&1; then
  eval "$(backend/run game-env)"
fi
if [ -n "${TOMOKAZE_BACKEND_URL:-}" ]; then
  echo "play.sh: online, against the backend at $TOMOKAZE_BACKEND_URL"
else
  echo "play.sh: no backend running (start one with backend/run start): playing offline"
fi

cmake --preset release
cmake --build --preset release --target tomokaze -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display here (DISPLAY and WAYLAND_DISPLAY are unset): a headless demo instead." >&2
  echo "  To play a script without a window: build/release/tomokaze --headless --script FILE (docs/scripts.md)" >&2
  exec build/release/tomokaze demo "$@"
fi
exec build/release/tomokaze "$@"
