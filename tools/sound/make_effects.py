#!/usr/bin/python3
"""Synthesises every sound effect of the game into assets/Sounds/se_<id>.ogg.

Short interface sounds are built from oscillators, noise and drums (dsp.py); the musical
jingles (good news, castle taken, region unified, game over, ...) are short note phrases for
koto, shakuhachi and taiko rendered with fluidsynth, so they sit in the same world as the music.
Run through tools/sound/render.sh, which installs the tools first.
"""

import os
import subprocess
import sys
import tempfile

import numpy as np

import dsp
import fluid
import midi
from dsp import mix, seconds

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Sounds")


def jingle(build, bpm=120, bars=4):
    """Renders the tracks that build() returns with fluidsynth and gives mono samples."""
    tracks = build()
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "j.wav")
        fluid.render(tracks, bpm, wav)
        return dsp.read_wav(wav)


def wood_tok(freq=1400, dur=0.07):
    """A wooden block knock: the standard button tap."""
    body = dsp.tone(dur, freq, ((1, 1.0), (2.3, 0.35), (4.1, 0.12))) * dsp.env_ad(dur, 0.0008, 9)
    click = dsp.highpass(dsp.noise(0.006), 2500) * dsp.env_ad(0.006, 0.0003, 5)
    return mix((0, body, 0.9), (0, click, 0.4))


# --- interface -------------------------------------------------------------------------------

def se_0():  # every button: a light wooden tap
    return dsp.reverb(wood_tok(1500, 0.06), 0.15, 0.12)


def se_1():  # closing a window: a lower tap with a short paper swish falling away
    swish = dsp.sweep_filtered_noise(0.14, 3500, 900, 2.5) * dsp.env_adsr(0.14, 0.02, 0.04, 0.5, 0.08)
    return dsp.reverb(mix((0, wood_tok(900, 0.08), 0.8), (0.01, swish, 0.45)), 0.15, 0.12)


def se_5():  # one-point badge: a bright two-note chime
    a = dsp.bell(0.5, 1760, decay=2.5)
    b = dsp.bell(0.7, 2637, decay=2.0)
    return dsp.reverb(mix((0, a, 0.6), (0.09, b, 0.7)), 0.5, 0.25)


def se_6():  # a page turning / a scroll opened: paper rustle
    a = dsp.sweep_filtered_noise(0.22, 1200, 5200, 2.0) * dsp.env_adsr(0.22, 0.06, 0.05, 0.7, 0.1)
    b = dsp.sweep_filtered_noise(0.12, 5000, 2500, 3.0) * dsp.env_ad(0.12, 0.004, 5)
    flap = dsp.lowpass(dsp.noise(0.04), 1500) * dsp.env_ad(0.04, 0.001, 6)
    return dsp.reverb(mix((0, a, 0.6), (0.17, b, 0.5), (0.2, flap, 0.5)), 0.2, 0.15)


def se_31():  # a soft secondary pop
    pop = dsp.sine_sweep(0.09, 900, 500) * dsp.env_ad(0.09, 0.001, 6)
    return dsp.reverb(pop, 0.15, 0.1)


def se_27():  # a help balloon or the preparation window appearing: a gentle "rin"
    return dsp.reverb(mix((0, dsp.bell(1.0, 1318, decay=1.6), 0.5),
                          (0, dsp.bell(1.0, 1975, decay=2.0), 0.25)), 0.5, 0.3)


# --- battle ----------------------------------------------------------------------------------

def se_7():  # the attack command: a conch-shell horn call (horagai)
    dur = 1.4
    t = dsp.t_axis(dur)
    f = 196 * (1 + 0.06 * np.clip(t / 0.15, 0, 1)) * (1 + 0.008 * np.sin(2 * np.pi * 5 * t))
    f = np.where(t > 0.9, f * (1 - 0.05 * (t - 0.9) / 0.5), f)
    phase = 2 * np.pi * np.cumsum(f) / dsp.RATE
    raw = sum(np.sin(k * phase) / k ** 0.8 for k in range(1, 14))
    voiced = dsp.bandpass(raw, 300, 1600) + 0.3 * dsp.lowpass(raw, 400)
    breath = dsp.bandpass(dsp.noise(dur), 800, 3000) * 0.05
    horn = (voiced + breath) * dsp.env_adsr(dur, 0.12, 0.2, 0.8, 0.45)
    return dsp.reverb(horn, 0.9, 0.35)


def se_8():  # a blue warlord's blow on the walls: heavy thud and crumbling stone
    thud = dsp.drum(0.5, 120, 45, body_decay=7, noise_amt=0.6, noise_decay=14, noise_cut=1800)
    crumble = dsp.bandpass(dsp.noise(0.35), 400, 3000) * dsp.env_ad(0.35, 0.01, 7)
    grit = mix(*[(0.03 * i, dsp.bandpass(dsp.noise(0.02), 1500, 6000) * dsp.env_ad(0.02, 0.001, 4), 0.3 / i)
                 for i in range(1, 6)])
    return dsp.reverb(mix((0, thud, 1.0), (0.02, crumble, 0.35), (0.05, grit, 0.4)), 0.4, 0.2)


def se_22():  # a red warlord's scheme hitting morale: a falling, wavering whoosh and a dull knock
    dur = 0.55
    t = dsp.t_axis(dur)
    f = 700 * (0.35 ** (t / dur)) * (1 + 0.05 * np.sin(2 * np.pi * 11 * t))
    phase = 2 * np.pi * np.cumsum(f) / dsp.RATE
    wail = (np.sin(phase) + 0.3 * np.sin(2 * phase)) * dsp.env_adsr(dur, 0.02, 0.1, 0.6, 0.25)
    whoosh = dsp.sweep_filtered_noise(0.4, 2500, 400, 2.0) * dsp.env_adsr(0.4, 0.05, 0.1, 0.6, 0.2)
    knock = dsp.drum(0.3, 220, 90, body_decay=9, noise_amt=0.3)
    return dsp.reverb(mix((0, whoosh, 0.5), (0.02, wail, 0.35), (0.05, knock, 0.7)), 0.4, 0.25)


def star(freq, dur=0.35, sparkle=0):
    s = dsp.bell(dur, freq, ratios=(1, 2.0, 3.0, 4.2), decay=2.5, amp_falloff=0.4)
    parts = [(0, s, 0.8)]
    for i in range(sparkle):
        parts.append((0.05 + 0.045 * i, dsp.bell(0.3, freq * (1.25 + 0.25 * i), decay=3.0), 0.35))
    return dsp.reverb(mix(*parts), 0.5, 0.25)


def se_9():  # a rank star filling
    return star(1568)


def se_10():  # the fourth star: higher, with a glint
    return star(2093, 0.5, 2)


def se_11():  # the fifth star: a sparkling run upwards
    return star(2637, 0.7, 5)


def se_12():  # the attacker's panel sweeping in: a blade drawn from its scabbard
    scrape = dsp.sweep_filtered_noise(0.35, 2000, 8000, 4.0) * dsp.env_adsr(0.35, 0.08, 0.1, 0.7, 0.15)
    ring = dsp.bell(0.9, 2200, ratios=(1, 1.51, 2.33, 3.9), decay=1.8, amp_falloff=0.6)
    return dsp.reverb(mix((0, scrape, 0.55), (0.28, ring, 0.45)), 0.6, 0.3)


def se_21():  # the warlord eats his rice: two soft munches
    def munch():
        return dsp.bandpass(dsp.noise(0.07), 300, 1800) * dsp.env_ad(0.07, 0.004, 5)
    return dsp.reverb(mix((0, munch(), 0.8), (0.12, munch(), 0.7), (0.22, munch(), 0.5)), 0.15, 0.1)


def se_15():  # a technique pop-up: a bright flash with a rising shimmer
    swell = dsp.sweep_filtered_noise(0.3, 800, 7000, 3.0) * dsp.env_adsr(0.3, 0.22, 0.02, 0.8, 0.06)
    hit = dsp.drum(0.5, 160, 60, body_decay=6, noise_amt=0.4)
    shimmer = mix(*[(0.3 + 0.03 * i, dsp.bell(0.6, 1760 * 2 ** (i / 5), decay=2.2), 0.3) for i in range(5)])
    return dsp.reverb(mix((0, swell, 0.45), (0.3, hit, 0.8), (0, shimmer, 0.6)), 0.7, 0.3)


def se_24():  # technique dice laid out / changed: wooden dice clacking
    parts = []
    times = (0, 0.05, 0.11, 0.16)
    for i, at in enumerate(times):
        parts.append((at, wood_tok(1900 - 230 * i, 0.05), 0.9 - 0.15 * i))
    return dsp.reverb(mix(*parts), 0.2, 0.15)


def se_20():  # the rice is running low: a soft two-tone warning
    a = dsp.tone(0.12, 880, ((1, 1), (2, 0.2))) * dsp.env_adsr(0.12, 0.005, 0.03, 0.6, 0.05)
    b = dsp.tone(0.16, 660, ((1, 1), (2, 0.2))) * dsp.env_adsr(0.16, 0.005, 0.03, 0.6, 0.08)
    return dsp.reverb(mix((0, a, 0.6), (0.14, b, 0.6)), 0.2, 0.15)


def se_28():  # coins earned: a koban jingle
    parts = []
    for i, f in enumerate((2349, 2793, 3136, 3520, 3951)):
        coin = dsp.fm(0.35, f, 1.41, 2.0, 4.0) * dsp.env_ad(0.35, 0.001, 6)
        parts.append((0.045 * i, coin, 0.5))
    return dsp.reverb(mix(*parts), 0.4, 0.2)


def se_33():  # bad news: a low dull double buzz
    def buzz(f, dur):
        raw = dsp.tone(dur, f, tuple((k, 1 / k) for k in range(1, 10)))
        return dsp.lowpass(raw, 1200) * dsp.env_adsr(dur, 0.01, 0.05, 0.8, 0.06)
    return dsp.reverb(mix((0, buzz(196, 0.18), 0.6), (0.22, buzz(147, 0.32), 0.6)), 0.3, 0.2)


def se_34():  # calling reinforcements: two taiko strokes and a short horn
    d1 = dsp.drum(0.6, 110, 55, body_decay=6, noise_amt=0.35)
    return mix((0, d1, 0.8), (0.2, d1, 0.9), (0.35, dsp.fade_out(se_7()[: seconds(0.8)], 0.3), 0.6))


# --- jingles on koto, shakuhachi and taiko ---------------------------------------------------

def se_13():  # the clear screen's day count: one deep taiko stroke
    return jingle(lambda: [_taiko([(0, "C3", 120)])])


def se_14():  # buttons appearing, the leader revealed, the corrected days: a koto strum on a taiko
    def build():
        koto = midi.Track("koto", midi.KOTO, 0, 110)
        for i, k in enumerate(("D4", "A4", "D5", "E5", "A5")):
            koto.note(0.04 * i, 1.5, k, 100)
        return [koto, _taiko([(0, "E3", 105)])]
    return jingle(build)


def se_16():  # rice bonus: a bright rising koto run
    def build():
        koto = midi.Track("koto", midi.KOTO, 0, 115)
        koto.phrase(0, "D5:0.25 E5:0.25 G5:0.25 A5:0.25 B5:0.25 D6:1.5", 105)
        bells = midi.Track("bells", midi.TINKLE_BELL, 1, 70)
        bells.note(1.25, 1.5, "D6", 80)
        return [koto, bells]
    return jingle(build, 140)


def se_23():  # the record line: two taiko strokes and a koto chord
    def build():
        koto = midi.Track("koto", midi.KOTO, 0, 110)
        for i, k in enumerate(("A4", "D5", "E5", "A5")):
            koto.note(1 + 0.03 * i, 1.5, k, 105)
        return [koto, _taiko([(0, "E3", 95), (0.5, "E3", 100), (1, "C3", 125)])]
    return jingle(build, 120)


def se_17():  # a strong defending leader steps out: deep drums and a low gong
    def build():
        gong = midi.Track("gong", 0, midi.GM_DRUM_CHANNEL, 100)
        gong.note(1.5, 3, 52, 110)  # Chinese cymbal as a gong wash
        return [_taiko([(0, "C3", 110), (0.5, "C3", 105), (1.0, "C3", 110), (1.5, "A2", 127)]), gong]
    return jingle(build, 110)


def se_18():  # an ordinary defending leader: a drum roll closing on a stroke
    def build():
        strokes = [(i * 0.25, "E3", 70 + 6 * i) for i in range(6)] + [(1.5, "C3", 120)]
        return [_taiko(strokes)]
    return jingle(build, 130)


def se_19():  # good news: a koto phrase in the bright yo scale
    def build():
        koto = midi.Track("koto", midi.KOTO, 0, 115)
        koto.phrase(0, "D5:0.33 E5:0.33 A5:0.33 B5:0.5 D6:1.5", 100)
        koto.note(1.5, 1.5, "A5", 70)
        return [koto]
    return jingle(build, 126)


def se_25():  # a castle taken: victory drums, a horn and a koto cadence
    def build():
        koto = midi.Track("koto", midi.KOTO, 0, 115)
        koto.phrase(1, "D5:0.5 E5:0.5 G5:0.5 A5:0.5 D6:2", 105)
        for k in ("D5", "A5"):
            koto.note(3, 2, k, 90)
        shaku = midi.Track("shakuhachi", midi.SHAKUHACHI, 1, 90, reverb=80)
        shaku.phrase(1, "A4:1 D5:3", 95)
        drums = _taiko([(0, "C3", 120), (0.5, "C3", 110), (1, "C3", 125), (3, "A2", 127)])
        return [koto, shaku, drums]
    return jingle(build, 130)


def se_26():  # a newcomer arrives: a swish and a shimmering koto glissando
    def build():
        koto = midi.Track("koto", midi.KOTO, 0, 110)
        for i, k in enumerate(("D5", "E5", "G5", "A5", "B5", "D6")):
            koto.note(0.1 * i, 1.2, k, 80 + 5 * i)
        return [koto]
    swish = dsp.sweep_filtered_noise(0.3, 800, 5000, 2.5) * dsp.env_adsr(0.3, 0.2, 0.02, 0.7, 0.08)
    return mix((0, swish, 0.25), (0.2, dsp.finish(jingle(build, 120)), 0.9))


def se_29():  # the region unified: a full fanfare (the clear screen waits for its end)
    def build():
        koto = midi.Track("koto", midi.KOTO, 0, 118, pan=50)
        koto.phrase(2, "D5:0.5 E5:0.5 G5:0.5 A5:0.5 B5:1 A5:0.5 B5:0.5 D6:3", 105)
        for i, k in enumerate(("D4", "A4", "D5", "E5", "A5", "D6")):
            koto.note(7 + 0.05 * i, 3, k, 100)
        shaku = midi.Track("shakuhachi", midi.SHAKUHACHI, 1, 100, pan=80, reverb=90)
        shaku.phrase(2, "A4:2 B4:1 D5:1 E5:3", 100)
        shaku.note(7, 3, "D5", 105)
        strings = midi.Track("strings", midi.STRINGS, 2, 70, reverb=90)
        for k in ("D3", "A3", "D4"):
            strings.note(2, 5, k, 70)
            strings.note(7, 3, k, 80)
        hits = [(0, "C3", 120), (0.5, "C3", 100), (1, "C3", 110), (1.5, "C3", 127),
                (5, "E3", 90), (5.5, "E3", 100), (6, "C3", 110), (6.5, "C3", 118), (7, "A2", 127)]
        return [koto, shaku, strings, _taiko(hits)]
    return jingle(build, 120)


def se_30():  # game over: a falling shakuhachi line over a low drum
    def build():
        shaku = midi.Track("shakuhachi", midi.SHAKUHACHI, 0, 105, reverb=95)
        shaku.phrase(0.5, "E5:1 D5:0.5 B4:0.5 A4:1 F4:2.5", 95)
        koto = midi.Track("koto", midi.KOTO, 1, 95)
        for i, k in enumerate(("E3", "B3", "E4", "F4")):
            koto.note(5.5 + 0.08 * i, 3, k, 85)
        return [shaku, koto, _taiko([(0, "A2", 110), (5.5, "A2", 100)])]
    return jingle(build, 96)


def se_32():  # the evaluation result: a bright strike on koto and taiko
    def build():
        koto = midi.Track("koto", midi.KOTO, 0, 118)
        for i, k in enumerate(("A4", "D5", "E5", "A5", "D6")):
            koto.note(0.02 * i, 2, k, 110)
        return [koto, _taiko([(0, "C3", 127)])]
    return jingle(build, 120)


def se_35():  # three stars: a cascade of bells and koto
    def build():
        bells = midi.Track("bells", midi.TINKLE_BELL, 0, 85)
        for i, k in enumerate(("D6", "E6", "A6", "B6", "D7")):
            bells.note(0.15 * i, 1.0, k, 85)
        koto = midi.Track("koto", midi.KOTO, 1, 110)
        koto.phrase(0, "D5:0.15 E5:0.15 A5:0.15 B5:0.15 D6:2", 95)
        return [bells, koto]
    return jingle(build, 120)


def _taiko(hits):
    drum = midi.Track("taiko", midi.TAIKO, 8, 120, reverb=70)
    for beat, k, vel in hits:
        drum.note(beat, 1.0, k, vel)
    return drum


EFFECTS = {0: se_0, 1: se_1, 5: se_5, 6: se_6, 7: se_7, 8: se_8, 9: se_9, 10: se_10, 11: se_11,
           12: se_12, 13: se_13, 14: se_14, 15: se_15, 16: se_16, 17: se_17, 18: se_18, 19: se_19,
           20: se_20, 21: se_21, 22: se_22, 23: se_23, 24: se_24, 25: se_25, 26: se_26, 27: se_27,
           28: se_28, 29: se_29, 30: se_30, 31: se_31, 32: se_32, 33: se_33, 34: se_34, 35: se_35}

# Peaks by kind, below the loudest effects' dsp.EFFECT_PEAK_DB, so a tap never drowns the
# fanfares.
PEAK_DB = {0: -11, 1: -12, 20: -11, 24: -9, 21: -10, 31: -12, 6: -9, 33: -10, 34: -8, 7: -7}


def encode(samples, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "se.wav")
        dsp.write_wav(wav, samples)
        subprocess.run(["oggenc", "-Q", "-q", "3", "-s", "1", "-o", path, wav], check=True)


def main(ids):
    os.makedirs(OUT, exist_ok=True)
    for se_id in ids or sorted(EFFECTS):
        samples = dsp.finish(EFFECTS[se_id](), PEAK_DB.get(se_id, dsp.EFFECT_PEAK_DB))
        path = os.path.join(OUT, f"se_{se_id}.ogg")
        encode(samples, path)
        print(f"se_{se_id}.ogg  {len(samples) / dsp.RATE:.2f} s")


if __name__ == "__main__":
    main([int(a) for a in sys.argv[1:]])
