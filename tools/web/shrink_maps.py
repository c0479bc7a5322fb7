#!/usr/bin/python3
"""Shrinks the region map pictures of the browser build's copy of the assets.

Usage: tools/web/shrink_maps.py ASSETS_COPY CACHE_FOLDER

The region pictures are drawn at 8 px per map unit, sharp at the closest zoom of
the map (docs/map.md); a phone downloads them whole, and together they are most
of the download. The browser build takes them at 5 px per map unit: at zoom 5,
the map's usual view (the war-start focus), one picture pixel still covers one
canvas unit, as in the desktop window at its own size. Resized with Lanczos and
quantised to a palette again (pngquant); each result is kept in CACHE_FOLDER
under the source's hash, so a rebuild costs nothing.
"""
import hashlib
import pathlib
import shutil
import subprocess
import sys

from PIL import Image

SCALE = 5 / 8


def shrink(source: pathlib.Path, cache: pathlib.Path) -> None:
    digest = hashlib.sha256(source.read_bytes() + str(SCALE).encode()).hexdigest()[:20]
    kept = cache / f"{digest}.png"
    if not kept.exists():
        picture = Image.open(source).convert("RGBA")
        width, height = picture.size
        picture = picture.resize((round(width * SCALE), round(height * SCALE)), Image.LANCZOS)
        resized = cache / f"{digest}.tmp.png"
        picture.save(resized)
        subprocess.run(["pngquant", "--force", "--speed", "3", "--output", str(kept), "256", str(resized)],
                       check=True)
        resized.unlink()
    shutil.copyfile(kept, source)


def main() -> None:
    assets = pathlib.Path(sys.argv[1])
    cache = pathlib.Path(sys.argv[2])
    cache.mkdir(parents=True, exist_ok=True)
    for source in sorted((assets / "Sprites" / "map").glob("map_area*.png")):
        shrink(source, cache)


if __name__ == "__main__":
    main()
