#!/usr/bin/env bash
# Usage: scripts/serve-web.sh [PORT]   (default 8080)
# Serves the browser build (scripts/build-web.sh) at http://127.0.0.1:PORT/, on the
# loopback address only. A settings.json put in build/web/site is the deployment's
# settings (docs/web.md).
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/site
if [ ! -f "$site/tomokaze.wasm" ]; then
  echo "serve-web: no browser build in $site; make it with scripts/build-web.sh" >&2
  exit 1
fi
exec python3 tools/web/serve.py "$site" "${1:-8080}"
