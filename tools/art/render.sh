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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

py=/usr/bin/python3
cd "$here"
if [ "${1:-}" = "preview" ]; then
  shift
  exec "$py" preview.py "$@"
fi
"$py" make_sprites.py
"$py" make_help.py
