"""The 120 level files "pk<pack>lv<level>.xml" (repository XML/levels) and their pictures
"bgnd/Levels/<pack>/<level>.png" (repository data/surface), made from the named layouts of
content/levels/layouts.txt and the level table content/levels/levels.tsv.

Every level is moved into the board area, checked against the board rectangle and the in-game
panel, and given its special tiles, bonus tiles and fixed faces by the table's rules. Its two extra
tasks are sized from the games the level tool's simulated player played on it (content/levels/
play.tsv, recorded by validate.py --record): each task is met by the pack's share of those games,
generous in the first pack and demanding in the last. A level changed since its record falls back to
playing the layout (faces aside) as a careful player would.
"""

import hashlib
import math
import os
import re
import sys

import tsv

from . import analysis
from . import geometry
from . import layouts
from . import picture

PACKS, LEVELS = 6, 20
GROUPS = ("digits", "dots", "bamboo", "dragons", "winds", "flowers", "seasons")
TASK_TYPES = ("money", "moves", "time")
FLOWER, SEASON = 34, 38

# The careful player the tasks are made for: seconds per pair, how often a pair is taken that does
# not help towards the special tiles, and how often both tiles of a pair help (faces decide).
SECONDS_PER_PAIR = 6.5
WANDER = 0.2
HELPFUL = 0.3
TRIALS = 15
# The simulated player's games per level, recorded by validate.py --record.
PLAY = "play.tsv"
# Share of the recorded games that meet each task, by pack: generous first, demanding last.
TASK_SHARE = {1: 0.85, 2: 0.78, 3: 0.72, 4: 0.66, 5: 0.60, 6: 0.55}
# A score task pulls against a moves or time task (more pairs score more and take longer), so games
# meeting both are at worst the two shares less one: with a score task each share is at least this,
# which keeps three stars within reach (at least 30 % of the games).
MONEY_PAIR_SHARE = 0.65
# The record's percentiles: 5, 10, ..., 95 (the level tool's RECORD_STEP).
RECORD_STEP = 5


class LevelSpec:
    """One row of levels.tsv."""

    COLUMNS = ("pack", "level", "layout", "suits", "specials", "bonus", "fixed", "tasks", "distance")

    def __init__(self, cells, number):
        if len(cells) != len(self.COLUMNS):
            raise SystemExit("levels.tsv line %d: %d cells, %d wanted" % (number, len(cells), len(self.COLUMNS)))
        row = dict(zip(self.COLUMNS, cells))
        self.pack, self.level = int(row["pack"]), int(row["level"])
        self.layout = row["layout"]
        self.suits = GROUPS if row["suits"] == "all" else tuple(row["suits"].split(","))
        for s in self.suits:
            if s not in GROUPS:
                raise SystemExit("levels.tsv line %d: unknown suit '%s'" % (number, s))
        m = re.match(r"^(deep|high|mid|spread):(\d+)/(\d+)$", row["specials"])
        if not m:
            raise SystemExit("levels.tsv line %d: specials must read kind:total/candidates" % number)
        self.special_kind, self.specs_total, self.candidates = m.group(1), int(m.group(2)), int(m.group(3))
        if not 0 < self.specs_total <= self.candidates:
            raise SystemExit("levels.tsv line %d: every level needs 1..candidates special tiles" % number)
        self.bonus = int(row["bonus"])
        self.fixed = row["fixed"]
        self.tasks = () if row["tasks"] == "-" else tuple(row["tasks"].split("+"))
        for t in self.tasks:
            if t not in TASK_TYPES:
                raise SystemExit("levels.tsv line %d: unknown task '%s'" % (number, t))
        if len(self.tasks) != 2 or len(set(self.tasks)) != len(self.tasks):
            raise SystemExit("levels.tsv line %d: two different tasks wanted (three stars on every level)" % number)
        self.distance = int(row["distance"])


def read_table(path):
    specs = [LevelSpec(cells, number) for number, cells in tsv.read_rows(path)]
    wanted = [(p, l) for p in range(1, PACKS + 1) for l in range(1, LEVELS + 1)]
    if [(s.pack, s.level) for s in specs] != wanted:
        raise SystemExit("levels.tsv must list packs 1..6, levels 1..20, in order")
    return specs


def read_balance(path):
    """Pair score, end-of-level bonus per pack and the multiplier settings of balance.xml."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    mult = re.search(r"<multiplier\b([^>]*)>", text).group(1)

    def num(attrs, name):
        return int(re.search(r'\b%s="(-?\d+)"' % name, attrs).group(1))

    packs = {}
    for m in re.finditer(r"<pack\b([^>]*)>", text):
        attrs = m.group(1)
        packs[num(attrs, "id")] = (num(attrs, "score_pair"), num(attrs, "score_end_level"))
    return {"pair": num(mult, "multi_pair") * 10, "step": num(mult, "multi_incr_ap") * 10,
            "decay": num(mult, "multi_time_decr") / 10.0, "packs": packs}


def place(tiles, geom):
    """Moves a layout into the board area on whole half steps: among the shifts that keep every
    tile inside the board and clear of the panel, the one whose middle lies nearest the middle of
    the free area. Returns the moved tiles (unmoved problems are reported by the caller)."""
    half_w, half_h = geom.w // 2, geom.h // 2
    bodies = [geom.body(px, py, layer) for px, py, layer in tiles]
    mid_x = (min(b[0] for b in bodies) + max(b[2] for b in bodies)) / 2
    mid_y = (min(b[1] for b in bodies) + max(b[3] for b in bodies)) / 2
    area_x = (geom.rect[0] + geom.rect[2]) / 2
    area_y = (geom.rect[1] + geometry.BOTTOM_LIMIT) / 2
    base_dx = round((area_x - mid_x) / half_w)
    base_dy = round((area_y - mid_y) / half_h)
    shifts = [(dx, dy) for dx in range(-6, 7) for dy in range(-6, 7)]
    shifts.sort(key=lambda s: (abs(mid_x + (base_dx + s[0]) * half_w - area_x)
                               + abs(mid_y + (base_dy + s[1]) * half_h - area_y), s))
    for ddx, ddy in shifts:
        moved = [(px + base_dx + ddx, py + base_dy + ddy, layer) for px, py, layer in tiles]
        if not geom.problems(moved):
            return moved
    return [(px + base_dx, py + base_dy, layer) for px, py, layer in tiles]


def fixed_faces(rule, board, rng, taken):
    """Tile -> fixed face for the table's fixed rule."""
    if rule == "-":
        return {}
    faces = {}
    if rule == "tut":
        # The tutorial needs a pair of different flowers, one of different seasons: two tiles of
        # each group, placed where the player meets them early.
        picks = analysis.choose(board, 4, "middle", rng, exclude=taken)
        for t, face in zip(picks, (FLOWER, FLOWER, SEASON, SEASON)):
            faces[t] = face
        return faces
    kind, _, values = rule.partition(":")
    types = [int(v) for v in values.split(",")]
    if kind == "top":
        top = max(t[2] for t in board.tiles)
        chosen = sorted(t for t in board.tiles if t[2] == top and t not in taken)
    elif kind == "corners":
        ground = [t for t in board.tiles if t[2] == 0 and t not in taken]
        corners = []
        for key in (lambda t: (t[0] + t[1]), lambda t: (-t[0] + t[1]), lambda t: (t[0] - t[1]),
                    lambda t: (-t[0] - t[1])):
            best = min(ground, key=key)
            if best not in corners:
                corners.append(best)
        chosen = corners
    else:
        raise SystemExit("levels: unknown fixed rule '%s'" % rule)
    for i, t in enumerate(chosen):
        faces[t] = types[i % len(types)]
    return faces


def minutes_text(seconds):
    """The task value for a time in the level file's minutes.seconds form. Only 00, 25 and 50
    seconds are written: their fractions are exact in binary, so the game reads them exactly."""
    whole = int(math.ceil(seconds / 60.0 * 4)) / 4.0  # quarter minutes, rounded up
    minutes = int(whole)
    quarter = round((whole - minutes) * 4)
    if quarter == 3:
        minutes, quarter = minutes + 1, 0
    return "%d.%s" % (minutes, ("0", "25", "5")[quarter]), minutes * 60 + (0, 25, 50)[quarter]


def careful_score(pairs, tiles_left, pack, balance):
    """Score of a careful player who takes a pair every SECONDS_PER_PAIR seconds."""
    base, end_bonus = balance["packs"][pack]
    progress, mult, score = 0, 1, 0
    idle_decay = int(SECONDS_PER_PAIR / balance["decay"]) if balance["decay"] > 0 else 0
    for _ in range(pairs):
        for _ in range(idle_decay):
            if progress > balance["step"] * (mult - 1):
                progress -= 1
            elif mult > 1:
                mult -= 1
        score += base * mult
        progress += balance["pair"]
        if progress >= balance["step"] * mult:
            mult += 1
    return score + end_bonus * tiles_left


def estimate_pairs(spec, board, candidates, rng):
    """(pairs a careful player takes until the special tiles are gone, the fewest possible), both
    ignoring faces."""
    runs = [board.pairs_to_clear(candidates, rng, WANDER, HELPFUL) for _ in range(TRIALS)]
    runs = sorted(r for r in runs if r is not None)
    best = board.pairs_to_clear(candidates, rng, 0.0, 1.0)
    if not runs or best is None:
        raise SystemExit("levels: pk%dlv%d locks up before its special tiles are gone" % (spec.pack, spec.level))
    return runs[(len(runs) * 3) // 4], best  # the slower quarter of careful games still meets the tasks


def read_play(path):
    """The recorded games: level file name -> (fingerprint of the level without its tasks, and the
    percentiles 5, 10, ..., 95 of the moves, the seconds and the score of its games)."""
    play = {}
    if os.path.isfile(path):
        for number, (name, fingerprint, moves, seconds, score) in tsv.read_rows(path, 5):
            values = [[int(v) for v in cells.split()] for cells in (moves, seconds, score)]
            if any(len(v) != 100 // RECORD_STEP - 1 for v in values):
                raise SystemExit("%s line %d: %d percentiles wanted" % (path, number, 100 // RECORD_STEP - 1))
            play[name] = (fingerprint, values)
    return play


def percentile(values, share):
    """The recorded value at or above `share` (0..1): the percentile rounded up to the record's step."""
    step = min(len(values), max(1, int(math.ceil(share * 100 / RECORD_STEP - 1e-9))))
    return values[step - 1]


def fingerprint(text):
    return hashlib.sha1(text.encode("utf-8")).hexdigest()[:16]


def recorded_tasks(spec, record):
    """(type, value text, value) for each task of the level, met by the pack's share of the recorded
    games (MONEY_PAIR_SHARE at least beside a score task): moves and seconds at that percentile (the time rounded up to what a level file holds), the
    score at the percentile below which the other games fall (rounded down to 50)."""
    moves, seconds, score = record
    share = TASK_SHARE[spec.pack]
    if "money" in spec.tasks:
        share = max(share, MONEY_PAIR_SHARE)
    tasks = []
    for kind in spec.tasks:
        if kind == "moves":
            value = percentile(moves, share)
            tasks.append(("moves", str(value), value))
        elif kind == "time":
            text, value = minutes_text(percentile(seconds, share))
            tasks.append(("time", text, value))
        else:
            value = max(50, percentile(score, 1.0 - share) // 50 * 50)
            tasks.append(("money", str(value), value))
    # The start panel keeps one line per value text: a score that reads like the moves is lowered.
    texts = [t[1] for t in tasks]
    for i, (kind, text, value) in enumerate(tasks):
        if kind == "money" and texts.count(text) > 1 and value > 50:
            tasks[i] = ("money", str(value - 50), value - 50)
    return tasks


def size_tasks(spec, tile_count, pairs, balance):
    """(type, value text, value) for each task of the level, made for a player who takes 'pairs'
    pairs to reach the special tiles (for a level without a record of its games)."""
    total_pairs = tile_count // 2
    tasks = []
    for kind in spec.tasks:
        if kind == "moves":
            value = int(math.ceil(pairs * 1.1)) + 2
            if value >= total_pairs:
                raise SystemExit("levels: pk%dlv%d: a moves task of %d is met by every win; choose another task"
                                 % (spec.pack, spec.level, value))
            tasks.append(("moves", str(value), value))
        elif kind == "time":
            text, value = minutes_text(pairs * SECONDS_PER_PAIR * 1.2 + 20)
            tasks.append(("time", text, value))
        else:
            score = careful_score(min(pairs, total_pairs), max(0, tile_count - 2 * pairs), spec.pack, balance)
            value = max(50, int(score * 0.75) // 50 * 50)
            tasks.append(("money", str(value), value))
    return tasks


def level_xml(spec, tiles, specials, bonus, faces, tasks, best):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<tiles targetmoves="%d" specsTotal="%d" tilesDistance="%d">' % (best, spec.specs_total, spec.distance)]
    for t in tiles:
        attrs = ['posx="%d"' % t[0], 'posy="%d"' % t[1], 'level="%d"' % t[2], 'type="%d"' % faces.get(t, 0)]
        if t in faces:
            attrs.append('fixed="true"')
        if t in bonus:
            attrs.append('isbonus="true"')
        if t in specials:
            attrs.append('isspecial="true"')
        lines.append("\t<tile %s/>" % " ".join(attrs))
    lines.append("</tiles>")
    lines.append("<suits %s/>" % " ".join('%s="true"' % g for g in GROUPS if g in spec.suits))
    for i, (kind, text, _) in enumerate(tasks, 1):
        lines.append('<extratask%d type="%s" val="%s"/>' % (i, kind, text))
    return "\n".join(lines) + "\n"


def build(source_dir):
    """Every level as a dict (spec, tiles, specials, bonus, faces, tasks, xml, layout, bare xml
    without tasks, recorded: whether its tasks come from the record of its games)."""
    folder = os.path.join(source_dir, "levels")
    play = read_play(os.path.join(folder, PLAY))
    geom = geometry.load(source_dir)
    shapes = {l.name: l for l in layouts.parse(os.path.join(folder, "layouts.txt"))}
    balance = read_balance(os.path.join(source_dir, "configs", "XML", "config", "balance.xml"))
    specs = read_table(os.path.join(folder, "levels.tsv"))
    errors = []
    for name, shape in shapes.items():
        problems = geometry.structure_problems(shape.tiles)
        if problems:
            errors.append("layout '%s': %s" % (name, "; ".join(problems[:3])))
    if errors:
        raise SystemExit("levels: " + "\n".join(errors))
    built = []
    for spec in specs:
        if spec.layout not in shapes:
            raise SystemExit("levels: pk%dlv%d uses the unknown layout '%s'" % (spec.pack, spec.level, spec.layout))
        tiles = sorted(place(shapes[spec.layout].tiles, geom), key=lambda t: (t[2], t[1], t[0]))
        problems = geom.problems(tiles)
        if problems:
            errors.append("pk%dlv%d (%s): %s" % (spec.pack, spec.level, spec.layout, "; ".join(problems[:3])))
            continue
        rng = analysis.make_rng("level", spec.pack, spec.level)
        board = analysis.Board(tiles)
        specials = analysis.choose(board, spec.candidates, spec.special_kind, rng)
        faces = fixed_faces(spec.fixed, board, rng, set(specials))
        bonus = analysis.choose(board, spec.bonus, "spread", rng, exclude=set(specials) | set(faces))
        if 2 * len(faces) > len(tiles):
            errors.append("pk%dlv%d: more than half of the tiles fixed" % (spec.pack, spec.level))
        pairs, best = estimate_pairs(spec, board, specials, rng)
        built.append({"spec": spec, "tiles": tiles, "specials": specials, "bonus": bonus, "faces": faces,
                      "pairs": pairs, "best": best, "layout": shapes[spec.layout]})
    if errors:
        raise SystemExit("levels:\n" + "\n".join(errors))
    stale = []
    for b in built:
        spec = b["spec"]
        name = "pk%dlv%d.xml" % (spec.pack, spec.level)
        b["bare"] = level_xml(spec, b["tiles"], b["specials"], b["bonus"], b["faces"], [], b["best"])
        known = play.get(name)
        b["recorded"] = bool(known and known[0] == fingerprint(b["bare"]))
        if b["recorded"]:
            b["tasks"] = recorded_tasks(spec, known[1])
        else:
            stale.append(name)
            b["tasks"] = size_tasks(spec, len(b["tiles"]), b["pairs"], balance)
    if stale:
        print("levels: no games recorded for %d levels (tools/content/levels/validate.py --record "
              "records them): %s" % (len(stale), " ".join(stale[:8])), file=sys.stderr)
    for b in built:
        spec = b["spec"]
        b["xml"] = level_xml(spec, b["tiles"], b["specials"], b["bonus"], b["faces"], b["tasks"], b["best"])
    return built, geom, shapes


def generate(stage_dir, source_dir, ctx):
    built, geom, shapes = build(source_dir)
    used = {b["spec"].layout for b in built}
    if len(used) < 40:
        raise SystemExit("levels: only %d distinct layouts are used; 40 wanted" % len(used))
    levels_dir = os.path.join(stage_dir, "XML", "levels")
    os.makedirs(levels_dir, exist_ok=True)
    for b in built:
        spec = b["spec"]
        with open(os.path.join(levels_dir, "pk%dlv%d.xml" % (spec.pack, spec.level)), "w",
                  encoding="utf-8", newline="\n") as f:
            f.write(b["xml"])
        shown = set(b["specials"]) if spec.specs_total == spec.candidates else set()
        png = picture.render(b["tiles"], geom, shown, set(b["bonus"]))
        pic_dir = os.path.join(stage_dir, "data", "surface", "bgnd", "Levels", str(spec.pack))
        os.makedirs(pic_dir, exist_ok=True)
        with open(os.path.join(pic_dir, "%d.png" % spec.level), "wb") as f:
            f.write(png)
