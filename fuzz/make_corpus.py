#!/usr/bin/python3
"""Writes the generated seed inputs of the fuzz targets, fuzz/<target>/corpus/gen_*, with our own
content tools: short Ogg Vorbis tones (synthesised with numpy, encoded by oggenc with a fixed serial
number as the game's sounds are), level files and the tile geometry, particle and font descriptions,
string workbooks and zip packs, each as the game's content build writes them.

    fuzz/make_corpus.py [TARGET...]        (all targets below unless named)

Run it by hand when a format or a content tool changes and check the files in: the fuzz runs read
them as they are and need neither the tools nor their time. The same tools write the same bytes.
The seeds a target's corpus holds besides gen_* are written by hand and kept as they are.
(Debian's Python 3: the content tools need its numpy and Pillow.)
"""

import io
import os
import re
import sys
import tempfile
import wave
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT_TOOLS = os.path.join(ROOT, "tools", "content")
sys.path.insert(0, CONTENT_TOOLS)

import numpy as np  # noqa: E402

import build_content  # noqa: E402
import texts  # noqa: E402
from audio import synth  # noqa: E402

PREFIX = "gen_"
# Content generator modules whose output the seeds are cut from.
STAGE_MODULES = ("configs", "texts", "levels", "fonts")

# The sound target reads one flags byte before the Ogg data.
SOUND_STATIC, SOUND_MUSIC_CHUNK, SOUND_LOOP, SOUND_REPLAY = 1, 2, 4, 8
# Vorbis quality of the tones: the lowest keeps the files small.
SOUND_QUALITY = -1
# (file, flags, channels, sample rate, seconds, part of the file kept). The fuzz target renders
# about a tenth of a second, so the tones are short enough to end (and loop) within one input.
TONES = [
    ("mono_8000", 0, 1, 8000, 0.1, 1.0),
    ("stereo_44100_static", SOUND_STATIC, 2, 44100, 0.08, 1.0),
    ("mono_22050_music_loop", SOUND_MUSIC_CHUNK | SOUND_LOOP, 1, 22050, 0.15, 1.0),
    ("stereo_48000_music_replay", SOUND_MUSIC_CHUNK | SOUND_REPLAY, 2, 48000, 0.1, 1.0),
    ("stereo_16000_static_loop", SOUND_STATIC | SOUND_LOOP, 2, 16000, 0.05, 1.0),
    ("mono_11025_cut", SOUND_MUSIC_CHUNK, 1, 11025, 0.3, 0.7),
    ("stereo_32000_static_cut", SOUND_STATIC, 2, 32000, 0.2, 0.8),
    ("mono_8000_cut_in_headers", 0, 1, 8000, 0.05, 0.4),
]
# Two streams one after the other (a chained file): (file, flags, [(channels, rate, seconds)]).
CHAINS = [
    ("chained_mono_stereo_loop", SOUND_LOOP, [(1, 8000, 0.05), (2, 22050, 0.05)]),
    ("chained_stereo_mono_static_replay", SOUND_STATIC | SOUND_REPLAY, [(2, 16000, 0.04), (1, 44100, 0.04)]),
]

# Rows of the game's string table in each workbook seed (the header row among them).
WORKBOOK_ROWS = 8
# Glyphs kept of a font description: enough for the layout paths, small enough to run fast.
FONT_GLYPHS = 24


def _pack_password():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r'set\(MAHJONG_PACK_PASSWORD "([^"]*)"', f.read()).group(1)


def _write(target, name, data):
    path = os.path.join(ROOT, "fuzz", target, "corpus", PREFIX + name)
    with open(path, "wb") as f:
        f.write(data)
    print("  %-60s %6d bytes" % (os.path.relpath(path, ROOT), len(data)))


def _read(path):
    with open(path, "rb") as f:
        return f.read()


# ---------------------------------------------------------------------------------------------
# Sound: Ogg Vorbis tones.

def _tone(channels, rate, seconds, serial):
    """A short decaying tone, a fifth apart on the two sides of a stereo tone."""
    t = np.arange(int(seconds * rate)) / rate
    envelope = synth.env_asr(len(t), 0.005, seconds / 2, rate)
    base = 220.0 * (1 + serial % 5)
    sides = [np.sin(2 * np.pi * base * (1.5 ** c) * t) * envelope * 0.5 for c in range(channels)]
    return np.stack(sides, axis=1) if channels == 2 else sides[0]


def _ogg(tmp, name, channels, rate, seconds, serial):
    """Encodes one tone as oggenc does for the game's sounds and answers the file's bytes."""
    pcm = np.clip(np.round(_tone(channels, rate, seconds, serial) * 32767.0), -32768, 32767).astype("<i2")
    wav = os.path.join(tmp, name + ".wav")
    with wave.open(wav, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
    ogg = os.path.join(tmp, name + ".ogg")
    _, err = synth.encode_ogg(wav, ogg, SOUND_QUALITY, serial).communicate()
    if not os.path.isfile(ogg):
        raise SystemExit("oggenc failed for %s: %s" % (name, err.decode("utf-8", "replace")))
    return _read(ogg)


def make_sound(stage, tmp):
    for serial, (name, flags, channels, rate, seconds, kept) in enumerate(TONES, 1):
        data = _ogg(tmp, name, channels, rate, seconds, serial)
        _write("sound", name + ".ogg", bytes([flags]) + data[:int(len(data) * kept)])
    for serial, (name, flags, parts) in enumerate(CHAINS, 100):
        data = b"".join(_ogg(tmp, "%s_%d" % (name, i), c, r, s, serial + i) for i, (c, r, s) in enumerate(parts))
        _write("sound", name + ".ogg", bytes([flags]) + data)


# ---------------------------------------------------------------------------------------------
# Workbook: the game's string table; the target reads the key and value columns from two bytes.

def make_workbook(stage, tmp):
    rows = texts.read_table(os.path.join(ROOT, "content", "texts", "strings.tsv"))
    # The header row, the first rows, and rows with a line break and with format conversions.
    chosen = rows[:WORKBOOK_ROWS - 2] + [r for r in rows if "\n" in r[1]][:1] + [r for r in rows if "%" in r[1] and "\n" not in r[1]][:1]
    _write("workbook", "strings_en.xml", bytes([1, 2]) + texts.workbook(chosen, 1).encode("utf-8"))
    # German in UTF-16 with a byte-order mark, looked up by the header's language names.
    _write("workbook", "strings_de_utf16.xml", bytes([1, 0]) + texts.workbook(chosen, 2).encode("utf-16"))


# ---------------------------------------------------------------------------------------------
# Zip packs as the content build writes them (traditional encryption, deflated or stored entries).

def make_zip_entry(stage, tmp):
    text = b'<?xml version="1.0"?>\n<layout rows="10" columns="16"/>\n' * 3
    noise = bytes((i * 97 + 13) & 0xFF for i in range(64))  # does not shrink: stored
    entries = [("XML/config/consts.xml", text), ("data/audio/click.ogg", noise)]
    for name, password in (("pack_protected.zip", _pack_password()), ("pack_plain.zip", None),
                           ("pack_other_password.zip", "not the pack password")):
        path = os.path.join(tmp, name)
        build_content.write_zip(path, entries, password)
        _write("zip_entry", name, _read(path))
    path = os.path.join(tmp, "empty.zip")
    build_content.write_zip(path, [], None)
    _write("zip_entry", "pack_empty.zip", _read(path))


# ---------------------------------------------------------------------------------------------
# Level files and the tile geometry, as the level and config generators write them.

def _levels(stage):
    folder = os.path.join(stage, "XML", "levels")
    found = []
    for name in sorted(os.listdir(folder)):
        data = _read(os.path.join(folder, name))
        found.append((data.count(b"<tile "), name, data))
    return sorted(found)


def make_level(stage, tmp):
    """The tile geometry, the smallest level with two tasks and the smallest other one with a moves
    task (real boards of the larger packs slow each run down more than they add)."""
    _write("level", "tiles.xml", _read(os.path.join(stage, "XML", "config", "tiles.xml")))
    levels = _levels(stage)
    two_tasks = next(l for l in levels if b"extratask1" in l[2] and b"extratask2" in l[2])
    moves = next(l for l in levels if b'"moves"' in l[2] and l is not two_tasks)
    for label, (_, name, data) in (("two_tasks", two_tasks), ("moves", moves)):
        _write("level", "%s_%s" % (label, name), data)


# ---------------------------------------------------------------------------------------------
# Particle and font descriptions, as the config and font generators write them.

def _trimmed_font(path):
    """The font description with its first FONT_GLYPHS glyphs and its last ones (non-ASCII)."""
    tree = ET.parse(path)
    chars = tree.getroot().find("chars")
    glyphs = list(chars)
    kept = glyphs[:FONT_GLYPHS - 4] + glyphs[-4:]
    for glyph in glyphs:
        if glyph not in kept:
            chars.remove(glyph)
    chars.set("count", str(len(kept)))
    out = io.BytesIO()
    tree.write(out, encoding="utf-8", xml_declaration=True)
    return out.getvalue()


def make_render_descriptions(stage, tmp):
    config = os.path.join(stage, "XML", "config")
    for name in sorted(os.listdir(config)):
        if name.startswith("particles_"):
            _write("render_descriptions", name, _read(os.path.join(config, name)))
    fonts = os.path.join(stage, "data", "fonts")
    for name in sorted(os.listdir(fonts)):
        if name.endswith(".fnt"):
            _write("render_descriptions", name, _trimmed_font(os.path.join(fonts, name)))


# ---------------------------------------------------------------------------------------------

MAKERS = {
    "level": make_level,
    "render_descriptions": make_render_descriptions,
    "sound": make_sound,
    "workbook": make_workbook,
    "zip_entry": make_zip_entry,
}


def main(argv):
    targets = argv or sorted(MAKERS)
    unknown = [t for t in targets if t not in MAKERS]
    if unknown:
        raise SystemExit("make_corpus: no generated seeds for " + ", ".join(unknown))
    with tempfile.TemporaryDirectory(prefix="mahjong-fuzz-corpus-") as tmp:
        stage = os.path.join(tmp, "stage")
        os.makedirs(stage)
        ctx = {"seed": build_content.SEED, "tmp": tmp, "pack_password": _pack_password(), "audio_password": ""}
        build_content.run_modules(stage, os.path.join(ROOT, "content"), ctx, STAGE_MODULES)
        for target in targets:
            corpus = os.path.join(ROOT, "fuzz", target, "corpus")
            os.makedirs(corpus, exist_ok=True)
            for old in os.listdir(corpus):
                if old.startswith(PREFIX):
                    os.remove(os.path.join(corpus, old))
            print(target)
            MAKERS[target](stage, tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
