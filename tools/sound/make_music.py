#!/usr/bin/python3
"""Composes the game's two themes as note data and renders them to assets/Music/bgm_<id>.ogg.

0, the map theme: calm, koto arpeggios under a shakuhachi song in the bright yo scale (D E G A B).
1, the siege theme: tense, taiko groove and a driving shamisen riff in the in scale on E
   (E F A B C), shakuhachi and koto lines on top.

Both loop seamlessly: each piece is rendered three times back to back and the middle pass is cut
out exactly, so the reverb tail of the end rings into the start of the file and the first stroke
of the next pass is already under way at its end.
Run through tools/sound/render.sh, which installs fluidsynth, the soundfont and the encoders.
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

import dsp
import fluid
import midi

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "Music")

YO_D = ["D", "E", "G", "A", "B"]
IN_E = ["E", "F", "A", "B", "C"]


def scale_key(scale, base_octave, index):
    """Key of the index-th step of a five-note scale counted from scale[0] in base_octave."""
    octave, step = divmod(index, len(scale))
    name = scale[step]
    # Steps that fall below the first note of their octave belong to the next octave up.
    letters = "CDEFGAB"
    oct_shift = 1 if letters.index(name[0]) < letters.index(scale[0][0]) else 0
    return midi.key(f"{name}{base_octave + octave + oct_shift}")


def scoop(track, beat, depth=-1400, length=0.2):
    """A shakuhachi-like slide into a note from below."""
    steps = 6
    for i in range(steps + 1):
        track.bend(beat + length * i / steps, int(depth * (1 - i / steps)))


# --- 0: the map theme ------------------------------------------------------------------------

MAP_ROOTS = ("D D E A D G E D "
             "D G A D E G E A "
             "D D G A D G A D "
             "G E A A").split()

MAP_SHAKU_A = ("r:2 A4:2 | B4:1.5 A4:0.5 G4:2 | E4:3 G4:1 | A4:4 | "
               "D5:2 B4:1 A4:1 | G4:1.5 A4:0.5 B4:2 | A4:1 G4:1 E4:2 | D4:4")
MAP_KOTO_B = ("D5:1 E5:1 G5:1 A5:1 | B5:2 A5:1 G5:1 | A5:1.5 G5:0.5 E5:2 | D5:4 | "
              "E5:1 G5:1 A5:1 B5:1 | D6:2 B5:1 A5:1 | G5:1 A5:0.5 G5:0.5 E5:1 D5:1 | E5:4")
MAP_SHAKU_B = ("D5:4 | D5:4 | E5:4 | A4:4 | B4:4 | G4:4 | B4:4 | A4:4")
MAP_SHAKU_A2 = ("r:1 D5:1 E5:2 | D5:1 B4:1 A4:2 | G4:1.5 A4:0.5 B4:1 D5:1 | E5:4 | "
                "D5:2 B4:1 A4:1 | G4:2 E4:1 G4:1 | A4:1.5 G4:0.5 E4:2 | D4:4")
MAP_KOTO_CODA = "r:2 B5:1 A5:1 | G5:2 E5:2 | A5:4 | r:4"


def phrase_bars(track, bar, text, vel, legato=0.95, scoops=False):
    """Writes a phrase given in bars separated by '|' starting at the given bar (4 beats each)."""
    t = bar * 4.0
    for token in text.replace("|", " ").split():
        name, _, beats = token.partition(":")
        length = float(beats)
        if name != "r":
            track.note(t, length * legato, name, vel)
            if scoops and length >= 2:
                scoop(track, t)
        t += length
    return t


def map_theme(passes=3):
    bars = len(MAP_ROOTS)
    koto = midi.Track("koto arpeggio", midi.KOTO, 0, 88, pan=44, reverb=70)
    melody = midi.Track("koto melody", midi.KOTO, 1, 104, pan=70, reverb=75)
    shaku = midi.Track("shakuhachi", midi.SHAKUHACHI, 2, 96, pan=76, reverb=95, chorus=20)
    pad = midi.Track("strings", midi.STRINGS, 3, 52, pan=64, reverb=100)
    drum = midi.Track("taiko", midi.TAIKO, 4, 70, pan=58, reverb=80)
    pattern = (0, 3, 5, 6, 8, 6, 5, 3)
    for p in range(passes):
        first = p * bars
        for b, root in enumerate(MAP_ROOTS):
            bar = first + b
            ri = YO_D.index(root)
            coda = b >= 24
            for i, off in enumerate(pattern):
                vel = (70 if i in (0, 4) else 56) - (10 if coda else 0)
                koto.note(bar * 4 + i * 0.5, 0.9, scale_key(YO_D, 3, ri + off), vel)
            if 8 <= b < 24 and b % 2 == 0:
                for off in (0, 3, 5):
                    pad.note(bar * 4, 7.8, scale_key(YO_D, 3, ri + off), 60)
            if b % 4 == 0 and 8 <= b < 24:
                drum.note(bar * 4, 1, "A2", 58)
                drum.note(bar * 4 + 3.5, 1, "D3", 36)
        phrase_bars(shaku, first + 0, MAP_SHAKU_A, 92, 0.97, scoops=True)
        phrase_bars(melody, first + 8, MAP_KOTO_B, 96, 0.9)
        phrase_bars(shaku, first + 8, MAP_SHAKU_B, 64, 0.97)
        phrase_bars(shaku, first + 16, MAP_SHAKU_A2, 94, 0.97, scoops=True)
        phrase_bars(melody, first + 24, MAP_KOTO_CODA, 80, 0.9)
        for bar in range(first, first + bars, 2):
            shaku.control(bar * 4, 1, 0)
            shaku.control(bar * 4 + 2.5, 1, 40)
    return [koto, melody, shaku, pad, drum], 72, bars * 4


# --- 1: the siege theme ----------------------------------------------------------------------

SIEGE_ROOTS = ("E E E E A A E E "   # A: riff and drums
               "E E A A F F E E "   # B: shakuhachi enters
               "E E F E A A F B "   # C: koto line
               "E E E E A A E E "   # D: drums break
               "E E A A F F B B").split()  # B': everyone

RIFF = ((0, 0, 3, 0, 1, 0, -2, 0), (0, 0, 3, 4, 3, 2, 1, 0))

SIEGE_SHAKU = ("E5:2 F5:1 E5:1 | B4:3 r:1 | C5:1 B4:1 A4:1 B4:1 | E4:4 | "
               "A4:1.5 B4:0.5 C5:2 | B4:1 A4:1 F4:2 | E4:1 F4:1 A4:1 B4:1 | E5:4")
SIEGE_KOTO = ("E5:0.5 F5:0.5 A5:1 B5:1 A5:1 | C6:1.5 B5:0.5 A5:2 | F5:0.5 A5:0.5 B5:1 C6:1 B5:1 | "
              "A5:4 | E6:1 C6:1 B5:1 A5:1 | B5:1 A5:1 F5:2 | E5:0.5 F5:0.5 E5:1 B4:1 C5:1 | B4:4")

GROOVE = ((0, "A2", 122), (0.75, "D3", 70), (1.5, "D3", 92), (2, "A2", 118),
          (2.5, "D3", 72), (3, "F2", 104), (3.5, "D3", 84), (3.75, "D3", 66))


def siege_theme(passes=3):
    bars = len(SIEGE_ROOTS)
    shamisen = midi.Track("shamisen", midi.SHAMISEN, 0, 100, pan=46, reverb=40)
    taiko = midi.Track("taiko", midi.TAIKO, 1, 122, pan=64, reverb=55)
    shaku = midi.Track("shakuhachi", midi.SHAKUHACHI, 2, 100, pan=80, reverb=80)
    koto = midi.Track("koto", midi.KOTO, 3, 104, pan=30, reverb=60)
    strings = midi.Track("tremolo strings", 44, 4, 62, pan=64, reverb=80)
    kit = midi.Track("wood and cymbal", 0, midi.GM_DRUM_CHANNEL, 90, pan=70, reverb=50)
    for p in range(passes):
        first = p * bars
        for b, root in enumerate(SIEGE_ROOTS):
            bar = first + b
            t0 = bar * 4
            ri = IN_E.index(root)
            section = b // 8
            breakdown = section == 3
            riff = RIFF[b % 2]
            if not breakdown:
                for i, off in enumerate(riff):
                    vel = 100 if i in (0, 4) else 78
                    shamisen.note(t0 + i * 0.5, 0.42, scale_key(IN_E, 2 if ri >= 2 else 3, ri + off), vel)
            else:
                shamisen.note(t0, 1.5, scale_key(IN_E, 2 if ri >= 2 else 3, ri), 110)
                shamisen.note(t0 + 2.5, 0.4, scale_key(IN_E, 2 if ri >= 2 else 3, ri + 3), 96)
            for beat, k, vel in GROOVE:
                taiko.note(t0 + beat, 1, k, vel if not breakdown else min(127, vel + 6))
            if breakdown and b % 2:
                for i in range(4):
                    taiko.note(t0 + 3 + i * 0.25, 0.25, "D3", 70 + 12 * i)
            kit.note(t0 + 1, 0.2, 76, 84)
            kit.note(t0 + 3, 0.2, 76, 92)
            if b % 8 == 0:
                kit.note(t0, 2, 52, 100)
            if b % 4 == 0:
                for off in (0, 3):
                    strings.note(t0, 15.8, scale_key(IN_E, 2, ri + off), 70 if section != 2 else 80)
            if b == bars - 1:
                for i in range(8):
                    taiko.note(t0 + 2 + i * 0.25, 0.25, "D3", 72 + 7 * i)
        phrase_bars(shaku, first + 8, SIEGE_SHAKU, 100, 0.95, scoops=True)
        phrase_bars(koto, first + 16, SIEGE_KOTO, 104, 0.85)
        phrase_bars(shaku, first + 16, "E5:8 | F5:8 | A4:8 | B4:8", 62)
        phrase_bars(shaku, first + 32, SIEGE_SHAKU, 106, 0.95, scoops=True)
        phrase_bars(koto, first + 32, SIEGE_KOTO, 90, 0.85)
    return [shamisen, taiko, shaku, koto, strings, kit], 138, bars * 4


def measured_period(samples, nominal):
    """The synth's clock drifts a little from the tempo map: find the real length of one pass
    by matching the audio around the second pass boundary against the first."""
    probe = dsp.seconds(0.25)
    search = dsp.seconds(0.01)
    ref = samples[nominal - probe:nominal + probe]
    window = samples[2 * nominal - probe - search:2 * nominal + probe + search]
    score = np.correlate(window, ref, "valid")
    return nominal + int(np.argmax(score)) - search


def read_stereo(path):
    with wave.open(path, "rb") as w:
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768
    return data.reshape(-1, 2)


def write_stereo(path, data):
    pcm = (np.clip(data, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(dsp.RATE)
        w.writeframes(pcm.tobytes())


def cut_loop(x, start, period, blend):
    """One pass from start; its last samples fade into the audio that led up to the start, so
    playing the end straight into the beginning continues the sound the synth made."""
    out = x[start:start + period].copy()
    w = np.linspace(0, 1, blend)[:, None]
    out[-blend:] = out[-blend:] * (1 - w) + x[start - blend:start] * w
    return out


def render_loop(build, path):
    """Renders three passes and keeps the middle one, so the loop point is seamless."""
    tracks, bpm, beats = build()
    nominal = int(round(beats * 60.0 / bpm * dsp.RATE))
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "three.wav")
        fluid.render(tracks, bpm, wav, gain=0.5)
        x = read_stereo(wav)
        period = measured_period(x.mean(axis=1), nominal)
        loop = cut_loop(x, nominal, period, dsp.seconds(0.03))
        loop *= 10 ** ((dsp.MUSIC_LUFS - dsp.loudness(loop)) / 20)
        if dsp.peak_db(loop) > dsp.MUSIC_PEAK_DB - dsp.ENCODER_MARGIN_DB:
            sys.exit(f"{path}: peaks at {dsp.peak_db(loop):.1f} dBFS at {dsp.MUSIC_LUFS} LUFS")
        cut = os.path.join(tmp, "loop.wav")
        write_stereo(cut, loop)
        subprocess.run(["oggenc", "-Q", "-b", "96", "-s", "1", "-o", path, cut], check=True)
    print(f"{os.path.basename(path)}  {period / dsp.RATE:.1f} s (pass drift {period - nominal} samples), "
          f"peak {dsp.peak_db(loop):.1f} dBFS")


def main(ids):
    os.makedirs(OUT, exist_ok=True)
    themes = {0: map_theme, 1: siege_theme}
    for music_id in ids or sorted(themes):
        render_loop(themes[music_id], os.path.join(OUT, f"bgm_{music_id}.ogg"))


if __name__ == "__main__":
    main([int(a) for a in sys.argv[1:]])
