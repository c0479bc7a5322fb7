#!/usr/bin/python3
"""Draws every sprite of the game as SVG under assets/Sprites/, writes the nine-slice sidecar
assets/Sprites/sprites.json and the catalogue docs/art.md.

Each sprite is one function registered with @sprite(name, width, height, purpose, border);
the name is the resource name the layouts use (path under assets/Sprites without extension).
Sprites that the game tints (stars, dice, castle icon, type marks) are drawn light, so that
the tint colour shows as it is meant to.
"""

import json
import math
import os
import sys

import ink
import parts
from ink import INK, brush, circle, ellipse, group, line, path, poly, rect, tr

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES_DIR = os.path.join(ROOT, "assets", "Sprites")


class Sprite:
    def __init__(self, name, w, h, purpose, border, draw):
        self.name, self.w, self.h, self.purpose, self.border, self.draw = name, w, h, purpose, border, draw


CATALOGUE = []


def sprite(name, w, h, purpose, border=None):
    def register(draw):
        CATALOGUE.append(Sprite(name, w, h, purpose, border, draw))
        return draw
    return register


def place(elems, x=0, y=0, s=1, r=0):
    return group(elems, tr(x, y, s, r))


# --- map ------------------------------------------------------------------------------------

@sprite("map/shiro", 96, 96, "castle marker icon on the map; tinted grey while not owned")
def _(svg):
    svg.add(place(parts.castle(svg), -2, -2, 1.0))


@sprite("map/hata", 60, 100, "flag on owned castles (vermilion war banner)")
def _(svg):
    svg.add(parts.nobori(svg))


@sprite("map/fukidashi", 176, 120, "speech bubble over a castle (\"開戦\" is drawn by the game inside)")
def _(svg):
    body = svg.linear([(0, ink.WHITE), (1, ink.PAPER)], 0, 0, 0, 100)
    d = ink.smooth_d([(20, 50), (26, 18), (60, 8), (116, 8), (150, 18), (158, 50), (150, 80), (116, 90),
                      (80, 90), (58, 118), (62, 90), (26, 82)], tension=0.35)
    svg.add(path(d, fill=body, stroke=INK, sw=4))
    svg.add(path("M40 22 Q60 14 84 14", fill=None, stroke=ink.WHITE, sw=4))


@sprite("map/fukidashi_below", 176, 120, "the speech bubble turned over, for below a castle (its tail points up)")
def _(svg):
    body = svg.linear([(0, ink.WHITE), (1, ink.PAPER)], 0, 20, 0, 120)
    d = ink.smooth_d([(20, 70), (26, 102), (60, 112), (116, 112), (150, 102), (158, 70), (150, 40), (116, 30),
                      (80, 30), (58, 2), (62, 30), (26, 38)], tension=0.35)
    svg.add(path(d, fill=body, stroke=INK, sw=4))
    svg.add(path("M40 48 Q60 40 84 40", fill=None, stroke=ink.WHITE, sw=4))


@sprite("map/target", 128, 128, "target crosshair shown on the attacked castle")
def _(svg):
    c = 64
    svg.add(circle(c, c, 50, fill=None, stroke=ink.WHITE, sw=12, op=0.8))
    svg.add(circle(c, c, 50, fill=None, stroke=ink.VERMILION, sw=6))
    svg.add(circle(c, c, 30, fill=None, stroke=ink.VERMILION, sw=3.5))
    for a in range(0, 360, 90):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        svg.add(line(c + ca * 20, c + sa * 20, c + ca * 62, c + sa * 62, stroke=ink.WHITE, sw=9, cap="butt", op=0.8))
        svg.add(line(c + ca * 20, c + sa * 20, c + ca * 62, c + sa * 62, stroke=ink.VERMILION, sw=5, cap="butt"))
    svg.add(circle(c, c, 6, fill=ink.VERMILION, stroke=ink.WHITE, sw=2))


@sprite("map/comp_mark", 56, 56, "completion mark beside a castle whose warlords are all unlocked")
def _(svg):
    gold = svg.radial([(0, ink.GOLD_LIGHT), (0.7, ink.GOLD), (1, ink.GOLD_DARK)], 24, 22, 30)
    svg.add(circle(28, 28, 25, fill=gold, stroke=INK, sw=3))
    svg.add(circle(28, 28, 19, fill=None, stroke=ink.GOLD_DARK, sw=1.6))
    svg.add(place(parts.sakura(svg, 50, 50, 40, fill=ink.WHITE, stroke=ink.GOLD_DARK, sw=4), 8, 8, 0.4))


@sprite("map/ad_balloon", 150, 130, "video-ad balloon over the home castle (a gift and a play mark)")
def _(svg):
    body = svg.linear([(0, ink.WHITE), (1, ink.PAPER)], 0, 0, 0, 110)
    d = ink.smooth_d([(10, 54), (18, 14), (75, 6), (132, 14), (140, 54), (132, 92), (90, 100), (74, 126), (68, 100), (18, 92)],
                     tension=0.35)
    svg.add(path(d, fill=body, stroke=ink.VERMILION, sw=5))
    box = svg.linear([(0, ink.VERMILION_LIGHT), (1, ink.VERMILION_DARK)], 0, 40, 0, 86)
    svg.add(rect(26, 44, 52, 40, fill=box, stroke=INK, sw=3, rx=4))
    svg.add(rect(22, 34, 60, 14, fill=box, stroke=INK, sw=3, rx=3))
    svg.add(rect(47, 34, 10, 50, fill=ink.GOLD, stroke=INK, sw=2))
    svg.add(path("M52 34 Q36 16 30 26 Q30 34 52 34 Q68 16 74 26 Q74 34 52 34 Z", fill=ink.GOLD, stroke=INK, sw=2.5))
    svg.add(circle(104, 58, 22, fill=ink.INDIGO, stroke=INK, sw=3))
    svg.add(poly([(97, 46), (97, 70), (117, 58)], fill=ink.WHITE))


@sprite("map/marker_base", 96, 96, "round plate under a castle marker (the castle button's own image)")
def _(svg):
    plate = svg.radial([(0, ink.PAPER_LIGHT), (1, ink.PAPER_DARK)], 48, 40, 46)
    svg.add(circle(48, 48, 44, fill=plate, stroke=INK, sw=3.5, op=0.9))
    svg.add(circle(48, 48, 37, fill=None, stroke=ink.GOLD, sw=2))


@sprite("map/name_plate", 96, 40, "washi plate behind a castle name on the map", border=(18, 18, 16, 16))
def _(svg):
    svg.add(rect(3, 3, 90, 34, fill=ink.PAPER_LIGHT, stroke=INK, sw=2.5, rx=8, op=0.92))
    svg.add(rect(7, 7, 82, 26, fill=None, stroke=ink.PAPER_EDGE, sw=1.2, rx=5))


# --- portraits and reactions ----------------------------------------------------------------

for _kind, _what in enumerate(("blue (bold fighter) male warlord", "red (schemer) male warlord",
                               "blue (bold fighter) female warlord", "red (schemer) female warlord")):
    def _draw(svg, kind=_kind):
        svg.add(parts.portrait(svg, kind))
    sprite(f"portraits/portrait_{_kind}", 256, 256,
           f"portrait {_kind} = Icon + Gender x 2: {_what}")(_draw)


@sprite("battle/manga_0", 128, 128, "reaction picture: impact burst (a die hits)")
def _(svg):
    svg.add(parts.burst(64, 64, 60, 30, 12, ink.GOLD_LIGHT, sw=3))
    svg.add(parts.burst(64, 64, 36, 18, 10, ink.VERMILION, sw=2.5, rot=15))
    svg.add(circle(64, 64, 10, fill=ink.WHITE))


@sprite("battle/manga_1", 128, 128, "reaction picture: anger mark")
def _(svg):
    for a in (45, 135, 225, 315):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        cx, cy = 64 + ca * 26, 64 + sa * 26
        pts = [(cx - sa * 22 - ca * 4, cy + ca * 22 - sa * 4), (cx - ca * 16, cy - sa * 16), (cx + sa * 22 - ca * 4, cy - ca * 22 - sa * 4)]
        svg.add(path(ink.smooth_d(pts, closed=False), fill=None, stroke=INK, sw=14))
        svg.add(path(ink.smooth_d(pts, closed=False), fill=None, stroke=ink.VERMILION, sw=8))


@sprite("battle/manga_2", 128, 128, "reaction picture: cold sweat drops")
def _(svg):
    drop = svg.linear([(0, "#e8f3ff"), (1, "#7fb0e6")], 0, 20, 0, 110)
    for x, y, s in ((58, 14, 1.0), (92, 52, 0.6), (28, 62, 0.5)):
        d = f"M{x} {y} Q{x + 30 * s} {y + 56 * s} {x + 22 * s} {y + 76 * s} Q{x} {y + 100 * s} {x - 22 * s} {y + 76 * s} Q{x - 30 * s} {y + 56 * s} {x} {y} Z"
        svg.add(path(d, fill=drop, stroke=INK, sw=3))
        svg.add(path(f"M{x - 10 * s} {y + 66 * s} Q{x - 12 * s} {y + 80 * s} {x - 2 * s} {y + 86 * s}", fill=None, stroke=ink.WHITE, sw=4 * s))


@sprite("battle/manga_3", 128, 128, "reaction picture: sparkles (a good throw)")
def _(svg):
    for x, y, r in ((64, 60, 40), (28, 28, 16), (100, 96, 18), (100, 26, 10)):
        svg.add(parts.star_shape(svg, x, y, r, ink.GOLD_LIGHT, sw=2.5, inner=0.28))


@sprite("battle/manga_leader_0", 128, 128, "leader reaction: exclamation strokes")
def _(svg):
    for x, rot in ((36, -12), (64, 0), (92, 12)):
        svg.add(group([brush([(0, -48), (0, 16)], 18, 6, 16), circle(0, 36, 8, fill=INK)], tr(x, 64, 1, rot)))


@sprite("battle/manga_leader_1", 128, 128, "leader reaction: flames of fighting spirit")
def _(svg):
    fire = svg.linear([(0, ink.GOLD_LIGHT), (0.5, ink.VERMILION_LIGHT), (1, ink.VERMILION_DARK)], 0, 10, 0, 124)
    d = ink.smooth_d([(64, 6), (78, 40), (98, 30), (104, 72), (92, 110), (64, 122), (36, 110), (24, 72), (32, 34), (50, 48)],
                     tension=0.45)
    svg.add(path(d, fill=fire, stroke=INK, sw=3))
    d2 = ink.smooth_d([(64, 52), (74, 76), (82, 70), (82, 96), (64, 112), (46, 96), (46, 74), (56, 80)], tension=0.45)
    svg.add(path(d2, fill=ink.GOLD_LIGHT, stroke=None))


@sprite("battle/manga_leader_2", 128, 128, "leader reaction: speed lines")
def _(svg):
    for i in range(9):
        y = 14 + i * 12.5
        x0 = 8 + (i % 3) * 14
        svg.add(brush([(x0, y), (120, y)], 1.0, 5.0, 3.5, fill=INK))


# --- battle ---------------------------------------------------------------------------------

for _n in range(1, 7):
    sprite(f"battle/dice_{_n}", 96, 96, f"thrown die, face {_n}")(lambda svg, n=_n: svg.add(parts.die_face(svg, n, 0, 0, 96)))
    sprite(f"battle/waza_dice_{_n}", 96, 96, f"technique die, face {_n}; tinted yellow when matched, grey when done")(
        lambda svg, n=_n: svg.add(parts.die_face(svg, n, 0, 0, 96, technique=True)))


def _obi(svg, dark, mid, light):
    body = svg.linear([(0, light), (0.45, mid), (1, dark)], 0, 6, 0, 66)
    svg.add(path("M18 6 L494 6 L512 36 L494 66 L18 66 L0 36 Z", fill=body, stroke=INK, sw=3))
    svg.add(line(22, 14, 490, 14, stroke=ink.GOLD_LIGHT, sw=2.5))
    svg.add(line(22, 58, 490, 58, stroke=ink.GOLD_LIGHT, sw=2.5))
    for x in (10, 502):
        svg.add(circle(x, 36, 4, fill=ink.GOLD))


sprite("battle/obi_blue", 512, 72, "technique banner for blue techniques (card title band, pop-up band)",
       border=(40, 40, 24, 24))(lambda svg: _obi(svg, ink.INDIGO_DARK, ink.INDIGO, ink.INDIGO_LIGHT))
sprite("battle/obi_red", 512, 72, "technique banner for red techniques", border=(40, 40, 24, 24))(
    lambda svg: _obi(svg, ink.VERMILION_DARK, ink.VERMILION, ink.VERMILION_LIGHT))


def _pop_body(svg, dark, mid):
    """The technique banner's body: washi inside a thick frame of the type colour, a gold
    line inside it and ink corners; the title band (obi) sits across its top."""
    svg.add(rect(4, 4, 248, 152, fill=mid, stroke=INK, sw=4, rx=16))
    svg.add(rect(16, 16, 224, 128, fill=ink.PAPER_LIGHT, stroke=dark, sw=3, rx=8))
    svg.add(rect(22, 22, 212, 116, fill=None, stroke=ink.GOLD, sw=2, rx=5))
    for x, y in ((10, 10), (246, 10), (10, 150), (246, 150)):
        svg.add(circle(x, y, 4, fill=ink.GOLD, stroke=INK, sw=1.5))


sprite("battle/attack_plan_pop_blue", 256, 160, "technique banner body (AttackPlanPop) for blue techniques",
       border=(48, 48, 48, 48))(lambda svg: _pop_body(svg, ink.INDIGO_DARK, ink.INDIGO))
sprite("battle/attack_plan_pop_red", 256, 160, "technique banner body (AttackPlanPop) for red techniques",
       border=(48, 48, 48, 48))(lambda svg: _pop_body(svg, ink.VERMILION_DARK, ink.VERMILION))


def _waza_icon(svg, blue):
    tone = ink.INDIGO if blue else ink.VERMILION
    svg.add(circle(40, 40, 37, fill=tone, stroke=INK, sw=3))
    svg.add(circle(40, 40, 31, fill=None, stroke=ink.GOLD_LIGHT, sw=2))
    if blue:  # crossed swords
        for rot in (45, -45):
            svg.add(group([rect(-3, -28, 6, 40, fill=ink.SILVER_LIGHT, stroke=INK, sw=1.6),
                           rect(-8, 12, 16, 4, fill=ink.GOLD, stroke=INK, sw=1.4),
                           rect(-2.5, 16, 5, 12, fill=INK)], tr(40, 40, 1, rot)))
    else:  # war fan (gunbai)
        svg.add(group([ellipse(0, -8, 20, 22, fill=ink.GOLD_LIGHT, stroke=INK, sw=2),
                       circle(0, -8, 7, fill=ink.VERMILION, stroke=INK, sw=1.4),
                       rect(-3, 12, 6, 18, fill=ink.WOOD_DARK, stroke=INK, sw=1.4)], tr(40, 42, 1, -20)))


sprite("icons/waza_blue", 80, 80, "technique icon for blue warlords (crossed swords)")(lambda svg: _waza_icon(svg, True))
sprite("icons/waza_red", 80, 80, "technique icon for red warlords (war fan)")(lambda svg: _waza_icon(svg, False))


@sprite("battle/sumi_stamp", 96, 96, "'done' stamp on a technique card that has fired")
def _(svg):
    svg.add(parts.seal_stamp(svg, 48, 48, 42))


def _result_stamp(svg, emblem, success):
    """Outcome stamp of a capture or recruit: a vermilion seal with a tick on success, a faded
    indigo seal struck through with two brush strokes on failure. The emblem (100 x 100 box)
    (elements, x, y, scale) says which technique it was; the game draws the words."""
    color = ink.VERMILION if success else ink.INDIGO
    out = [circle(80, 80, 74, fill=ink.PAPER_LIGHT, op=0.85),
           circle(80, 80, 70, fill=None, stroke=color, sw=10),
           circle(80, 80, 54, fill=None, stroke=color, sw=3)]
    elems, x, y, scale = emblem
    out.append(group(elems, tr(x, y, scale), op=None if success else 0.45))
    if success:
        out.append(brush([(84, 108), (102, 128), (138, 82)], 12, 5, 14, fill=color))
    else:
        out.append(brush([(38, 40), (122, 120)], 16, 6, 14, fill=ink.VERMILION_DARK))
        out.append(brush([(124, 38), (40, 122)], 16, 6, 14, fill=ink.VERMILION_DARK))
    for a in (30, 160, 260):
        rad = math.radians(a)
        out.append(circle(80 + 72 * math.cos(rad), 80 + 72 * math.sin(rad), 5, fill=ink.PAPER_LIGHT))
    svg.add(out)


for _kind, _what, _emblem in (("hobaku", "capture", lambda svg: (parts.rope_coil(), 44, 30, 0.72)),
                              ("hikinuki", "recruit", lambda svg: (parts.handshake(), 28, 46, 0.65))):
    for _ok, _word in ((True, "success"), (False, "failure")):
        sprite(f"battle/stamp_{_kind}_{_word}", 160, 160, f"{_what} {_word} stamp over the leader "
               f"({'vermilion seal, tick' if _ok else 'faded indigo seal, struck through'})")(
            lambda svg, e=_emblem, ok=_ok: _result_stamp(svg, e(svg), ok))


@sprite("battle/shiro_large", 320, 280, "the besieged castle in the siege window")
def _(svg):
    svg.add(ellipse(160, 262, 150, 14, fill=ink.PINE, op=0.25))
    for x, s in ((34, 0.9), (286, 0.8)):
        svg.add(place(_pine(), x - 30 * s, 150, s))
    svg.add(place(parts.castle(svg, sw=1.6), 20, -14, 2.8))


def _pine():
    out = [path("M28 100 Q30 70 24 44", fill=None, stroke=ink.WOOD_DARK, sw=6)]
    for y, w in ((44, 50), (62, 58), (80, 46)):
        out.append(ink.blob([(30 - w / 2, y + 8), (30 - w / 4, y - 6), (30 + w / 4, y - 8), (30 + w / 2, y + 6), (30, y + 12)],
                            fill=ink.PINE, stroke=INK, sw=2))
    return out


@sprite("battle/morale", 160, 160, "defenders' morale picture (a cluster of war banners)")
def _(svg):
    for x, s, cloth in ((20, 0.9, ink.INDIGO), (84, 0.9, ink.INDIGO), (50, 1.15, ink.VERMILION)):
        svg.add(place(parts.nobori(svg, cloth=cloth), x, 160 - 100 * s - 4, s))


@sprite("battle/charge", 256, 160, "charge picture: rumbling shock lines behind the attacker")
def _(svg):
    for i, (x, y, s) in enumerate(((40, 40, 1.0), (120, 70, 1.2), (200, 36, 0.9))):
        pts = [(x - 30 * s, y + 40 * s), (x - 10 * s, y - 20 * s), (x + 4 * s, y + 20 * s), (x + 24 * s, y - 36 * s),
               (x + 14 * s, y + 30 * s), (x + 36 * s, y + 10 * s), (x + 10 * s, y + 70 * s)]
        svg.add(poly(pts, fill=ink.VERMILION if i == 1 else ink.INK_SOFT, stroke=INK, sw=3))
    for k in range(7):
        svg.add(brush([(8 + k * 34, 150), (30 + k * 34, 110)], 2, 8, 5, fill=INK))


@sprite("battle/kome_bowl", 100, 80, "bowl of rice shown while a warlord pays its rice")
def _(svg):
    svg.add(parts.rice_bowl(svg))


def _mogu(svg, mirror):
    out = []
    for i, (x, y, r) in enumerate(((30, 60, 8), (58, 38, 6), (78, 66, 5), (46, 84, 4.5))):
        out.append(ellipse(x, y, r * 1.4, r, fill=ink.WHITE, stroke=INK, sw=2.2))
    for k in range(3):
        out.append(brush([(12 + k * 8, 20 + k * 4), (40 + k * 10, 8 + k * 6)], 2, 5, 4))
    svg.add(group(out, "translate(100 0) scale(-1 1)" if mirror else None))


sprite("battle/mogu_l", 100, 100, "eating picture, left (rice grains and chewing strokes)")(lambda svg: _mogu(svg, False))
sprite("battle/mogu_r", 100, 100, "eating picture, right (mirror of the left)")(lambda svg: _mogu(svg, True))


@sprite("battle/days_bonus_balloon", 200, 140, "days-bonus balloon on the army panel after an overkill")
def _(svg):
    body = svg.radial([(0, ink.WHITE), (1, ink.GOLD_LIGHT)], 100, 66, 100)
    svg.add(poly(ink.star_points(100, 66, 96, 62, 16, rot=0), fill=body, stroke=ink.VERMILION, sw=4))
    svg.add(poly([(70, 110), (56, 138), (92, 116)], fill=body, stroke=ink.VERMILION, sw=4))


@sprite("battle/gauge_frame", 96, 32, "morale gauge frame", border=(16, 16, 12, 12))
def _(svg):
    svg.add(rect(2, 2, 92, 28, fill="#3a322c", stroke=INK, sw=3, rx=10))
    svg.add(rect(6, 6, 84, 20, fill="#1e1916", rx=7))


@sprite("battle/gauge_fill", 96, 32, "morale gauge fill (a Filled image over the frame)", border=(16, 16, 12, 12))
def _(svg):
    fill = svg.linear([(0, ink.VERMILION_LIGHT), (0.5, ink.VERMILION), (1, ink.VERMILION_DARK)], 0, 6, 0, 26)
    svg.add(rect(6, 6, 84, 20, fill=fill, rx=7))
    svg.add(rect(10, 8, 76, 5, fill=ink.WHITE, rx=2.5, op=0.35))


# --- stars, medals, icons -------------------------------------------------------------------

@sprite("ui/star_filled", 48, 48, "rank star, filled (pale gold: the game tints it orange for levels, or leaves it)")
def _(svg):
    # Pale gold rather than white, so an unlevelled filled star never reads as an empty one.
    svg.add(parts.star_shape(svg, 24, 25.5, 21, "#ffe27a", sw=3.2))
    svg.add(path("M17 18 L24 8 L27 17", fill=None, stroke="#ffffff", sw=2, op=0.8))


@sprite("ui/star_empty", 48, 48, "rank star, empty (a fatigued die); tinted white")
def _(svg):
    svg.add(parts.star_shape(svg, 24, 25.5, 21, "#8a8178", stroke=ink.WHITE, sw=3.2))
    svg.add(parts.star_shape(svg, 24, 25.5, 17, None, stroke=INK, sw=1.4))


@sprite("results/star_off", 96, 96, "evaluation star, not lit")
def _(svg):
    svg.add(parts.star_shape(svg, 48, 51, 42, "#b7ab98", stroke=ink.INK_SOFT, sw=4))


@sprite("results/star_on", 96, 96, "evaluation star, lit (brightStarSprite)")
def _(svg):
    gold = svg.radial([(0, "#fff6c8"), (0.5, ink.GOLD_LIGHT), (1, ink.GOLD)], 44, 44, 46)
    svg.add(parts.star_shape(svg, 48, 51, 42, gold, stroke=ink.GOLD_DARK, sw=4))
    svg.add(parts.star_shape(svg, 48, 51, 30, None, stroke=ink.WHITE, sw=2))


for _place, _metal, _ribbon in ((1, "gold", (ink.VERMILION, ink.VERMILION_DARK)), (2, "silver", (ink.INDIGO, ink.INDIGO_DARK)),
                                (3, "bronze", (ink.MOSS, ink.PINE))):
    sprite(f"ranking/medal_{_place}", 100, 100, f"ranking medal for place {_place} ({_metal})")(
        lambda svg, m=_metal, rb=_ribbon: svg.add(parts.medal(svg, m, ribbon=rb)))


@sprite("ranking/medal_tenka", 160, 160, "record overview medal (all eight regions unified)")
def _(svg):
    svg.add(place(parts.medal(svg, "gold", ribbon=(ink.VERMILION, ink.INDIGO)), 0, 0, 1.6))
    svg.add(place(parts.sakura(svg, 50, 50, 40, sw=4), 64, 76, 0.32))


sprite("icons/sakura", 64, 64, "cherry blossom (region rows of the record overview)")(
    lambda svg: svg.add(place(parts.sakura(svg, sw=3), 0, 0, 0.64)))
sprite("icons/padlock", 64, 64, "padlock for locked warlords")(lambda svg: svg.add(place(parts.padlock(svg), 0, 0, 0.64)))
sprite("icons/kome", 64, 64, "rice icon (a straw rice bale)")(lambda svg: svg.add(place(parts.tawara(svg), 0, 8, 0.64)))
sprite("icons/koban", 64, 64, "gold coin icon (koban)")(lambda svg: svg.add(place(parts.koban(svg), 10, 0, 0.64)))


@sprite("icons/notice_badge", 40, 40, "red badge on a button with something new to collect")
def _(svg):
    svg.add(circle(20, 20, 17, fill=ink.VERMILION, stroke=ink.WHITE, sw=3))
    svg.add(rect(17.5, 9, 5, 14, fill=ink.WHITE, rx=2.5))
    svg.add(circle(20, 28.5, 2.8, fill=ink.WHITE))


@sprite("icons/arrow_right", 48, 48, "arrow of before/after counters and the technique-dice strip")
def _(svg):
    svg.add(parts.arrow_right(24, 24, 44))


@sprite("icons/prompt_hand", 96, 96, "pulsing pointer of standing prompts (choose a castle)")
def _(svg):
    svg.add(path("M40 88 L40 40 Q40 30 48 30 Q56 30 56 40 L56 58 L78 62 Q88 64 86 76 L82 90 Z",
                 fill=ink.WHITE, stroke=INK, sw=3.5))
    for y in (52, 62, 72):
        svg.add(line(58, y + 2, 62, y + 3, stroke=INK, sw=2))
    svg.add(brush([(48, 22), (48, 6)], 4, 1, 4))
    svg.add(brush([(32, 28), (20, 16)], 4, 1, 4))
    svg.add(brush([(64, 28), (76, 16)], 4, 1, 4))


def _ticket(svg, color, emblem):
    body = svg.linear([(0, ink.PAPER_LIGHT), (1, ink.PAPER_DARK)], 0, 8, 0, 72)
    svg.add(path("M6 12 L90 12 L90 30 Q82 40 90 50 L90 68 L6 68 L6 50 Q14 40 6 30 Z", fill=body, stroke=INK, sw=3))
    svg.add(rect(14, 18, 68, 44, fill=None, stroke=color, sw=2.5, rx=3))
    svg.add(place(emblem, 30, 20, 0.4))


sprite("icons/item_100", 96, 80, "item 100, rice ticket")(lambda svg: _ticket(svg, ink.STRAW_DARK, parts.tawara(svg)))
sprite("icons/item_110", 96, 80, "item 110, koban ticket")(lambda svg: _ticket(svg, ink.GOLD_DARK, parts.koban(svg)))


@sprite("icons/item_120", 96, 80, "item 120, speed-up trial ticket (double chevrons)")
def _(svg):
    _ticket(svg, ink.INDIGO, [poly([(20, 10), (48, 50), (20, 90), (8, 90), (36, 50), (8, 10)], fill=ink.INDIGO),
                              poly([(58, 10), (86, 50), (58, 90), (46, 90), (74, 50), (46, 10)], fill=ink.INDIGO)])


@sprite("icons/item_130", 96, 80, "item 130, auto-play trial ticket (a war fan)")
def _(svg):
    _ticket(svg, ink.VERMILION, [ellipse(50, 40, 34, 36, fill=ink.GOLD_LIGHT, stroke=INK, sw=3),
                                 circle(50, 40, 12, fill=ink.VERMILION), rect(44, 74, 12, 24, fill=ink.WOOD_DARK)])


def _menu_icon(svg, elems):
    svg.add(circle(48, 48, 44, fill=ink.PAPER_LIGHT, stroke=INK, sw=3))
    svg.add(circle(48, 48, 38, fill=None, stroke=ink.GOLD, sw=2))
    svg.add(place(elems, 18, 18, 0.6))


sprite("icons/menu_attack", 96, 96, "map menu: attack")(lambda svg: _menu_icon(svg, [
    group([rect(-4, -40, 8, 60, fill=ink.SILVER_LIGHT, stroke=INK, sw=2.5), rect(-12, 20, 24, 6, fill=ink.GOLD, stroke=INK, sw=2),
           rect(-4, 26, 8, 18, fill=INK)], tr(50, 50, 1, r)) for r in (40, -40)]))
sprite("icons/menu_army", 96, 96, "map menu: own army (helmet)")(lambda svg: _menu_icon(svg, [
    path("M14 70 Q14 22 50 20 Q86 22 86 70 Z", fill=ink.INDIGO, stroke=INK, sw=3),
    path("M6 70 L94 70 L86 84 L14 84 Z", fill=ink.INDIGO_DARK, stroke=INK, sw=3),
    path("M22 18 Q50 52 78 18 Q50 38 22 18 Z", fill=ink.GOLD, stroke=INK, sw=2.5)]))
sprite("icons/menu_history", 96, 96, "map menu: chronicle (a scroll)")(lambda svg: _menu_icon(svg, parts.scroll(svg, 6, 26, 88, 48)
    + [line(24, 42, 76, 42, stroke=INK, sw=2.5), line(24, 52, 70, 52, stroke=INK, sw=2.5), line(24, 62, 60, 62, stroke=INK, sw=2.5)]))
sprite("icons/menu_kenjyo", 96, 96, "map menu: offering to the court (rice on a stand)")(lambda svg: _menu_icon(svg, [
    place(parts.tawara(svg), 10, 14, 0.8), path("M10 70 L90 70 L82 80 L18 80 Z", fill=ink.WOOD, stroke=INK, sw=3),
    rect(26, 80, 48, 14, fill=ink.WOOD_DARK, stroke=INK, sw=3)]))
sprite("icons/menu_help", 96, 96, "map menu and siege: help (a question-mark stroke)")(lambda svg: _menu_icon(svg, [
    brush([(28, 34), (36, 14), (62, 12), (72, 30), (54, 48), (50, 64)], 9, 7, 11), circle(50, 82, 7, fill=INK)]))
sprite("icons/menu_title", 96, 96, "map menu: back to the title (a torii gate)")(lambda svg: _menu_icon(svg, [
    path("M4 22 Q50 30 96 22 L92 34 Q50 40 8 34 Z", fill=ink.VERMILION, stroke=INK, sw=3),
    rect(14, 44, 72, 8, fill=ink.VERMILION, stroke=INK, sw=2.5), rect(24, 34, 10, 62, fill=ink.VERMILION, stroke=INK, sw=2.5),
    rect(66, 34, 10, 62, fill=ink.VERMILION, stroke=INK, sw=2.5)]))
sprite("icons/menu_auto", 96, 96, "map menu: auto-play (a commander's war fan)")(lambda svg: _menu_icon(svg, [
    group([ellipse(0, -10, 30, 34, fill=ink.GOLD_LIGHT, stroke=INK, sw=3), circle(0, -10, 11, fill=ink.VERMILION),
           rect(-5, 22, 10, 26, fill=ink.WOOD_DARK, stroke=INK, sw=2)], tr(50, 46, 1, -20))]))
sprite("icons/menu_speed", 96, 96, "map menu: speed-up (double chevrons)")(lambda svg: _menu_icon(svg, [
    poly([(14, 14), (46, 50), (14, 86), (4, 86), (4, 78), (30, 50), (4, 22), (4, 14)], fill=ink.INDIGO, stroke=INK, sw=2),
    poly([(54, 14), (86, 50), (54, 86), (44, 86), (44, 78), (70, 50), (44, 22), (44, 14)], fill=ink.INDIGO, stroke=INK, sw=2)]))
sprite("icons/menu_shiro_view", 96, 96, "siege footer: view the castle's warlords")(lambda svg: _menu_icon(svg, [
    place(parts.castle(svg), 0, 0, 1.0)]))
sprite("icons/menu_henge", 96, 96, "siege footer: technique-dice change (a swirl and a die)")(lambda svg: _menu_icon(svg, [
    path("M50 50 m-34 0 a34 34 0 1 1 34 34", fill=None, stroke=ink.INDIGO, sw=7),
    poly([(44, 72), (58, 84), (44, 96)], fill=ink.INDIGO), place(parts.die_face(svg, 5, 0, 0, 100, True), 28, 28, 0.44)]))
sprite("icons/menu_zukan", 96, 96, "title: encyclopedia (a bound book)")(lambda svg: _menu_icon(svg, [
    rect(14, 10, 70, 82, fill=ink.INDIGO, stroke=INK, sw=3, rx=3), rect(22, 18, 24, 52, fill=ink.PAPER_LIGHT, stroke=INK, sw=2),
    *[line(14, y, 4, y, stroke=INK, sw=2.5) for y in (22, 40, 58, 76)], line(14, 10, 14, 92, stroke=INK, sw=3)]))
sprite("icons/menu_record", 96, 96, "title: records (a medal)")(lambda svg: _menu_icon(svg, [
    place(parts.medal(svg, "gold"), 0, -4, 1.0)]))
sprite("icons/menu_item", 96, 96, "title: items (a bundle of tickets)")(lambda svg: _menu_icon(svg, [
    group([rect(0, 0, 70, 46, fill=ink.PAPER_LIGHT, stroke=INK, sw=3, rx=3)], tr(20, 30, 1, -14)),
    group([rect(0, 0, 70, 46, fill=ink.PAPER, stroke=INK, sw=3, rx=3), rect(8, 8, 54, 30, fill=None, stroke=ink.VERMILION, sw=2.5)],
          tr(12, 40, 1, 6))]))
sprite("icons/menu_setting", 96, 96, "title: options (a crest wheel)")(lambda svg: _menu_icon(svg, parts.crest_mon(50, 50, 38)))
sprite("icons/menu_shop", 96, 96, "title: shop (a gold purse of coins)")(lambda svg: _menu_icon(svg, [
    place(parts.koban(svg), 12, 10, 0.8), place(parts.koban(svg), 44, 20, 0.7)]))
sprite("icons/share", 64, 64, "share button icon")(lambda svg: svg.add(
    circle(18, 32, 8, fill=ink.INDIGO), circle(46, 16, 8, fill=ink.INDIGO), circle(46, 48, 8, fill=ink.INDIGO),
    line(18, 32, 46, 16, stroke=ink.INDIGO, sw=4), line(18, 32, 46, 48, stroke=ink.INDIGO, sw=4)))
sprite("icons/close", 64, 64, "close button icon")(lambda svg: svg.add(
    circle(32, 32, 28, fill=ink.PAPER_LIGHT, stroke=INK, sw=3), brush([(18, 18), (46, 46)], 6, 4, 7), brush([(46, 18), (18, 46)], 6, 4, 7)))
sprite("icons/page_prev", 64, 64, "previous page")(lambda svg: svg.add(
    circle(32, 32, 28, fill=ink.INDIGO, stroke=INK, sw=3), poly([(40, 16), (20, 32), (40, 48)], fill=ink.WHITE)))
sprite("icons/page_next", 64, 64, "next page")(lambda svg: svg.add(
    circle(32, 32, 28, fill=ink.INDIGO, stroke=INK, sw=3), poly([(24, 16), (44, 32), (24, 48)], fill=ink.WHITE)))
sprite("icons/bgm", 64, 64, "options: music volume (a koto bridge and notes)")(lambda svg: svg.add(
    ellipse(20, 48, 10, 7, fill=INK), ellipse(46, 42, 10, 7, fill=INK), rect(27, 12, 4, 37, fill=INK), rect(53, 6, 4, 37, fill=INK),
    poly([(27, 12), (57, 6), (57, 16), (27, 22)], fill=INK)))
sprite("icons/se", 64, 64, "options: effect volume (a taiko drum)")(lambda svg: svg.add(
    ellipse(32, 20, 24, 9, fill=ink.PAPER_LIGHT, stroke=INK, sw=3), path("M8 20 L8 44 Q32 58 56 44 L56 20", fill=ink.VERMILION, stroke=INK, sw=3),
    line(12, 8, 26, 18, stroke=ink.WOOD_DARK, sw=4), line(52, 8, 38, 18, stroke=ink.WOOD_DARK, sw=4)))


@sprite("icons/days", 64, 64, "elapsed days (a small hanging calendar)")
def _(svg):
    svg.add(place(parts.calendar(svg, pages=2), 4, 0, 0.4))


@sprite("icons/type_mark", 24, 96, "type mark bar at the left of warlord rows (tinted with the type colour)")
def _(svg):
    svg.add(rect(2, 2, 20, 92, fill=ink.WHITE, stroke=None, rx=6))


@sprite("icons/tips_star", 64, 64, "star beside hints that mention stars")
def _(svg):
    gold = svg.radial([(0, "#fff6c8"), (1, ink.GOLD)], 30, 30, 32)
    svg.add(parts.star_shape(svg, 32, 34, 28, gold, stroke=ink.GOLD_DARK, sw=3))


@sprite("icons/onepoint", 96, 96, "one-point advice badge of tutorials (a lantern-like lightbulb of wisdom)")
def _(svg):
    glow = svg.radial([(0, "#fff7d0"), (1, ink.GOLD_LIGHT)], 48, 40, 36)
    svg.add(circle(48, 48, 44, fill=ink.VERMILION, stroke=INK, sw=3))
    svg.add(path("M30 40 Q30 18 48 18 Q66 18 66 40 Q66 52 58 58 L58 66 L38 66 L38 58 Q30 52 30 40 Z", fill=glow, stroke=INK, sw=3))
    svg.add(rect(38, 66, 20, 10, fill=ink.SILVER, stroke=INK, sw=2.5, rx=2))
    for a in (-150, -90, -30):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        svg.add(line(48 + ca * 26, 40 + sa * 26, 48 + ca * 34, 40 + sa * 34, stroke=ink.GOLD_LIGHT, sw=3))


@sprite("icons/spinner", 96, 96, "busy indicator (an ensō brush circle; the game spins it)")
def _(svg):
    pts = [(48 + 36 * math.cos(math.radians(a)), 48 + 36 * math.sin(math.radians(a))) for a in range(-80, 250, 15)]
    svg.add(brush(pts, 4, 2, 11, fill=INK))


@sprite("icons/comp_flag", 64, 64, "encyclopedia: castle complete (gold pennant)")
def _(svg):
    svg.add(rect(10, 4, 5, 58, fill=ink.WOOD_DARK, stroke=INK, sw=1.5))
    gold = svg.linear([(0, ink.GOLD_LIGHT), (1, ink.GOLD)], 15, 0, 60, 0)
    svg.add(path("M15 6 L60 16 L15 38 Z", fill=gold, stroke=INK, sw=2.5))
    svg.add(place(parts.sakura(svg, 50, 50, 40, fill=ink.WHITE, stroke=ink.GOLD_DARK, sw=5), 18, 12, 0.22))


@sprite("icons/true_comp_flag", 64, 64, "encyclopedia: castle truly complete (vermilion pennant with a gold crest)")
def _(svg):
    svg.add(rect(10, 4, 5, 58, fill=ink.WOOD_DARK, stroke=INK, sw=1.5))
    red = svg.linear([(0, ink.VERMILION_LIGHT), (1, ink.VERMILION_DARK)], 15, 0, 60, 0)
    svg.add(path("M15 6 L60 16 L15 38 Z", fill=red, stroke=INK, sw=2.5))
    svg.add(parts.crest_mon(28, 20, 7, fill=ink.GOLD_LIGHT, center=ink.VERMILION_DARK))


# --- results ----------------------------------------------------------------------------------

@sprite("results/eval_banner", 420, 110, "evaluation window banner behind the title (a ribbon with tails)")
def _(svg):
    red = svg.linear([(0, ink.VERMILION_LIGHT), (0.5, ink.VERMILION), (1, ink.VERMILION_DARK)], 0, 14, 0, 86)
    dark = ink.VERMILION_DARK
    svg.add(path("M4 34 L60 34 L60 96 L4 96 L24 65 Z", fill=dark, stroke=INK, sw=3))
    svg.add(path("M416 34 L360 34 L360 96 L416 96 L396 65 Z", fill=dark, stroke=INK, sw=3))
    svg.add(path("M40 16 Q210 -2 380 16 L380 84 Q210 66 40 84 Z", fill=red, stroke=INK, sw=3.5))
    svg.add(path("M52 26 Q210 10 368 26", fill=None, stroke=ink.GOLD_LIGHT, sw=3))
    svg.add(path("M52 74 Q210 58 368 74", fill=None, stroke=ink.GOLD_LIGHT, sw=3))


@sprite("results/clear_banner", 640, 240, "clear screen banner behind the unification title (sun disc, two war banners, a gold-edged ribbon, clouds)")
def _(svg):
    sun = svg.radial([(0, "#f37a58"), (1, ink.VERMILION)], 320, 112, 100)
    svg.add(circle(320, 112, 100, fill=sun, stroke=INK, sw=4, op=0.95))
    svg.add(place(parts.nobori(svg, cloth=ink.INDIGO), 30, 18, 1.7, -12))
    svg.add(place(parts.nobori(svg), 526, 12, 1.7, 12))
    # the ribbon the title is written on, its tails folded behind
    dark = ink.VERMILION_DARK
    svg.add(path("M12 120 L96 120 L96 204 L12 204 L40 162 Z", fill=dark, stroke=INK, sw=3.5))
    svg.add(path("M628 120 L544 120 L544 204 L628 204 L600 162 Z", fill=dark, stroke=INK, sw=3.5))
    red = svg.linear([(0, ink.VERMILION_LIGHT), (0.5, ink.VERMILION), (1, ink.VERMILION_DARK)], 0, 96, 0, 196)
    svg.add(path("M60 104 Q320 80 580 104 L580 188 Q320 164 60 188 Z", fill=red, stroke=INK, sw=4))
    svg.add(path("M74 116 Q320 94 566 116", fill=None, stroke=ink.GOLD_LIGHT, sw=4))
    svg.add(path("M74 176 Q320 154 566 176", fill=None, stroke=ink.GOLD_LIGHT, sw=4))
    svg.add(parts.puffy_cloud([(70, 214, 18), (104, 204, 24), (140, 216, 18), (100, 224, 14)]))
    svg.add(parts.puffy_cloud([(500, 216, 16), (534, 204, 24), (570, 214, 18), (538, 226, 14)]))
    for x, y, s in ((160, 40, 0.32), (470, 36, 0.36), (320, 226, 0.26)):
        svg.add(place(parts.sakura(svg, sw=4), x - 50 * s, y - 50 * s, s))


@sprite("results/gununu", 320, 320, "game over: the defeated lord, biting his sleeve in frustration")
def _(svg):
    svg.add(circle(160, 160, 150, fill="#e9e1d2", stroke=INK, sw=4))
    svg.add(place(parts.nobori(svg, cloth=ink.INDIGO), 228, 40, 1.2, 14))
    svg.add(place(parts.portrait(svg, 0)[2:], 32, 40, 1.0))
    # a handkerchief bitten at one corner and pulled down hard by a fist, tears streaming
    svg.add(path("M150 184 Q166 178 176 186 L238 238 Q214 262 196 250 Q184 220 150 196 Z", fill=ink.WHITE, stroke=INK, sw=3))
    svg.add(path("M170 192 Q196 214 210 246", fill=None, stroke="#c9c1b0", sw=2))
    svg.add(path("M176 188 Q206 206 226 236", fill=None, stroke="#c9c1b0", sw=2))
    svg.add(circle(238, 246, 20, fill=ink.SKIN, stroke=INK, sw=3))
    for k in range(3):
        svg.add(path(f"M{226 + k * 8} {236 + k * 2} Q{232 + k * 8} {246} {228 + k * 8} {256 - k * 2}", fill=None, stroke=INK, sw=1.8))
    tear = svg.linear([(0, "#eaf4ff"), (1, "#7fb0e6")], 0, 160, 0, 230)
    for x in (140, 180):
        svg.add(path(f"M{x - 4} 166 Q{x - 10} 196 {x - 6} 226 L{x + 4} 226 Q{x + 2} 196 {x + 4} 166 Z", fill=tear, stroke=INK, sw=1.6))
    drop = svg.linear([(0, "#eaf4ff"), (1, "#8cb7e6")], 0, 80, 0, 140)
    for x, y in ((86, 92), (236, 118)):
        svg.add(path(f"M{x} {y} Q{x + 14} {y + 26} {x + 10} {y + 36} Q{x} {y + 46} {x - 10} {y + 36} Q{x - 14} {y + 26} {x} {y} Z",
                     fill=drop, stroke=INK, sw=2.5))
    for k in range(5):
        svg.add(brush([(60 + k * 50, 300), (52 + k * 50, 268)], 2, 6, 4, fill=ink.INDIGO_DARK, op=0.6))


# --- windows, buttons, frames (nine-slice) ----------------------------------------------------

@sprite("ui/window", 192, 192, "standard window: washi paper, ink double frame, gold corners", border=(48, 48, 48, 48))
def _(svg):
    paper = svg.linear([(0, ink.PAPER_LIGHT), (1, ink.PAPER)], 0, 0, 0, 192)
    svg.add(rect(4, 4, 184, 184, fill=paper, stroke=INK, sw=4, rx=14))
    svg.add(rect(14, 14, 164, 164, fill=None, stroke=ink.PAPER_EDGE, sw=2, rx=8))
    for x, y, sx, sy in ((10, 10, 1, 1), (182, 10, -1, 1), (10, 182, 1, -1), (182, 182, -1, -1)):
        svg.add(path(f"M{x} {y + 30 * sy} L{x} {y} L{x + 30 * sx} {y}", fill=None, stroke=ink.GOLD, sw=5, cap="butt"))
        svg.add(circle(x + 8 * sx, y + 8 * sy, 3, fill=ink.VERMILION))


@sprite("ui/window_dark", 192, 192, "dark lacquer window (siege and results)", border=(48, 48, 48, 48))
def _(svg):
    lac = svg.linear([(0, "#3d2f2a"), (1, "#1e1714")], 0, 0, 0, 192)
    svg.add(rect(4, 4, 184, 184, fill=lac, stroke=INK, sw=4, rx=14))
    svg.add(rect(12, 12, 168, 168, fill=None, stroke=ink.GOLD, sw=3, rx=9))
    svg.add(rect(18, 18, 156, 156, fill=None, stroke=ink.GOLD_DARK, sw=1.2, rx=6))


@sprite("ui/window_plain", 96, 96, "plain inner panel (list rows, text boxes)", border=(24, 24, 24, 24))
def _(svg):
    svg.add(rect(3, 3, 90, 90, fill=ink.PAPER_LIGHT, stroke=ink.PAPER_EDGE, sw=3, rx=12))


@sprite("ui/row", 128, 96, "list row background (roster, encyclopedia, rankings)", border=(32, 32, 32, 32))
def _(svg):
    body = svg.linear([(0, ink.WHITE), (1, ink.PAPER)], 0, 0, 0, 96)
    svg.add(rect(3, 3, 122, 90, fill=body, stroke=ink.PAPER_EDGE, sw=3, rx=10))
    svg.add(line(20, 86, 108, 86, stroke=ink.PAPER_DARK, sw=2))


@sprite("ui/balloon", 160, 128, "hint balloon body (tips, auto-play messages)", border=(40, 40, 40, 40))
def _(svg):
    svg.add(rect(4, 4, 152, 120, fill=ink.WHITE, stroke=INK, sw=4, rx=36))
    svg.add(rect(12, 12, 136, 104, fill=None, stroke=ink.SAKURA, sw=2, rx=28))


@sprite("ui/balloon_tail", 48, 40, "tail under a hint balloon")
def _(svg):
    svg.add(path("M2 0 L40 0 L10 38 Z", fill=ink.WHITE, stroke=None))
    svg.add(path("M40 2 L10 38 L6 2", fill=None, stroke=INK, sw=4))


@sprite("ui/auto_balloon", 192, 144, "auto-play speech balloon with its tail in the lower-left corner", border=(64, 48, 40, 56))
def _(svg):
    body = svg.linear([(0, ink.WHITE), (1, "#eef2f8")], 0, 0, 0, 110)
    svg.add(path("M40 4 L152 4 Q188 4 188 40 L188 68 Q188 104 152 104 L60 104 L22 140 L34 104 Q4 104 4 68 L4 40 Q4 4 40 4 Z",
                 fill=body, stroke=ink.INDIGO, sw=4))
    svg.add(path("M28 16 Q40 12 56 12", fill=None, stroke=ink.WHITE, sw=4))


@sprite("ui/onepoint_balloon", 160, 128, "balloon of the one-point advice and the technique extra", border=(40, 40, 40, 40))
def _(svg):
    svg.add(rect(4, 4, 152, 120, fill="#fff7de", stroke=ink.GOLD_DARK, sw=4, rx=24))
    svg.add(rect(12, 12, 136, 104, fill=None, stroke=ink.GOLD_LIGHT, sw=2, rx=18))


@sprite("ui/title_line", 480, 24, "decorative brush line under window titles", border=(60, 60, 0, 0))
def _(svg):
    svg.add(brush([(6, 14), (240, 10), (474, 13)], 2, 1.5, 9, fill=INK))
    svg.add(circle(240, 11, 4, fill=ink.VERMILION))


def _button(svg, light, mid, dark, edge=INK, text_plate=False):
    body = svg.linear([(0, light), (0.55, mid), (1, dark)], 0, 4, 0, 92)
    svg.add(rect(4, 8, 120, 84, fill=dark, stroke=edge, sw=4, rx=24))
    svg.add(rect(4, 4, 120, 80, fill=body, stroke=edge, sw=4, rx=24))
    svg.add(rect(14, 12, 100, 18, fill=ink.WHITE, rx=9, op=0.25))
    svg.add(rect(10, 10, 108, 68, fill=None, stroke=ink.GOLD_LIGHT, sw=2, rx=18, op=0.8))


sprite("ui/button_vermilion", 128, 96, "main action button (start, attack, go, yes)", border=(32, 32, 32, 32))(
    lambda svg: _button(svg, ink.VERMILION_LIGHT, ink.VERMILION, ink.VERMILION_DARK))
sprite("ui/button_indigo", 128, 96, "secondary button (menu entries, own army, no)", border=(32, 32, 32, 32))(
    lambda svg: _button(svg, ink.INDIGO_LIGHT, ink.INDIGO, ink.INDIGO_DARK))
sprite("ui/button_gold", 128, 96, "special button (shop, rewards, use ticket)", border=(32, 32, 32, 32))(
    lambda svg: _button(svg, ink.GOLD_LIGHT, ink.GOLD, ink.GOLD_DARK))
sprite("ui/button_paper", 128, 96, "quiet button on dark windows (sort buttons, close)", border=(32, 32, 32, 32))(
    lambda svg: _button(svg, ink.WHITE, ink.PAPER, ink.PAPER_DARK))
sprite("ui/button_grey", 128, 96, "disabled or unavailable button", border=(32, 32, 32, 32))(
    lambda svg: _button(svg, "#cfcac2", "#a8a298", "#7b766e"))
sprite("ui/button_call_0", 128, 96, "roster switch button while it offers the own army (callButtonSprites[0])",
       border=(32, 32, 32, 32))(lambda svg: _button(svg, ink.INDIGO_LIGHT, ink.INDIGO, ink.INDIGO_DARK))
sprite("ui/button_call_1", 128, 96, "roster switch button while it offers reinforcements (callButtonSprites[1])",
       border=(32, 32, 32, 32))(lambda svg: _button(svg, ink.VERMILION_LIGHT, ink.VERMILION, ink.VERMILION_DARK))


@sprite("ui/sort_cursor", 128, 96, "cursor frame over the selected sort button", border=(32, 32, 32, 32))
def _(svg):
    svg.add(rect(4, 4, 120, 88, fill=None, stroke=ink.GOLD_LIGHT, sw=7, rx=26))
    svg.add(rect(4, 4, 120, 88, fill=None, stroke=INK, sw=2, rx=26))


@sprite("ui/frame_top", 750, 140, "decorative frame along the top of the screen (clouds and waves)", border=(160, 160, 0, 60))
def _(svg):
    band = svg.linear([(0, ink.INDIGO_DARK), (1, ink.INDIGO)], 0, 0, 0, 88)
    svg.add(rect(0, 0, 750, 88, fill=band))
    _seigaiha_row(svg, 88, 750, flip=False)
    svg.add(line(0, 92, 750, 92, stroke=ink.GOLD, sw=4))
    for x, w in ((90, 160), (660, 160), (375, 220)):
        svg.add(parts.cloud(x, 44, w, fill=ink.GOLD_LIGHT, stroke=ink.GOLD_DARK, sw=2))


@sprite("ui/frame_bottom", 750, 140, "decorative frame along the bottom of the screen", border=(160, 160, 60, 0))
def _(svg):
    band = svg.linear([(0, ink.INDIGO), (1, ink.INDIGO_DARK)], 0, 52, 0, 140)
    svg.add(rect(0, 52, 750, 88, fill=band))
    _seigaiha_row(svg, 52, 750, flip=True)
    svg.add(line(0, 48, 750, 48, stroke=ink.GOLD, sw=4))
    for x, w in ((120, 180), (630, 180)):
        svg.add(parts.cloud(x, 104, w, fill=ink.GOLD_LIGHT, stroke=ink.GOLD_DARK, sw=2))


def _seigaiha_row(svg, y, width, flip):
    """A row of overlapping wave scales (seigaiha) hanging from (or standing on) y."""
    r = 24
    sign = -1 if flip else 1
    for i in range(int(width / (r * 2)) + 2):
        cx = i * r * 2
        for k, col in enumerate((ink.INDIGO, ink.INDIGO_LIGHT, ink.INDIGO, ink.INDIGO_LIGHT)):
            rr = r - k * 6
            svg.add(path(f"M{cx - rr} {y} Q{cx - rr} {y + sign * rr * 1.1} {cx} {y + sign * rr * 1.1} "
                         f"Q{cx + rr} {y + sign * rr * 1.1} {cx + rr} {y} Z", fill=col, stroke=ink.GOLD_DARK, sw=1.2))


@sprite("ui/title_crest", 400, 400, "title screen emblem behind the game's name (sun disc, banners, clouds, blossoms)")
def _(svg):
    sun = svg.radial([(0, "#f37a58"), (1, ink.VERMILION)], 200, 190, 120)
    svg.add(circle(200, 190, 120, fill=sun, stroke=INK, sw=4, op=0.95))
    svg.add(place(parts.nobori(svg, cloth=ink.INDIGO), 36, 100, 2.2, -16))
    svg.add(place(parts.nobori(svg), 256, 90, 2.2, 16))
    # two low clouds drift at the foot of the sun and the banners, blossoms in front of them
    svg.add(parts.puffy_cloud([(50, 332, 24), (82, 318, 32), (118, 330, 26), (146, 342, 18), (86, 346, 20)]))
    svg.add(parts.puffy_cloud([(262, 340, 20), (292, 324, 30), (326, 334, 26), (352, 346, 16), (300, 350, 18)]))
    for x, y, s in ((70, 330, 0.5), (320, 340, 0.42), (200, 352, 0.36), (110, 60, 0.3), (300, 64, 0.34)):
        svg.add(place(parts.sakura(svg, sw=4), x - 50 * s, y - 50 * s, s))


@sprite("ui/backdrop_paper", 256, 256, "full-screen washi backdrop for the title and menus", border=(64, 64, 64, 64))
def _(svg):
    paper = svg.radial([(0, ink.PAPER_LIGHT), (1, ink.PAPER_DARK)], 128, 128, 180)
    svg.add(rect(0, 0, 256, 256, fill=paper))
    for i in range(14):
        y = 10 + i * 18
        svg.add(path(f"M0 {y} Q64 {y + (i % 3 - 1) * 6} 128 {y} T256 {y}", fill=None, stroke=ink.PAPER_EDGE, sw=0.8, op=0.35))


DOC_HEAD = """# Art catalogue

All sprites are made by the project: SVG written by `tools/art/make_sprites.py` (sprites),
`tools/art/make_help.py` (help pictures) and PNG rendered by `tools/map/render.sh` (map pictures,
see `docs/map.md`). Shared drawings live in `tools/art/parts.py`, the SVG writer and the palette in
`tools/art/ink.py`. This page is written by `make_sprites.py`; edit the script, not the page.

Rebuild: `tools/art/render.sh` (sprites, help pictures, this page); look at the results as the game
draws them with `tools/art/render.sh preview /tmp/art` (contact sheets rasterised by SDL_image's own
SVG loader, built from `tools/art/svg_to_png.c`).

## Look

One look throughout: sumi ink outlines (`#2b2420`) and tapered brush strokes, washi paper
(`#f5edd9`), vermilion (`#c8432b`) and indigo (`#2e4c7e`) for the two warlord types (red schemers,
blue bold fighters), gold (`#d6a93a`) for rewards and frames. Text is never part of a sprite: the game
draws every word.

## Rules the files keep (the game's SVG loader is nanosvg)

No `<style>`, classes, `<use>`, `<text>`, clip paths, masks, filters or `rgba()`; gradients use
`gradientUnits="userSpaceOnUse"` and sit in `<defs>` before the drawing; opacity is set on leaf
shapes. Each file's `width`/`height` is its size in sprite pixels (the size listed below), which is
also what nine-slice borders are measured in.

## Tinted sprites

Some sprites are drawn white or light so the game's tint colour decides how they look:
`ui/star_filled` (pale gold; tinted orange for levelled stars, white tint leaves it gold), `ui/star_empty` (white), the
technique dice `battle/waza_dice_*` (yellow when matched, grey when done), `map/shiro` (grey
0.75 while not owned), `icons/type_mark` (the warlord type colour).

## Nine-slice borders

Borders are `[left, right, top, bottom]` in sprite pixels, also in `assets/Sprites/sprites.json`
(`{"name": {"border": [l, r, t, b]}}`).

## Sprites

Names are resource names: the path under `assets/Sprites/` without `.svg`.

| name | size | border | what it is for |
| --- | --- | --- | --- |
"""


_PORTRAITS = "`portraits/portrait_0..3` (index `Icon + Gender x 2`)"
_DICE = "`battle/dice_1..6` (index face - 1)"
_WAZA_DICE = "`battle/waza_dice_1..6` (index face - 1)"
FIELDS = [
    ("AttackPanel (siege)", "shiroImage", "`battle/shiro_large`"),
    ("AttackPanel (siege)", "moraleImage", "`battle/morale`"),
    ("AttackPanel (siege)", "moraleGauge", "`battle/gauge_frame` (parent), `battle/gauge_fill` (the fill)"),
    ("AttackPanel (siege)", "mangaSprites", "`battle/manga_0`, `battle/manga_1`, `battle/manga_2`, `battle/manga_3`"),
    ("AttackPanel (siege)", "mangaSpritesForLeader",
     "`battle/manga_leader_0`, `battle/manga_leader_1`, `battle/manga_leader_2`"),
    ("AttackPanel (siege)", "leaderSprites", _PORTRAITS),
    ("AttackPanel (siege)", "locked", "`icons/padlock`"),
    ("AttackPanel (siege)", "capture / recruit outcome",
     "`battle/stamp_hobaku_success`, `battle/stamp_hobaku_failure`, `battle/stamp_hikinuki_success`, "
     "`battle/stamp_hikinuki_failure`"),
    ("AttackerPanel", "bushoIconSprites", _PORTRAITS),
    ("AttackerPanel", "dododoImage", "`battle/charge`"),
    ("AttackerPanel", "komeImage", "`battle/kome_bowl`"),
    ("AttackerPanel", "moguLImage / moguRImage", "`battle/mogu_l` / `battle/mogu_r`"),
    ("AttackerPanel", "kobanImage", "`icons/koban`"),
    ("Dice", "numSprites", _DICE),
    ("AttackPlan (card)", "diceNumSprites", _WAZA_DICE),
    ("AttackPlan (card)", "attackPlanObiSprites", "`battle/obi_blue`, `battle/obi_red`"),
    ("AttackPlan (card)", "sumiIconImage", "`battle/sumi_stamp`"),
    ("AttackPlanPop", "window body", "`battle/attack_plan_pop_blue`, `battle/attack_plan_pop_red` (by type)"),
    ("AttackPlanPop", "title band", "`battle/obi_blue`, `battle/obi_red` (by type)"),
    ("AttackPlanPop", "iconSprites", "`icons/waza_blue`, `icons/waza_red`"),
    ("MyArmyPanel", "diceSprites", _WAZA_DICE),
    ("MyArmyPanel", "daysBonusBaloon", "`battle/days_bonus_balloon`"),
    ("MyArmyPanel", "arrows", "`icons/arrow_right`"),
    ("RankStars", "starSprites", "`ui/star_filled`, `ui/star_empty`"),
    ("BushoLevelUpPanel", "bushoTypeIconSprites", _PORTRAITS),
    ("EvalPanel", "hataImage", "`results/eval_banner`"),
    ("EvalPanel", "evalStars / brightStarSprite", "`results/star_off` (unlit) / `results/star_on`"),
    ("NewComerPanel", "bushoIconSprites", _PORTRAITS),
    ("NewComerPanel", "attackPlanIconSprites", "`icons/waza_blue`, `icons/waza_red`"),
    ("GameClearPanel", "clearBanner", "`results/clear_banner`"),
    ("GameOverPanel", "gununuImage", "`results/gununu`"),
    ("ZukanPanel", "bushoTypeSprites (rows)", _PORTRAITS),
    ("ZukanPanel", "attackPlanIconSprites (rows)", "`icons/waza_blue`, `icons/waza_red`"),
    ("ZukanPanel", "lockedIcon (rows)", "`icons/padlock`"),
    ("ZukanPanel", "compFlags", "`icons/comp_flag`, `icons/true_comp_flag`"),
    ("ZukanPanel", "shiroIcon", "`map/shiro`"),
    ("ZukanPanel", "prevButton / nextButton", "`icons/page_prev` / `icons/page_next`"),
    ("HistoryPanel", "windowBg", "`ui/window` (sliced), `ui/title_line` under the title"),
]


def write_catalogue(path):
    rows = []
    for s in sorted(CATALOGUE, key=lambda s: s.name):
        border = " ".join(str(b) for b in s.border) if s.border else ""
        rows.append(f"| `{s.name}` | {s.w} x {s.h} | {border} | {s.purpose} |")
    help_rows = []
    with open(os.path.join(ROOT, "content", "help_pictures.tsv"), encoding="utf-8") as f:
        for row in f:
            if row.strip() and not row.startswith("#"):
                name, _, what = row.rstrip("\n").partition("\t")
                help_rows.append(f"| `help/{name}` | 480 x 320 | {what} |")
    maps = []
    map_json = os.path.join(SPRITES_DIR, "map", "map.json")
    if os.path.exists(map_json):
        with open(map_json, encoding="utf-8") as f:
            for name, p in json.load(f)["pictures"].items():
                what = f"region {p['areaId']}" if "areaId" in p else "the whole country (overview)"
                maps.append(f"| `{name}` (PNG) | {p['pixels'][0]} x {p['pixels'][1]} | "
                            f"x {p['x']}, y {p['y']}, {p['width']} x {p['height']} | {what} |")
    fields = "\n".join(f"| {panel} | {field if ' ' in field else '`' + field + '`'} | {names} |"
                       for panel, field, names in FIELDS)
    text = (DOC_HEAD + "\n".join(rows) + "\n\nPortraits are indexed by `Icon + Gender x 2`; the same four serve the "
            "roster, encyclopedia, level-up and newcomer windows (bushoTypeSprites, bushoIconSprites, leaderSprites).\n"
            "Reaction pictures: `battle/manga_0..3` for the dice (mangaSprites), `battle/manga_leader_0..2` when a "
            "leader appears (mangaSpritesForLeader).\n\n## Sprites by panel field\n\n"
            "Which sprites a panel's picture fields take, in index order (a list field's template value is the list "
            "of names).\n\n| panel | field | sprites |\n| --- | --- | --- |\n" + fields + "\n\n## Help pictures\n\n"
            "Listed by the content in `content/help_pictures.tsv`; a help page's `PictID` picks the first picture whose "
            "name contains it.\n\n| name | size | what it shows |\n| --- | --- | --- |\n" + "\n".join(help_rows)
            + "\n\n## Map pictures\n\nRectangles in map units (bottom-left corner, size); details in `docs/map.md`."
            "\n\n| name | pixels | rect | what |\n| --- | --- | --- | --- |\n" + "\n".join(maps) + "\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    os.makedirs(SPRITES_DIR, exist_ok=True)
    borders = {}
    for s in CATALOGUE:
        svg = ink.Svg(s.w, s.h, s.name)
        s.draw(svg)
        out = os.path.join(SPRITES_DIR, s.name + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        svg.save(out)
        if s.border:
            borders[s.name] = {"border": list(s.border)}
    with open(os.path.join(SPRITES_DIR, "sprites.json"), "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(f" {json.dumps(k)}: {json.dumps(v)}" for k, v in sorted(borders.items())) + "\n}\n")
    write_catalogue(os.path.join(ROOT, "docs", "art.md"))
    print(f"{len(CATALOGUE)} sprites, {len(borders)} nine-slice")


if __name__ == "__main__":
    sys.exit(main())
