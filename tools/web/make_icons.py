#!/usr/bin/python3
"""Draws the browser build's home-screen icons: 風 in the brush face, in ink on
washi paper with a vermilion ring, at the sizes the web app manifest names.

Usage: tools/web/make_icons.py BRUSH_FONT OUT_FOLDER
"""
import sys

from PIL import Image, ImageDraw, ImageFont

PAPER = (240, 230, 205)
INK = (40, 30, 25)
VERMILION = (200, 60, 40)
SIZES = (192, 512)


def icon(font_path, size):
    picture = Image.new("RGB", (size, size), PAPER)
    draw = ImageDraw.Draw(picture)
    # Maskable: everything that matters inside the middle 80 %.
    ring = size * 0.14
    draw.ellipse((ring, ring, size - ring, size - ring), outline=VERMILION, width=max(2, size // 40))
    font = ImageFont.truetype(font_path, int(size * 0.5))
    draw.text((size / 2, size / 2), "風", font=font, fill=INK, anchor="mm")
    return picture


def main():
    font_path, out = sys.argv[1], sys.argv[2]
    for size in SIZES:
        icon(font_path, size).save(f"{out}/icon-{size}.png", optimize=True)


if __name__ == "__main__":
    main()
