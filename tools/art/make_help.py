#!/usr/bin/python3
"""Draws the help pictures listed in content/help_pictures.tsv as
assets/Sprites/help/help_<PictID>.svg (480 x 320), from the same parts as the sprites.
A picture id listed there without a drawing here is an error, so none is forgotten."""

import json
import math
import os
import sys

import ink
import parts
from ink import INK, brush, circle, ellipse, group, line, path, poly, rect, tr

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LIST = os.path.join(ROOT, "content", "help_pictures.tsv")
OUT = os.path.join(ROOT, "assets", "Sprites", "help")
OUTLINES = os.path.join(HERE, "japan_regions.json")
W, H = 480, 320

TINTS = {1: "#9eb7cc", 2: "#a8cc85", 3: "#8fc0b8", 4: "#ddc27d", 5: "#d9a399", 6: "#b9a6c9", 7: "#e0ad7f", 8: "#9cc4a4",
         0: "#d6cdbb"}

PICTURES = {}


def picture(pict_id):
    def register(draw):
        PICTURES[pict_id] = draw
        return draw
    return register


def place(elems, x=0, y=0, s=1, r=0):
    return group(elems, tr(x, y, s, r))


def card(svg):
    paper = svg.radial([(0, ink.PAPER_LIGHT), (1, ink.PAPER_DARK)], W / 2, H / 2, 300)
    svg.add(rect(3, 3, W - 6, H - 6, fill=paper, stroke=INK, sw=3, rx=16))
    svg.add(rect(11, 11, W - 22, H - 22, fill=None, stroke=ink.PAPER_EDGE, sw=1.5, rx=10))


def ground(svg, y=270, color=ink.PINE):
    svg.add(ellipse(W / 2, y + 18, 220, 22, fill=color, op=0.18))


def castle_at(svg, x, y, s, flag=None):
    """Castle with its base centre at (x, y), with a banner when flag is a cloth colour."""
    out = [place(parts.castle(svg), x - 50 * s, y - 96 * s, s)]
    if flag:
        out.append(place(parts.nobori(svg, cloth=flag), x + 18 * s, y - 150 * s, s * 0.9))
    return out


def portrait_at(svg, kind, x, y, size):
    return place(parts.portrait(svg, kind), x - size / 2, y - size / 2, size / 256)


def dice_at(svg, num, x, y, size, technique=False, glow=False):
    out = []
    if glow:
        halo = svg.radial([(0, ink.GOLD_LIGHT, 0.95), (1, ink.GOLD_LIGHT, 0)], x, y, size * 0.9)
        out.append(circle(x, y, size * 0.9, fill=halo))
    out += parts.die_face(svg, num, x - size / 2, y - size / 2, size, technique=technique, sw=max(1.5, size / 32))
    return out


def stars_at(svg, x, y, size, colors):
    """A row of rank stars; colors: list of fills (None draws an empty star)."""
    out = []
    for k, c in enumerate(colors):
        cx = x + k * size * 1.1
        if c is None:
            out.append(parts.star_shape(svg, cx, y, size / 2, "#8a8178", stroke=ink.WHITE, sw=2.5))
        else:
            out.append(parts.star_shape(svg, cx, y, size / 2, c, sw=2.5))
    return out


def obi(svg, x, y, w, h, blue=True):
    dark, mid, light = ((ink.INDIGO_DARK, ink.INDIGO, ink.INDIGO_LIGHT) if blue
                        else (ink.VERMILION_DARK, ink.VERMILION, ink.VERMILION_LIGHT))
    body = svg.linear([(0, light), (0.45, mid), (1, dark)], 0, y, 0, y + h)
    return [path(f"M{x + 14} {y} L{x + w - 14} {y} L{x + w} {y + h / 2} L{x + w - 14} {y + h} L{x + 14} {y + h} L{x} {y + h / 2} Z",
                 fill=body, stroke=INK, sw=3),
            line(x + 18, y + 7, x + w - 18, y + 7, stroke=ink.GOLD_LIGHT, sw=2),
            line(x + 18, y + h - 7, x + w - 18, y + h - 7, stroke=ink.GOLD_LIGHT, sw=2)]


def bale_stack(svg, x, y, s):
    """Three rice bales stacked in a pyramid, base centre at (x, y)."""
    return [place(parts.tawara(svg), x - 100 * s, y - 70 * s, s), place(parts.tawara(svg), x, y - 70 * s, s),
            place(parts.tawara(svg), x - 50 * s, y - 130 * s, s)]


def petals(svg, spots):
    return [place(parts.sakura(svg, sw=5), x - 50 * s, y - 50 * s, s, r) for x, y, s, r in spots]


def load_outlines():
    with open(OUTLINES, encoding="utf-8") as f:
        return json.load(f)


# --- the pictures ------------------------------------------------------------------------------

@picture(10100)
def _(svg):
    card(svg)
    outlines = {k: v for k, v in load_outlines().items() if k != "0"}
    shapes, to_px = parts.japan_map(svg, outlines, 24, 18, 432, 284, TINTS)
    svg.add(shapes)
    x, y = to_px(-10, -20)
    glow = svg.radial([(0, ink.WHITE, 0.9), (1, ink.WHITE, 0)], x, y - 30, 70)
    svg.add(circle(x, y - 30, 70, fill=glow))
    svg.add(castle_at(svg, x, y, 0.8, flag=ink.VERMILION))


@picture(10101)
def _(svg):
    card(svg)
    svg.add(ink.blob([(40, 230), (70, 120), (160, 70), (300, 60), (420, 110), (450, 220), (380, 290), (200, 296), (90, 280)],
                     fill=TINTS[4], stroke=INK, sw=3))
    spots = [(110, 200), (190, 130), (300, 110), (380, 200), (250, 250)]
    for k, (x, y) in enumerate(spots):
        if k == 2:
            glow = svg.radial([(0, ink.GOLD_LIGHT, 0.9), (1, ink.GOLD_LIGHT, 0)], x, y - 20, 60)
            svg.add(circle(x, y - 20, 60, fill=glow))
        svg.add(castle_at(svg, x, y, 0.5))
    svg.add(place(parts.hand_pointer(), 300 - 8, 112, 0.8, -10))
    svg.add(portrait_at(svg, 0, 396, 66, 76), portrait_at(svg, 3, 440, 100, 60))


@picture(10102)
def _(svg):
    card(svg)
    ground(svg)
    svg.add(bale_stack(svg, 130, 286, 0.95))
    svg.add(portrait_at(svg, 0, 300, 170, 130))
    svg.add(place(parts.tawara(svg), 320, 196, 0.7, -8))
    svg.add(place(parts.rice_bowl(svg, full=False), 390, 222, 0.75))
    svg.add(place(parts.burst(50, 50, 30, 14, 8, ink.WHITE, stroke=ink.VERMILION, sw=3), 410, 186, 0.5))


@picture(10103)
def _(svg):
    card(svg)
    svg.add(place(parts.calendar(svg, pages=4), 170, 90, 1.0))
    svg.add(group(parts.sun(svg, 28), tr(110, 70)))
    svg.add(group(parts.moon(24), tr(380, 70)))
    for x, y, rot in ((330, 190, 20), (370, 240, -15), (110, 230, 35)):
        svg.add(group(parts.torn_page(rot), tr(x, y)))


@picture(10200)
def _(svg):
    card(svg)
    ground(svg, 250)
    svg.add(castle_at(svg, 100, 260, 0.95, flag=ink.VERMILION))
    svg.add(parts.brush_arrow([(150, 170), (210, 120), (270, 140)], color=ink.VERMILION, width=7, dashed=True))
    svg.add(castle_at(svg, 320, 240, 0.7))
    svg.add(place(_target(), 320 - 40, 150, 0.62))
    for x, s in ((420, 0.45), (455, 0.35)):  # farther castles fade, not yet in reach
        svg.add(group(parts.castle(svg), tr(x - 50 * s, 236 - 96 * s, s), op=0.45))


def _target():
    out = [circle(64, 64, 50, fill=None, stroke=ink.VERMILION, sw=7), circle(64, 64, 28, fill=None, stroke=ink.VERMILION, sw=4)]
    for a in range(0, 360, 90):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        out.append(line(64 + ca * 18, 64 + sa * 18, 64 + ca * 62, 64 + sa * 62, stroke=ink.VERMILION, sw=6, cap="butt"))
    return out


@picture(10201)
def _(svg):
    card(svg)
    svg.add(rect(40, 70, 400, 180, fill=ink.PAPER_LIGHT, stroke=INK, sw=4, rx=14))
    svg.add(rect(50, 80, 380, 160, fill=None, stroke=ink.GOLD, sw=2, rx=8))
    icons = [_menu_attack(svg), _menu_book(svg), parts.scroll(svg, 6, 26, 88, 48), _menu_help(), _menu_torii()]
    for k, elems in enumerate(icons):
        cx = 88 + k * 76
        svg.add(circle(cx, 160, 32, fill=ink.PAPER, stroke=INK, sw=3))
        svg.add(place(elems, cx - 24, 136, 0.48))


def _menu_attack(svg):
    return [group([rect(-4, -40, 8, 60, fill=ink.SILVER_LIGHT, stroke=INK, sw=2.5), rect(-12, 20, 24, 6, fill=ink.GOLD, stroke=INK, sw=2),
                   rect(-4, 26, 8, 18, fill=INK)], tr(50, 50, 1, r)) for r in (40, -40)]


def _menu_book(svg):
    return [path("M50 24 Q30 14 6 18 L6 84 Q30 80 50 90 Q70 80 94 84 L94 18 Q70 14 50 24 Z", fill=ink.PAPER_LIGHT, stroke=INK, sw=3),
            line(50, 24, 50, 90, stroke=INK, sw=2.5)]


def _menu_help():
    return [brush([(28, 34), (36, 14), (62, 12), (72, 30), (54, 48), (50, 64)], 9, 7, 11), circle(50, 82, 7, fill=INK)]


def _menu_torii():
    return [path("M4 22 Q50 30 96 22 L92 34 Q50 40 8 34 Z", fill=ink.VERMILION, stroke=INK, sw=3),
            rect(14, 44, 72, 8, fill=ink.VERMILION, stroke=INK, sw=2.5), rect(24, 34, 10, 62, fill=ink.VERMILION, stroke=INK, sw=2.5),
            rect(66, 34, 10, 62, fill=ink.VERMILION, stroke=INK, sw=2.5)]


@picture(10202)
def _(svg):
    card(svg)
    ground(svg, 262)
    for k, (metal, rb) in enumerate((("gold", (ink.VERMILION, ink.VERMILION_DARK)), ("silver", (ink.INDIGO, ink.INDIGO_DARK)),
                                     ("bronze", (ink.MOSS, ink.PINE)))):
        x = 110 + k * 130
        svg.add(castle_at(svg, x, 282, 0.75))
        svg.add(place(parts.medal(svg, metal, ribbon=rb), x - 36, 50, 0.72))
    svg.add(parts.speed_lines(18, 150, 40, 4, 4))
    svg.add(place(parts.snail(svg), 404, 240, 0.5))


@picture(10900)
def _(svg):
    card(svg)
    svg.add(path("M240 60 Q150 36 40 48 L40 280 Q150 268 240 290 Q330 268 440 280 L440 48 Q330 36 240 60 Z",
                 fill=ink.PAPER_LIGHT, stroke=INK, sw=4))
    svg.add(line(240, 60, 240, 290, stroke=INK, sw=3))
    kinds = [0, 1, None, 3, None, 2, 1, None]
    for k, kind in enumerate(kinds):
        col, row = k % 4, k // 4
        x = 62 + col * 96 + (16 if col >= 2 else 0)
        y = 80 + row * 100
        svg.add(rect(x, y, 78, 84, fill="#4a423c" if kind is None else ink.PAPER, stroke=INK, sw=2.5, rx=6))
        if kind is None:
            svg.add(place(parts.padlock(svg), x + 14, y + 16, 0.5))
        else:
            svg.add(portrait_at(svg, kind, x + 39, y + 42, 70))


@picture(10901)
def _(svg):
    card(svg)
    svg.add(castle_at(svg, 240, 220, 1.25))
    gold = svg.radial([(0, ink.GOLD_LIGHT), (0.7, ink.GOLD), (1, ink.GOLD_DARK)], 240, 40, 30)
    svg.add(circle(240, 44, 28, fill=gold, stroke=INK, sw=3))
    svg.add(place(parts.sakura(svg, fill=ink.WHITE, stroke=ink.GOLD_DARK, sw=5), 240 - 20, 24, 0.4))
    svg.add(parts.scroll(svg, 120, 236, 240, 50))
    svg.add(line(160, 256, 320, 256, stroke=INK, sw=3, op=0.5), line(170, 268, 300, 268, stroke=INK, sw=3, op=0.5))
    svg.add(petals(svg, [(70, 80, 0.4, 10), (410, 100, 0.35, -20), (90, 220, 0.3, 30), (400, 230, 0.32, 5), (370, 40, 0.25, 40)]))


@picture(11000)
def _(svg):
    card(svg)
    svg.add(parts.misu(svg, 60, 40, 360, 150))
    svg.add(place(parts.sanbo(svg), 162, 206, 1.3))
    svg.add(bale_stack(svg, 240, 214, 0.7))
    svg.add(group([rect(0, 0, 60, 34, fill=ink.PAPER_LIGHT, stroke=INK, sw=2.5, rx=3), rect(6, 6, 48, 22, fill=None, stroke=ink.GOLD_DARK, sw=2)],
                  tr(380, 206, 1, 24)))
    svg.add(parts.brush_arrow([(400, 160), (410, 180), (404, 198)], color=ink.INK_SOFT, width=3))


@picture(10300)
def _(svg):
    card(svg)
    ground(svg, 270)
    svg.add(castle_at(svg, 190, 292, 2.4))
    svg.add(rect(340, 90, 110, 60, fill=ink.WHITE, stroke=INK, sw=4, rx=10))
    svg.add(rect(348, 98, 94, 44, fill=None, stroke=ink.PAPER_EDGE, sw=2, rx=6))
    for k, (x, y) in enumerate(((440, 210), (420, 250), (450, 280))):
        svg.add(_ink_arrow(x, y, -168 - k * 6))


def _ink_arrow(x, y, angle):
    return group([line(0, 0, 60, 0, stroke=ink.WOOD_DARK, sw=3), poly([(-10, 0), (2, -5), (2, 5)], fill=INK),
                  poly([(52, 0), (64, -7), (60, 0), (64, 7)], fill=ink.WHITE, stroke=INK, sw=1.2)], tr(x, y, 1, angle))


@picture(10301)
def _(svg):
    card(svg)
    svg.add(line(240, 30, 240, 290, stroke=ink.PAPER_EDGE, sw=2))
    svg.add(place(parts.stone_wall(svg, 150, 80, crack=True), 70, 200))
    svg.add(portrait_at(svg, 0, 110, 120, 150))
    svg.add(parts.burst(190, 214, 34, 16, 10, ink.GOLD_LIGHT, sw=2.5))
    svg.add(portrait_at(svg, 1, 330, 120, 150))
    svg.add(parts.gauge(svg, 290, 240, 150, 18, [(0.35, ink.VERMILION), (0.65, "#3a322c")]))
    svg.add(parts.brush_arrow([(440, 210), (420, 226), (400, 236)], color=ink.INDIGO, width=5))


@picture(10302)
def _(svg):
    card(svg)
    zones = [(0.33, "#1d3a7a"), (0.33, ink.INDIGO_LIGHT), (0.33, "#a89f93"), (0.34, ink.VERMILION)]
    svg.add(parts.gauge(svg, 40, 80, 400, 28, zones))
    for k, size in enumerate((60, 48, 38, 26)):
        x = 90 + k * 100
        svg.add(dice_at(svg, 6, x, 200, size + (30 if k == 0 else 0)))
    svg.add(parts.brush_arrow([(380, 60), (240, 54), (100, 60)], color=ink.INK_SOFT, width=4))


@picture(10303)
def _(svg):
    card(svg)
    svg.add(stars_at(svg, 150, 80, 56, [ink.WHITE] * 3))
    for k, num in enumerate((4, 6, 5)):
        x = 150 + k * 62
        svg.add(line(x, 112, x, 172, stroke=ink.INK_SOFT, sw=2.5, op=0.6))
        svg.add(dice_at(svg, num, x, 218, 58))


@picture(10304)
def _(svg):
    card(svg)
    svg.add(line(240, 30, 240, 290, stroke=ink.PAPER_EDGE, sw=2))
    svg.add(castle_at(svg, 120, 280, 1.5, flag=ink.VERMILION))
    svg.add(place(parts.rice_bowl(svg, full=False), 256, 110, 1.1))
    svg.add(place(parts.nobori(svg, cloth=ink.INDIGO), 430, 200, 1.0, 72))


@picture(10400)
def _(svg):
    card(svg)
    svg.add(portrait_at(svg, 0, 140, 160, 200))
    for k, (x, y, r) in enumerate(((300, 70, -20), (340, 110, 15), (320, 160, -5))):
        svg.add(place(parts.koban(svg), x, y, 0.42, r))
    for k in range(6):
        x = 290 + (k % 3) * 38
        y = 250 - (k // 3) * 20
        svg.add(place(parts.koban(svg), x, y - 20, 0.45, 80))
    svg.add(parts.star_shape(svg, 410, 80, 12, ink.GOLD_LIGHT, sw=2, inner=0.3),
            parts.star_shape(svg, 270, 120, 9, ink.GOLD_LIGHT, sw=2, inner=0.3))


@picture(10401)
def _(svg):
    card(svg)
    orange = "#ffa83b"
    svg.add(stars_at(svg, 80, 200, 64, [orange, orange, orange, ink.WHITE, ink.WHITE]))
    svg.add(parts.brush_arrow([(90, 140), (240, 110), (390, 60)], color=ink.VERMILION, width=9))


@picture(10500)
def _(svg):
    card(svg)
    svg.add(parts.burst(240, 56, 56, 30, 14, ink.GOLD_LIGHT, sw=2.5))
    svg.add(obi(svg, 110, 60, 260, 84, blue=True))
    svg.add(dice_at(svg, 5, 210, 102, 54, technique=True), dice_at(svg, 6, 272, 102, 54, technique=True))
    for k, (num, glow) in enumerate(((2, False), (5, True), (6, True))):
        svg.add(dice_at(svg, num, 160 + k * 80, 240, 62, glow=glow))


@picture(10501)
def _(svg):
    card(svg)
    svg.add(rect(30, 40, 420, 110, fill="#3d2f2a", stroke=INK, sw=3, rx=12))
    for k, num in enumerate((3, 5, 6, 4, 6, 5)):
        svg.add(dice_at(svg, num, 80 + k * 64, 95, 52, technique=True))
    for k in range(3):
        svg.add(parts.brush_arrow([(330 - k * 110, 200), (270 - k * 110, 200)], color=ink.INDIGO, width=6))
    svg.add(parts.arrow_right(60, 250, 40, fill=ink.GOLD))


@picture(10600)
def _(svg):
    card(svg)
    svg.add(portrait_at(svg, 0, 150, 150, 200))
    drop = svg.linear([(0, "#eaf4ff"), (1, "#8cb7e6")], 0, 40, 0, 90)
    svg.add(path("M230 44 Q244 70 240 80 Q230 92 220 80 Q216 70 230 44 Z", fill=drop, stroke=INK, sw=2.5))
    svg.add(place(parts.nobori(svg, cloth=ink.INDIGO), 280, 40, 1.3, 25))
    svg.add(stars_at(svg, 270, 270, 40, [ink.WHITE, ink.WHITE, ink.WHITE, None]))


@picture(10700)
def _(svg):
    card(svg)
    for k, blue in enumerate((True, False)):
        x = 40 + k * 210
        svg.add(obi(svg, x, 120, 190, 70, blue=blue))
        svg.add(place(_waza_emblem(blue), x + 64, 56, 0.8))


def _waza_emblem(blue):
    tone = ink.INDIGO if blue else ink.VERMILION
    out = [circle(40, 40, 37, fill=tone, stroke=INK, sw=3), circle(40, 40, 31, fill=None, stroke=ink.GOLD_LIGHT, sw=2)]
    if blue:
        for rot in (45, -45):
            out.append(group([rect(-3, -28, 6, 40, fill=ink.SILVER_LIGHT, stroke=INK, sw=1.6), rect(-8, 12, 16, 4, fill=ink.GOLD, stroke=INK, sw=1.4),
                              rect(-2.5, 16, 5, 12, fill=INK)], tr(40, 40, 1, rot)))
    else:
        out.append(group([ellipse(0, -8, 20, 22, fill=ink.GOLD_LIGHT, stroke=INK, sw=2), circle(0, -8, 7, fill=ink.VERMILION, stroke=INK, sw=1.4),
                          rect(-3, 12, 6, 18, fill=ink.WOOD_DARK, stroke=INK, sw=1.4)], tr(40, 42, 1, -20)))
    return out


def _emblem_disc(svg, x, y, tone, elems):
    return [circle(x, y, 40, fill=ink.PAPER_LIGHT, stroke=tone, sw=4), place(elems, x - 28, y - 28, 0.56)]


@picture(10701)
def _(svg):
    card(svg)
    svg.add(obi(svg, 20, 40, 440, 60, blue=True))
    fist = [parts.burst(50, 50, 46, 24, 10, ink.GOLD_LIGHT, sw=3), circle(50, 50, 20, fill=ink.SKIN, stroke=INK, sw=3)]
    wall = [place(parts.stone_wall(svg, 100, 80, crack=True), 0, 10)]
    beckon = parts.hand_pointer(fill=ink.SKIN)
    rope = parts.rope_coil(ink.INDIGO)
    for k, elems in enumerate((fist, wall, beckon, rope)):
        svg.add(_emblem_disc(svg, 80 + k * 106, 200, ink.INDIGO, elems))


@picture(10702)
def _(svg):
    card(svg)
    svg.add(obi(svg, 20, 40, 440, 60, blue=False))
    rumour = parts.scroll(svg, 4, 30, 92, 40) + [ellipse(30, 84, 14, 8, fill=ink.VERMILION, stroke=INK, sw=2)]
    split = (parts.brush_arrow([(50, 90), (50, 50), (16, 12)], width=6) + parts.brush_arrow([(50, 90), (50, 50), (84, 12)], width=6))
    coin = parts.hand_pointer(fill=ink.SKIN) + [place(parts.koban(svg), 62, 0, 0.4)]
    for k, elems in enumerate((rumour, split, coin)):
        svg.add(_emblem_disc(svg, 100 + k * 140, 200, ink.VERMILION, elems))


@picture(10800)
def _(svg):
    card(svg)
    svg.add(castle_at(svg, 170, 300, 2.2))
    svg.add(portrait_at(svg, 1, 170, 96, 120))
    svg.add(path(ink.smooth_d([(260, 70), (270, 40), (330, 30), (400, 40), (420, 70), (400, 100), (330, 106), (290, 104), (262, 126),
                               (270, 96)], tension=0.35), fill=ink.WHITE, stroke=INK, sw=3))
    svg.add(place(parts.hourglass(svg), 330, 170, 0.8), place(parts.hourglass(svg), 390, 170, 0.8))


@picture(10801)
def _(svg):
    card(svg)
    svg.add(line(240, 30, 240, 290, stroke=ink.PAPER_EDGE, sw=2))
    svg.add(portrait_at(svg, 0, 120, 150, 170))
    for y in (170, 195):
        svg.add(path(f"M40 {y} Q120 {y + 22} 200 {y - 6}", fill=None, stroke=INK, sw=9),
                path(f"M40 {y} Q120 {y + 22} 200 {y - 6}", fill=None, stroke=ink.INDIGO_LIGHT, sw=5))
    svg.add(portrait_at(svg, 3, 360, 120, 140))
    svg.add(place(parts.handshake(), 290, 220, 0.9))


@picture(10802)
def _(svg):
    card(svg)
    ground(svg, 264)
    svg.add(castle_at(svg, 110, 280, 1.3))
    svg.add(place(parts.nobori(svg), 130, 60, 0.8))
    svg.add(portrait_at(svg, 1, 310, 190, 150))
    svg.add(place(parts.nobori(svg), 380, 60, 1.5))
    svg.add(petals(svg, [(60, 60, 0.3, 0), (250, 50, 0.28, 30), (420, 240, 0.3, -20), (220, 140, 0.24, 50), (440, 120, 0.22, 10)]))


@picture(11100)
def _(svg):
    card(svg)
    svg.add(bale_stack(svg, 100, 250, 0.75))
    svg.add(path("M240 160 m-44 0 a44 44 0 1 1 44 44 a30 30 0 1 1 -30 -30", fill=None, stroke=ink.INDIGO, sw=8))
    svg.add(rect(310, 60, 150, 70, fill="#3d2f2a", stroke=INK, sw=3, rx=10))
    for k, num in enumerate((4, 6)):
        svg.add(dice_at(svg, num, 345 + k * 52, 95, 40, technique=True))
    for k, (num, x, y, r) in enumerate(((5, 350, 210, -20), (3, 420, 240, 25))):
        svg.add(place(parts.die_face(svg, num, 0, 0, 100, technique=True), x - 25, y - 25, 0.5, r))
        svg.add(parts.speed_lines(x - 60, y - 20, 30, 3, 3))


@picture(11200)
def _(svg):
    card(svg)
    svg.add(ink.blob([(30, 250), (60, 120), (170, 70), (330, 70), (450, 140), (440, 270), (300, 296), (120, 296)],
                     fill=TINTS[6], stroke=INK, sw=3))
    svg.add(castle_at(svg, 390, 230, 0.9))
    for k, cloth in enumerate((ink.INDIGO, ink.VERMILION, ink.MOSS)):
        x, y = 90 + k * 80, 140 + (k % 2) * 50
        svg.add(place(parts.nobori(svg, cloth=cloth), x, y, 0.7))
        svg.add(place(parts.tawara(svg), x + 30, y + 60, 0.32))
        svg.add(parts.star_shape(svg, x + 20, y + 96, 9, ink.WHITE, sw=2))
    svg.add(parts.brush_arrow([(120, 280), (250, 270), (330, 240)], color=ink.VERMILION, width=6, dashed=True))


def read_list():
    ids = []
    with open(LIST, encoding="utf-8") as f:
        for row in f:
            row = row.strip()
            if row and not row.startswith("#"):
                ids.append(int(row.split("\t")[0].replace("help_", "")))
    return ids


def main():
    os.makedirs(OUT, exist_ok=True)
    wanted = read_list()
    missing = [i for i in wanted if i not in PICTURES]
    if missing:
        sys.exit(f"no drawing for help pictures {missing}")
    for pid in wanted:
        svg = ink.Svg(W, H, f"help_{pid}")
        PICTURES[pid](svg)
        svg.save(os.path.join(OUT, f"help_{pid}.svg"))
    print(f"{len(wanted)} help pictures")


if __name__ == "__main__":
    main()
