#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the game need.
# Quick when everything is already there: apt-get runs only for missing packages.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  fonts-noto-cjk fonts-kouzan-mouhitsu
  openssl xvfb python3
  clang libclang-rt-14-dev clang-format
  postgresql curl haproxy
  # the browser build and its test (scripts/build-web.sh, build-web-libs.sh, test-web.sh)
  emscripten binaryen dpkg-dev ninja-build fonttools python3-pil pngquant chromium
)
# npm only fetches the backend's packages, Node.js 20 among them (Debian 12's Node 18
# cannot run Parse Server 9). A machine that has npm already keeps its own.
command -v npm >/dev/null || packages+=(nodejs npm)

"$(dirname "$0")/need-packages.sh" "${packages[@]}"
"$(dirname "$0")/../backend/install"
