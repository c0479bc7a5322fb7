#!/usr/bin/env bash
# The browser build's test: builds it (scripts/build-web.sh) and plays it in
# headless Chromium from a loopback server (tests/web/browser-test.mjs), leaving
# the screenshots in build/web/screens. Never skipped: what is missing of its
# tools (Debian's emscripten, chromium) is installed first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/need-packages.sh chromium
echo "== web: build, then play in headless Chromium"
./scripts/build-web.sh
node --experimental-websocket --no-warnings tests/web/browser-test.mjs build/web/site build/web/screens
