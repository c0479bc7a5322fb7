#!/usr/bin/env bash
# Refreshes third_party/budoux/ja.json, the Japanese phrase model the line breaker is
# built with, from the `budoux` npm package (Apache-2.0). The extracted file is committed,
# so building never needs the network; run this only to move to another model version.
#
#   scripts/update-phrase-model.sh [VERSION]   (default: the version the file came from)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
model="$root/third_party/budoux/ja.json"
version="${1:-$(sed -n 's/.*"version": "\(.*\)".*/\1/p' "$model" | head -1)}"
# Any Node with npm will do; Debian's when there is none.
command -v node >/dev/null && command -v npm >/dev/null || "$root/scripts/need-packages.sh" nodejs npm

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
npm install --prefix "$work" --no-save --no-audit --no-fund --ignore-scripts "budoux@$version" >/dev/null
node "$root/tools/text/extract_phrase_model.js" "$work/node_modules/budoux" "$model"
