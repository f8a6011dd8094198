"""Audio generator: the sixteen effects and the four music tracks, synthesised with numpy and encoded
to Ogg Vorbis with oggenc (a fixed serial number per file keeps the bytes the same from run to run).

generate(stage_dir, source_dir, ctx) writes <stage>/data/audio/<name>; the recipes of the music are
in <source_dir>/audio/music.json, the effects are the recipes of effects.py.
"""

import json
import multiprocessing
import os
import zlib

import numpy as np

from . import effects, music
from . import synth as S

REPOSITORY = "data/audio"
EFFECT_QUALITY = 4
PARALLEL_ENCODERS = 2


def _serial(name):
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


class Encoder:
    """Runs oggenc on up to PARALLEL_ENCODERS files at a time."""

    def __init__(self):
        self.running = []

    def submit(self, wav, ogg, quality, serial):
        while len(self.running) >= PARALLEL_ENCODERS:
            self._wait_one()
        self.running.append((S.encode_ogg(wav, ogg, quality, serial), ogg))

    def _wait_one(self):
        proc, ogg = self.running.pop(0)
        _, err = proc.communicate()
        if proc.returncode != 0:
            raise RuntimeError("oggenc failed for %s: %s" % (ogg, err.decode("utf-8", "replace")))

    def finish(self):
        while self.running:
            self._wait_one()


def _render_track(job):
    """Worker: composes one music track into a WAV file; returns its length in seconds."""
    spec, peak_db, wav = job
    data = music.render(spec, peak_db)
    S.write_wav(wav, data)
    return len(data) / S.RATE


def generate(stage_dir, source_dir, ctx):
    with open(os.path.join(source_dir, "audio", "music.json"), encoding="utf-8") as f:
        cfg = json.load(f)
    seed = int(ctx.get("seed", 1))
    tmp = os.path.join(ctx.get("tmp") or stage_dir, "audio-wav")
    os.makedirs(tmp, exist_ok=True)
    out_dir = os.path.join(stage_dir, REPOSITORY)
    enc = Encoder()
    written = {}
    # music first, two tracks at a time: each is encoded as soon as it is written, and the effects
    # are synthesised while the last tracks encode
    jobs = [(spec, cfg["peak_db"], os.path.join(tmp, spec["file"].replace("/", "_") + ".wav")) for spec in cfg["tracks"]]
    with multiprocessing.get_context("fork").Pool(PARALLEL_ENCODERS) as pool:
        for (spec, _, wav), seconds in zip(jobs, pool.imap(_render_track, jobs)):
            enc.submit(wav, os.path.join(out_dir, *spec["file"].split("/")), cfg["quality"], _serial(spec["file"]))
            written[spec["file"]] = (REPOSITORY, seconds)
    for name in sorted(effects.EFFECTS):
        recipe, peak = effects.EFFECTS[name]
        rng = np.random.default_rng([seed & 0x7FFFFFFF, _serial(name)])
        data = S.normalise(S.fade_edges(recipe(rng), 0, 0.01), peak)
        wav = os.path.join(tmp, name + ".wav")
        S.write_wav(wav, data)
        enc.submit(wav, os.path.join(out_dir, name), EFFECT_QUALITY, _serial(name))
        written[name] = (REPOSITORY, len(data) / S.RATE)
    enc.finish()
    return written
