#!/usr/bin/env bash
# Writes every sprite (assets/Sprites/**/*.svg), the nine-slice sidecar assets/Sprites/sprites.json,
# the help pictures (assets/Sprites/help/) and the catalogue docs/art.md.
# Usage: tools/art/render.sh            rebuild the art
#        tools/art/render.sh preview DIR [PREFIX...]
#                                       contact sheets drawn by the game's own SVG loader
# The output is committed; building the game never runs this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

packages=(python3-pil libsdl2-image-dev libsdl2-dev pkg-config fonts-noto-cjk)
"$here/../../scripts/need-packages.sh" "${packages[@]}"

py=/usr/bin/python3
cd "$here"
if [ "${1:-}" = "preview" ]; then
  shift
  exec "$py" preview.py "$@"
fi
"$py" make_sprites.py
"$py" make_help.py
