#!/usr/bin/env bash
# Usage: scripts/build-web-libs.sh PREFIX
# Builds SDL2, FreeType, HarfBuzz, SDL2_ttf, SDL2_image and SDL2_mixer as static
# WebAssembly libraries into PREFIX, from Debian's own source packages
# (apt-get source): emscripten's ports download their sources, which fails offline.
# Slow (SDL2's configure alone takes minutes), so build-web.sh keeps PREFIX as a
# cache and calls this only when the stamp below is missing or different.
set -euo pipefail
prefix="$1"
work="$prefix.work"
export NODE_PATH=/usr/share/nodejs
jobs="${JOBS:-$(nproc)}"

# Debian's source packages, newest first; an older version is tried when the
# newest one's files are missing on the mirror (it happens in the security suite).
declare -A versions=(
  [libsdl2]="2.26.5+dfsg-1"
  [freetype]="2.12.1+dfsg-5+deb12u4 2.12.1+dfsg-5+deb12u3 2.12.1+dfsg-5"
  [harfbuzz]="6.0.0+dfsg-3"
  [libsdl2-ttf]="2.20.1+dfsg-2"
  [libsdl2-image]="2.6.3+dfsg-1"
  [libsdl2-mixer]="2.6.2+dfsg-2"
)
order=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer)

stamp_text() {
  for p in "${order[@]}"; do echo "$p ${versions[$p]}"; done
  sha256sum "$0" | cut -d' ' -f1
}

# apt-get source needs a deb-src entry; add one beside the machine's deb entries.
ensure_deb_src() {
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "build-web-libs: adding a deb-src entry for apt-get source"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/tomokaze-src.sources >/dev/null
    $sudo apt-get update -qq
  fi
}

# Unpacks package $1 into $work/src/$1 (patched, as Debian builds it).
fetch() {
  local package="$1" dir="$work/src/$1"
  [ -d "$dir" ] && return 0
  mkdir -p "$work/dl" "$work/src"
  local v
  for v in ${versions[$package]}; do
    if (cd "$work/dl" && apt-get source --download-only -qq "$package=$v" >/dev/null 2>&1); then
      local dsc
      dsc="$(ls "$work/dl/${package}_${v#*:}.dsc")"
      dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
      return 0
    fi
    echo "build-web-libs: $package $v is not on the mirror; trying an older version"
  done
  echo "build-web-libs: no source of $package could be fetched" >&2
  return 1
}

# emcmake cmake, static, installed into the prefix, found from the prefix.
build() {
  local package="$1"
  shift
  echo "== web libs: $package"
  fetch "$package"
  local out="$work/build/$package"
  emcmake cmake -S "$work/src/$package" -B "$out" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@" >"$out.log" 2>&1 || { tail -30 "$out.log" >&2; return 1; }
  cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 || { tail -30 "$out.log" >&2; return 1; }
  cmake --install "$out" >>"$out.log" 2>&1
}

if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$(stamp_text)" ]; then
  exit 0
fi
ensure_deb_src
rm -rf "$prefix" "$work/build"
mkdir -p "$prefix" "$work/build"

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
# PNG through stb_image and SVG through nanosvg, both inside SDL2_image: no libpng.
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
# OGG through stb_vorbis inside SDL2_mixer, and WAV.
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

stamp_text >"$prefix/stamp"
rm -rf "$work/build"
echo "web libs: built into $prefix"
