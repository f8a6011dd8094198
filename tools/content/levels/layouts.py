"""Reads the named layout shapes of content/levels/layouts.txt.

A layout is a set of tiles (px, py, layer) on the half-tile grid (two steps = one tile). The file
holds sections:

  [Name]
  note: one line about the shape
  rows L<layer> [step S] [shift DX DY]: w1 w2 ...
      rows of w1, w2, ... tiles, each row centred on x = 0, the block centred on y = 0; S is the
      distance of neighbours in half steps (2 = touching, 4 = one tile gap); a width of 0 leaves an
      empty row; DX, DY move the whole layer in half steps
  art L<layer> [at X Y]:
      lines of text until a line "end": every letter is a tile whose top-left half cell it marks
      (column = px - X, line = py - Y); '.' and blanks are empty half cells
  grid L<layer> [at X Y]:
      the same with one character per whole tile: column c, line r is the tile (X + 2c, Y + 2r)
  mirror
      adds the mirror image (x -> -x) of every tile placed so far that is not on the axis

Positions are relative; the level generator moves each layout into the board area.
"""

import re

ROWS = re.compile(r"^rows\s+L(\d+)((?:\s+(?:step\s+\d+|shift\s+-?\d+\s+-?\d+))*)\s*:\s*(.*)$")
ART = re.compile(r"^(art|grid)\s+L(\d+)(?:\s+at\s+(-?\d+)\s+(-?\d+))?\s*:\s*$")


class Layout:
    def __init__(self, name):
        self.name = name
        self.note = ""
        self.tiles = []

    def add(self, px, py, layer):
        self.tiles.append((px, py, layer))


def _rows(layout, layer, options, widths):
    step, dx, dy = 2, 0, 0
    tokens = options.split()
    i = 0
    while i < len(tokens):
        if tokens[i] == "step":
            step = int(tokens[i + 1])
            i += 2
        else:
            dx, dy = int(tokens[i + 1]), int(tokens[i + 2])
            i += 3
    counts = [int(w) for w in widths.split()]
    for j, count in enumerate(counts):
        py = -(len(counts) - 1) + 2 * j + dy
        for k in range(count):
            px = -(count - 1) * step // 2 + step * k + dx
            layout.add(px, py, layer)


def parse(path):
    """All layouts of the file, in file order, as a list of Layout."""
    layouts = []
    current = None
    art = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        if art is not None:
            if line.strip() == "end":
                art = None
                continue
            layer, x0, y0, row, step = art
            for col, ch in enumerate(line):
                if ch.isalpha():
                    current.add(x0 + step * col, y0 + step * row, layer)
            art[3] += 1
            continue
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if stripped.startswith("[") and stripped.endswith("]"):
            current = Layout(stripped[1:-1].strip())
            layouts.append(current)
            continue
        if current is None:
            raise SystemExit("layouts.txt:%d: text before the first [Name]" % number)
        if stripped.startswith("note:"):
            current.note = stripped[5:].strip()
            continue
        if stripped == "mirror":
            for px, py, layer in list(current.tiles):
                if px != 0 and (-px, py, layer) not in current.tiles:
                    current.add(-px, py, layer)
            continue
        m = ROWS.match(stripped)
        if m:
            _rows(current, int(m.group(1)), m.group(2), m.group(3))
            continue
        m = ART.match(stripped)
        if m:
            step = 2 if m.group(1) == "grid" else 1
            art = [int(m.group(2)), int(m.group(3) or 0), int(m.group(4) or 0), 0, step]
            continue
        raise SystemExit("layouts.txt:%d: cannot read '%s'" % (number, stripped))
    if art is not None:
        raise SystemExit("layouts.txt: art block without end")
    names = [l.name for l in layouts]
    for name in names:
        if names.count(name) > 1:
            raise SystemExit("layouts.txt: layout '%s' defined twice" % name)
    return layouts
