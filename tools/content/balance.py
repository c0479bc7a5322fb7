#!/usr/bin/env python3
"""Rough balance check of the castle and technique data: plays whole careers.

A simulated player starts campaigns in one region from a random castle, takes the
nearest castle each time with a plain strategy (a red warlord while the morale is
above 33, otherwise the strongest blue one), and keeps unlocks and coins from one
campaign to the next, as the game does. It reports how many campaigns it took to
unify the region and what a first campaign achieves. It follows the game's siege
rules closely but not exactly (no reinforcements, henge, tickets or ads), so read
its figures as a guide for tuning Power, not as the game's odds.

    balance.py [--careers N] [--seed S] [--region R]
"""
import argparse
import json
import math
import random
import statistics
from pathlib import Path

import build_content as bc

PLANS = {p["Id"]: p for p in json.loads((bc.CONTENT / "AttackPlanData0.json").read_text(encoding="utf-8"))["Items"]}
THRESHOLDS = {2: [40, 150], 3: [40, 100, 200], 4: [50, 100, 200, 400], 5: [50, 100, 200, 300, 500]}
QUEUE_LENGTH = 5


class Career:
    def __init__(self, rng, castles, warlords):
        self.rng, self.castles, self.warlords = rng, castles, warlords
        self.by_id = {w["Id"]: w for w in warlords}
        self.unlocked, self.coins = set(), {}
        self.plays = 0

    def level(self, w):
        if w["Id"] not in self.unlocked:
            return 0
        c = self.coins.get(w["Id"], 0)
        return sum(1 for t in THRESHOLDS.get(w["Rank"], [40, 150]) if t <= c)

    def roll(self, w):
        n = 3 if w["Params"][0] >= 150 else 2
        return max(self.rng.randint(1, 6) for _ in range(n))

    def roll3m6(self):
        return max(self.rng.randint(3, 6), self.rng.randint(3, 6))


class Siege:
    """One battle; returns (taken, days, attackers, captured)."""

    def __init__(self, career, castle, army, tired, region_castles):
        self.c, self.castle, self.army, self.tired = career, castle, army, tired
        rng = career.rng
        scale = min(1.0, 0.4 + 0.075 * len(army))
        self.hp = math.trunc(castle["Power"] * scale) + 1
        own = [w for w in career.warlords if w["ShiroId"] == castle["Id"]]
        ranks = sorted((career.by_id[i]["Rank"] for i in army), reverse=True)
        target = 2 if len(army) <= 5 else ranks[rng.randrange(min(10, len(ranks)))]
        candidates = [w for w in own if w["Rank"] == target] if scale < 1 else []
        if not candidates:
            candidates = list(own)
            for r in (2, 3, 4, 5):
                of_rank = [w for w in own if w["Rank"] == r]
                if of_rank:
                    candidates.append(rng.choice(of_rank))
        self.leader = rng.choice(candidates)
        self.leader_turns = 2
        self.morale = self.leader["Rank"] * 20
        self.queue = [career.roll3m6() for _ in range(QUEUE_LENGTH)]
        self.days = 0
        self.captured = []
        self.own = own

    def morale_level(self):
        m = self.morale
        return 3 if m >= 67 else 2 if m >= 34 else 1 if m >= 1 else 0

    def take_dice(self, n):
        taken = self.queue[:n]
        self.queue = self.queue[n:] + [self.c.roll3m6() for _ in range(n)]
        return taken

    def apply(self, w, die, level, rate=0.0, add=0, morale_add=0):
        blue = w["Icon"] == 0
        overkill = (self.hp <= 0) if blue else (self.morale <= 0)
        if overkill:
            self.days = max(0, self.days - die * (2 + (1 if level > 4 else 0)))
        else:
            self.days += die * ((5 if blue else 4) - (1 if level > 3 else 0))
        if blue:
            lv = self.morale_level()
            dmg = die // 2 if lv == 3 else die * 2 if lv == 1 else die * 4 if lv == 0 else die
            dmg += 1 if level > 2 else 0
            if rate > 0:
                dmg += max(math.trunc(self.hp * rate), 1)
            dmg += max(add, 0)
            self.hp = max(0, self.hp - dmg)
        else:
            dmg = die + (1 if level > 2 else 0) + max(morale_add, 0)
            self.morale = max(0, self.morale - dmg)

    def chance(self, w, plan, level):
        base = {3: 85, 4: 80, 5: 75}.get(self.leader["Rank"], 90)
        p = base - (10 if w["Icon"] == self.leader["Icon"] else 0) + plan["Params"][min(2, level)]
        return min(100, p)

    def turn(self, w):
        c = self.c
        level = c.level(w)
        plan_id = bc.derived_plan(w)
        plan = PLANS[plan_id]
        category = plan_id // 10
        card = None
        if not (category in (13, 32) and self.leader is None):
            card = self.take_dice(plan["NbDice"])
        lit = [False] * len(card or [])
        fired = False
        coins = 0
        prev_hp, prev_level = self.hp, self.morale_level()
        dice = w["Rank"] - (1 if w["Id"] in self.tired else 0)
        for _ in range(dice):
            die = c.roll(w)
            if card and not fired:
                for i, v in enumerate(card):
                    if v == die and not lit[i]:
                        lit[i] = True
                        break
                if all(lit):
                    fired = True
                    coins += 5
                    k = min(2, level)
                    if category in (13, 32) and self.leader is not None:
                        if c.rng.randrange(100) < self.chance(w, plan, level):
                            self.captured.append(self.leader["Id"])
                        self.leader = None
                    elif category in (12, 31):
                        self.focus(w)
                    if category == 10:
                        self.apply(w, die, level, add=plan["Params"][k])
                    elif category == 11:
                        self.apply(w, die, level, rate=plan["Params"][k] / 100)
                    elif category == 30:
                        self.apply(w, die, level, morale_add=plan["Params"][k])
                    else:
                        self.apply(w, die, level)
                    continue
            self.apply(w, die, level)
        coins += 2
        if self.hp <= 0 < prev_hp:
            coins += 5
        elif self.morale_level() != prev_level:
            coins += 4
        return coins

    def focus(self, w):
        for low in (3, 2):
            cands = [x for x in self.own if x["Icon"] == w["Icon"] and x["Id"] not in self.army
                     and x["Id"] not in self.captured and x["Rank"] >= low]
            if cands:
                cands.sort(key=lambda x: -x["Rank"])
                self.leader = self.c.rng.choice(cands[:5])
                self.leader_turns = 3
                return

    def pick(self, left):
        def strength(x):
            return (x["Rank"] - (1 if x["Id"] in self.tired else 0), x["Rank"])
        reds = [x for x in left if x["Icon"] == 1]
        blues = [x for x in left if x["Icon"] == 0]
        if self.morale > 33 and reds:
            return max(reds, key=strength)
        if blues:
            return max(blues, key=strength)
        return max(reds, key=strength)


def campaign(career, region, start):
    """Plays one campaign; returns (cleared, castles taken)."""
    rng = career.rng
    c = career
    castles = [x for x in c.castles if x["AreaId"] == region]
    army = [w["Id"] for w in c.warlords if w["ShiroId"] == start["Id"]
            and (w["Start"] > 0 or w["Id"] in c.unlocked)]
    army.sort(key=lambda i: (-c.coins.get(i, 0), i))
    c.unlocked.update(army)
    c.plays += 1
    rice = 5 + c.plays + math.trunc(len(c.unlocked) * 0.4)
    owned, tired = [start["Id"]], set()
    days_total = 0
    while True:
        if len(owned) >= len(castles):
            return True, len(owned) - 1, days_total
        home = next(x for x in castles if x["Id"] == owned[0])
        target = min((x for x in castles if x["Id"] not in owned),
                     key=lambda x: (x["PosX"] - home["PosX"]) ** 2 + (x["PosY"] - home["PosY"]) ** 2)
        siege = Siege(c, target, army, tired, castles)
        dispatched, earned = [], {}
        taken = False
        while True:
            left = [c.by_id[i] for i in army if i not in dispatched]
            w = siege.pick(left)
            dispatched.append(w["Id"])
            rice -= 1
            earned[w["Id"]] = siege.turn(w)
            if siege.hp <= 0:
                taken = True
                break
            if rice <= 0 or len(dispatched) == len(army):
                break
            if siege.leader is not None:
                siege.leader_turns -= 1
                if siege.leader_turns == 0:
                    siege.leader = None
        days_total += siege.days
        for i, k in earned.items():
            c.coins[i] = c.coins.get(i, 0) + k
        if not taken:
            return False, len(owned) - 1, days_total
        owned.append(target["Id"])
        tired = set(dispatched)
        for i in siege.captured:
            if i not in army:
                army.append(i)
                c.unlocked.add(i)
        low, high = (3, 99) if siege.days <= 120 else (2, 4) if siege.days <= 240 else (2, 3)
        pool = [w for w in c.warlords if w["Id"] not in army and w["ShiroId"] in owned and low <= w["Rank"] <= high]
        if not pool:
            pool = [w for w in c.warlords if w["Id"] not in army and w["ShiroId"] in owned and 2 <= w["Rank"] <= high]
        pool += [w for w in c.warlords if w["Id"] not in army and w["ShiroId"] == owned[0] and low <= w["Rank"] <= high]
        if pool:
            joiner = rng.choice(pool)["Id"]
            army.append(joiner)
            c.unlocked.add(joiner)
        if rice <= 0 and len(owned) < len(castles):
            return False, len(owned) - 1, days_total


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--careers", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--region", type=int, default=0, help="one region only (default: all)")
    parser.add_argument("--max-plays", type=int, default=60)
    args = parser.parse_args()
    castles, warlords = bc.load_castles(), bc.load_busho()
    for c in castles:
        c["PosX"], c["PosY"] = float(c["PosX"]), float(c["PosY"])
    rng = random.Random(args.seed)
    regions = [args.region] if args.region else list(bc.AREA_NAMES)
    print("region        plays to unify (median, p90)   first campaign: castles taken (mean)   days of a clear (median)")
    for region in regions:
        plays_needed, first_taken, clear_days = [], [], []
        for _ in range(args.careers):
            career = Career(rng, castles, warlords)
            in_region = [x for x in castles if x["AreaId"] == region]
            for play in range(1, args.max_plays + 1):
                cleared, taken, days = campaign(career, region, rng.choice(in_region))
                if play == 1:
                    first_taken.append(taken)
                if cleared:
                    plays_needed.append(play)
                    clear_days.append(days)
                    break
            else:
                plays_needed.append(args.max_plays + 1)
        plays_needed.sort()
        p90 = plays_needed[int(len(plays_needed) * 0.9) - 1]
        name = f"{region} {bc.AREA_NAMES[region]}"
        print(f"{name:<14}{statistics.median(plays_needed):>10} {p90:>6}"
              f"{statistics.mean(first_taken):>30.2f}{statistics.median(clear_days) if clear_days else 0:>28}")


if __name__ == "__main__":
    main()
