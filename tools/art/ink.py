"""A small SVG writer for the game's art, kept inside what the game's SVG loader draws:
plain shapes and paths, solid colours, gradients in user space defined before use, transforms,
opacity on leaf elements. No <style>, classes, <use>, <text>, clipping, masks or filters.

The look: sumi ink outlines (INK), washi paper, vermilion and indigo accents, gold.
"""

import math

INK = "#2b2420"
INK_SOFT = "#5a4f45"
PAPER = "#f5edd9"
PAPER_LIGHT = "#fbf6ea"
PAPER_DARK = "#e5d4b0"
PAPER_EDGE = "#c9b182"
VERMILION = "#c8432b"
VERMILION_LIGHT = "#e36b4b"
VERMILION_DARK = "#8f2a1a"
INDIGO = "#2e4c7e"
INDIGO_LIGHT = "#5679b3"
INDIGO_DARK = "#1d3157"
GOLD = "#d6a93a"
GOLD_LIGHT = "#f3d57c"
GOLD_DARK = "#9a7421"
SILVER = "#b9bcc2"
SILVER_LIGHT = "#eceef1"
SILVER_DARK = "#7c8088"
BRONZE = "#b4703a"
BRONZE_LIGHT = "#e0a56c"
BRONZE_DARK = "#7a4520"
SAKURA = "#f3b5c3"
SAKURA_DARK = "#d9788f"
SAKURA_LIGHT = "#fde3e9"
MOSS = "#6f8a4a"
PINE = "#3f5f3a"
STONE = "#9a9284"
STONE_DARK = "#6c665b"
WALL = "#fbf8ef"
ROOF = "#3b3f4a"
ROOF_LIGHT = "#5d6473"
SKIN = "#f3d9bd"
SKIN_SHADE = "#e2bd98"
HAIR = "#231d1a"
WOOD = "#a7784a"
WOOD_DARK = "#6e4a2b"
STRAW = "#d9b968"
STRAW_DARK = "#a9873b"
WHITE = "#fffdf7"


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(v)}"')
    return " ".join(parts)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def path(d, fill=INK, stroke=None, sw=None, op=None, cap="round", join="round", rule=None, sop=None):
    return el("path", d=d, fill=fill if fill else "none", stroke=stroke, stroke_width=sw,
              stroke_linecap=cap if stroke else None, stroke_linejoin=join if stroke else None,
              opacity=op, fill_rule=rule, stroke_opacity=sop)


def circle(cx, cy, r, fill=INK, stroke=None, sw=None, op=None):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill if fill else "none", stroke=stroke, stroke_width=sw, opacity=op)


def ellipse(cx, cy, rx, ry, fill=INK, stroke=None, sw=None, op=None):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill if fill else "none", stroke=stroke,
              stroke_width=sw, opacity=op)


def rect(x, y, w, h, fill=INK, stroke=None, sw=None, rx=None, op=None):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, ry=rx, fill=fill if fill else "none",
              stroke=stroke, stroke_width=sw, opacity=op, stroke_linejoin="round" if stroke else None)


def poly(points, fill=INK, stroke=None, sw=None, op=None, closed=True):
    return path(points_d(points, closed), fill=fill, stroke=stroke, sw=sw, op=op)


def line(x1, y1, x2, y2, stroke=INK, sw=2, op=None, cap="round"):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap=cap, opacity=op)


def group(children, transform=None, op=None):
    """Group with a transform. Opacity is pushed down to every leaf (the loader applies group
    opacity per child anyway, so it is explicit here)."""
    body = "".join(children if op is None else [_with_opacity(c, op) for c in children])
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>{body}</g>"


def _with_opacity(elem, op):
    if elem.startswith("<g"):
        return elem  # nested groups were already given their opacity
    if ' opacity="' in elem:
        head, rest = elem.split(' opacity="', 1)
        val, tail = rest.split('"', 1)
        return f'{head} opacity="{fmt(float(val) * op)}"{tail}'
    return elem.replace("/>", f' opacity="{fmt(op)}"/>', 1)


def tr(x=0, y=0, s=1, r=0, sx=None, sy=None):
    parts = []
    if x or y:
        parts.append(f"translate({fmt(float(x))} {fmt(float(y))})")
    if r:
        parts.append(f"rotate({fmt(float(r))})")
    if sx is not None or sy is not None:
        parts.append(f"scale({fmt(float(sx if sx is not None else s))} {fmt(float(sy if sy is not None else s))})")
    elif s != 1:
        parts.append(f"scale({fmt(float(s))})")
    return " ".join(parts) or None


def points_d(points, closed=True):
    d = "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=0.5):
    """A Catmull-Rom curve through the points as cubic Beziers."""
    n = len(points)
    if n < 3:
        return points_d(points, closed)
    pts = list(points)
    d = f"M{fmt(float(pts[0][0]))} {fmt(float(pts[0][1]))}"
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C" + " ".join(f"{fmt(float(a))} {fmt(float(b))}" for a, b in (c1, c2, p2))
    return d + (" Z" if closed else "")


def blob(points, fill=INK, stroke=None, sw=None, op=None):
    return path(smooth_d(points), fill=fill, stroke=stroke, sw=sw, op=op)


def brush(points, w0, w1=None, wmid=None, fill=INK, op=None):
    """A tapered brush stroke along a polyline: width w0 at the start, wmid in the middle,
    w1 at the end, drawn as one filled outline (the sumi stroke of the whole look)."""
    w1 = w0 * 0.2 if w1 is None else w1
    wmid = max(w0, w1) if wmid is None else wmid
    pts = _resample(points, 24)
    n = len(pts)
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        t = i / (n - 1)
        w = (w0 + (wmid - w0) * (t / 0.5)) if t < 0.5 else (wmid + (w1 - wmid) * ((t - 0.5) / 0.5))
        ax, ay = pts[max(i - 1, 0)]
        bx, by = pts[min(i + 1, n - 1)]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy) or 1
        nx, ny = -dy / length, dx / length
        left.append((x + nx * w / 2, y + ny * w / 2))
        right.append((x - nx * w / 2, y - ny * w / 2))
    outline = left + right[::-1]
    return path(smooth_d(outline, closed=True, tension=0.3), fill=fill, op=op)


def _resample(points, count):
    """Points spaced evenly along a smooth curve through the given points."""
    if len(points) == 2:
        (x0, y0), (x1, y1) = points
        return [(x0 + (x1 - x0) * i / (count - 1), y0 + (y1 - y0) * i / (count - 1)) for i in range(count)]
    dense = []
    pts = list(points)
    n = len(pts)
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        for k in range(12):
            t = k / 12
            dense.append(_catmull(p0, p1, p2, p3, t))
    dense.append(pts[-1])
    lengths = [0.0]
    for a, b in zip(dense, dense[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lengths[-1] or 1
    out = []
    j = 0
    for i in range(count):
        target = total * i / (count - 1)
        while j < len(lengths) - 2 and lengths[j + 1] < target:
            j += 1
        seg = (lengths[j + 1] - lengths[j]) or 1
        f = (target - lengths[j]) / seg
        a, b = dense[j], dense[j + 1]
        out.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    return out


def _catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                        + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle_points(cx, cy, r, n, rot=0, jitter=None):
    pts = []
    for i in range(n):
        a = math.radians(rot + 360 * i / n)
        rr = r * (1 + (jitter[i % len(jitter)] if jitter else 0))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


class Svg:
    """One SVG document: gradients go into <defs> ahead of the drawing that uses them."""

    def __init__(self, width, height, name="art"):
        self.width = width
        self.height = height
        self.name = name
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, kind):
        self._ids += 1
        return f"{kind}{self._ids}"

    def linear(self, stops, x1, y1, x2, y2):
        gid = self._id("lg")
        s = "".join(f'<stop offset="{fmt(float(o))}" stop-color="{c}"' + (f' stop-opacity="{fmt(float(a))}"' if a is not None else "") + "/>"
                    for o, c, a in _stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(float(x1))}" '
                         f'y1="{fmt(float(y1))}" x2="{fmt(float(x2))}" y2="{fmt(float(y2))}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r, fx=None, fy=None):
        gid = self._id("rg")
        s = "".join(f'<stop offset="{fmt(float(o))}" stop-color="{c}"' + (f' stop-opacity="{fmt(float(a))}"' if a is not None else "") + "/>"
                    for o, c, a in _stops(stops))
        focus = f' fx="{fmt(float(fx))}" fy="{fmt(float(fy))}"' if fx is not None else ""
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(float(cx))}" '
                         f'cy="{fmt(float(cy))}" r="{fmt(float(r))}"{focus}>{s}</radialGradient>')
        return f"url(#{gid})"

    def add(self, *elems):
        for e in elems:
            if isinstance(e, (list, tuple)):
                self.add(*e)
            elif e:
                self.body.append(e)
        return self

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n<!-- {self.name} -->\n{defs}\n'
                + "\n".join(self.body) + "\n</svg>\n")

    def save(self, path_):
        with open(path_, "w", encoding="utf-8") as f:
            f.write(self.text())


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], None
        else:
            yield s
