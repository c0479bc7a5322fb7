#!/usr/bin/python3
"""Rasterises sprites with the game's own SVG loader (tools/art/svg_to_png.c, nanosvg inside
SDL_image) and lays them out on contact sheets, so the art can be looked at as the game draws it.

Usage: preview.py OUT_DIR [PREFIX ...]   (PREFIX filters sprite names, e.g. "portraits/" "ui/")
Sheets are written as OUT_DIR/sheet_<n>.png on a checkerboard, each cell labelled in a strip.
"""

import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Sprites"))
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"


def build_tool(tmp):
    exe = os.path.join(tmp, "svg_to_png")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_image", "sdl2"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", exe, os.path.join(HERE, "svg_to_png.c")] + flags, check=True)
    return exe


def checker(w, h, cell=8):
    im = Image.new("RGB", (w, h), (200, 200, 200))
    d = ImageDraw.Draw(im)
    for y in range(0, h, cell):
        for x in range(0, w, cell):
            if (x // cell + y // cell) % 2:
                d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(235, 235, 235))
    return im


def main():
    out_dir = sys.argv[1]
    prefixes = sys.argv[2:]
    os.makedirs(out_dir, exist_ok=True)
    names = []
    for root, _dirs, files in os.walk(SPRITES):
        for f in files:
            if f.endswith(".svg"):
                name = os.path.relpath(os.path.join(root, f), SPRITES)[:-4]
                if not prefixes or any(name.startswith(p) for p in prefixes):
                    names.append(name)
    names.sort()
    font = ImageFont.truetype(FONT, 12)
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_tool(tmp)
        cells = []
        for name in names:
            png = os.path.join(tmp, name.replace("/", "_") + ".png")
            subprocess.run([exe, "0", "0", os.path.join(SPRITES, name + ".svg"), png], check=True)
            im = Image.open(png).convert("RGBA")
            if max(im.size) > 300:
                k = 300 / max(im.size)
                im = im.resize((max(1, int(im.width * k)), max(1, int(im.height * k))), Image.LANCZOS)
            cells.append((name, im))
    sheet_w, x, y, row_h, sheet_no = 1400, 0, 0, 0, 0
    sheet = None

    def flush():
        nonlocal sheet, sheet_no
        if sheet is not None:
            sheet.crop((0, 0, sheet_w, y + row_h + 20)).save(os.path.join(out_dir, f"sheet_{sheet_no}.png"))
            sheet_no += 1

    for name, im in cells:
        w, h = max(im.width, 110) + 10, im.height + 30
        if sheet is None or x + w > sheet_w:
            x, y, row_h = 0, y + row_h, 0
            if sheet is None or y + h > 1400:
                flush()
                sheet = checker(sheet_w, 1500)
                x, y, row_h = 0, 0, 0
        sheet.paste(im, (x + 5, y + 5), im)
        ImageDraw.Draw(sheet).text((x + 5, y + im.height + 8), name, fill=(0, 0, 0), font=font)
        x += w
        row_h = max(row_h, h)
    flush()
    print(f"{len(cells)} sprites on {sheet_no} sheets in {out_dir}")


if __name__ == "__main__":
    main()
