"""Board geometry the levels must respect, read from the tile-set document, and the checks every
level passes: tiles inside the board rectangle, clear of the in-game panel, no two tiles of a layer
overlapping, every raised tile resting on the layer below it, an even number of tiles."""

import os
import re

SCREEN_W, SCREEN_H = 1024, 768

# In-game panel zones (screen pixels, inclusive rectangles x0, y0, x1, y1) no tile body may touch:
# the bottom bar with score, moves and multiplier gauge, the two side columns with the ability and
# bonus items, and the menu button.
HUD_ZONES = (
    ("bottom bar", (280, 698, 745, SCREEN_H)),
    ("left column", (0, 630, 131, SCREEN_H)),
    ("right column", (893, 630, SCREEN_W, SCREEN_H)),
    ("menu button", (0, 108, 63, 172)),
)
# Lowest body edge allowed anywhere (keeps the bottom bar's frame and the tutorial strip readable).
BOTTOM_LIMIT = 694


def _attr(text, element, name):
    match = re.search(r"<%s\b[^>]*\b%s=\"([^\"]*)\"" % (element, name), text)
    if not match:
        raise SystemExit("levels: tiles.xml has no %s/%s" % (element, name))
    return int(match.group(1))


class Geometry:
    """Tile size, layer offsets and the board origin, computed as the game computes them."""

    def __init__(self, tiles_xml_path):
        with open(tiles_xml_path, encoding="utf-8") as f:
            text = f.read()
        self.w = _attr(text, "tiles", "sizeX")
        self.h = _attr(text, "tiles", "sizeY")
        self.ox = _attr(text, "tiles", "layer_offsetX")
        self.oy = _attr(text, "tiles", "layer_offsetY")
        self.rows = _attr(text, "layout", "rows")
        self.cols = _attr(text, "layout", "columns")
        w, h = self.w, self.h
        # Integer arithmetic with truncating division, as the board does.
        self.origin_x = ((SCREEN_W // w) // 2 - self.cols // 2) * w + w // 2 + 6
        self.origin_y = ((SCREEN_H // h) // 2 - self.rows // 2) * h + h // 2 - 13
        self.rect = (self.origin_x, self.origin_y,
                     self.origin_x + self.cols * w, self.origin_y + self.rows * h)
        self.bottom_limit = BOTTOM_LIMIT

    def centre(self, px, py):
        """Screen centre of a tile on layer 0 at half-grid position (px, py)."""
        return (self.origin_x + px * (self.w // 2), self.origin_y + py * (self.h // 2))

    def body(self, px, py, layer):
        """The tile's body rectangle on screen (x0, y0, x1, y1), layer shift applied."""
        x, y = self.centre(px, py)
        x += layer * self.ox
        y -= layer * self.oy
        return (x - self.w / 2, y - self.h / 2, x + self.w / 2, y + self.h / 2)

    def problems(self, tiles):
        """Every way the placed tiles break the rules, as texts (empty when the level is sound)."""
        out = []
        rx0, ry0, rx1, ry1 = self.rect
        for px, py, layer in tiles:
            x0, y0, x1, y1 = self.body(px, py, layer)
            where = "tile (%g, %g, %d)" % (px, py, layer)
            if x0 < rx0 or y0 < ry0 or x1 > rx1 or y1 > ry1:
                out.append(where + " leaves the board rectangle")
            if y1 > BOTTOM_LIMIT:
                out.append(where + " reaches below y %d" % BOTTOM_LIMIT)
            for name, (zx0, zy0, zx1, zy1) in HUD_ZONES:
                if x0 <= zx1 and x1 >= zx0 and y0 <= zy1 and y1 >= zy0:
                    out.append(where + " touches the " + name)
        out += structure_problems(tiles)
        return out


def structure_problems(tiles):
    out = []
    if len(tiles) % 2:
        out.append("odd number of tiles (%d)" % len(tiles))
    by_layer = {}
    for t in tiles:
        by_layer.setdefault(t[2], []).append(t)
    seen = set()
    for t in tiles:
        if t in seen:
            out.append("tile (%g, %g, %d) appears twice" % t)
        seen.add(t)
    for layer, group in by_layer.items():
        for i, a in enumerate(group):
            for b in group[i + 1:]:
                if abs(a[0] - b[0]) < 2 and abs(a[1] - b[1]) < 2:
                    out.append("tiles (%g, %g) and (%g, %g) overlap on layer %d" % (a[0], a[1], b[0], b[1], layer))
        if layer > 0:
            below = by_layer.get(layer - 1, [])
            for a in group:
                if not any(abs(a[0] - b[0]) <= 1 and abs(a[1] - b[1]) <= 1 for b in below):
                    out.append("tile (%g, %g, %d) rests on nothing" % a)
    return out


def load(source_dir):
    return Geometry(os.path.join(source_dir, "configs", "XML", "config", "tiles.xml"))
