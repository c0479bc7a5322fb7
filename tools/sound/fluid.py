"""Renders note data with fluidsynth and the General MIDI soundfont."""

import os
import subprocess
import tempfile

import midi

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def render(tracks, bpm, wav_path, beats_per_bar=4, gain=0.6, tempo_changes=()):
    """Writes the tracks as MIDI and renders them to a 44.1 kHz stereo WAV file."""
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "piece.mid")
        midi.write(mid, tracks, bpm, beats_per_bar, tempo_changes)
        subprocess.run(
            ["fluidsynth", "-ni", "-q", "-g", str(gain), "-r", "44100", "-F", wav_path,
             "-o", "synth.reverb.active=1", "-o", "synth.chorus.active=1", SOUNDFONT, mid],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
