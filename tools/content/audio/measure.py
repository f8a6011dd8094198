#!/usr/bin/python3
"""Measures the game's sounds: duration, peak level, RMS loudness and the loudest 400 ms window.

Usage:
  /usr/bin/python3 tools/content/audio/measure.py [FOLDER ...] [--source content]

FOLDER is a staged audio folder (for example <build>/tools/content/stage/data/audio); every .ogg
below it is decoded with oggdec and measured. Without a folder the audio generator runs into a
temporary folder first. The bounds checked: music tracks last 60 to 120 s and peak below -1 dBFS;
effects last at most 3 s and peak below -1 dBFS; nothing is silent. Exit status 1 when a bound is
broken.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.dont_write_bytecode = True

MUSIC_SECONDS = (60.0, 120.0)
EFFECT_MAX_SECONDS = 3.0
PEAK_LIMIT_DB = -1.0
SILENCE_DB = -60.0
WINDOW_SECONDS = 0.4


def decode(path, tmp):
    wav = os.path.join(tmp, "decoded.wav")
    subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
    with wave.open(wav, "rb") as w:
        rate, chans = w.getframerate(), w.getnchannels()
        pcm = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return pcm.reshape(-1, chans), rate


def db(x):
    return 20 * np.log10(max(x, 1e-9))


def measure(path, tmp):
    pcm, rate = decode(path, tmp)
    mono = pcm.mean(axis=1)
    n = int(WINDOW_SECONDS * rate)
    windows = mono[:len(mono) // n * n].reshape(-1, n) if len(mono) >= n else mono[None, :]
    return {
        "seconds": len(pcm) / rate,
        "channels": pcm.shape[1],
        "rate": rate,
        "peak_db": db(np.abs(pcm).max()),
        "rms_db": db(np.sqrt(np.mean(pcm ** 2))),
        "loudest_db": db(np.sqrt(np.mean(windows ** 2, axis=1)).max()),
    }


def check(name, m):
    problems = []
    is_music = "/music/" in "/" + name.replace(os.sep, "/")
    if m["peak_db"] >= PEAK_LIMIT_DB:
        problems.append("peak %.2f dBFS not below %.1f" % (m["peak_db"], PEAK_LIMIT_DB))
    if m["loudest_db"] < SILENCE_DB:
        problems.append("silent")
    if is_music and not MUSIC_SECONDS[0] <= m["seconds"] <= MUSIC_SECONDS[1]:
        problems.append("music length %.1f s outside %g..%g s" % ((m["seconds"],) + MUSIC_SECONDS))
    if not is_music and m["seconds"] > EFFECT_MAX_SECONDS:
        problems.append("effect longer than %g s" % EFFECT_MAX_SECONDS)
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folders", nargs="*")
    parser.add_argument("--source", default=os.path.join(HERE, "..", "..", "..", "content"))
    args = parser.parse_args(argv)
    with tempfile.TemporaryDirectory() as tmp:
        folders = args.folders
        if not folders:
            import audio
            stage = os.path.join(tmp, "stage")
            audio.generate(stage, os.path.abspath(args.source), {"seed": 20201213, "tmp": tmp})
            folders = [os.path.join(stage, audio.REPOSITORY)]
        files = []
        for folder in folders:
            for base, dirs, names in os.walk(folder):
                dirs.sort()
                files += [os.path.join(base, n) for n in sorted(names) if n.endswith(".ogg")]
        failed = 0
        print("%-34s %8s %3s %6s %9s %8s %10s" % ("sound", "seconds", "ch", "rate", "peak dB", "RMS dB", "loudest dB"))
        for path in files:
            name = os.path.relpath(path, os.path.commonpath(folders) if len(folders) > 1 else folders[0])
            m = measure(path, tmp)
            problems = check(name, m)
            failed += bool(problems)
            print("%-34s %8.2f %3d %6d %9.2f %8.2f %10.2f %s" % (name, m["seconds"], m["channels"], m["rate"], m["peak_db"],
                                                                 m["rms_db"], m["loudest_db"],
                                                                 ("  <- " + "; ".join(problems)) if problems else ""))
        print("%d sounds, %d outside the bounds" % (len(files), failed))
    return 1 if failed or not files else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
