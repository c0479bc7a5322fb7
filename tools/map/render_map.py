#!/usr/bin/python3
"""Renders the map pictures of Japan into assets/Sprites/map/ from GSHHG coastline data.

Map units: origin at 136.0 E, 36.0 N, y up; x = (lon - 136.0) * 45.3, y = (lat - 36.0) * 56.0
(a linear lon/lat projection whose x scale is the y scale times cos 36 deg, the same formula
as the castles' PosX/PosY).

Pictures:
  map/map_all      the whole country, 128.5..146 E, 29..43 N, 2 pixels per map unit (north and
                   south reach far enough for the widest view around the outermost castles)
  map/map_area<N>  region N (1..8) at 8 pixels per map unit: the box of its castles plus the
                   widest view the map shows around any of them; the outer margin fades out so
                   it lies seamlessly over map_all
assets/Sprites/map/map.json gives each picture's rectangle in map units.

Style: washi-paper sea with an ink wash along the coasts, ink-wash land tinted softly by region.
Every layer is computed from fields defined in map units over the whole country, so the region
pictures and the overview agree wherever they overlap. Land is given to the region of the
nearest seed on the same land mass: the castles and the border seeds of region_seeds.tsv.

Usage: render_map.py [picture names such as map_all map_area3 | outlines]   (default: all)
Run through tools/map/render.sh, which installs gmt and the coastline data first.
"""

import json
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage
from scipy.spatial import cKDTree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "Sprites", "map")
CASTLES = os.path.join(ROOT, "content", "ShiroData0.json")
SEEDS = os.path.join(HERE, "region_seeds.tsv")
OUTLINES = os.path.join(ROOT, "tools", "art", "japan_regions.json")

LON0, LAT0, KX, KY = 136.0, 36.0, 45.3, 56.0
LON_MIN, LON_MAX, LAT_MIN, LAT_MAX = 128.5, 146.0, 29.0, 43.0

OVERVIEW_DENSITY = 2.0   # pixels per map unit
REGION_DENSITY = 8.0     # the largest zoom of the map
FIELD_DENSITY = 3.0      # resolution of the country-wide fields (regions, distances, texture)
SUPERSAMPLE = 2          # coast mask oversampling for clean edges

# Region zooms of the map screen and the castle focus zooms of the war animations.
REGION_ZOOM = {1: 5.0, 2: 5.75, 3: 4.5, 4: 5.5, 5: 5.2, 6: 5.0, 7: 6.5, 8: 4.8}
HOME_FOCUS_ZOOM = 5.0
CANVAS_W, CANVAS_H = 750.0, 1334.0
EDGE_FADE = 6.0          # map units over which a region picture fades into the overview

SEA = np.array([0.945, 0.914, 0.847])
SEA_WASH = np.array([0.600, 0.671, 0.690])
WAVE_INK = np.array([0.420, 0.490, 0.530])
LAND = np.array([0.925, 0.878, 0.780])
COAST_INK = np.array([0.200, 0.170, 0.150])
BORDER_INK = np.array([0.330, 0.270, 0.230])
RIVER_INK = np.array([0.450, 0.560, 0.620])
REGION_TINT = {
    0: (0.830, 0.800, 0.735),  # outside the eight regions: plain paper grey
    1: (0.620, 0.718, 0.800),  # 東北: pale indigo
    2: (0.660, 0.800, 0.520),  # 関東: young-leaf green
    3: (0.560, 0.750, 0.720),  # 甲信・北陸: celadon
    4: (0.865, 0.760, 0.490),  # 東海: ochre
    5: (0.850, 0.640, 0.600),  # 近畿: faded vermilion
    6: (0.725, 0.650, 0.790),  # 山陰・山陽: wisteria
    7: (0.880, 0.680, 0.500),  # 四国: persimmon
    8: (0.610, 0.770, 0.640),  # 九州: jade
}
TINT_STRENGTH = 0.62


def to_units(lon, lat):
    return (lon - LON0) * KX, (lat - LAT0) * KY


def to_lonlat(x, y):
    return LON0 + x / KX, LAT0 + y / KY


class Frame:
    """A picture: a rectangle in map units (x, y of the bottom-left corner) and a pixel size."""

    def __init__(self, x, y, w, h, density):
        self.nx = int(round(w * density))
        self.ny = int(round(h * density))
        self.x, self.y = x, y
        self.w, self.h = self.nx / density, self.ny / density
        self.density = density

    def centres(self):
        """Map-unit coordinates of every pixel centre, rows from the top."""
        xs = self.x + (np.arange(self.nx) + 0.5) / self.density
        ys = self.y + self.h - (np.arange(self.ny) + 0.5) / self.density
        return np.meshgrid(xs.astype(np.float32), ys.astype(np.float32))

    def region_arg(self):
        lon0, lat0 = to_lonlat(self.x, self.y)
        lon1, lat1 = to_lonlat(self.x + self.w, self.y + self.h)
        return f"-R{lon0:.9f}/{lon1:.9f}/{lat0:.9f}/{lat1:.9f}"


def land_mask(frame, scale=1):
    """1 on land (lakes excluded), 0 at sea, sampled at pixel centres; rows from the top."""
    nx, ny = frame.nx * scale, frame.ny * scale
    with tempfile.TemporaryDirectory() as tmp:
        grid = os.path.join(tmp, "mask.nc")
        subprocess.run(["gmt", "grdlandmask", frame.region_arg(), f"-I{nx}+n/{ny}+n", "-r", "-Dh",
                        "-N0/1/0/1/0", f"-G{grid}"], check=True)
        raw = subprocess.run(["gmt", "grd2xyz", grid, "-ZTLc"], check=True, capture_output=True).stdout
    mask = np.frombuffer(raw, dtype=np.int8).reshape(ny, nx)
    return mask.astype(np.uint8)


def read_castles():
    with open(CASTLES, encoding="utf-8") as f:
        items = json.load(f)["Items"]
    return [(c["Id"], c["AreaId"], c["Name"], float(c["PosX"]), float(c["PosY"])) for c in items]


def read_seeds():
    seeds = []
    with open(SEEDS, encoding="utf-8") as f:
        for row in f:
            if row.startswith("#") or not row.strip():
                continue
            region, lat, lon = row.split("\t")[:3]
            x, y = to_units(float(lon), float(lat))
            seeds.append((int(region), x, y))
    return seeds


class CountryFields:
    """Country-wide fields at FIELD_DENSITY: region memberships, distances to the coast and
    the paper texture. Pictures sample them, so all pictures agree."""

    def __init__(self, castles, seeds):
        x0, y0 = to_units(LON_MIN, LAT_MIN)
        x1, y1 = to_units(LON_MAX, LAT_MAX)
        self.frame = Frame(x0, y0, x1 - x0, y1 - y0, FIELD_DENSITY)
        mask = land_mask(self.frame)
        self.labels = self._assign_regions(mask, castles, seeds)
        px = 1.0 / FIELD_DENSITY
        self.dist_sea = (ndimage.distance_transform_edt(mask == 0) * px).astype(np.float32)
        self.dist_land = (ndimage.distance_transform_edt(mask == 1) * px).astype(np.float32)
        self.membership = self._soft_regions(mask)
        rng = np.random.default_rng(1560)
        self.texture = self._texture(rng)

    def _assign_regions(self, mask, castles, seeds):
        points = [(area, x, y) for _id, area, _name, x, y in castles] + seeds
        comp, count = ndimage.label(mask, structure=np.ones((3, 3)))
        land_idx = ndimage.distance_transform_edt(mask == 0, return_distances=False, return_indices=True)
        seed_comp = []
        for _area, x, y in points:
            i, j = self._pixel(x, y)
            ji, ii = land_idx[0][j, i], land_idx[1][j, i]  # the nearest land pixel
            seed_comp.append(comp[ji, ii])
        seed_comp = np.array(seed_comp)
        regions = np.array([p[0] for p in points])
        xy = np.array([(p[1], p[2]) for p in points])
        gx, gy = self.frame.centres()
        labels = np.full(mask.shape, -1, dtype=np.int8)
        everywhere = cKDTree(xy)
        comps_with_seeds = set(seed_comp.tolist())
        for c in range(1, count + 1):
            where = comp == c
            q = np.stack([gx[where], gy[where]], axis=1)
            if c in comps_with_seeds:
                own = np.nonzero(seed_comp == c)[0]
                _d, k = cKDTree(xy[own]).query(q)
                labels[where] = regions[own[k]]
            else:
                _d, k = everywhere.query(q)
                labels[where] = regions[k]
        return labels

    def _pixel(self, x, y):
        f = self.frame
        i = int(np.clip((x - f.x) * f.density, 0, f.nx - 1))
        j = int(np.clip((f.y + f.h - y) * f.density, 0, f.ny - 1))
        return i, j

    def _soft_regions(self, mask):
        sigma = 1.0 * FIELD_DENSITY
        grown = np.where(mask == 1, self.labels, self._nearest_label())
        out = []
        for r in sorted(REGION_TINT):
            out.append(ndimage.gaussian_filter((grown == r).astype(np.float32), sigma))
        total = np.sum(out, axis=0) + 1e-6
        return [m / total for m in out]

    def _nearest_label(self):
        """Region of the nearest land pixel everywhere (so blurring does not fade at the coast)."""
        idx = ndimage.distance_transform_edt(self.labels < 0, return_distances=False, return_indices=True)
        return self.labels[idx[0], idx[1]]

    def _texture(self, rng):
        """Soft blotches of ink and paper, a few map units across."""
        f = self.frame
        out = np.zeros((f.ny, f.nx), dtype=np.float32)
        for cells_per_unit, amp in ((1 / 24, 0.55), (1 / 8, 0.3), (1 / 3, 0.15)):
            gw, gh = int(f.w * cells_per_unit) + 4, int(f.h * cells_per_unit) + 4
            coarse = rng.normal(0, 1, (gh, gw)).astype(np.float32)
            ys = (np.arange(f.ny) / f.density) * cells_per_unit + 1
            xs = (np.arange(f.nx) / f.density) * cells_per_unit + 1
            yy, xx = np.meshgrid(ys, xs, indexing="ij")
            out += amp * ndimage.map_coordinates(coarse, [yy, xx], order=3, mode="nearest")
        return out / np.std(out)

    def sample(self, field, frame):
        """Bilinear samples of a country field at a picture's pixel centres."""
        gx, gy = frame.centres()
        f = self.frame
        cols = (gx - f.x) * f.density - 0.5
        rows = (f.y + f.h - gy) * f.density - 0.5
        return ndimage.map_coordinates(field, [rows, cols], order=1, mode="nearest").astype(np.float32)


def coast_layers(frame):
    """Land coverage (0..1) and the coastline ink (0..1) from an oversampled mask."""
    s = SUPERSAMPLE
    fine = land_mask(frame, s)
    px_units = 1.0 / (frame.density * s)
    signed = (ndimage.distance_transform_edt(fine == 1) - ndimage.distance_transform_edt(fine == 0)) * px_units
    width = max(0.26, 1.2 / frame.density)
    ink = np.clip(1.0 - np.abs(signed + 0.5 * px_units) / (width / 2), 0, 1) ** 0.8
    def down(a):
        return a.reshape(frame.ny, s, frame.nx, s).mean(axis=(1, 3)).astype(np.float32)
    return down(fine.astype(np.float32)), down(ink)


def rivers(frame):
    """The rivers of the coastline data inside the picture, drawn as thin ink (0..1)."""
    lon0, lat0 = to_lonlat(frame.x, frame.y)
    lon1, lat1 = to_lonlat(frame.x + frame.w, frame.y + frame.h)
    text = subprocess.run(["gmt", "coast", f"-R{lon0}/{lon1}/{lat0}/{lat1}", "-Dh", "-Ia", "-M"], check=True,
                          capture_output=True, text=True).stdout
    s = 3
    layer = Image.new("L", (frame.nx * s, frame.ny * s), 0)
    draw = ImageDraw.Draw(layer)
    width = max(1, int(round(0.16 * frame.density * s)))
    line = []

    def flush():
        if len(line) > 1:
            draw.line(line, fill=255, width=width, joint="curve")
        line.clear()

    for row in text.splitlines():
        if row.startswith(">"):
            flush()
            continue
        lon, lat = map(float, row.split()[:2])
        x, y = to_units(lon, lat)
        line.append(((x - frame.x) * frame.density * s, (frame.y + frame.h - y) * frame.density * s))
    flush()
    small = layer.resize((frame.nx, frame.ny), Image.BOX)
    return np.asarray(small, dtype=np.float32) / 255.0


def paint(frame, fields, fade=False):
    """The finished picture as an RGBA uint8 array."""
    alpha_land, coast = coast_layers(frame)
    dist_sea = fields.sample(fields.dist_sea, frame)
    dist_land = fields.sample(fields.dist_land, frame)
    texture = fields.sample(fields.texture, frame)[..., None]

    sea = SEA * (1 + 0.014 * texture)
    wash = 0.42 * np.exp(-dist_sea / 7.0) + 0.25 * np.exp(-dist_sea / 1.6)
    sea = sea * (1 - wash[..., None]) + SEA_WASH * wash[..., None]
    for d0, strength in ((2.2, 0.34), (4.6, 0.24), (7.6, 0.14)):
        band = np.clip(1 - np.abs(dist_sea - d0) / 0.22, 0, 1) ** 1.5 * strength
        sea = sea * (1 - band[..., None]) + WAVE_INK * band[..., None]

    tint = np.zeros(frame.centres()[0].shape + (3,), dtype=np.float32)
    top = np.zeros(tint.shape[:2], dtype=np.float32)
    second = np.zeros_like(top)
    for r, m_global in zip(sorted(REGION_TINT), fields.membership):
        m = fields.sample(m_global, frame)
        tint += m[..., None] * np.array(REGION_TINT[r], dtype=np.float32)
        second = np.maximum(second, np.minimum(top, m))
        top = np.maximum(top, m)
    land = LAND * (1 - TINT_STRENGTH) + tint * TINT_STRENGTH
    land = land * (1 + 0.045 * texture)
    rim = 0.30 * np.exp(-dist_land / 1.1) + 0.10 * np.exp(-dist_land / 5.0)
    land = land * (1 - rim[..., None]) + (land * 0.62) * rim[..., None]
    border = np.clip(1 - (top - second) / 0.22, 0, 1) ** 2 * 0.55
    land = land * (1 - border[..., None]) + BORDER_INK * border[..., None]
    river = rivers(frame) * 0.75 * np.clip(dist_land / 0.4, 0, 1)
    land = land * (1 - river[..., None]) + RIVER_INK * river[..., None]

    a = alpha_land[..., None]
    rgb = land * a + sea * (1 - a)
    c = coast[..., None] * 0.92
    rgb = rgb * (1 - c) + COAST_INK * c
    out_alpha = np.ones(rgb.shape[:2], dtype=np.float32)
    if fade:
        gx, gy = frame.centres()
        edge = np.minimum.reduce([gx - frame.x, frame.x + frame.w - gx, gy - frame.y, frame.y + frame.h - gy])
        out_alpha = np.clip(edge / EDGE_FADE, 0, 1) ** 1.5
    rgba = np.dstack([np.clip(rgb, 0, 1), out_alpha])
    return (rgba * 255 + 0.5).astype(np.uint8)


def region_frame(castles, area):
    """Castle box plus the widest view around it: the region view at its zoom, and any castle
    brought to the centre at the home castle's focus zoom."""
    pts = np.array([(x, y) for _i, a, _n, x, y in castles if a == area])
    lo, hi = pts.min(axis=0), pts.max(axis=0)
    centre = lo + (hi - lo) / 2
    zoom = REGION_ZOOM[area]
    half_region = np.array([CANVAS_W, CANVAS_H]) / (2 * zoom)
    half_focus = np.array([CANVAS_W, CANVAS_H]) / (2 * HOME_FOCUS_ZOOM)
    lo = np.minimum(centre - half_region, lo - half_focus) - EDGE_FADE
    hi = np.maximum(centre + half_region, hi + half_focus) + EDGE_FADE
    x0, y0 = to_units(LON_MIN, LAT_MIN)
    x1, y1 = to_units(LON_MAX, LAT_MAX)
    lo = np.maximum(lo, (x0, y0))
    hi = np.minimum(hi, (x1, y1))
    lo, hi = np.floor(lo), np.ceil(hi)
    return Frame(lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1], REGION_DENSITY)


def save_png(rgba, path, opaque):
    img = Image.fromarray(rgba if not opaque else rgba[..., :3], "RGBA" if not opaque else "RGB")
    img.save(path, optimize=True)
    quant = path + ".q.png"
    result = subprocess.run(["pngquant", "--quality=80-98", "--speed", "1", "--strip", "--force",
                             "--output", quant, "256", path], capture_output=True)
    if result.returncode == 0 and os.path.getsize(quant) < os.path.getsize(path):
        os.replace(quant, path)
    elif os.path.exists(quant):
        os.remove(quant)


def main(which):
    castles = read_castles()
    seeds = read_seeds()
    os.makedirs(OUT_DIR, exist_ok=True)
    print("country fields ...", flush=True)
    fields = CountryFields(castles, seeds)
    check_labels(fields, castles)
    export_outlines(fields)
    if which == ["outlines"]:
        return
    x0, y0 = to_units(LON_MIN, LAT_MIN)
    x1, y1 = to_units(LON_MAX, LAT_MAX)
    frames = {"map/map_all": (Frame(x0, y0, x1 - x0, y1 - y0, OVERVIEW_DENSITY), None)}
    for area in sorted({c[1] for c in castles}):
        frames[f"map/map_area{area}"] = (region_frame(castles, area), area)
    info_path = os.path.join(OUT_DIR, "map.json")
    info = {}
    if os.path.exists(info_path):
        with open(info_path, encoding="utf-8") as f:
            info = json.load(f).get("pictures", {})
    for name, (frame, area) in frames.items():
        if which and name.split("/")[-1] not in which:
            continue
        print(f"{name}: {frame.nx} x {frame.ny} px", flush=True)
        rgba = paint(frame, fields, fade=area is not None)
        save_png(rgba, os.path.join(ROOT, "assets", "Sprites", name + ".png"), opaque=area is None)
        entry = {"x": round(frame.x, 3), "y": round(frame.y, 3), "width": round(frame.w, 3),
                 "height": round(frame.h, 3), "pixels": [frame.nx, frame.ny]}
        if area is not None:
            entry["areaId"] = area
        info[name] = entry
    doc = {"units": "map units: origin 136.0 E 36.0 N, y up; x = (lon - 136) * 45.3, y = (lat - 36) * 56",
           "rect": "x, y of the bottom-left corner, width, height, in map units",
           "pictures": dict(sorted(info.items()))}
    with open(info_path, "w", encoding="utf-8") as f:
        f.write(json_one_picture_a_line(doc))


def export_outlines(fields, step=6, tolerance=1.0, min_area=6.0):
    """Simplified region outlines in map units for the small maps of the help pictures."""
    f = fields.frame
    ny, nx = f.ny // step, f.nx // step
    result = {}
    with tempfile.TemporaryDirectory() as tmp:
        for r in sorted(REGION_TINT):
            cover = (fields.labels[:ny * step, :nx * step] == r).astype(np.float32)
            cover = cover.reshape(ny, step, nx, step).mean(axis=(1, 3))
            raw, grid, dump = (os.path.join(tmp, n) for n in ("r.bin", "r.nc", "r.txt"))
            cover.tofile(raw)
            w, h = nx * step / f.density, ny * step / f.density
            subprocess.run(["gmt", "xyz2grd", raw, f"-R{f.x}/{f.x + w}/{f.y + f.h - h}/{f.y + f.h}",
                            f"-I{nx}+n/{ny}+n", "-r", "-ZTLf", f"-G{grid}"], check=True)
            subprocess.run(["gmt", "grdcontour", grid, "-C+0.5", f"-D{dump}"], check=True)
            rings = []
            for ring in _read_segments(dump):
                if abs(_area(ring)) >= min_area:
                    rings.append([[round(x, 1), round(y, 1)] for x, y in _simplify(ring, tolerance)])
            result[str(r)] = rings
    with open(OUTLINES, "w", encoding="utf-8") as out:
        json.dump(result, out, separators=(",", ":"))
        out.write("\n")


def _read_segments(path):
    segs, cur = [], []
    with open(path) as f:
        for row in f:
            if row.startswith(">"):
                if cur:
                    segs.append(cur)
                cur = []
            else:
                x, y = map(float, row.split()[:2])
                cur.append((x, y))
    if cur:
        segs.append(cur)
    return segs


def _area(ring):
    return 0.5 * sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]))


def _simplify(points, tol):
    """Douglas-Peucker."""
    if len(points) < 3:
        return points
    (x0, y0), (x1, y1) = points[0], points[-1]
    if abs(x0 - x1) + abs(y0 - y1) < 1e-9:  # a closed ring: split it at its farthest point first
        k = max(range(len(points)), key=lambda i: (points[i][0] - x0) ** 2 + (points[i][1] - y0) ** 2)
        return _simplify(points[:k + 1], tol)[:-1] + _simplify(points[k:], tol)
    dx, dy = x1 - x0, y1 - y0
    norm = (dx * dx + dy * dy) ** 0.5 or 1e-9
    dists = [abs(dy * (x - x0) - dx * (y - y0)) / norm for x, y in points[1:-1]]
    i = max(range(len(dists)), key=dists.__getitem__)
    if dists[i] <= tol:
        return [points[0], points[-1]]
    return _simplify(points[:i + 2], tol)[:-1] + _simplify(points[i + 1:], tol)


def json_one_picture_a_line(doc):
    head = ",\n".join(f" {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}" for k, v in doc.items() if k != "pictures")
    pics = ",\n".join(f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in doc["pictures"].items())
    return "{\n" + head + ',\n "pictures": {\n' + pics + "\n }\n}\n"


def check_labels(fields, castles):
    """Every castle must stand on land of its own region."""
    bad = []
    for cid, area, name, x, y in castles:
        i, j = fields._pixel(x, y)
        lab = fields.labels[j, i]
        if lab >= 0 and lab != area:
            bad.append(f"{cid} {name}: region {area} but tinted {lab}")
    for b in bad:
        print("warning:", b)


if __name__ == "__main__":
    main(sys.argv[1:])
