"""Sound synthesis building blocks (numpy only): plucked strings, bells, wood and tile knocks, flute,
soft pads, hand drum, filtered noise, a convolution reverb, and WAV/Ogg writing."""

import math
import os
import subprocess
import wave

import numpy as np

RATE = 44100
A4 = 440.0


def midi_hz(m):
    return A4 * 2.0 ** ((m - 69) / 12.0)


def t_axis(dur):
    return np.arange(int(dur * RATE), dtype=np.float64) / RATE


def env_asr(n, attack, release, rate=RATE):
    t = np.arange(n) / rate
    dur = n / rate
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    r = np.clip((dur - t) / max(release, 1e-4), 0, 1)
    return np.minimum(a, r) ** 1.5


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    if fi:
        x[:fi] *= np.linspace(0, 1, fi)
    if fo:
        x[-fo:] *= np.linspace(1, 0, fo)
    return x


def band_noise(n, rng, lo, hi, tilt=0.0):
    """White noise filtered to a band [lo, hi] Hz in the frequency domain (soft edges)."""
    size = 1 << max(8, (n - 1).bit_length())
    spec = np.fft.rfft(rng.standard_normal(size))
    f = np.fft.rfftfreq(size, 1.0 / RATE)
    gain = 1 / (1 + (lo / np.maximum(f, 1)) ** 4) / (1 + (f / hi) ** 4)
    if tilt:
        gain *= (np.maximum(f, 20) / 1000.0) ** tilt
    out = np.fft.irfft(spec * gain, size)[:n]
    return out / (np.abs(out).max() + 1e-9)


def lowpass(x, cutoff, order=2, rate=RATE):
    size = 1 << max(8, (len(x) - 1).bit_length())
    spec = np.fft.rfft(x, size)
    f = np.fft.rfftfreq(size, 1.0 / rate)
    spec /= (1 + (f / cutoff) ** (2 * order)) ** 0.5
    return np.fft.irfft(spec, size)[:len(x)]


def pluck(freq, dur, bright=1.0, glide=0.0, rng=None):
    """A plucked zither string: decaying harmonic partials, the higher ones dying faster."""
    t = t_axis(dur)
    f_t = freq * (1 + glide * np.exp(-t * 18))  # a small slide into the note
    phase = (2 * np.pi * np.cumsum(f_t) / RATE).astype(np.float32)
    t = t.astype(np.float32)
    out = np.zeros_like(t)
    for k in range(1, 9):
        if freq * k > RATE * 0.45:
            break
        amp = (1.0 / k ** 1.15) * (bright if k > 2 else 1.0) ** (k - 2)
        inharm = 1 + 0.0004 * k * k
        tau = 1.6 / (1 + 0.55 * (k - 1)) * (330 / max(freq, 110)) ** 0.35
        out += amp * np.sin(phase * k * inharm + k * 0.7) * np.exp(-t / tau)
    attack = np.clip(t / 0.003, 0, 1)
    out *= attack
    if rng is not None:
        n = int(0.02 * RATE)
        click = band_noise(n, rng, freq, min(freq * 8, 12000)) * np.exp(-np.arange(n) / (0.004 * RATE)) * 0.25
        out[:n] += click
    return fade_edges(out, 0, 0.05)


def bell(freq, dur, partials=((1, 1.0, 1.0), (2.0, 0.5, 0.6), (2.76, 0.35, 0.45), (5.4, 0.2, 0.25), (8.93, 0.08, 0.15)),
         tau=1.2, attack=0.002):
    """A small bell or chime: inharmonic partials (ratio, amplitude, relative decay)."""
    t = t_axis(dur)
    out = np.zeros_like(t)
    for ratio, amp, rel in partials:
        f = freq * ratio
        if f > RATE * 0.45:
            continue
        out += amp * np.sin(2 * np.pi * f * t) * np.exp(-t / (tau * rel))
    out *= np.clip(t / attack, 0, 1)
    return fade_edges(out, 0, 0.02)


def knock(freq, dur, rng, hardness=1.0, body=0.6):
    """A wooden or ivory knock: a short resonant ping with a click of noise."""
    t = t_axis(dur)
    ping = np.sin(2 * np.pi * freq * t) * np.exp(-t / (0.018 / hardness))
    ping += 0.5 * np.sin(2 * np.pi * freq * 2.42 * t) * np.exp(-t / (0.009 / hardness))
    ping += body * np.sin(2 * np.pi * freq * 0.51 * t) * np.exp(-t / 0.03)
    n = len(t)
    click = band_noise(n, rng, freq * 0.8, freq * 6) * np.exp(-t / (0.0025 / hardness)) * 0.6
    out = (ping + click) * np.clip(t / 0.0008, 0, 1)
    return fade_edges(out, 0, 0.005)


def flute(freq, dur, rng, vibrato=0.006, breath=0.12):
    t = t_axis(dur)
    vib = 1 + vibrato * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.25) / 0.3, 0, 1)
    phase = 2 * np.pi * np.cumsum(freq * vib) / RATE
    tone = np.sin(phase) + 0.22 * np.sin(2 * phase + 0.3) + 0.08 * np.sin(3 * phase + 1.1)
    noise = band_noise(len(t), rng, freq * 0.7, freq * 3.5) * breath
    env = env_asr(len(t), 0.07, 0.18)
    return (tone + noise) * env


def pad(freqs, dur, rng, detune=0.004, attack=1.5, release=2.0, bright=0.25):
    t = t_axis(dur).astype(np.float32)
    out = np.zeros_like(t)
    for f in freqs:
        for d in (-detune, 0, detune):
            ph = rng.random() * 6.28
            ff = f * (1 + d)
            out += np.sin(2 * np.pi * ff * t + ph) + bright * np.sin(4 * np.pi * ff * t + ph) * 0.5
    out *= env_asr(len(t), attack, release) / (3 * max(1, len(freqs)))
    return out


def drum(dur, rng, f0=130, f1=65, tau=0.22):
    t = t_axis(dur)
    f = f1 + (f0 - f1) * np.exp(-t / 0.04)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    out = np.sin(phase) * np.exp(-t / tau)
    n = len(t)
    out += band_noise(n, rng, 200, 2500) * np.exp(-t / 0.01) * 0.3
    return fade_edges(out * np.clip(t / 0.001, 0, 1), 0, 0.01)


def cymbal(dur, rng, freq=2200, tau=1.5):
    ratios = (1.0, 1.47, 1.93, 2.61, 3.18, 4.07, 4.71)
    t = t_axis(dur)
    out = np.zeros_like(t)
    for i, r in enumerate(ratios):
        out += np.sin(2 * np.pi * freq * r * t + i) * np.exp(-t / (tau / (1 + i * 0.3))) / (1 + i * 0.4)
    out += band_noise(len(t), rng, 4000, 12000) * np.exp(-t / 0.05) * 0.2
    return fade_edges(out * np.clip(t / 0.002, 0, 1), 0, 0.05)


def swoosh(dur, rng, lo=300, hi=5000):
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    steps = 12
    seg = n // steps
    out = np.zeros(n)
    for i in range(steps):
        c = lo * (hi / lo) ** (i / (steps - 1))
        piece = band_noise(seg * 2, rng, c * 0.6, c * 1.6)
        win = np.hanning(seg * 2)
        start = max(0, i * seg - seg // 2)
        end = min(n, start + seg * 2)
        out[start:end] += (piece * win)[:end - start]
    return out * np.sin(np.pi * t / dur) ** 1.5


def reverb_ir(seconds, rng, decay=1.6, stereo=True, predelay=0.012):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    chans = []
    for c in range(2 if stereo else 1):
        noise = rng.standard_normal(n) * np.exp(-t * 6.9 / decay)
        noise = lowpass(noise, 5200, 1)
        noise[:int(predelay * RATE)] = 0
        chans.append(noise / np.sqrt(np.sum(noise ** 2)))
    return chans


def reverb_half_rate(x, seconds, rng, decay, length):
    """Stereo reverb of a mono send, computed at half the sample rate (the tail is dark anyway)."""
    n2 = len(x) // 2
    half = x[:n2 * 2].reshape(n2, 2).mean(axis=1)
    n = 1 << int(seconds * RATE / 2 - 1).bit_length()
    t = np.arange(n) / (RATE / 2)
    out = []
    size = 1 << (len(half) + n - 2).bit_length()
    spec = np.fft.rfft(half.astype(np.float32), size)
    for c in range(2):
        ir = rng.standard_normal(n) * np.exp(-t * 6.9 / decay)
        ir = lowpass(ir, 4800, 1, RATE / 2)
        ir[:int(0.012 * RATE / 2)] = 0
        ir /= np.sqrt(np.sum(ir ** 2)) / math.sqrt(2)
        wet = np.fft.irfft(spec * np.fft.rfft(ir, size), size)[:len(half) + n - 1]
        full = np.interp(np.arange(length) / 2.0, np.arange(len(wet)), wet)
        out.append(full)
    return out


def convolve(x, ir):
    n = len(x) + len(ir) - 1
    size = 1 << (n - 1).bit_length()
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:n]
    return y


def add(buf, x, start, gain=1.0):
    """Mixes x into buf at sample start (clipped to the buffer)."""
    if start >= len(buf):
        return
    end = min(len(buf), start + len(x))
    buf[start:end] += x[:end - start] * gain


def normalise(x, peak_db):
    peak = np.abs(x).max()
    if peak <= 0:
        return x
    return x * (10 ** (peak_db / 20.0) / peak)


def write_wav(path, data):
    """data: float array (n,) mono or (n, 2) stereo in -1..1 -> 16-bit PCM WAV."""
    pcm = np.clip(np.round(data * 32767.0), -32768, 32767).astype("<i2")
    chans = 1 if pcm.ndim == 1 else pcm.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(chans)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode_ogg(wav_path, ogg_path, quality, serial):
    """Starts oggenc (deterministic for a fixed serial number); returns the process."""
    os.makedirs(os.path.dirname(ogg_path), exist_ok=True)
    return subprocess.Popen(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", ogg_path, wav_path],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
