#!/usr/bin/env bash
# The options window's music sample: the first seconds of the map theme, faded out,
# as an effect file (assets/Sounds/bgm_0_sample.ogg), so the player hears the music
# level without the game's music starting. Run through render.sh (it installs sox
# and vorbis-tools); the output is committed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
assets="$here/../../assets"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

oggdec -Q -o "$tmp/theme.wav" "$assets/Music/bgm_0.ogg"
sox -D "$tmp/theme.wav" "$tmp/sample.wav" trim 0 5 fade t 0.02 5 1.5 remix - rate 44100
oggenc -Q -q 3 -s 1 -o "$assets/Sounds/bgm_0_sample.ogg" "$tmp/sample.wav"
echo "bgm_0_sample.ogg  5.00 s"
