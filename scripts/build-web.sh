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
# Each face keeps its missing-glyph box (.notdef's outline): a character that no
# face has shows as a box, not as nothing.
subset() {
  pyftsubset "$1" --font-number=0 --text-file="$3" --layout-features='*' --no-hinting --notdef-outline \
    --output-file="$2" 2>/dev/null
}
subset /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$files/fonts/regular.otf" "$build/chars.txt"
subset /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc "$files/fonts/bold.otf" "$build/chars.txt"
subset /usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf "$files/fonts/brush.ttf" "$build/chars.txt"
# The fuller regular face, with the characters names are written with, in a package
# of its own (fonts.js, fonts.data) that the page fetches the first time a text holds
# a character the subsets lack; bold and brush texts take such characters from it.
fuller="$build/files-fonts"
rm -rf "$fuller"
mkdir -p "$fuller/fonts/full"
python3 tools/web/name_chars.py | cat - "$build/chars.txt" >"$build/name-chars.txt"
subset /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$fuller/fonts/full/regular.otf" "$build/name-chars.txt"
(cd "$build/site" && /usr/bin/python3 /usr/share/emscripten/tools/file_packager.py fonts.data \
  --preload "$fuller@/" --js-output=fonts.js >/dev/null)

emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTOMOKAZE_WEB_LIBS="$cache/libs" -DTOMOKAZE_WEB_FILES="$files" >"$build.configure.log" 2>&1 ||
  { tail -40 "$build.configure.log" >&2; exit 1; }
rm -f "$build/site/tomokaze.js"  # the preloaded files are not a dependency ninja knows
cmake --build "$build" --target tomokaze -j "${JOBS:-6}"

# What the page needs beside the game: the home-screen icons; the deployment's
# settings, empty unless the server has its own; the offline worker, stamped with
# this build so that a browser sees a new build as an update.
site="$build/site"
tools/web/make_icons.py /usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf "$site"
[ -f "$site/settings.json" ] || echo '{}' >"$site/settings.json"
stamp="$(cat "$site"/tomokaze.wasm "$site"/tomokaze.data "$site"/tomokaze.js "$site"/index.html "$site"/storage.js \
  "$site"/maps.data | sha256sum | cut -c1-16)"
sed "s/@BUILD@/$stamp/" "$root/src/app/web/sw.js" >"$site/sw.js"

# The copies a server sends to browsers that take gzip (scripts/serve-web.sh).
pages=(index.html storage.js sw.js manifest.webmanifest tomokaze.js tomokaze.wasm tomokaze.data maps.js maps.data fonts.js fonts.data)
for f in "${pages[@]}"; do
  gzip -9 -k -f "$site/$f"
done
echo "== web build: $site"
(cd "$site" && for f in "${pages[@]}"; do
  printf '%-14s %8d bytes, %8d gzip\n' "$f" "$(stat -c %s "$f")" "$(stat -c %s "$f.gz")"
done)
