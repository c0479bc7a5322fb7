#!/usr/bin/env bash
# The browser build's test: builds it (scripts/build-web.sh) and plays it in
# headless Chromium from a loopback server (tests/web/browser-test.mjs), leaving
# the screenshots in build/web/screens. Skipped, and says so, on a machine without
# the web build's tools (Debian's emscripten and chromium): install them with
# `scripts/need-packages.sh emscripten chromium` to run it.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for tool in emcc chromium node; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -ne 0 ]; then
  echo "== web: skipped, the web build's tools are not installed (missing: ${missing[*]})"
  exit 0
fi
echo "== web: build, then play in headless Chromium"
./scripts/build-web.sh
node --experimental-websocket --no-warnings tests/web/browser-test.mjs build/web/site build/web/screens
