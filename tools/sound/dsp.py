"""Small synthesis toolkit for the game's sound effects: oscillators, envelopes, filters,
plucked strings, drums, bells and a light room reverb. Everything is mono float64 at RATE."""

import wave

import numpy as np
from scipy import signal

RATE = 44100
_rng = np.random.default_rng(20240601)


def seconds(n):
    return int(round(n * RATE))


def t_axis(dur):
    return np.arange(seconds(dur)) / RATE


def silence(dur):
    return np.zeros(seconds(dur))


def noise(dur):
    return _rng.uniform(-1.0, 1.0, seconds(dur))


def env_ad(dur, attack=0.005, curve=6.0):
    """Fast attack, exponential decay reaching about -50 dB at the end."""
    n = seconds(dur)
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = np.exp(-curve * t / dur)
    return a * d


def env_adsr(dur, attack, decay, sustain, release):
    n = seconds(dur)
    t = np.arange(n) / RATE
    e = np.ones(n) * sustain
    e = np.where(t < attack, t / max(attack, 1e-4), e)
    in_decay = (t >= attack) & (t < attack + decay)
    e = np.where(in_decay, 1 - (1 - sustain) * (t - attack) / max(decay, 1e-4), e)
    rel_start = dur - release
    in_rel = t >= rel_start
    e = np.where(in_rel, sustain * np.clip(1 - (t - rel_start) / max(release, 1e-4), 0, 1), e)
    return e


def sine_sweep(dur, f0, f1, shape="exp"):
    """Sine whose frequency moves from f0 to f1 (exponential or linear)."""
    t = t_axis(dur)
    if shape == "exp" and f0 > 0 and f1 > 0:
        f = f0 * (f1 / f0) ** (t / dur)
    else:
        f = f0 + (f1 - f0) * t / dur
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return np.sin(phase)


def tone(dur, freq, partials=((1, 1.0),), vibrato=0.0, vib_rate=5.5):
    t = t_axis(dur)
    f = freq * (1 + vibrato * np.sin(2 * np.pi * vib_rate * t))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    out = np.zeros_like(t)
    for mult, amp in partials:
        out += amp * np.sin(mult * phase)
    return out


def bandpass(x, lo, hi, order=2):
    sos = signal.butter(order, [lo, hi], btype="band", fs=RATE, output="sos")
    return signal.sosfilt(sos, x)


def lowpass(x, cutoff, order=2):
    sos = signal.butter(order, cutoff, btype="low", fs=RATE, output="sos")
    return signal.sosfilt(sos, x)


def highpass(x, cutoff, order=2):
    sos = signal.butter(order, cutoff, btype="high", fs=RATE, output="sos")
    return signal.sosfilt(sos, x)


def sweep_filtered_noise(dur, f0, f1, q=3.0):
    """Noise through a band-pass whose centre glides from f0 to f1: swishes and whooshes."""
    x = noise(dur)
    n = len(x)
    block = 256
    out = np.zeros(n)
    zi = None
    for i in range(0, n, block):
        frac = i / max(n - 1, 1)
        fc = f0 * (f1 / f0) ** frac
        bw = fc / q
        lo, hi = max(20.0, fc - bw / 2), min(RATE / 2 - 100, fc + bw / 2)
        b, a = signal.butter(2, [lo, hi], btype="band", fs=RATE)
        if zi is None:
            zi = signal.lfilter_zi(b, a) * 0
        seg, zi = signal.lfilter(b, a, x[i:i + block], zi=zi)
        out[i:i + block] = seg
    return out


def pluck(dur, freq, brightness=0.5, decay=0.996):
    """Karplus-Strong plucked string (koto / shamisen flavour)."""
    n = seconds(dur)
    period = max(2, int(round(RATE / freq)))
    buf = lowpass(_rng.uniform(-1, 1, period * 4), 800 + 8000 * brightness)[-period:]
    out = np.zeros(n)
    for i in range(n):
        v = buf[i % period]
        out[i] = v
        buf[i % period] = decay * 0.5 * (v + buf[(i + 1) % period])
    return out


def drum(dur, f_start, f_end, body_decay=8.0, noise_amt=0.3, noise_decay=30.0, noise_cut=3000):
    """Membrane drum: a sine with a falling pitch plus a short noise slap (taiko, thumps)."""
    body = sine_sweep(dur, f_start, f_end) * env_ad(dur, 0.002, body_decay)
    slap = lowpass(noise(dur), noise_cut) * env_ad(dur, 0.001, noise_decay * dur)
    return body + noise_amt * slap


def bell(dur, freq, ratios=(1.0, 2.76, 5.4, 8.93), decay=4.0, amp_falloff=0.55):
    """Inharmonic struck bell / chime."""
    t = t_axis(dur)
    out = np.zeros_like(t)
    for i, r in enumerate(ratios):
        out += (amp_falloff ** i) * np.sin(2 * np.pi * freq * r * t) * np.exp(-decay * (1 + i * 0.7) * t / dur * 3)
    return out * env_ad(dur, 0.001, 1.0)


def fm(dur, carrier, ratio, index, index_decay=3.0):
    t = t_axis(dur)
    mod_index = index * np.exp(-index_decay * t / dur)
    return np.sin(2 * np.pi * carrier * t + mod_index * np.sin(2 * np.pi * carrier * ratio * t))


def reverb(x, room=0.35, wet=0.25):
    """A short diffuse tail from exponentially decaying noise; keeps effects from sounding dry."""
    n = seconds(room)
    ir = _rng.normal(0, 1, n) * np.exp(-6.0 * np.arange(n) / n)
    ir = lowpass(ir, 5000)
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-9
    tail = np.concatenate([signal.fftconvolve(x, ir), [0.0]])
    dry = np.concatenate([x, np.zeros(n)])
    return dry * (1 - wet) + tail * wet


def mix(*parts):
    """Mixes (offset seconds, signal, gain) triples."""
    end = max(seconds(off) + len(sig) for off, sig, _ in parts)
    out = np.zeros(end)
    for off, sig, gain in parts:
        s = seconds(off)
        out[s:s + len(sig)] += gain * sig
    return out


def fade_out(x, dur=0.02):
    n = min(len(x), seconds(dur))
    if n:
        x = x.copy()
        x[-n:] *= np.linspace(1, 0, n)
    return x


def finish(x, peak_db=-1.0, tail_db=-60.0):
    """Normalises to the peak, trims the silent tail and adds short fades against clicks."""
    x = np.asarray(x, dtype=np.float64)
    peak = np.max(np.abs(x)) or 1.0
    x = x / peak * 10 ** (peak_db / 20)
    threshold = 10 ** (tail_db / 20)
    loud = np.nonzero(np.abs(x) > threshold)[0]
    if len(loud):
        x = x[: min(len(x), loud[-1] + seconds(0.01))]
    n_in = min(len(x), 32)
    x[:n_in] *= np.linspace(0, 1, n_in)
    return fade_out(x, 0.015)


# --- levels (the same measures as the content check, tests/content/SoundContentTest.cpp) ---

# Every effect peaks at or below this, so one effect over the music at its loudest never
# reaches full scale. Taps and soft cues sit lower (make_effects.PEAK_DB).
EFFECT_PEAK_DB = -6.0
# Both themes play at this integrated loudness (ITU-R BS.1770, LUFS) with peaks at or below
# MUSIC_PEAK_DB; the Vorbis encoder may add a few tenths of a dB, hence the margin.
MUSIC_LUFS = -23.0
MUSIC_PEAK_DB = -1.0
ENCODER_MARGIN_DB = 1.0


def _k_weighting(rate):
    """The two biquads of BS.1770's K-weighting (high shelf, then high pass) at any rate,
    from the filters' analogue parameters."""
    k, q, vh = np.tan(np.pi * 1681.974450955533 / rate), 0.7071752369554196, 10 ** (3.999843853973347 / 20)
    vb, a0 = vh ** 0.4996667741545416, 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    k, q = np.tan(np.pi * 38.13547087602444 / rate), 0.5003270373238773
    a0 = 1 + k / q + k * k
    high_pass = ([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, high_pass


def loudness(x, rate=RATE):
    """Integrated loudness in LUFS of a mono (n,) or multi-channel (n, channels) signal:
    K-weighted, 400 ms blocks every 100 ms, gated at -70 LUFS and 10 LU below the mean."""
    x = np.asarray(x, dtype=np.float64)
    x = x[:, None] if x.ndim == 1 else x
    for b, a in _k_weighting(rate):
        x = signal.lfilter(b, a, x, axis=0)
    block, step = int(0.4 * rate), int(0.1 * rate)
    power = np.array([np.sum(np.mean(x[i:i + block] ** 2, axis=0))
                      for i in range(0, len(x) - block + 1, step)])
    lufs = -0.691 + 10 * np.log10(np.maximum(power, 1e-20))
    gated = power[lufs > -70]
    relative = -0.691 + 10 * np.log10(np.mean(gated)) - 10
    return -0.691 + 10 * np.log10(np.mean(gated[lufs[lufs > -70] > relative]))


def peak_db(x):
    return 20 * np.log10(np.max(np.abs(x)) or 1e-10)


def write_wav(path, x, rate=RATE):
    data = np.clip(x, -1, 1)
    pcm = (data * 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """Reads a 16-bit WAV (mono or stereo) as mono float64."""
    with wave.open(str(path), "rb") as w:
        ch = w.getnchannels()
        raw = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768
    if ch == 2:
        raw = raw.reshape(-1, 2).mean(axis=1)
    return raw
