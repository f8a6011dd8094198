"""Art generator: every picture of the game, drawn by our own code.

generate(stage_dir, source_dir, ctx) writes the pictures into <stage_dir>/<repository>/<name>.
Recipes and colours come from <source_dir>/art/ (palette.json, tilesets.json); the tile geometry and
the tile-set picture names are taken from the staged tiles.xml when the configuration generator has
already written it, so the pictures always match the geometry the game reads.
"""

import json
import multiprocessing
import os
import re
import xml.etree.ElementTree as ET

from . import draw as D
from . import app_icon, comics, scenery, tiles, trophies, ui

# Pictures written as JPEG (opaque full-screen pictures); everything else is PNG.
JPEG_QUALITY = 90


class Writer:
    """Stores generated layers as files and remembers what was written (name -> (repo, w, h))."""

    def __init__(self, stage_dir):
        self.stage = stage_dir
        self.written = {}

    def __call__(self, repo, name, arr):
        if name in self.written:
            raise ValueError("picture written twice: " + name)
        path = os.path.join(self.stage, repo, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if name.lower().endswith(".jpg"):
            D.save_jpg(arr, path, JPEG_QUALITY)
        else:
            D.save_png(arr, path)
        self.written[name] = (repo, arr.shape[1], arr.shape[0])


def _load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def tile_config(stage_dir, source_dir):
    """Geometry and sets: the staged tiles.xml when present, else the fallback in tilesets.json."""
    cfg = _load_json(os.path.join(source_dir, "art", "tilesets.json"))
    geom = dict(cfg["geometry"])
    sets = [dict(s) for s in cfg["sets"]]
    staged = os.path.join(stage_dir, "XML", "config", "tiles.xml")
    if os.path.isfile(staged):
        # the document has several top-level elements ("tiles", "layout"): read it as a fragment
        with open(staged, encoding="utf-8") as f:
            text = re.sub(r"<\?xml[^>]*\?>", "", f.read())
        root = ET.fromstring("<fragment>" + text + "</fragment>").find("tiles")
        for key in geom:
            if root.get(key) is not None:
                geom[key] = int(root.get(key))
        by_name = {s["name"]: s for s in sets}
        for node in root.findall("set"):
            look = by_name.get(node.get("name"))
            if look is None:
                continue
            if node.get("pic"):
                look["pic"] = node.get("pic")
            if node.get("options_btn"):
                look["preview"] = node.get("options_btn")
    return geom, sets


class Job:
    """What one group of pictures is drawn with: the writer, the shared "ui" random source, the
    seed and the two folders."""

    def __init__(self, stage_dir, source_dir, seed):
        self.out = Writer(stage_dir)
        self.rng = D.rng_for(seed, "ui")
        self.seed = seed
        self.stage_dir = stage_dir
        self.source_dir = source_dir


def _tile_set(index):
    """The index-th tile set of tiles.xml; the first also draws the pictures every set shares."""
    def draw(job):
        geom, sets = tile_config(job.stage_dir, job.source_dir)
        if index < len(sets):
            tiles.generate_set(job.out, geom, sets[index], job.seed)
        if index == 0:
            tiles.generate_extras(job.out, geom)
    return draw


def _rooms(*numbers):
    return lambda job: scenery.rooms(job.out, job.seed, set(numbers))


def _desktop_icon(job):
    _, sets = tile_config(job.stage_dir, job.source_dir)
    app_icon.generate(job.out, sets, job.seed)


def _furniture(job):
    for build in (ui.build_left_panel, ui.build_career, ui.build_hud, ui.build_misc, ui.build_shelf):
        build(job.out, job.rng)


# Groups of pictures by name, the slowest first so that two workers finish together.
JOBS = (
    ("screens", lambda job: scenery.screens(job.out, job.seed)),
    ("rooms 1 2", _rooms(1, 2)),
    ("rooms 3 4", _rooms(3, 4)),
    ("rooms 5 6", _rooms(5, 6)),
    ("comics", lambda job: comics.generate(job.out, job.seed)),
    ("panels", lambda job: ui.build_panels(job.out, job.rng)),
    ("tile set 1", _tile_set(0)),
    ("tile set 2", _tile_set(1)),
    ("tile set 3", _tile_set(2)),
    ("buttons", lambda job: ui.build_buttons(job.out, job.rng)),
    ("furniture", _furniture),
    ("trophies", lambda job: trophies.generate(job.out, job.seed)),
    ("desktop icon", _desktop_icon),
)
JOB_TABLE = dict(JOBS)
WORKERS = 2


def _job(args):
    """Runs one group of pictures (by its name in JOBS) in a worker process; returns what it wrote."""
    stage_dir, source_dir, seed, name = args
    D.set_palette(_load_json(os.path.join(source_dir, "art", "palette.json")))
    job = Job(stage_dir, source_dir, seed)
    JOB_TABLE[name](job)
    return job.out.written


def generate(stage_dir, source_dir, ctx):
    seed = int(ctx.get("seed", 1))
    tasks = [(stage_dir, source_dir, seed, name) for name, _ in JOBS]
    if WORKERS > 1:
        with multiprocessing.get_context("fork").Pool(WORKERS) as pool:
            results = pool.map(_job, tasks, chunksize=1)
    else:
        results = [_job(t) for t in tasks]
    written = {}
    for part in results:
        for name, info in part.items():
            if name in written:
                raise ValueError("picture written twice: " + name)
            written[name] = info
    return written
