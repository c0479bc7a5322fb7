"""A tiny standard-MIDI-file writer and a note notation for composing the game's music.

A piece is a list of tracks; each track holds one instrument on its own channel and a list of
notes (start beat, length in beats, MIDI key, velocity). Written as a format-1 file with a
tempo map in the first track, so fluidsynth renders it exactly.
"""

import struct

TICKS_PER_BEAT = 480

# General MIDI programs (0-based) of the instruments the game's music uses.
KOTO = 107
SHAKUHACHI = 77
SHAMISEN = 106
TAIKO = 116
STRINGS = 48
PAD_WARM = 89
WOODBLOCK = 115
TINKLE_BELL = 112
GM_DRUM_CHANNEL = 9

_NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key(name):
    """'A4' -> 69, 'C#5' -> 73, 'Bb3' -> 58."""
    letter = name[0].upper()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 12 * (octave + 1) + _NOTE_NAMES[letter] + shift


class Track:
    def __init__(self, name, program, channel, volume=100, pan=64, reverb=60, chorus=0):
        self.name = name
        self.program = program
        self.channel = channel
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []  # (start beat, length beats, key, velocity)
        self.bends = []  # (beat, value -8192..8191)
        self.controls = []  # (beat, controller, value)

    def note(self, start, length, k, vel=90):
        self.notes.append((float(start), float(length), key(k) if isinstance(k, str) else int(k), int(vel)))

    def phrase(self, start, text, vel=90, legato=0.95):
        """Adds notes written as 'E4:1 G4:0.5 r:0.5 A4:2' (key:beats, r is a rest). Returns the end beat."""
        t = float(start)
        for token in text.split():
            name, _, beats = token.partition(":")
            length = float(beats) if beats else 1.0
            if name != "r":
                v = vel
                if "!" in name:
                    name = name.replace("!", "")
                    v = min(127, vel + 18)
                self.note(t, length * legato, name, v)
            t += length
        return t

    def bend(self, beat, value):
        self.bends.append((float(beat), int(value)))

    def control(self, beat, controller, value):
        self.controls.append((float(beat), int(controller), int(value)))


def _vlq(n):
    out = bytearray([n & 0x7F])
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def _chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + data


def _events_to_bytes(events):
    events.sort(key=lambda e: (e[0], e[1]))
    out = bytearray()
    now = 0
    for tick, _order, payload in events:
        out += _vlq(tick - now) + payload
        now = tick
    out += _vlq(0) + b"\xff\x2f\x00"
    return bytes(out)


def write(path, tracks, tempo_bpm, beats_per_bar=4, tempo_changes=()):
    """Writes tracks as a format-1 MIDI file. tempo_changes: (beat, bpm) after the start."""
    tempo_events = []
    for beat, bpm in [(0.0, tempo_bpm)] + list(tempo_changes):
        us = int(round(60_000_000 / bpm))
        tempo_events.append((int(round(beat * TICKS_PER_BEAT)), 0, b"\xff\x51\x03" + us.to_bytes(3, "big")))
    tempo_events.append((0, 0, b"\xff\x58\x04" + bytes([beats_per_bar, 2, 24, 8])))
    chunks = [_chunk(b"MTrk", _events_to_bytes(tempo_events))]
    for tr in tracks:
        ch = tr.channel
        ev = [(0, 0, b"\xff\x03" + _vlq(len(tr.name)) + tr.name.encode())]
        if ch != GM_DRUM_CHANNEL:
            ev.append((0, 1, bytes([0xC0 | ch, tr.program])))
        for cc, val in ((7, tr.volume), (10, tr.pan), (91, tr.reverb), (93, tr.chorus), (101, 0), (100, 0), (6, 2)):
            ev.append((0, 2, bytes([0xB0 | ch, cc, val])))
        for beat, value in tr.bends:
            v = value + 8192
            ev.append((int(round(beat * TICKS_PER_BEAT)), 3, bytes([0xE0 | ch, v & 0x7F, (v >> 7) & 0x7F])))
        for beat, controller, value in tr.controls:
            ev.append((int(round(beat * TICKS_PER_BEAT)), 3, bytes([0xB0 | ch, controller, value])))
        for start, length, k, vel in tr.notes:
            on = int(round(start * TICKS_PER_BEAT))
            off = max(on + 1, int(round((start + length) * TICKS_PER_BEAT)))
            ev.append((on, 5, bytes([0x90 | ch, k, vel])))
            ev.append((off, 4, bytes([0x80 | ch, k, 0])))
        chunks.append(_chunk(b"MTrk", _events_to_bytes(ev)))
    header = _chunk(b"MThd", struct.pack(">HHH", 1, len(chunks), TICKS_PER_BEAT))
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))
