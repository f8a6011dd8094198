"""Tests of the content generator's own rules: the level checks catch what the board or the panel
would suffer from, the levels as built keep the career's promises, the written packs open with the
right password only and come out the same every time, and time tasks are read back exactly."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import build_content  # noqa: E402
import levels  # noqa: E402
import texts  # noqa: E402
from levels import analysis, geometry  # noqa: E402

CONTENT = os.path.join(ROOT, "content")


class LevelChecks(unittest.TestCase):
    """Each broken layout is reported; a sound one is not."""

    @classmethod
    def setUpClass(cls):
        cls.geom = geometry.load(CONTENT)

    def test_table_of_broken_layouts(self):
        sound = [(10, 8, 0), (12, 8, 0)]
        cases = [
            ("sound", sound, None),
            ("left of the board", [(0, 8, 0), (2, 8, 0)], "leaves the board rectangle"),
            ("above the board", [(10, 0, 0), (12, 0, 0)], "leaves the board rectangle"),
            ("raised tile over the top edge", [(10, 1, 0), (12, 1, 0), (11, 1, 1), (14, 1, 0)],
             "leaves the board rectangle"),
            ("into the bottom bar", [(14, 18, 0), (16, 18, 0)], "reaches below"),
            ("into the left column", [(2, 16, 0), (4, 16, 0)], "touches the left column"),
            ("into the right column", [(29, 16, 0), (26, 16, 0)], "touches the right column"),
            ("odd count", [(10, 8, 0), (12, 8, 0), (14, 8, 0)], "odd number"),
            ("overlap in a layer", [(10, 8, 0), (11, 9, 0)], "overlap"),
            ("floating tile", [(10, 8, 0), (12, 8, 0), (20, 8, 1), (14, 8, 0)], "rests on nothing"),
        ]
        for name, tiles, expected in cases:
            with self.subTest(name):
                problems = self.geom.problems(tiles)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(expected in p for p in problems), problems)

    def test_free_rule_matches_the_board(self):
        # A tile between two same-layer neighbours is blocked; with one it is free; a half-offset
        # tile one layer up covers; two layers up does not.
        row = [(10, 8, 0), (12, 8, 0), (14, 8, 0)]
        board = analysis.Board(row)
        self.assertFalse(board.is_free((12, 8, 0)))
        self.assertTrue(board.is_free((10, 8, 0)))
        board = analysis.Board(row + [(13, 9, 1)])
        self.assertFalse(board.is_free((14, 8, 0)))
        board = analysis.Board([(10, 8, 0), (10, 8, 2)])
        self.assertTrue(board.is_free((10, 8, 0)))


class BuiltLevels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.built, cls.geom, cls.shapes = levels.build(CONTENT)

    def test_career_shape(self):
        self.assertEqual(len(self.built), 120)
        self.assertGreaterEqual(len({b["spec"].layout for b in self.built}), 40)
        means = []
        for pack in range(1, 7):
            counts = [len(b["tiles"]) for b in self.built if b["spec"].pack == pack]
            means.append(sum(counts) / len(counts))
        self.assertEqual(means, sorted(means), "tile counts do not rise from pack to pack")
        self.assertLessEqual(max(len(b["tiles"]) for b in self.built), 144)

    def test_every_level_can_be_won_and_its_tasks_differ(self):
        for b in self.built:
            spec = b["spec"]
            with self.subTest("pk%dlv%d" % (spec.pack, spec.level)):
                # A level without special tiles would be won by its first pair.
                self.assertGreaterEqual(len(b["specials"]), spec.specs_total)
                self.assertGreater(spec.specs_total, 0)
                self.assertEqual(self.geom.problems(b["tiles"]), [])
                # The start panel keeps one line per value text: two tasks must not share one.
                texts = [t[1] for t in b["tasks"]]
                self.assertEqual(len(texts), len(set(texts)))
                for kind, _, value in b["tasks"]:
                    self.assertGreater(value, 0)
                    if kind == "moves":
                        self.assertLessEqual(value, len(b["tiles"]) // 2)

    def test_every_level_has_two_tasks_sized_from_its_recorded_games(self):
        stale = [("pk%dlv%d" % (b["spec"].pack, b["spec"].level)) for b in self.built if not b["recorded"]]
        self.assertEqual(stale, [], "levels changed since their games were recorded: run "
                                    "tools/content/levels/validate.py --record (README, Long checks)")
        for b in self.built:
            with self.subTest("pk%dlv%d" % (b["spec"].pack, b["spec"].level)):
                self.assertEqual(len(b["tasks"]), 2)
                self.assertEqual(len({t[0] for t in b["tasks"]}), 2)

    def test_tutorial_level_has_what_the_tutorial_points_at(self):
        first = self.built[0]
        faces = sorted(first["faces"].values())
        self.assertEqual(faces, [34, 34, 38, 38], "two flowers and two seasons")
        self.assertTrue(first["bonus"])
        self.assertTrue(first["specials"])


class Texts(unittest.TestCase):
    def test_singular_forms_follow_their_plural(self):
        keys = ["task_moves", "task_moves_one"]
        good = [("task_moves", "Win in %s moves", "In %s Zügen gewinnen"),
                ("task_moves_one", "Win in %s move", "In %s Zug gewinnen")]
        cases = [
            ("sound", good, keys, None),
            ("singular without plural", good[1:], keys[1:], "has no plural form"),
            ("other conversion", [good[0], ("task_moves_one", "Win in %i move", "In %i Zug gewinnen")], keys,
             "other conversions than its plural"),
            ("German differs", [good[0], ("task_moves_one", "Win in %s move", "In einem Zug")], keys,
             "different conversions in English and German"),
        ]
        for name, rows, wanted, expected in cases:
            with self.subTest(name):
                errors = texts.check(rows, wanted)
                if expected is None:
                    self.assertEqual(errors, [])
                else:
                    self.assertTrue(any(expected in e for e in errors), errors)

    def test_every_text_with_a_count_has_its_singular_in_both_languages(self):
        rows = {r[0]: r for r in texts.read_table(os.path.join(CONTENT, "texts", "strings.tsv"))}
        for key in ("task_money", "task_moves", "task_special", "endlvl_score"):
            with self.subTest(key):
                singular = rows[key + texts.SINGULAR]
                for column in (1, 2):
                    self.assertIn("%", singular[column])
                    self.assertNotEqual(singular[column], rows[key][column])


class RecordedTasks(unittest.TestCase):
    """Tasks from a level's recorded games: moves and seconds at the pack's share, the score at the
    share's complement, always on the generous side of the record; beside a score task, which pulls
    the other way, each share is at least MONEY_PAIR_SHARE."""

    def test_tasks_follow_the_packs_share(self):
        moves = list(range(21, 40))          # percentiles 5 .. 95
        seconds = [60 + 10 * i for i in range(19)]
        score = [1000 + 100 * i for i in range(19)]
        record = (moves, seconds, score)
        cases = [
            (1, ("moves", "time"), [("moves", "37", 37), ("time", "4.0", 240)]),
            (6, ("moves", "time"), [("moves", "31", 31), ("time", "3.0", 180)]),
            (6, ("moves", "money"), [("moves", "33", 33), ("money", "1600", 1600)]),
            (1, ("money", "time"), [("money", "1200", 1200), ("time", "4.0", 240)]),
        ]
        for pack, kinds, expected in cases:
            with self.subTest(pack=pack, kinds=kinds):
                spec = levels.LevelSpec([str(pack), "1", "x", "dots", "mid:1/1", "0", "-", "+".join(kinds), "0"], 1)
                self.assertEqual(levels.recorded_tasks(spec, record), expected)

    def test_a_score_that_reads_like_the_moves_is_lowered(self):
        record = ([100] * 19, [100] * 19, [100] * 19)
        spec = levels.LevelSpec(["1", "1", "x", "dots", "mid:1/1", "0", "-", "moves+money", "0"], 1)
        self.assertEqual(levels.recorded_tasks(spec, record), [("moves", "100", 100), ("money", "50", 50)])


class TimeTasks(unittest.TestCase):
    def test_written_minutes_read_back_exactly(self):
        # The game reads "val" as a 32-bit float and takes whole minutes * 60 + fraction * 100.
        for seconds in range(30, 900, 7):
            text, value = levels.minutes_text(seconds)
            self.assertGreaterEqual(value, seconds)
            f32 = struct.unpack("f", struct.pack("f", float(text)))[0]
            whole = int(f32)
            self.assertEqual(int(whole * 60 + (f32 - whole) * 100), value, text)


class Packs(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="content-test-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_protected_pack_opens_with_its_password_only_and_is_stable(self):
        if not shutil.which("unzip"):
            self.skipTest("unzip is not installed")
        entries = [("a.xml", b"<a>first</a>\n" * 50), ("sub/b.png", bytes(range(256)) * 4), ("empty.txt", b"")]
        first = os.path.join(self.tmp, "one")
        second = os.path.join(self.tmp, "two")
        build_content.write_zip(first, entries, "Secret-1")
        build_content.write_zip(second, entries, "Secret-1")
        with open(first, "rb") as a, open(second, "rb") as b:
            self.assertEqual(a.read(), b.read())
        for name, data in entries:
            out = subprocess.run(["unzip", "-P", "Secret-1", "-p", first, name], capture_output=True)
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertEqual(out.stdout, data)
        wrong = subprocess.run(["unzip", "-P", "wrong", "-t", first], capture_output=True)
        self.assertNotEqual(wrong.returncode, 0)

    def test_plain_pack_needs_no_password(self):
        if not shutil.which("unzip"):
            self.skipTest("unzip is not installed")
        path = os.path.join(self.tmp, "plain")
        build_content.write_zip(path, [("x.txt", b"plain")], None)
        out = subprocess.run(["unzip", "-p", path, "x.txt"], capture_output=True)
        self.assertEqual(out.stdout, b"plain")


if __name__ == "__main__":
    unittest.main()
