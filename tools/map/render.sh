#!/usr/bin/env bash
# Renders the map pictures (assets/Sprites/map/*.png and map.json), the region outlines used by
# the help pictures (tools/art/japan_regions.json) and the check pictures with every castle
# (docs/screens/map-*.png). Reads the castles from content/ShiroData0.json.
# Usage: tools/map/render.sh [picture names, e.g. map_all map_area3 | outlines]
# The output is committed; building the game never runs this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

packages=(gmt gmt-gshhg-high gmt-dcw ghostscript python3-numpy python3-scipy python3-pil pngquant librsvg2-bin
          fonts-noto-cjk)
"$here/../../scripts/need-packages.sh" "${packages[@]}"

# Debian's own python, where the packages above live (a python on PATH may be another one).
py=/usr/bin/python3
# gmt leaves a history file in the working directory: work in a scratch one.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$py" "$here/render_map.py" "$@"
if [ "${1:-}" != "outlines" ]; then
  "$py" "$here/check_pictures.py"
fi
