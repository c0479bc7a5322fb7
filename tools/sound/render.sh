#!/usr/bin/env bash
# Rebuilds the game's sound effects (assets/Sounds/se_<id>.ogg), music
# (assets/Music/bgm_<id>.ogg) and the options window's music sample
# (assets/Sounds/bgm_0_sample.ogg, cut from the music) from the scripts beside this file.
# Usage: tools/sound/render.sh [effects|music|samples|all|check]   (default all; check opens every file
# with SDL_mixer, the game's decoder)
# The output is committed; building the game never runs this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

packages=(python3-numpy python3-scipy fluidsynth fluid-soundfont-gm sox vorbis-tools libsdl2-mixer-dev pkg-config)
"$here/../../scripts/need-packages.sh" "${packages[@]}"

# Debian's own python, where the packages above live (a python on PATH may be another one).
py=/usr/bin/python3
what="${1:-all}"
cd "$here"
case "$what" in
  effects) "$py" make_effects.py ;;
  music) "$py" make_music.py ;;
  samples) ./make_samples.sh ;;
  all) "$py" make_effects.py && "$py" make_music.py && ./make_samples.sh ;;
  check)
    tmp="$(mktemp -d)"
    trap 'rm -rf "$tmp"' EXIT
    cc -O2 -o "$tmp/check_sounds" check_sounds.c $(pkg-config --cflags --libs SDL2_mixer sdl2)
    "$tmp/check_sounds" ../../assets/Sounds/*.ogg ../../assets/Music/*.ogg ;;
  *) echo "usage: $0 [effects|music|samples|all|check]" >&2; exit 2 ;;
esac
