#!/usr/bin/env bash
# Builds the game for the browser into build/web/site (index.html, tomokaze.js,
# tomokaze.wasm, tomokaze.data, the region maps' maps.js and maps.data, and their
# .gz copies); scripts/serve-web.sh serves it.
# Works from a fresh Debian 12 machine with nothing downloaded but Debian packages:
# emscripten from Debian, SDL2 and its companions built from Debian's sources once
# and kept in TOMOKAZE_WEB_CACHE (default ~/.cache/tomokaze-web). docs/web.md.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
cache="${TOMOKAZE_WEB_CACHE:-$HOME/.cache/tomokaze-web}"
build="$root/build/web"
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds its node modules there

./scripts/need-packages.sh emscripten binaryen dpkg-dev cmake ninja-build python3 fonttools \
  python3-pil pngquant nlohmann-json3-dev fonts-noto-cjk fonts-kouzan-mouhitsu

./scripts/build-web-libs.sh "$cache/libs"

# What the page preloads: the assets the game loads (the region maps smaller), and
# the fonts cut down to the characters the game can show.
files="$build/files"
rm -rf "$files"
mkdir -p "$files/fonts"
cp -r "$root/assets" "$files/assets"
tools/web/shrink_maps.py "$files/assets" "$cache/maps"
# The region maps come in a second package that the page fetches once the game
# runs: the title shows without waiting for them, and a map drawn before its
# picture has arrived shows the country's overview until it does.
later="$build/files-later"
rm -rf "$later"
mkdir -p "$later/assets/Sprites/map" "$build/site"
mv "$files"/assets/Sprites/map/map_area*.png "$later/assets/Sprites/map/"
(cd "$build/site" && /usr/bin/python3 /usr/share/emscripten/tools/file_packager.py maps.data \
  --preload "$later@/" --js-output=maps.js >/dev/null)
python3 tools/web/collect_chars.py "$root" >"$build/chars.txt"
subset() {
  pyftsubset "$1" --font-number=0 --text-file="$build/chars.txt" --layout-features='*' --no-hinting \
    --output-file="$2" 2>/dev/null
}
subset /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$files/fonts/regular.otf"
subset /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc "$files/fonts/bold.otf"
subset /usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf "$files/fonts/brush.ttf"

emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTOMOKAZE_WEB_LIBS="$cache/libs" -DTOMOKAZE_WEB_FILES="$files" >"$build.configure.log" 2>&1 ||
  { tail -40 "$build.configure.log" >&2; exit 1; }
rm -f "$build/site/tomokaze.js"  # the preloaded files are not a dependency ninja knows
cmake --build "$build" --target tomokaze -j "${JOBS:-6}"

# The copies a server sends to browsers that take gzip (scripts/serve-web.sh).
site="$build/site"
for f in "$site"/tomokaze.js "$site"/tomokaze.wasm "$site"/tomokaze.data "$site"/index.html "$site"/maps.js "$site"/maps.data; do
  gzip -9 -k -f "$f"
done
echo "== web build: $site"
(cd "$site" && for f in index.html tomokaze.js tomokaze.wasm tomokaze.data maps.js maps.data; do
  printf '%-14s %8d bytes, %8d gzip\n' "$f" "$(stat -c %s "$f")" "$(stat -c %s "$f.gz")"
done)
