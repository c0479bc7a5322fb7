"""Drawings shared by the sprites and the help pictures. Each function draws into a local box
(documented per function) and returns a list of SVG elements; callers place it with
ink.group(parts, ink.tr(x, y, scale)). Gradients are registered on the Svg given."""

import math

import ink
from ink import (INK, blob, brush, circle, ellipse, group, line, path, poly, rect, star_points, tr)


# --- castle ---------------------------------------------------------------------------------

def roof(cx, base_y, w, h, fill=ink.ROOF, edge=ink.INK, sw=2.0):
    """A tiled roof with upturned eaves: bottom edge at base_y, width w, height h."""
    lx, rx = cx - w / 2, cx + w / 2
    top = base_y - h
    d = (f"M{lx:.1f} {base_y - h * 0.32:.1f} "
         f"Q{lx + w * 0.08:.1f} {base_y:.1f} {lx + w * 0.2:.1f} {base_y:.1f} "
         f"L{rx - w * 0.2:.1f} {base_y:.1f} "
         f"Q{rx - w * 0.08:.1f} {base_y:.1f} {rx:.1f} {base_y - h * 0.32:.1f} "
         f"Q{rx - w * 0.12:.1f} {base_y - h * 0.45:.1f} {cx + w * 0.28:.1f} {top:.1f} "
         f"L{cx - w * 0.28:.1f} {top:.1f} "
         f"Q{lx + w * 0.12:.1f} {base_y - h * 0.45:.1f} {lx:.1f} {base_y - h * 0.32:.1f} Z")
    return [path(d, fill=fill, stroke=edge, sw=sw),
            line(lx + w * 0.2, base_y - 1.2, rx - w * 0.2, base_y - 1.2, stroke=ink.ROOF_LIGHT, sw=sw * 0.8)]


def castle(svg, sw=2.4):
    """A castle keep on stone walls in a 100 x 100 box (base at y 96)."""
    stone = svg.linear([(0, "#b3ab9c"), (1, ink.STONE_DARK)], 0, 62, 0, 96)
    wall = svg.linear([(0, ink.WALL), (1, "#e6dfcf")], 0, 20, 0, 70)
    out = []
    # stone base (ishigaki) with the curved batter of real walls
    out.append(path("M10 96 Q20 80 22 64 L78 64 Q80 80 90 96 Z", fill=stone, stroke=INK, sw=sw))
    for y, x0, x1 in ((74, 19, 81), (85, 14, 86)):
        out.append(line(x0, y, x1, y, stroke=ink.STONE_DARK, sw=1.2))
    for x, y0, y1 in ((35, 64, 74), (55, 64, 74), (28, 74, 85), (48, 74, 85), (68, 74, 85), (38, 85, 96), (62, 85, 96)):
        out.append(line(x, y0, x, y1, stroke=ink.STONE_DARK, sw=1.0))
    # three storeys, widest at the bottom
    out.append(rect(26, 50, 48, 15, fill=wall, stroke=INK, sw=sw))
    out += [rect(x, 54, 5, 6, fill=INK) for x in (32, 42, 53, 63)]
    out += roof(50, 52, 64, 11, sw=sw)
    out.append(rect(32, 34, 36, 13, fill=wall, stroke=INK, sw=sw))
    out += [rect(x, 38, 5, 5, fill=INK) for x in (38, 47.5, 57)]
    out += roof(50, 36, 52, 10, sw=sw)
    # karahafu gable on the middle roof
    out.append(path("M43 30 Q50 22 57 30", fill=None, stroke=INK, sw=sw * 0.8))
    out.append(rect(38, 18, 24, 11, fill=wall, stroke=INK, sw=sw))
    out += [rect(x, 21, 4, 5, fill=INK) for x in (43, 53)]
    out += roof(50, 20, 40, 10, sw=sw)
    # golden shachihoko on the ridge
    gold = svg.linear([(0, ink.GOLD_LIGHT), (1, ink.GOLD_DARK)], 0, 4, 0, 12)
    out.append(path("M38.5 11 Q37 6 40 4 Q41 8 43 10 Z", fill=gold, stroke=INK, sw=1))
    out.append(path("M61.5 11 Q63 6 60 4 Q59 8 57 10 Z", fill=gold, stroke=INK, sw=1))
    return out


def nobori(svg, cloth=ink.VERMILION, crest=ink.GOLD, sw=2.2):
    """A war banner (nobori) on its pole in a 60 x 100 box; pole on the left."""
    shade = svg.linear([(0, cloth), (1, ink.VERMILION_DARK if cloth == ink.VERMILION else ink.INDIGO_DARK)], 14, 0, 54, 0)
    out = [rect(8, 2, 5, 96, fill=ink.WOOD, stroke=INK, sw=1.6, rx=2),
           rect(6, 10, 50, 4, fill=ink.WOOD, stroke=INK, sw=1.4, rx=2)]
    out.append(path("M14 14 L52 14 L52 80 Q44 76 38 82 Q30 88 24 82 Q18 78 14 82 Z", fill=shade, stroke=INK, sw=sw))
    for y in (22, 36, 50, 64):
        out.append(rect(11.5, y, 5, 3, fill=ink.WHITE, stroke=INK, sw=0.8))
    out.append(circle(33, 38, 11, fill=crest, stroke=INK, sw=1.6))
    out.append(path(ink.smooth_d(ink.circle_points(33, 38, 5.5, 3, rot=-90)), fill=cloth, stroke=INK, sw=1.0))
    return out


def crest_mon(cx, cy, r, fill=ink.GOLD, stroke=INK, center=ink.VERMILION):
    """A simple family crest: a ring with three commas (mitsudomoe-like swirl)."""
    out = [circle(cx, cy, r, fill=fill, stroke=stroke, sw=r * 0.12)]
    for k in range(3):
        a = math.radians(k * 120 - 90)
        hx, hy = cx + r * 0.38 * math.cos(a), cy + r * 0.38 * math.sin(a)
        tail = [(hx, hy), (cx + r * 0.62 * math.cos(a + 1.2), cy + r * 0.62 * math.sin(a + 1.2)),
                (cx + r * 0.55 * math.cos(a + 2.2), cy + r * 0.55 * math.sin(a + 2.2))]
        out.append(circle(hx, hy, r * 0.24, fill=center))
        out.append(brush(tail, r * 0.42, r * 0.04, r * 0.3, fill=center))
    return out


# --- small icons ----------------------------------------------------------------------------

def sakura(svg, cx=50, cy=50, r=44, fill=None, stroke=INK, sw=2.5):
    """A five-petalled cherry blossom."""
    grad = fill or svg.radial([(0, ink.SAKURA_LIGHT), (0.6, ink.SAKURA), (1, ink.SAKURA_DARK)], cx, cy, r)
    out = []
    for k in range(5):
        a = math.radians(k * 72 - 90)
        ca, sa = math.cos(a), math.sin(a)

        def p(u, v):  # u along the petal, v across it
            return (cx + ca * u * r - sa * v * r, cy + sa * u * r + ca * v * r)
        pts = [p(0.08, 0), p(0.45, -0.32), p(0.95, -0.22), p(0.86, 0), p(0.95, 0.22), p(0.45, 0.32)]
        out.append(path(ink.smooth_d(pts, tension=0.6), fill=grad, stroke=stroke, sw=sw))
    out.append(circle(cx, cy, r * 0.16, fill=ink.GOLD, stroke=stroke, sw=sw * 0.6))
    for k in range(5):
        a = math.radians(k * 72 - 54)
        out.append(line(cx + math.cos(a) * r * 0.16, cy + math.sin(a) * r * 0.16,
                        cx + math.cos(a) * r * 0.34, cy + math.sin(a) * r * 0.34, stroke=ink.SAKURA_DARK, sw=sw * 0.6))
    return out


def padlock(svg, sw=3.0):
    """A padlock in a 100 x 100 box."""
    body = svg.linear([(0, ink.GOLD_LIGHT), (0.5, ink.GOLD), (1, ink.GOLD_DARK)], 0, 44, 0, 94)
    return [path("M30 48 L30 32 Q30 10 50 10 Q70 10 70 32 L70 48", fill=None, stroke=INK, sw=14),
            path("M30 48 L30 32 Q30 10 50 10 Q70 10 70 32 L70 48", fill=None, stroke="#8c8f96", sw=8),
            rect(18, 44, 64, 50, fill=body, stroke=INK, sw=sw, rx=9),
            circle(50, 63, 7, fill=INK), path("M46 65 L54 65 L56 80 L44 80 Z", fill=INK),
            line(24, 50, 76, 50, stroke=ink.GOLD_LIGHT, sw=2)]


def tawara(svg, sw=2.6):
    """A straw rice bale (tawara) lying on its side, in a 100 x 70 box."""
    straw = svg.linear([(0, "#ecd593"), (0.5, ink.STRAW), (1, ink.STRAW_DARK)], 0, 8, 0, 66)
    out = [path("M18 10 L82 10 Q96 37 82 64 L18 64 Q4 37 18 10 Z", fill=straw, stroke=INK, sw=sw)]
    for x in (30, 50, 70):
        out.append(path(f"M{x} 10 Q{x + 4} 37 {x} 64", fill=None, stroke=ink.WOOD_DARK, sw=4))
        out.append(path(f"M{x} 10 Q{x + 4} 37 {x} 64", fill=None, stroke="#c7a15a", sw=1.5))
    out.append(ellipse(18, 37, 8, 26, fill="#e8cf86", stroke=INK, sw=sw))
    for k in range(6):
        a = math.radians(k * 60)
        out.append(line(18, 37, 18 + 6 * math.cos(a), 37 + 20 * math.sin(a), stroke=ink.STRAW_DARK, sw=1.2))
    return out


def rice_bowl(svg, full=True, sw=2.6):
    """A bowl of rice in a 100 x 80 box."""
    bowl = svg.linear([(0, ink.VERMILION_LIGHT), (1, ink.VERMILION_DARK)], 0, 40, 0, 78)
    out = []
    if full:
        out.append(blob([(14, 42), (26, 22), (42, 14), (58, 14), (74, 22), (86, 42)], fill=ink.WHITE, stroke=INK, sw=sw))
        for x, y in ((36, 26), (48, 21), (60, 27), (44, 33), (66, 35), (30, 36)):
            out.append(ellipse(x, y, 2.8, 1.6, fill="none", stroke="#c9c1b0", sw=1))
    out.append(path("M8 42 L92 42 Q88 70 60 74 L40 74 Q12 70 8 42 Z", fill=bowl, stroke=INK, sw=sw))
    out.append(rect(38, 74, 24, 5, fill=ink.VERMILION_DARK, stroke=INK, sw=sw * 0.8, rx=2))
    out.append(path("M18 50 Q50 58 82 50", fill=None, stroke=ink.GOLD_LIGHT, sw=2))
    return out


def koban(svg, sw=2.4):
    """An oval gold koban coin, upright, in a 70 x 100 box."""
    gold = svg.linear([(0, ink.GOLD_LIGHT), (0.45, ink.GOLD), (1, ink.GOLD_DARK)], 8, 6, 62, 94)
    out = [ellipse(35, 50, 30, 45, fill=gold, stroke=INK, sw=sw),
           ellipse(35, 50, 24, 38, fill=None, stroke=ink.GOLD_DARK, sw=1.4)]
    for y in range(24, 80, 6):
        half = 22 * math.sqrt(max(0.0, 1 - ((y - 50) / 36) ** 2))
        out.append(line(35 - half, y, 35 + half, y, stroke=ink.GOLD_DARK, sw=1.1, op=0.7))
    out.append(rect(27, 14, 16, 9, fill=ink.GOLD_LIGHT, stroke=ink.GOLD_DARK, sw=1.2, rx=2))
    out.append(rect(27, 77, 16, 9, fill=ink.GOLD_LIGHT, stroke=ink.GOLD_DARK, sw=1.2, rx=2))
    out.append(path("M20 30 Q24 20 33 17", fill=None, stroke=ink.WHITE, sw=2.5, op=0.8))
    return out


def star_shape(svg, cx, cy, r, fill, stroke=INK, sw=3.0, inner=0.45):
    return path(ink.smooth_d(star_points(cx, cy, r, r * inner), tension=0.12), fill=fill, stroke=stroke, sw=sw)


def die_face(svg, num, x=0, y=0, size=100, technique=False, sw=3.0):
    """A die showing num pips in a size x size box. Technique dice have a double frame."""
    face = svg.linear([(0, ink.WHITE), (1, "#ede5d2")], x, y, x + size, y + size)
    s = size / 100
    out = [rect(x + 4 * s, y + 4 * s, 92 * s, 92 * s, fill=face, stroke=INK, sw=sw, rx=18 * s)]
    if technique:
        out.append(rect(x + 12 * s, y + 12 * s, 76 * s, 76 * s, fill=None, stroke=ink.INK_SOFT, sw=1.5 * s, rx=10 * s))
    spots = {1: [(50, 50)], 2: [(30, 30), (70, 70)], 3: [(28, 28), (50, 50), (72, 72)],
             4: [(30, 30), (70, 30), (30, 70), (70, 70)], 5: [(28, 28), (72, 28), (50, 50), (28, 72), (72, 72)],
             6: [(30, 26), (70, 26), (30, 50), (70, 50), (30, 74), (70, 74)]}[num]
    if num == 1:
        out.append(circle(x + 50 * s, y + 50 * s, 15 * s, fill=ink.VERMILION, stroke=ink.VERMILION_DARK, sw=1.5 * s))
    else:
        r = (9 if num <= 4 else 8) * s
        out += [circle(x + px * s, y + py * s, r, fill=INK) for px, py in spots]
    return out


def seal_stamp(svg, cx=50, cy=50, r=44, color=ink.VERMILION):
    """A round vermilion seal, hand-stamped: ring and an abstract brush mark (the 'done' stamp)."""
    out = [circle(cx, cy, r, fill=None, stroke=color, sw=r * 0.14),
           circle(cx, cy, r * 0.72, fill=None, stroke=color, sw=r * 0.05)]
    out.append(brush([(cx - r * 0.45, cy - r * 0.05), (cx - r * 0.12, cy + r * 0.38), (cx + r * 0.5, cy - r * 0.45)],
                     r * 0.12, r * 0.06, r * 0.24, fill=color))
    for a in (20, 140, 250):
        rad = math.radians(a)
        out.append(circle(cx + r * 0.98 * math.cos(rad), cy + r * 0.98 * math.sin(rad), r * 0.06, fill=ink.PAPER_LIGHT))
    return out


def medal(svg, metal, cx=50, cy=58, r=34, ribbon=(ink.VERMILION, ink.INDIGO)):
    """A round medal on two ribbon tails; metal = 'gold' | 'silver' | 'bronze'."""
    light, mid, dark = {"gold": (ink.GOLD_LIGHT, ink.GOLD, ink.GOLD_DARK),
                        "silver": (ink.SILVER_LIGHT, ink.SILVER, ink.SILVER_DARK),
                        "bronze": (ink.BRONZE_LIGHT, ink.BRONZE, ink.BRONZE_DARK)}[metal]
    disc = svg.linear([(0, light), (0.5, mid), (1, dark)], cx - r, cy - r, cx + r, cy + r)
    out = [path(f"M{cx - 22} {cy - r - 20} L{cx - 4} {cy - 6} L{cx - 20} {cy + 2} L{cx - 36} {cy - r - 14} Z",
                fill=ribbon[0], stroke=INK, sw=2),
           path(f"M{cx + 22} {cy - r - 20} L{cx + 4} {cy - 6} L{cx + 20} {cy + 2} L{cx + 36} {cy - r - 14} Z",
                fill=ribbon[1], stroke=INK, sw=2),
           circle(cx, cy, r, fill=disc, stroke=INK, sw=3),
           circle(cx, cy, r * 0.76, fill=None, stroke=dark, sw=2),
           star_shape(svg, cx, cy, r * 0.5, light, stroke=dark, sw=2),
           path(f"M{cx - r * 0.65} {cy - r * 0.3} Q{cx - r * 0.5} {cy - r * 0.7} {cx - r * 0.1} {cy - r * 0.8}",
                fill=None, stroke=ink.WHITE, sw=3, op=0.7)]
    return out


def burst(cx, cy, r_out, r_in, n, fill, stroke=INK, sw=2.5, rot=0):
    """A spiky manga burst."""
    return poly(star_points(cx, cy, r_out, r_in, n, rot), fill=fill, stroke=stroke, sw=sw)


def scroll(svg, x, y, w, h, paper=ink.PAPER_LIGHT, rod=ink.WOOD_DARK):
    """An unrolled hand scroll with rods at both ends."""
    return [rect(x + 8, y, w - 16, h, fill=paper, stroke=INK, sw=2.5),
            line(x + 16, y + 8, x + w - 16, y + 8, stroke=ink.GOLD, sw=2),
            line(x + 16, y + h - 8, x + w - 16, y + h - 8, stroke=ink.GOLD, sw=2),
            rect(x, y - 6, 12, h + 12, fill=rod, stroke=INK, sw=2, rx=4),
            rect(x + w - 12, y - 6, 12, h + 12, fill=rod, stroke=INK, sw=2, rx=4)]


def arrow_right(cx, cy, size, fill=ink.VERMILION, stroke=INK, sw=2.5):
    s = size / 100
    pts = [(10, 38), (56, 38), (56, 14), (94, 50), (56, 86), (56, 62), (10, 62)]
    return [poly([(cx + (px - 50) * s, cy + (py - 50) * s) for px, py in pts], fill=fill, stroke=stroke, sw=sw)]


def cloud(cx, cy, w, fill=ink.PAPER_LIGHT, stroke=ink.GOLD, sw=2.0):
    """A stylised flat cloud band (suyari-gasumi) element."""
    h = w * 0.28
    d = (f"M{cx - w / 2} {cy + h / 2} Q{cx - w / 2} {cy - h / 2} {cx - w * 0.3} {cy - h / 2} "
         f"Q{cx - w * 0.25} {cy - h} {cx - w * 0.05} {cy - h * 0.75} Q{cx + w * 0.15} {cy - h * 1.1} {cx + w * 0.28} {cy - h / 2} "
         f"Q{cx + w / 2} {cy - h / 2} {cx + w / 2} {cy + h / 2} Z")
    return [path(d, fill=fill, stroke=stroke, sw=sw)]


def puffy_cloud(puffs, fill=ink.PAPER_LIGHT, stroke=ink.GOLD, sw=3.0, curl=ink.GOLD_DARK):
    """A rounded cloud made of overlapping puffs (cx, cy, r), outlined around the whole: every
    puff is first drawn as a wider outline, then all are filled over it, so only the outer edge
    shows. A small curl sits in the biggest puff, as on painted auspicious clouds."""
    out = [circle(cx, cy, r + sw / 2, fill=stroke) for cx, cy, r in puffs]
    out += [circle(cx, cy, r - sw / 2, fill=fill) for cx, cy, r in puffs]
    cx, cy, r = max(puffs, key=lambda p: p[2])
    out.append(path(f"M{cx - r * 0.45} {cy + r * 0.15} Q{cx - r * 0.45} {cy - r * 0.4} {cx} {cy - r * 0.4} "
                    f"Q{cx + r * 0.4} {cy - r * 0.4} {cx + r * 0.35} {cy} Q{cx + r * 0.3} {cy + r * 0.25} {cx + r * 0.05} {cy + r * 0.2}",
                    fill=None, stroke=curl, sw=sw * 0.7, op=0.8))
    return out


# --- people -----------------------------------------------------------------------------------

def _face(cx, cy, fierce, female, sly=False):
    """Face features around (cx, cy) for a face about 70 wide."""
    out = []
    if female:
        for side in (-1, 1):
            ex = cx + side * 14
            if sly:
                out.append(brush([(ex - 7 * side, cy - 1), (ex, cy - 4), (ex + 8 * side, cy - 2)], 2.2, 1.2, 4.0))
                out.append(ellipse(ex + side, cy + 0.5, 3.2, 2.4, fill=INK))
            else:
                out.append(brush([(ex - 8 * side, cy - 2), (ex, cy - 6), (ex + 8 * side, cy - 3)], 2.0, 1.5, 4.5))
                out.append(ellipse(ex, cy + 1, 3.6, 4.4, fill=INK))
                out.append(circle(ex + 1.2, cy - 0.5, 1.2, fill=ink.WHITE))
            out.append(brush([(ex - 7 * side, cy - 12), (ex + 6 * side, cy - 14)], 1.6, 0.6, 2.4))
        out.append(path(f"M{cx - 1} {cy + 9} Q{cx} {cy + 11} {cx + 1.5} {cy + 10}", fill=None, stroke=ink.SKIN_SHADE, sw=1.6))
        out.append(path(f"M{cx - 5} {cy + 18} Q{cx} {cy + 21} {cx + 5} {cy + 18}", fill=None, stroke=ink.VERMILION, sw=2.4))
        out.append(ellipse(cx - 19, cy + 10, 5, 2.6, fill=ink.SAKURA, op=0.7))
        out.append(ellipse(cx + 19, cy + 10, 5, 2.6, fill=ink.SAKURA, op=0.7))
    else:
        for side in (-1, 1):
            ex = cx + side * 14
            if fierce:
                out.append(brush([(ex - 9 * side, cy - 13), (ex + 8 * side, cy - 8)], 6.5, 3.0, 6.0))
                out.append(path(f"M{ex - 7} {cy - 1} Q{ex} {cy - 5} {ex + 7} {cy - 1} Q{ex} {cy + 3} {ex - 7} {cy - 1} Z",
                                fill=ink.WHITE, stroke=INK, sw=1.8))
                out.append(circle(ex + side * 0.5, cy - 0.8, 2.6, fill=INK))
            else:
                out.append(brush([(ex - 8 * side, cy - 11), (ex + 8 * side, cy - 12)], 4.0, 1.5, 4.5))
                out.append(brush([(ex - 7, cy - 1), (ex, cy + 1), (ex + 7, cy - 1)], 1.6, 1.6, 3.2))
        out.append(path(f"M{cx - 2} {cy + 10} Q{cx + 2} {cy + 12} {cx + 3} {cy + 9}", fill=None, stroke=ink.SKIN_SHADE, sw=2))
        if fierce:
            out.append(brush([(cx - 4, cy + 16), (cx - 14, cy + 19), (cx - 20, cy + 25)], 4.5, 1, 5))
            out.append(brush([(cx + 4, cy + 16), (cx + 14, cy + 19), (cx + 20, cy + 25)], 4.5, 1, 5))
            out.append(brush([(cx - 6, cy + 22), (cx + 6, cy + 22)], 2.4, 2.4, 3))
        else:
            out.append(brush([(cx - 6, cy + 20), (cx, cy + 21), (cx + 6, cy + 20)], 2.0, 2.0, 2.6))
            out.append(brush([(cx, cy + 24), (cx - 1, cy + 34), (cx + 1, cy + 42)], 3.5, 0.8, 3.5))
    return out


def portrait(svg, kind):
    """A bust in a 256 x 256 box. kind = Icon + Gender * 2: 0 blue male (bold warrior),
    1 red male (schemer), 2 blue female (warrior), 3 red female (schemer)."""
    blue = kind in (0, 2)
    tone_light, tone, tone_dark = ((ink.INDIGO_LIGHT, ink.INDIGO, ink.INDIGO_DARK) if blue
                                   else (ink.VERMILION_LIGHT, ink.VERMILION, ink.VERMILION_DARK))
    back = svg.radial([(0, "#fffaf0"), (0.7, "#dfe6f0" if blue else "#f6dfd6"),
                       (1, "#b9c8de" if blue else "#e9b9aa")], 128, 110, 124)
    skin = svg.linear([(0, ink.SKIN), (1, ink.SKIN_SHADE)], 0, 80, 0, 170)
    body = svg.linear([(0, tone_light), (0.5, tone), (1, tone_dark)], 0, 170, 0, 256)
    out = [circle(128, 128, 122, fill=back, stroke=INK, sw=4),
           circle(128, 128, 113, fill=None, stroke=tone, sw=3, op=0.6)]
    cx, cy = 128, 118
    if kind == 0:
        out += _warrior_male(svg, cx, cy, skin, body, tone, tone_dark)
    elif kind == 1:
        out += _schemer_male(svg, cx, cy, skin, body, tone, tone_dark)
    elif kind == 2:
        out += _warrior_female(svg, cx, cy, skin, body, tone, tone_dark)
    else:
        out += _schemer_female(svg, cx, cy, skin, body, tone, tone_dark)
    return out


def _shoulders_armour(body, tone_dark, cx):
    out = [path(f"M{cx - 100} 250 Q{cx - 96} 190 {cx - 40} 176 L{cx + 40} 176 Q{cx + 96} 190 {cx + 100} 250 Z",
                fill=body, stroke=INK, sw=4)]
    for side in (-1, 1):
        x0 = cx + side * 54
        out.append(path(f"M{x0 - 34} 186 L{x0 + 34} 186 L{x0 + 38} 246 L{x0 - 38} 246 Z", fill=body, stroke=INK, sw=3.5))
        for k in range(1, 4):
            y = 186 + k * 15
            out.append(line(x0 - 34 - k, y, x0 + 34 + k, y, stroke=tone_dark, sw=2.5))
            for j in range(-2, 3):
                out.append(line(x0 + j * 13, y - 15, x0 + j * 13.5, y, stroke=ink.GOLD, sw=1.4, op=0.8))
    return out


def _warrior_male(svg, cx, cy, skin, body, tone, tone_dark):
    out = _shoulders_armour(body, tone_dark, cx)
    out.append(path(f"M{cx - 26} 150 L{cx + 26} 150 L{cx + 30} 182 L{cx - 30} 182 Z", fill=skin, stroke=INK, sw=3))
    # face
    out.append(path(f"M{cx - 36} {cy - 18} Q{cx - 38} {cy + 30} {cx} {cy + 50} Q{cx + 38} {cy + 30} {cx + 36} {cy - 18} Z",
                    fill=skin, stroke=INK, sw=3.5))
    out += _face(cx, cy + 6, fierce=True, female=False)
    # helmet: bowl, brim, side flaps, crescent crest
    helm = svg.linear([(0, "#3e4d6c"), (1, "#151b29")], 0, 40, 0, 100)
    out.append(path(f"M{cx - 52} {cy - 12} Q{cx - 50} {cy - 76} {cx} {cy - 80} Q{cx + 50} {cy - 76} {cx + 52} {cy - 12} Z",
                    fill=helm, stroke=INK, sw=4))
    for k in range(-3, 4):
        out.append(path(f"M{cx + k * 13} {cy - 14} Q{cx + k * 11} {cy - 50} {cx + k * 3} {cy - 78}", fill=None,
                        stroke="#7e8aa6", sw=1.6, op=0.7))
    out.append(path(f"M{cx - 62} {cy - 14} Q{cx} {cy - 30} {cx + 62} {cy - 14} L{cx + 56} {cy - 4} Q{cx} {cy - 18} {cx - 56} {cy - 4} Z",
                    fill=tone, stroke=INK, sw=3))
    for side in (-1, 1):
        out.append(path(f"M{cx + side * 50} {cy - 14} Q{cx + side * 80} {cy - 12} {cx + side * 78} {cy + 22} "
                        f"Q{cx + side * 62} {cy + 6} {cx + side * 44} {cy - 2} Z", fill=tone, stroke=INK, sw=3))
    gold = svg.linear([(0, ink.GOLD_LIGHT), (1, ink.GOLD_DARK)], 0, cy - 130, 0, cy - 70)
    out.append(path(f"M{cx - 70} {cy - 124} Q{cx - 40} {cy - 64} {cx} {cy - 66} Q{cx + 40} {cy - 64} {cx + 70} {cy - 124} "
                    f"Q{cx + 30} {cy - 80} {cx} {cy - 82} Q{cx - 30} {cy - 80} {cx - 70} {cy - 124} Z",
                    fill=gold, stroke=INK, sw=3))
    out.append(circle(cx, cy - 72, 8, fill=ink.VERMILION, stroke=INK, sw=2.5))
    return out


def _schemer_male(svg, cx, cy, skin, body, tone, tone_dark):
    out = [path(f"M{cx - 104} 252 Q{cx - 100} 186 {cx - 30} 178 L{cx + 30} 178 Q{cx + 100} 186 {cx + 104} 252 Z",
                fill=body, stroke=INK, sw=4)]
    # kataginu wings and white collar
    out.append(path(f"M{cx - 110} 196 L{cx - 34} 176 L{cx - 20} 206 L{cx - 100} 226 Z", fill=tone, stroke=INK, sw=3))
    out.append(path(f"M{cx + 110} 196 L{cx + 34} 176 L{cx + 20} 206 L{cx + 100} 226 Z", fill=tone, stroke=INK, sw=3))
    out.append(path(f"M{cx - 24} 168 L{cx} 214 L{cx + 24} 168 L{cx + 14} 168 L{cx} 196 L{cx - 14} 168 Z",
                    fill=ink.WHITE, stroke=INK, sw=2.5))
    out.append(path(f"M{cx - 22} 150 L{cx + 22} 150 L{cx + 20} 176 L{cx - 20} 176 Z", fill=skin, stroke=INK, sw=3))
    out += crest_mon(cx - 66, 206, 11, fill=ink.WHITE, center=tone_dark)
    out += crest_mon(cx + 66, 206, 11, fill=ink.WHITE, center=tone_dark)
    out.append(path(f"M{cx - 34} {cy - 22} Q{cx - 38} {cy + 30} {cx} {cy + 50} Q{cx + 38} {cy + 30} {cx + 34} {cy - 22} Z",
                    fill=skin, stroke=INK, sw=3.5))
    out += _face(cx, cy + 6, fierce=False, female=False)
    # hair and a tall black eboshi cap
    out.append(path(f"M{cx - 36} {cy - 4} Q{cx - 40} {cy - 36} {cx} {cy - 40} Q{cx + 40} {cy - 36} {cx + 36} {cy - 4} "
                    f"Q{cx + 30} {cy - 22} {cx} {cy - 24} Q{cx - 30} {cy - 22} {cx - 36} {cy - 4} Z", fill=ink.HAIR))
    cap = svg.linear([(0, "#3b3733"), (1, "#141110")], cx - 40, 0, cx + 40, 0)
    out.append(path(f"M{cx - 34} {cy - 30} Q{cx - 36} {cy - 80} {cx - 6} {cy - 108} Q{cx + 30} {cy - 98} {cx + 34} {cy - 30} "
                    f"Q{cx} {cy - 40} {cx - 34} {cy - 30} Z", fill=cap, stroke=INK, sw=3))
    out.append(path(f"M{cx - 20} {cy - 60} Q{cx} {cy - 70} {cx + 22} {cy - 62}", fill=None, stroke="#6b645c", sw=2))
    # a folding fan held up at the shoulder
    fan = svg.linear([(0, ink.PAPER_LIGHT), (1, ink.GOLD_LIGHT)], 0, 120, 0, 200)
    fx, fy = cx + 74, 150
    ribs = [(fx + 60 * math.cos(math.radians(a)), fy + 60 * math.sin(math.radians(a))) for a in range(-150, -29, 20)]
    out.append(path(f"M{fx} {fy} " + " ".join(f"L{x:.1f} {y:.1f}" for x, y in ribs) + " Z", fill=fan, stroke=INK, sw=3))
    for x, y in ribs:
        out.append(line(fx, fy, x, y, stroke=ink.WOOD_DARK, sw=1.3))
    out.append(circle(fx, fy - 36, 9, fill=ink.VERMILION, op=0.85))
    out.append(path(f"M{fx} {fy} L{fx - 10} {fy + 36}", fill=None, stroke=INK, sw=7))
    out.append(path(f"M{fx} {fy} L{fx - 10} {fy + 36}", fill=None, stroke=ink.WOOD_DARK, sw=4))
    out.append(circle(fx, fy, 3.5, fill=ink.GOLD, stroke=INK, sw=1.5))
    return out


def _warrior_female(svg, cx, cy, skin, body, tone, tone_dark):
    out = []
    # naginata blade behind the shoulder
    blade = svg.linear([(0, ink.SILVER_LIGHT), (1, ink.SILVER_DARK)], 180, 20, 230, 90)
    out.append(line(cx + 58, 250, cx + 92, 60, stroke=ink.WOOD_DARK, sw=9))
    out.append(line(cx + 58, 250, cx + 92, 60, stroke=ink.WOOD, sw=5))
    out.append(path(f"M{cx + 88} 66 Q{cx + 82} 30 {cx + 104} 8 Q{cx + 106} 40 {cx + 98} 68 Z", fill=blade, stroke=INK, sw=2.5))
    # long hair behind
    out.append(path(f"M{cx - 44} {cy - 20} Q{cx - 60} {cy + 60} {cx - 50} {cy + 96} L{cx + 50} {cy + 96} "
                    f"Q{cx + 60} {cy + 60} {cx + 44} {cy - 20} Z", fill=ink.HAIR, stroke=INK, sw=3))
    out += _shoulders_armour(body, tone_dark, cx)
    out.append(path(f"M{cx - 18} 150 L{cx + 18} 150 L{cx + 22} 182 L{cx - 22} 182 Z", fill=skin, stroke=INK, sw=3))
    out.append(path(f"M{cx - 32} {cy - 16} Q{cx - 34} {cy + 28} {cx} {cy + 46} Q{cx + 34} {cy + 28} {cx + 32} {cy - 16} Z",
                    fill=skin, stroke=INK, sw=3.5))
    out += _face(cx, cy + 8, fierce=True, female=True)
    # bangs and a white headband with flying tails
    out.append(path(f"M{cx - 38} {cy - 2} Q{cx - 42} {cy - 56} {cx} {cy - 60} Q{cx + 42} {cy - 56} {cx + 38} {cy - 2} "
                    f"L{cx + 26} {cy - 22} L{cx + 12} {cy - 12} L{cx + 2} {cy - 26} L{cx - 12} {cy - 12} L{cx - 24} {cy - 24} Z",
                    fill=ink.HAIR, stroke=INK, sw=3))
    out.append(path(f"M{cx - 40} {cy - 30} Q{cx} {cy - 44} {cx + 40} {cy - 30} L{cx + 40} {cy - 20} Q{cx} {cy - 34} {cx - 40} {cy - 20} Z",
                    fill=ink.WHITE, stroke=INK, sw=2.5))
    out.append(circle(cx, cy - 33, 5, fill=ink.VERMILION))
    out.append(path(f"M{cx - 40} {cy - 26} Q{cx - 64} {cy - 30} {cx - 86} {cy - 12} Q{cx - 66} {cy - 20} {cx - 42} {cy - 18} Z",
                    fill=ink.WHITE, stroke=INK, sw=2.2))
    out.append(path(f"M{cx - 40} {cy - 24} Q{cx - 60} {cy - 14} {cx - 78} {cy + 8} Q{cx - 58} {cy - 6} {cx - 40} {cy - 16} Z",
                    fill=ink.WHITE, stroke=INK, sw=2.2))
    # topknot
    out.append(ellipse(cx, cy - 66, 14, 9, fill=ink.HAIR, stroke=INK, sw=2.5))
    out.append(rect(cx - 4, cy - 72, 8, 12, fill=ink.VERMILION, stroke=INK, sw=1.5))
    return out


def _schemer_female(svg, cx, cy, skin, body, tone, tone_dark):
    out = []
    out.append(path(f"M{cx - 50} {cy - 24} Q{cx - 76} {cy + 70} {cx - 62} {cy + 110} L{cx + 62} {cy + 110} "
                    f"Q{cx + 76} {cy + 70} {cx + 50} {cy - 24} Z", fill=ink.HAIR, stroke=INK, sw=3))
    out.append(path(f"M{cx - 104} 252 Q{cx - 98} 190 {cx - 30} 178 L{cx + 30} 178 Q{cx + 98} 190 {cx + 104} 252 Z",
                    fill=body, stroke=INK, sw=4))
    for k, col in enumerate((ink.GOLD, ink.WHITE, ink.SAKURA)):
        off = 10 - k * 5
        out.append(path(f"M{cx - 26 - off} 170 L{cx} {214 + off} L{cx + 26 + off} 170", fill=None, stroke=col, sw=6))
    out.append(path(f"M{cx - 30} 170 L{cx} 214 L{cx + 30} 170", fill=None, stroke=INK, sw=2))
    # small blossom pattern on the kimono
    for x, y in ((cx - 70, 220), (cx + 62, 232), (cx - 40, 244), (cx + 84, 206)):
        out += sakura(svg, x, y, 9, fill=ink.GOLD_LIGHT, sw=1.2)
    out.append(path(f"M{cx - 16} 150 L{cx + 16} 150 L{cx + 18} 176 L{cx - 18} 176 Z", fill=skin, stroke=INK, sw=3))
    out.append(path(f"M{cx - 32} {cy - 16} Q{cx - 34} {cy + 28} {cx} {cy + 46} Q{cx + 34} {cy + 28} {cx + 32} {cy - 16} Z",
                    fill=skin, stroke=INK, sw=3.5))
    out += _face(cx, cy + 8, fierce=False, female=True, sly=True)
    # swept-up hair with a gold hairpin and a red comb
    out.append(path(f"M{cx - 42} {cy + 4} Q{cx - 50} {cy - 60} {cx} {cy - 64} Q{cx + 50} {cy - 60} {cx + 42} {cy + 4} "
                    f"Q{cx + 34} {cy - 30} {cx + 4} {cy - 34} Q{cx - 30} {cy - 32} {cx - 42} {cy + 4} Z",
                    fill=ink.HAIR, stroke=INK, sw=3))
    out.append(ellipse(cx, cy - 76, 30, 18, fill=ink.HAIR, stroke=INK, sw=3))
    out.append(rect(cx - 18, cy - 64, 36, 7, fill=ink.VERMILION, stroke=INK, sw=2, rx=3))
    out.append(line(cx + 14, cy - 70, cx + 62, cy - 104, stroke=ink.GOLD_DARK, sw=4))
    out += sakura(svg, cx + 64, cy - 106, 12, fill=ink.GOLD_LIGHT, sw=1.6)
    out.append(line(cx + 54, cy - 98, cx + 56, cy - 78, stroke=ink.GOLD, sw=2))
    out.append(circle(cx + 56, cy - 76, 3.5, fill=ink.VERMILION))
    # an open fan held low over the chest, hiding a smile
    fan = svg.linear([(0, ink.GOLD_LIGHT), (1, ink.GOLD)], 0, 150, 0, 210)
    fx, fy = cx - 56, 226
    ribs = [(fx + 66 * math.cos(math.radians(a)), fy + 66 * math.sin(math.radians(a))) for a in range(-115, -4, 15)]
    out.append(path(f"M{fx} {fy} " + " ".join(f"L{x:.1f} {y:.1f}" for x, y in ribs) + " Z", fill=fan, stroke=INK, sw=3))
    for x, y in ribs:
        out.append(line(fx, fy, x, y, stroke=ink.GOLD_DARK, sw=1.2))
    out.append(path(f"M{fx + 30} {fy - 40} Q{fx + 44} {fy - 54} {fx + 58} {fy - 36}", fill=None, stroke=ink.VERMILION, sw=3))
    return out


# --- scenery for the help pictures -----------------------------------------------------------

def hand_pointer(fill=ink.WHITE, sw=3.0):
    """A pointing hand, fingertip at (50, 2), in a 100 x 100 box."""
    return [path("M40 98 L40 14 Q40 2 50 2 Q60 2 60 14 L60 46 L82 50 Q94 52 92 66 L86 98 Z",
                 fill=fill, stroke=INK, sw=sw),
            line(62, 60, 68, 61, stroke=INK, sw=2), line(62, 72, 70, 73, stroke=INK, sw=2)]


def hourglass(svg, sw=2.5):
    """An hourglass in a 60 x 100 box."""
    sand = ink.STRAW
    return [rect(4, 2, 52, 8, fill=ink.WOOD, stroke=INK, sw=sw, rx=2), rect(4, 90, 52, 8, fill=ink.WOOD, stroke=INK, sw=sw, rx=2),
            path("M10 10 L50 10 Q50 36 32 50 Q50 64 50 90 L10 90 Q10 64 28 50 Q10 36 10 10 Z", fill="#eef4f6", stroke=INK, sw=sw),
            path("M16 20 L44 20 Q42 36 30 46 Q18 36 16 20 Z", fill=sand),
            path("M14 88 L46 88 Q44 74 30 70 Q16 74 14 88 Z", fill=sand), line(30, 48, 30, 76, stroke=sand, sw=2)]


def snail(svg, sw=2.5):
    """A snail in a 120 x 80 box, facing right."""
    shell = svg.radial([(0, ink.STRAW), (1, ink.WOOD_DARK)], 46, 38, 34)
    spiral = [(46 + (30 - t * 1.1) * math.cos(t * 0.55), 38 + (30 - t * 1.1) * math.sin(t * 0.55)) for t in range(0, 24)]
    return [path("M10 74 Q40 62 92 66 Q104 60 104 44 L110 26 M100 46 L116 30", fill=None, stroke=INK, sw=sw),
            path("M10 74 Q40 60 92 64 Q102 58 104 44 Q110 52 106 66 Q98 76 10 76 Z", fill="#d9cfb8", stroke=INK, sw=sw),
            circle(46, 38, 32, fill=shell, stroke=INK, sw=sw),
            path(ink.smooth_d(spiral, closed=False), fill=None, stroke=INK, sw=2),
            circle(110, 26, 3, fill=INK), circle(116, 30, 3, fill=INK)]


def speed_lines(x, y, w, n=4, sw=4):
    return [brush([(x + i * 6, y + i * 14), (x + w, y + i * 14)], 1, sw, sw * 0.8) for i in range(n)]


def rope_coil(color=ink.INDIGO, sw=6):
    """A coiled rope in a 100 x 100 box."""
    out = []
    for k in range(4):
        r = 40 - k * 9
        out.append(ellipse(50, 50 + k * 2, r, r * 0.7, fill=None, stroke=INK, sw=sw + 3))
        out.append(ellipse(50, 50 + k * 2, r, r * 0.7, fill=None, stroke=color, sw=sw))
    out.append(brush([(86, 54), (96, 80), (84, 98)], sw + 2, sw * 0.6, sw + 2, fill=color))
    return out


def misu(svg, x, y, w, h):
    """A bamboo blind of the court with its brocade border and tassels."""
    out = [rect(x, y, w, h, fill="#d8c79b", stroke=INK, sw=3)]
    for k in range(1, int(h / 6)):
        out.append(line(x + 2, y + k * 6, x + w - 2, y + k * 6, stroke="#a88e5a", sw=1.2))
    out.append(rect(x - 4, y - 8, w + 8, 14, fill=ink.INDIGO, stroke=INK, sw=2.5))
    for k in range(1, 4):
        out.append(rect(x + w * k / 4 - 5, y, 10, h, fill=ink.INDIGO, stroke=INK, sw=1.5, op=0.9))
    for xx in (x + w * 0.25, x + w * 0.75):
        out.append(line(xx, y + h * 0.6, xx, y + h * 0.6 + 30, stroke=ink.VERMILION, sw=4))
        out.append(path(f"M{xx - 6} {y + h * 0.6 + 28} L{xx + 6} {y + h * 0.6 + 28} L{xx + 4} {y + h * 0.6 + 46} L{xx - 4} {y + h * 0.6 + 46} Z",
                        fill=ink.VERMILION, stroke=INK, sw=1.5))
    return out


def sanbo(svg, sw=2.6):
    """A wooden offering stand in a 120 x 70 box."""
    wood = svg.linear([(0, "#e8cfa2"), (1, ink.WOOD)], 0, 0, 0, 70)
    return [path("M4 8 L116 8 L108 22 L12 22 Z", fill=wood, stroke=INK, sw=sw),
            rect(22, 22, 76, 44, fill=wood, stroke=INK, sw=sw),
            path("M46 34 Q60 26 74 34 Q74 48 60 52 Q46 48 46 34 Z", fill=ink.WOOD_DARK, stroke=INK, sw=1.8)]


def calendar(svg, pages=3, sw=2.6):
    """A hanging calendar with torn-off pages, in a 140 x 160 box."""
    out = [line(70, 4, 40, 30, stroke=INK, sw=2), line(70, 4, 100, 30, stroke=INK, sw=2), circle(70, 4, 4, fill=INK),
           rect(20, 30, 100, 16, fill=ink.VERMILION, stroke=INK, sw=sw, rx=3)]
    for k in range(pages):
        out.append(rect(24 + k * 2, 46 + k * 3, 92, 100, fill=ink.WHITE if k == pages - 1 else ink.PAPER, stroke=INK, sw=sw * 0.8))
    out.append(rect(40, 70, 60, 50, fill=None, stroke=ink.PAPER_EDGE, sw=2))
    for k in range(3):
        out.append(line(46, 82 + k * 14, 94, 82 + k * 14, stroke=ink.INK_SOFT, sw=2.5, op=0.5))
    return out


def torn_page(rot=0):
    return [group([path("M0 0 L40 0 L40 44 L34 40 L28 46 L20 40 L12 46 L6 40 L0 44 Z", fill=ink.PAPER_LIGHT, stroke=INK, sw=2)],
                  tr(0, 0, 1, rot))]


def sun(svg, r=30):
    glow = svg.radial([(0, "#fff0b0"), (1, ink.VERMILION_LIGHT)], 0, 0, r)
    out = [circle(0, 0, r, fill=glow, stroke=ink.VERMILION, sw=3)]
    for k in range(8):
        a = math.radians(k * 45)
        out.append(brush([(math.cos(a) * (r + 6), math.sin(a) * (r + 6)), (math.cos(a) * (r + 18), math.sin(a) * (r + 18))], 5, 1.5, 5,
                         fill=ink.VERMILION))
    return out


def moon(r=24):
    return [path(f"M0 {-r} A{r} {r} 0 1 0 0 {r} A{r * 0.75} {r} 0 1 1 0 {-r} Z", fill=ink.GOLD_LIGHT, stroke=INK, sw=2.5)]


def brush_arrow(points, color=INK, width=8, dashed=False):
    """A brush-stroke arrow along points with a head at the last point."""
    out = []
    if dashed:
        pts = ink._resample(points, 26)
        for k in range(0, 24, 3):
            out.append(brush(pts[k:k + 3], width * 0.7, width * 0.7, width * 0.9, fill=color))
    else:
        out.append(brush(points, width * 0.4, width, width, fill=color))
    (x0, y0), (x1, y1) = points[-2], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    s = width * 2.6
    head = [(x1 + math.cos(a) * s * 0.6, y1 + math.sin(a) * s * 0.6),
            (x1 + math.cos(a + 2.5) * s, y1 + math.sin(a + 2.5) * s),
            (x1 + math.cos(a - 2.5) * s, y1 + math.sin(a - 2.5) * s)]
    out.append(poly(head, fill=color))
    return out


def gauge(svg, x, y, w, h, zones):
    """A horizontal gauge split into coloured zones [(fraction, colour), ...]."""
    out = [rect(x - 4, y - 4, w + 8, h + 8, fill="#3a322c", stroke=INK, sw=3, rx=h / 2 + 4)]
    start = x
    for frac, col in zones:
        out.append(rect(start, y, w * frac, h, fill=col))
        start += w * frac
    out.append(rect(x, y, w, h * 0.35, fill=ink.WHITE, op=0.25))
    return out


def stone_wall(svg, w=140, h=70, crack=False):
    stone = svg.linear([(0, "#b3ab9c"), (1, ink.STONE_DARK)], 0, 0, 0, h)
    out = [path(f"M0 {h} Q{w * 0.1} {h * 0.4} {w * 0.12} 0 L{w * 0.88} 0 Q{w * 0.9} {h * 0.4} {w} {h} Z", fill=stone, stroke=INK, sw=2.5)]
    for k in range(1, 3):
        yy = h * k / 3
        out.append(line(w * 0.1, yy, w * 0.9, yy, stroke=ink.STONE_DARK, sw=1.2))
    if crack:
        out.append(path(f"M{w * 0.5} 0 L{w * 0.44} {h * 0.3} L{w * 0.56} {h * 0.5} L{w * 0.46} {h * 0.8} L{w * 0.52} {h}",
                        fill=None, stroke=INK, sw=4))
    return out


def handshake(skin_a=ink.SKIN, skin_b=ink.SKIN_SHADE, sleeve_a=ink.INDIGO, sleeve_b=ink.VERMILION):
    """Two hands clasped, in a 160 x 80 box."""
    return [rect(0, 24, 44, 34, fill=sleeve_a, stroke=INK, sw=3, rx=6), rect(116, 24, 44, 34, fill=sleeve_b, stroke=INK, sw=3, rx=6),
            path("M40 26 Q70 14 96 28 L110 40 Q104 56 84 60 L44 58 Z", fill=skin_a, stroke=INK, sw=3),
            path("M120 28 Q96 22 76 34 Q72 44 86 46 L100 44 Q110 58 120 56 Z", fill=skin_b, stroke=INK, sw=3),
            line(70, 40, 90, 36, stroke=INK, sw=2), line(66, 48, 88, 46, stroke=INK, sw=2)]


def japan_map(svg, outlines, x, y, w, h, tints, land_stroke=INK, sw=1.2, highlight=None):
    """The region outlines fitted into a box (map y up -> picture y down)."""
    xs = [p[0] for rings in outlines.values() for ring in rings for p in ring]
    ys = [p[1] for rings in outlines.values() for ring in rings for p in ring]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    s = min(w / (x1 - x0), h / (y1 - y0))
    ox, oy = x + (w - (x1 - x0) * s) / 2, y + (h - (y1 - y0) * s) / 2
    out = []
    for region, rings in sorted(outlines.items()):
        fill = tints.get(int(region), "#d6cdbb")
        for ring in rings:
            pts = [(ox + (px - x0) * s, oy + (y1 - py) * s) for px, py in ring]
            out.append(path(ink.points_d(pts), fill=fill, stroke=land_stroke, sw=sw,
                            op=None if highlight in (None, int(region)) else 0.45))
    return out, (lambda px, py: (ox + (px - x0) * s, oy + (y1 - py) * s))
