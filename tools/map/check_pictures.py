#!/usr/bin/python3
"""A check picture of the map with every castle marker, so a person can see that the castles
sit where they belong: docs/screens/map-all.png, the whole country with every castle. (The
regions as the game frames them, map-area<N>.png, come from the game's own tests.)

Names from content/ShiroData0.json. Run after render_map.py (tools/map/render.sh runs both).
"""

import json
import os
import subprocess
import tempfile

from PIL import Image, ImageDraw, ImageFont

import render_map as rm

DOCS = os.path.join(rm.ROOT, "docs", "screens")
SPRITES = os.path.join(rm.ROOT, "assets", "Sprites")
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
REGION_COLOURS = {a: tuple(int(c * 170) for c in rgb) for a, rgb in rm.REGION_TINT.items()}


def icon(name, size, tmp):
    out = os.path.join(tmp, f"{name.replace('/', '_')}_{size}.png")
    if not os.path.exists(out):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out,
                        os.path.join(SPRITES, name + ".svg")], check=True)
    return Image.open(out).convert("RGBA")


def load_pictures():
    with open(os.path.join(SPRITES, "map", "map.json"), encoding="utf-8") as f:
        return json.load(f)["pictures"]


def draw_markers(canvas, castles, to_px, marker_px, font, tmp, label=True):
    castle_icon = icon("map/shiro", marker_px, tmp)
    draw = ImageDraw.Draw(canvas)
    for _cid, area, name, x, y in castles:
        px, py = to_px(x, y)
        if not (-marker_px < px < canvas.width + marker_px and -marker_px < py < canvas.height + marker_px):
            continue
        draw.ellipse([px - 3, py - 3, px + 3, py + 3], fill=(200, 40, 30, 255), outline=(20, 20, 20, 255))
        canvas.alpha_composite(castle_icon, (int(px - marker_px / 2), int(py - marker_px * 0.95)))
        if label:
            tw = draw.textlength(name, font=font)
            tx, ty = px - tw / 2, py + 3
            draw.rounded_rectangle([tx - 4, ty - 1, tx + tw + 4, ty + font.size + 6], radius=5,
                                   fill=(251, 246, 234, 225), outline=REGION_COLOURS[area] + (255,), width=2)
            draw.text((tx, ty), name, fill=(30, 25, 20, 255), font=font)


def main():
    os.makedirs(DOCS, exist_ok=True)
    castles = rm.read_castles()
    pictures = load_pictures()
    with tempfile.TemporaryDirectory() as tmp:
        whole = pictures["map/map_all"]
        img = Image.open(os.path.join(SPRITES, "map", "map_all.png")).convert("RGBA")
        dens = img.width / whole["width"]

        def to_px_all(x, y):
            return (x - whole["x"]) * dens, (whole["y"] + whole["height"] - y) * dens
        draw_markers(img, castles, to_px_all, 26, ImageFont.truetype(FONT, 11), tmp)
        img.convert("RGB").save(os.path.join(DOCS, "map-all.png"), optimize=True)
        print("map-all.png")


if __name__ == "__main__":
    main()
