#!/usr/bin/python3
"""Deals every level with the board's own deal (the mahjong-level tool) over many seeds and reports,
per level, the share of deals that needed a fallback, the deals that are not a full solution, and
how many pairs the deal's own route to the special tiles took next to the level's moves task.

Usage:
  /usr/bin/python3 tools/content/levels/validate.py --tool <build>/tools/mahjong-level/mahjong-level
      [--levels <folder with pk*lv*.xml>] [--source content] [--deals 200] [--jobs 2]
  /usr/bin/python3 tools/content/levels/validate.py --tool ... --record [--source content] [--deals 400]

Without --levels the level files are generated from the sources into a temporary folder. With
--record (sources only) the level tool's survey plays every level without its tasks and the spread of
its games (moves, seconds, score) goes to content/levels/play.tsv, from which the level generator
sizes the tasks; rebuild afterwards and run the content check (ctest -R content_levels_check).
Exit code 0 when no deal of any level needed a fallback or failed to be a full solution (with
--record: when the record was written), else 1.
"""

import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

DEAL_LINE = re.compile(r"^deal seed (\d+): .*special phase pairs (\d+),.*solution (yes|no), fallback: (.*)$")
TASK = re.compile(r'<extratask\d type="moves" val="(\d+)"')


def run_level(tool, tiles, path, deals):
    out = subprocess.run([tool, "--tiles", tiles, "--deals", str(deals), path],
                         capture_output=True, text=True)
    if out.returncode not in (0, 1):
        raise SystemExit("validate: %s failed on %s: %s" % (tool, path, out.stderr.strip()))
    results = []
    for line in out.stdout.splitlines():
        m = DEAL_LINE.match(line)
        if m:
            results.append((int(m.group(2)), m.group(3) == "yes", m.group(4)))
    if len(results) != deals:
        raise SystemExit("validate: %s printed %d deals for %s, %d wanted" % (tool, len(results), path, deals))
    return results


def record(tool, source, built, folder, deals):
    """Runs the survey on the levels without tasks and writes content/levels/play.tsv."""
    import levels
    by_name = {"pk%dlv%d.xml" % (b["spec"].pack, b["spec"].level): b for b in built}
    raw = os.path.join(folder, "record.tsv")
    out = subprocess.run([tool, "--survey", folder, "--deals", str(deals), "--record", raw],
                         capture_output=True, text=True)
    if not os.path.isfile(raw):
        raise SystemExit("validate: the survey wrote no record: %s" % out.stderr.strip())
    lines = ["# Written by tools/content/levels/validate.py --record: the level tool's games on every level",
             "# without its tasks; per level its fingerprint, then the percentiles 5, 10, ..., 95 of the moves,",
             "# the seconds and the score of its games (a lost game: 99999 moves and seconds, score 0)."]
    with open(raw, encoding="utf-8") as f:
        for number, line in enumerate(f):
            if line.startswith("#"):
                if number == 0:
                    lines.append(line.rstrip("\n"))  # the tool's deals and pace
                continue
            name, rest = line.rstrip("\n").split("\t", 1)
            lines.append("%s\t%s\t%s" % (name, levels.fingerprint(by_name[name]["bare"]), rest))
    with open(os.path.join(source, "levels", levels.PLAY), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(out.stdout)
    return 0


def level_files(folder):
    names = [n for n in os.listdir(folder) if re.match(r"^pk\d+lv\d+\.xml$", n)]
    return sorted(names, key=lambda n: tuple(int(x) for x in re.findall(r"\d+", n)))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tool", required=True)
    parser.add_argument("--levels")
    parser.add_argument("--source", default=os.path.join(os.path.dirname(__file__), "..", "..", "..", "content"))
    parser.add_argument("--deals", type=int, default=200)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--record", action="store_true")
    args = parser.parse_args(argv)
    if args.record and args.levels:
        raise SystemExit("validate: --record works on the sources, not on --levels")
    source = os.path.abspath(args.source)
    tiles = os.path.join(source, "configs", "XML", "config", "tiles.xml")
    with tempfile.TemporaryDirectory(prefix="mahjong-levels-") as tmp:
        folder = args.levels
        built = []
        if not folder:
            sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
            import levels  # the generator package, tools/content/levels
            built, _, _ = levels.build(source)
            folder = tmp
            for b in built:
                spec = b["spec"]
                with open(os.path.join(tmp, "pk%dlv%d.xml" % (spec.pack, spec.level)), "w", encoding="utf-8") as f:
                    f.write(b["bare"] if args.record else b["xml"])
        if args.record:
            return record(args.tool, source, built, folder, args.deals)
        names = level_files(folder)
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(lambda n: run_level(args.tool, tiles, os.path.join(folder, n), args.deals), names))
        bad = 0
        total_fallbacks = 0
        print("%-12s %9s %9s %15s %6s  %s" % ("level", "fallback", "unsolved", "route pairs", "moves", "fallback kinds"))
        for name, deals in zip(names, results):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                m = TASK.search(f.read())
            moves = m.group(1) if m else "-"
            fallbacks = [d for d in deals if d[2] != "none"]
            unsolved = sum(1 for d in deals if not d[1])
            route = sorted(d[0] for d in deals)
            kinds = sorted({k for d in fallbacks for k in d[2].split("; ")})
            total_fallbacks += len(fallbacks)
            if fallbacks or unsolved:
                bad += 1
            print("%-12s %8.1f%% %9d %7.1f / %4d %6s  %s" % (
                name[:-4], 100.0 * len(fallbacks) / len(deals), unsolved, statistics.median(route),
                route[int(len(route) * 0.9) - 1], moves, ", ".join(kinds) or "-"))
        print("levels: %d, deals per level: %d, levels with a fallback or an unsolved deal: %d, "
              "fallback share over all deals: %.2f%%"
              % (len(names), args.deals, bad, 100.0 * total_fallbacks / (len(names) * args.deals)))
    return 0 if bad == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
