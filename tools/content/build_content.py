#!/usr/bin/env python3
"""Builds the castle and warlord master data from the readable tables beside this script.

    build_content.py build     write content/ShiroData0.json and content/BushoData0.json
    build_content.py check     fail when those files differ from what the tables give
    build_content.py listing   print the region listing used in docs/content.md

castles.tsv keeps each castle's real latitude and longitude; the map position is
computed here with the projection shared with the map picture:
    PosX = (lon - 136.0) * 45.3      PosY = (lat - 36.0) * 56.0      (map units, y up)
rounded half-up to 0.1. Decimal arithmetic keeps the rounding the same on every machine.
"""
import sys
from decimal import Decimal, ROUND_HALF_UP
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
CONTENT = ROOT / "content"

ORIGIN_LON = Decimal("136.0")
ORIGIN_LAT = Decimal("36.0")
SCALE_X = Decimal("45.3")
SCALE_Y = Decimal("56.0")

AREA_NAMES = {1: "東北", 2: "関東", 3: "甲信・北陸", 4: "東海",
              5: "近畿", 6: "山陰・山陽", 7: "四国", 8: "九州"}

PLAN_NAMES = {100: "封鎖", 101: "兵糧攻め", 110: "強攻", 111: "猛攻", 112: "総攻撃",
              113: "乾坤一擲", 120: "挑発", 130: "捕縛", 300: "流言", 301: "流言飛語",
              302: "四面楚歌", 310: "離間", 320: "引抜"}


def read_table(name):
    """Rows of a tab-separated table; lines starting with '#' are comments."""
    rows = []
    for number, line in enumerate((HERE / name).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        rows.append((number, line.split("\t")))
    return rows


def project(lat, lon):
    x = ((Decimal(lon) - ORIGIN_LON) * SCALE_X).quantize(Decimal("0.1"), ROUND_HALF_UP)
    y = ((Decimal(lat) - ORIGIN_LAT) * SCALE_Y).quantize(Decimal("0.1"), ROUND_HALF_UP)
    return x, y


def load_castles():
    castles = []
    for number, f in read_table("castles.tsv"):
        if len(f) != 9:
            sys.exit(f"castles.tsv:{number}: expected 9 fields, got {len(f)}")
        x, y = project(f[3], f[4])
        castles.append({"Id": int(f[0]), "AreaId": int(f[1]), "Name": f[2], "PosX": x, "PosY": y,
                        "Power": int(f[5]), "Words": [f[6], f[7]], "lat": f[3], "lon": f[4],
                        "clan": f[8]})
    return castles


def default_valour(icon, rank):
    return 20 + 20 * rank + (10 if icon == 0 else 0)


def load_busho():
    warlords = []
    for number, f in read_table("busho.tsv"):
        if len(f) != 14:
            sys.exit(f"busho.tsv:{number}: expected 14 fields, got {len(f)}")
        icon, rank = int(f[3]), int(f[5])
        valour = int(f[10]) if f[10] else default_valour(icon, rank)
        warlords.append({"Id": int(f[0]), "SortId": int(f[0]), "Name": f[2], "ShiroId": int(f[1]),
                         "Icon": icon, "Gender": int(f[4]), "Rank": rank, "Start": int(f[6]),
                         "AttackPlanIdOfs": int(f[7]), "AttackPlanId": int(f[8]),
                         "AttackPlanName": f[9], "Params": [valour], "FormerName": "" if f[13] == "-" else f[13],
                         "born": f[11], "died": f[12]})
    return warlords


def json_text(value):
    if isinstance(value, str):
        return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
    if isinstance(value, list):
        return "[" + ",".join(json_text(v) for v in value) + "]"
    return str(value)


def record_line(record, keys, optional=()):
    """The record's members; an optional one only when it is set."""
    present = list(keys) + [k for k in optional if record[k]]
    return "{" + ",".join(f'"{k}":{json_text(record[k])}' for k in present) + "}"


def items_document(records, keys, optional=()):
    """{"Items":[...]} with one record per line, so diffs stay readable."""
    lines = [record_line(r, keys, optional) for r in records]
    return '{"Items":[\n' + ",\n".join(lines) + "\n]}\n"


SHIRO_KEYS = ["Id", "AreaId", "Name", "PosX", "PosY", "Power", "Words"]
BUSHO_KEYS = ["Id", "SortId", "Name", "ShiroId", "Icon", "Gender", "Rank", "Start",
              "AttackPlanIdOfs", "AttackPlanId", "AttackPlanName", "Params"]
# The name of the 1560s, for warlords who go by one they took later (the encyclopedia shows it).
BUSHO_OPTIONAL_KEYS = ["FormerName"]


def outputs():
    return {CONTENT / "ShiroData0.json": items_document(load_castles(), SHIRO_KEYS),
            CONTENT / "BushoData0.json": items_document(load_busho(), BUSHO_KEYS, BUSHO_OPTIONAL_KEYS)}


def derived_plan(w):
    """The technique the game gives a warlord (the same rule as BushoDataItem)."""
    if w["AttackPlanId"] > 0:
        return w["AttackPlanId"]
    a = w["Id"] + w["AttackPlanIdOfs"]
    rem2 = abs(a) % 2 * (1 if a >= 0 else -1)
    rem3 = abs(a) % 3 * (1 if a >= 0 else -1)
    high = w["Rank"] >= 3
    if w["Icon"] != 0:
        if rem2 == 1:
            return 320 if high else 310
        return 301 if high else 300
    if rem3 == 1:
        return 111 if high else 110
    if rem3 == 2:
        return 130 if high else 120
    return 101 if high else 100


def listing():
    castles, warlords = load_castles(), load_busho()
    out = []
    for area, area_name in AREA_NAMES.items():
        in_area = [c for c in castles if c["AreaId"] == area]
        members = [w for w in warlords if any(w["ShiroId"] == c["Id"] for c in in_area)]
        blue = sum(1 for w in members if w["Icon"] == 0)
        out.append(f"### {area} {area_name} — {len(in_area)} castles, {len(members)} warlords "
                   f"(勇将 {blue}, 知将 {len(members) - blue})\n")
        out.append("| Id | Castle | Clan | Lat, Lon | PosX, PosY | Power | Warlords | Ranks 1-5 | 勇将/知将 | Start |")
        out.append("|---|---|---|---|---|---|---|---|---|---|")
        for c in in_area:
            ws = [w for w in warlords if w["ShiroId"] == c["Id"]]
            ranks = "/".join(str(sum(1 for w in ws if w["Rank"] == r)) for r in range(1, 6))
            blue = sum(1 for w in ws if w["Icon"] == 0)
            starters = "、".join(w["Name"] for w in ws if w["Start"] > 0)
            out.append(f"| {c['Id']} | {c['Name']} | {c['clan']} | {c['lat']}, {c['lon']} | "
                       f"{c['PosX']}, {c['PosY']} | {c['Power']} | {len(ws)} | {ranks} | "
                       f"{blue}/{len(ws) - blue} | {starters} |")
        out.append("")
    out.append("### Ranks and techniques over all warlords\n")
    out.append("| Rank | Warlords |\n|---|---|")
    for r in range(1, 6):
        out.append(f"| {r} | {sum(1 for w in warlords if w['Rank'] == r)} |")
    out.append("\n| Technique | Warlords | Own names |\n|---|---|---|")
    for plan_id, plan_name in PLAN_NAMES.items():
        having = [w for w in warlords if derived_plan(w) == plan_id]
        own = "、".join(f"{w['Name']}「{w['AttackPlanName']}」" for w in having if w["AttackPlanName"] != "NA")
        out.append(f"| {plan_id} {plan_name} | {len(having)} | {own} |")
    women = "、".join(w["Name"] for w in warlords if w["Gender"] == 1)
    strong = "、".join(w["Name"] for w in warlords if w["Params"][0] >= 150)
    out.append(f"\nWomen: {women}.\n\nValour 150 or more (a third die roll): {strong}.")
    return "\n".join(out) + "\n"


def main(argv):
    command = argv[1] if len(argv) > 1 else "build"
    if command == "build":
        for path, text in outputs().items():
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(ROOT)}")
    elif command == "check":
        stale = [p for p, text in outputs().items()
                 if not p.exists() or p.read_text(encoding="utf-8") != text]
        for p in stale:
            print(f"{p.relative_to(ROOT)} differs from the tables in tools/content: run build_content.py build")
        return 1 if stale else 0
    elif command == "listing":
        sys.stdout.write(listing())
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
