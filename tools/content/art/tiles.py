"""Tile sets: the sheets (the faces, plain/bonus/special bodies, the darkening shadow), the
preview tile of each set, the selection frame, the hint glow and the two editor markers.

Cell geometry (W x H tile, layer shift ox to the right and oy upwards): every cell is
(W + 2 ox) x (H + 2 oy). A body cell holds the block whose base is centred in the cell and whose top
surface is shifted by (ox, -oy); the face cell is drawn centred on that top surface, so a face lives
in the centred W x H rectangle of its cell.
"""

import math

import numpy as np

from . import draw as D

# The sheet's grid and frames, as the tile code reads them (MAHJONG_CHIP in game/board; the content
# test compares every staged sheet with it): faces first, then the three bodies and the shadow.
SHEET_COLUMNS = 9
SHEET_ROWS = 6
FACES = 42
FRAME_BODY = 42
FRAME_BODY_BONUS = 43
FRAME_BODY_SPECIAL = 44
FRAME_SHADOW = 45
SHEET_DETAILS = "%dx%d cells: faces 0-%d, bodies %d-%d, shadow %d" % (
    SHEET_COLUMNS, SHEET_ROWS, FACES - 1, FRAME_BODY, FRAME_BODY_SPECIAL, FRAME_SHADOW)

CJK_NUMERALS = "一二三四五六七八九"
WINDS = "東南西北"
WIND_LETTERS = "ESWN"
FLOWER_CHARS = "梅蘭菊竹"
SEASON_CHARS = "春夏秋冬"


def petal_pts(cx, cy, length, width, angle, n=24, point=0.0):
    """A petal from (cx, cy) outwards along angle: a teardrop, pointed at the tip when point > 0."""
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(n + 1):
        t = i / n
        r = width * math.sin(math.pi * t) * (1 - point * t * t)
        x, y = length * t, r
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    for i in range(n, -1, -1):
        t = i / n
        r = -width * math.sin(math.pi * t) * (1 - point * t * t)
        x, y = length * t, r
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


class FaceCanvas:
    """Collects coloured masks for one face; coordinates are relative to the tile's top surface."""

    def __init__(self, cw, ch, fx, fy, style):
        self.cw, self.ch, self.fx, self.fy = cw, ch, fx, fy
        self.st = style
        self.parts = []  # (mask, colour-or-array, shadowed)

    def ink(self, name):
        return self.st["ink"][name]

    def _m(self, fn):
        fx, fy = self.fx, self.fy
        return D.mask(self.cw, self.ch, lambda d, s: fn(d, s, fx, fy))

    def add(self, m, color, shadowed=True):
        self.parts.append((m, color, shadowed))

    def poly(self, pts, color, shadowed=True):
        self.add(self._m(lambda d, s, fx, fy: d.polygon([((x + fx) * s, (y + fy) * s) for x, y in pts], fill=255)),
                 color, shadowed)

    def polys_mask(self, polys):
        return self._m(lambda d, s, fx, fy: [d.polygon([((x + fx) * s, (y + fy) * s) for x, y in p], fill=255)
                                            for p in polys])

    def circle_mask(self, cx, cy, r):
        return self._m(lambda d, s, fx, fy: d.ellipse([(cx - r + fx) * s, (cy - r + fy) * s,
                                                       (cx + r + fx) * s, (cy + r + fy) * s], fill=255))

    def rect_mask(self, x0, y0, x1, y1, r=0):
        return self._m(lambda d, s, fx, fy: d.rounded_rectangle([(x0 + fx) * s, (y0 + fy) * s,
                                                                 (x1 + fx) * s, (y1 + fy) * s], radius=r * s, fill=255))

    def stroke_mask(self, pts, width, taper=None):
        return D.stroke_path(self.cw, self.ch, [(x + self.fx, y + self.fy) for x, y in pts], width, taper)

    def glyph_mask(self, text, kind, size, cx, cy, stroke=0):
        """Text whose ink box is centred at (cx, cy) (face coordinates)."""
        f = D.font(kind, size * D.SS)
        box = f.getbbox(text, stroke_width=int(stroke * D.SS))
        bw, bh = box[2] - box[0], box[3] - box[1]
        X = (cx + self.fx) * D.SS - bw / 2 - box[0]
        Y = (cy + self.fy) * D.SS - bh / 2 - box[1]
        return D.mask(self.cw, self.ch, lambda d, s: d.text((X, Y), text, font=f, fill=255,
                                                            stroke_width=int(stroke * D.SS), stroke_fill=255), D.SS)

    def glyph_fit(self, text, kind, cx, cy, max_w, max_h, stroke=0):
        size = 60
        f = D.font(kind, size)
        box = f.getbbox(text, stroke_width=int(stroke * size / 30))
        bw, bh = box[2] - box[0], box[3] - box[1]
        scale = min(max_w / bw, max_h / bh)
        return self.glyph_mask(text, kind, max(6, int(size * scale)), cx, cy, stroke)

    def render(self):
        out = D.layer(self.cw, self.ch)
        for m, color, shadowed in self.parts:
            if shadowed:
                D.over(out, D.shadow(m, 0, 1, 0.7, "#3a2a10", 0.28))
            if isinstance(color, np.ndarray):
                D.over(out, D.fill(m, color))
            else:
                c = D.col(color)
                grad = D.vgrad(self.cw, self.ch, [(0, D.mix(c, "white", 0.18)), (1, D.mix(c, "black", 0.12))])
                D.over(out, D.fill(m, grad))
        return out


# ---------------------------------------------------------------------------------------------
# Face designs (face coordinates: 0..W x 0..H)

def corner_index(fc, text, color):
    size = 10 if fc.st["index_all"] else 9
    fc.add(fc.glyph_mask(text, "sans_bold", size, 7.5, 8.5), color, False)


def face_character(fc, n):
    W, H = fc.W, fc.H
    fc.add(fc.glyph_fit(CJK_NUMERALS[n], "cjk", W / 2, H * 0.29, W * 0.62, H * 0.30, 0.6 * fc.sw), fc.ink("blue"))
    fc.add(fc.glyph_fit("萬", "cjk", W / 2, H * 0.68, W * 0.66, H * 0.40, 0.4 * fc.sw), fc.ink("red"))
    corner_index(fc, str(n + 1), fc.ink("red"))


def dot(fc, cx, cy, r, color):
    """One coin of the dots suit: coloured ring, ivory gap, coloured centre."""
    ring = np.clip(fc.circle_mask(cx, cy, r) - fc.circle_mask(cx, cy, r * 0.62), 0, 1)
    fc.add(ring, color)
    fc.add(fc.circle_mask(cx, cy, r * 0.36), color, False)
    if r > 5:
        fc.add(np.clip(fc.circle_mask(cx, cy, r * 0.82) - fc.circle_mask(cx, cy, r * 0.74), 0, 1),
               D.mix(color, "white", 0.45), False)


DOT_LAYOUTS = {
    1: [(0.5, 0.5)],
    2: [(0.5, 0.27), (0.5, 0.73)],
    3: [(0.26, 0.22), (0.5, 0.5), (0.74, 0.78)],
    4: [(0.28, 0.27), (0.72, 0.27), (0.28, 0.73), (0.72, 0.73)],
    5: [(0.27, 0.22), (0.73, 0.22), (0.5, 0.5), (0.27, 0.78), (0.73, 0.78)],
    6: [(0.29, 0.2), (0.71, 0.2), (0.29, 0.54), (0.71, 0.54), (0.29, 0.82), (0.71, 0.82)],
    7: [(0.22, 0.14), (0.5, 0.24), (0.78, 0.34), (0.3, 0.6), (0.7, 0.6), (0.3, 0.85), (0.7, 0.85)],
    8: [(0.3, 0.14), (0.7, 0.14), (0.3, 0.38), (0.7, 0.38), (0.3, 0.62), (0.7, 0.62), (0.3, 0.86), (0.7, 0.86)],
    9: [(x, y) for y in (0.18, 0.5, 0.82) for x in (0.2, 0.5, 0.8)],
}
DOT_RADIUS = {1: 17, 2: 10.5, 3: 9, 4: 9.5, 5: 8.5, 6: 8, 7: 7, 8: 6.6, 9: 7.2}


def dot_colour(fc, n, i):
    b, r, g = fc.ink("blue"), fc.ink("red"), fc.ink("green")
    table = {
        2: [g, b], 3: [b, r, g], 4: [b, g, g, b], 5: [b, g, r, g, b], 6: [g, g, r, r, r, r],
        7: [g, g, g, r, r, r, r], 8: [b] * 8, 9: [b, b, b, r, r, r, g, g, g],
    }
    return table[n][i]


def face_dots(fc, n):
    W, H = fc.W, fc.H
    mx, my = 6, 7
    aw, ah = W - 2 * mx, H - 2 * my
    if n == 1:
        cx, cy = W / 2, H / 2
        fc.add(fc.circle_mask(cx, cy, 20), fc.ink("green"))
        petals = [petal_pts(cx, cy, 19, 4.5, a * math.pi / 4, 18) for a in range(8)]
        fc.add(np.clip(fc.polys_mask(petals) * fc.circle_mask(cx, cy, 19.5), 0, 1), D.mix(fc.ink("green"), "white", 0.55), False)
        fc.add(fc.circle_mask(cx, cy, 11), fc.ink("red"), False)
        fc.add(fc.circle_mask(cx, cy, 7.5), D.mix(fc.ink("red"), "white", 0.6), False)
        fc.add(fc.circle_mask(cx, cy, 4), fc.ink("blue"), False)
    else:
        for i, (u, v) in enumerate(DOT_LAYOUTS[n]):
            dot(fc, mx + u * aw, my + v * ah, DOT_RADIUS[n], dot_colour(fc, n, i))


def stick(fc, cx, cy, w, h, color, angle=0.0):
    """One bamboo stick: rounded bar with a joint in the middle and at both ends."""
    ca, sa = math.cos(angle), math.sin(angle)

    def rot(x, y):
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)

    body = [rot(x, y) for x, y in [(-w / 2, -h / 2 + w / 3), (-w * 0.3, -h / 2), (w * 0.3, -h / 2), (w / 2, -h / 2 + w / 3),
                                   (w / 2, h / 2 - w / 3), (w * 0.3, h / 2), (-w * 0.3, h / 2), (-w / 2, h / 2 - w / 3)]]
    m = fc.polys_mask([body])
    light = D.mix(color, "white", 0.35)
    fc.add(m, color)
    centre = [rot(x, y) for x, y in [(-w * 0.12, -h / 2 + 2), (w * 0.12, -h / 2 + 2), (w * 0.12, h / 2 - 2), (-w * 0.12, h / 2 - 2)]]
    fc.add(fc.polys_mask([centre]), light, False)
    for jy in (-h / 2 + 1.6, 0.0, h / 2 - 1.6):
        joint = [rot(x, y) for x, y in [(-w / 2 - 0.6, jy - 1.0), (w / 2 + 0.6, jy - 1.0), (w / 2 + 0.6, jy + 1.0), (-w / 2 - 0.6, jy + 1.0)]]
        fc.add(fc.polys_mask([joint]), D.mix(color, "black", 0.35), False)


def bird(fc):
    """The one of bamboo: a small peacock on a bamboo twig."""
    W, H = fc.W, fc.H
    g, r, b = fc.ink("green"), fc.ink("red"), fc.ink("blue")
    cx, cy = W * 0.45, H * 0.45
    # tail fan
    for k, a in enumerate((1.75, 2.05, 2.35, 2.65)):
        fc.poly(petal_pts(cx + 2, cy + 6, 27, 5.5, a, 20, 0.2), g if k % 2 == 0 else D.mix(g, "black", 0.2))
        ex, ey = cx + 2 + 21 * math.cos(a), cy + 6 + 21 * math.sin(a)
        fc.add(fc.circle_mask(ex, ey, 2.6), b, False)
        fc.add(fc.circle_mask(ex, ey, 1.2), r, False)
    # body and head
    fc.poly(D.ellipse_pts(cx + 4, cy + 2, 10, 7, -0.5, 30), b)
    fc.poly(D.ellipse_pts(cx + 12, cy - 9, 5.2, 5.2, 0, 24), b)
    fc.poly([(cx + 16, cy - 10.5), (cx + 22, cy - 8.5), (cx + 16, cy - 7.0)], r)
    fc.add(fc.circle_mask(cx + 13.2, cy - 10, 1.3), "#ffffff", False)
    fc.poly(D.ellipse_pts(cx + 3, cy + 3, 6, 3.5, -0.5, 20), D.mix(b, "white", 0.35), False)
    # crest and twig
    for a in (-1.2, -1.5, -1.8):
        fc.add(fc.stroke_mask([(cx + 12, cy - 13), (cx + 12 + 7 * math.cos(a), cy - 13 + 7 * math.sin(a))], 1.1), r, False)
    fc.add(fc.stroke_mask([(W * 0.12, H * 0.86), (W * 0.9, H * 0.72)], 2.4), D.mix(g, "black", 0.3))
    fc.poly([(cx + 2, cy + 10), (cx + 4, cy + 21), (cx + 6, cy + 10)], r, False)


BAMBOO_LAYOUTS = {
    2: [(0.5, 0.27), (0.5, 0.73)],
    3: [(0.5, 0.27), (0.28, 0.73), (0.72, 0.73)],
    4: [(0.3, 0.27), (0.7, 0.27), (0.3, 0.73), (0.7, 0.73)],
    5: [(0.22, 0.27), (0.78, 0.27), (0.5, 0.5), (0.22, 0.73), (0.78, 0.73)],
    6: [(x, y) for y in (0.27, 0.73) for x in (0.2, 0.5, 0.8)],
    7: [(0.5, 0.17)] + [(x, y) for y in (0.5, 0.83) for x in (0.2, 0.5, 0.8)],
    8: [(x, y) for y in (0.27, 0.73) for x in (0.14, 0.38, 0.62, 0.86)],
    9: [(x, y) for y in (0.17, 0.5, 0.83) for x in (0.2, 0.5, 0.8)],
}


def face_bamboo(fc, n):
    W, H = fc.W, fc.H
    if n == 1:
        bird(fc)
        if fc.st["index_all"]:
            corner_index(fc, "1", fc.ink("green"))
        return
    mx, my = 5, 6
    aw, ah = W - 2 * mx, H - 2 * my
    g, r, b = fc.ink("green"), fc.ink("red"), fc.ink("blue")
    sh = {2: 24, 3: 24, 4: 24, 5: 23, 6: 24, 7: 17, 8: 24, 9: 17}[n]
    sw = {2: 7.5, 3: 7.5, 4: 7.5, 5: 7, 6: 7, 7: 6.5, 8: 6.2, 9: 6.8}[n] * (1.05 if fc.st["index_all"] else 1.0)
    for i, (u, v) in enumerate(BAMBOO_LAYOUTS[n]):
        color = g
        if n == 5 and i == 2 or n == 7 and i == 0 or n == 9 and i in (1, 4, 7):
            color = r
        if n == 3 and i == 0 or n == 8 and i in (1, 2, 5, 6):
            color = b
        angle = 0.0
        if n == 8:
            angle = 0.32 if i in (0, 2, 5, 7) else -0.32
        stick(fc, mx + u * aw, my + v * ah, sw, sh, color, angle)
    if fc.st["index_all"]:
        corner_index(fc, str(n), fc.ink("red"))


def face_dragon(fc, k):
    W, H = fc.W, fc.H
    if k == 0:
        fc.add(fc.glyph_fit("中", "cjk", W / 2, H / 2, W * 0.78, H * 0.74, 0.8 * fc.sw), fc.ink("red"))
    elif k == 1:
        fc.add(fc.glyph_fit("發", "cjk", W / 2, H / 2, W * 0.80, H * 0.74, 0.5 * fc.sw), fc.ink("green"))
    else:
        b = fc.ink("blue")
        t = 3.2 * fc.sw
        outer = np.clip(fc.rect_mask(7, 8, W - 7, H - 8, 3) - fc.rect_mask(7 + t, 8 + t, W - 7 - t, H - 8 - t, 2), 0, 1)
        inner = np.clip(fc.rect_mask(13, 14, W - 13, H - 14, 2) - fc.rect_mask(14.6, 15.6, W - 14.6, H - 15.6, 1), 0, 1)
        fc.add(outer, b)
        fc.add(inner, b)
        for x, y in ((10, 11), (W - 10, 11), (10, H - 11), (W - 10, H - 11)):
            fc.add(fc.circle_mask(x, y, 2.2), fc.ink("red"), False)


def face_wind(fc, k):
    W, H = fc.W, fc.H
    fc.add(fc.glyph_fit(WINDS[k], "cjk", W / 2, H * 0.54, W * 0.76, H * 0.64, 0.6 * fc.sw), fc.ink("black"))
    fc.add(fc.glyph_mask(WIND_LETTERS[k], "sans_bold", 10 if fc.st["index_all"] else 9, 7.5, 8.5), fc.ink("blue"), False)


def numbered_badge(fc, n, color):
    fc.add(fc.circle_mask(8, 9, 6.2), color)
    fc.add(fc.glyph_mask(str(n), "sans_bold", 8, 8, 9), "#ffffff", False)


def blossom(fc, cx, cy, r, petal, centre, n=5, rot=0.0):
    polys = [petal_pts(cx, cy, r, r * 0.52, rot + i * 2 * math.pi / n, 16) for i in range(n)]
    fc.add(fc.polys_mask(polys), petal)
    fc.add(fc.circle_mask(cx, cy, r * 0.28), centre, False)


def face_flower(fc, k):
    """Flowers: plum, orchid, chrysanthemum, bamboo (red number badge, character top right)."""
    W = fc.W
    g, r = fc.ink("green"), fc.ink("red")
    numbered_badge(fc, k + 1, r)
    fc.add(fc.glyph_fit(FLOWER_CHARS[k], "cjk", W - 11, 10.5, 12, 12, 0.3 * fc.sw), fc.ink("black"), False)
    if k == 0:  # plum
        fc.add(fc.stroke_mask([(8, 66), (20, 50), (26, 36), (40, 22), (48, 18)], 0, (4.5, 1.5)), "#5a3a1e")
        fc.add(fc.stroke_mask([(22, 46), (36, 48), (46, 56)], 0, (3.0, 1.2)), "#5a3a1e")
        blossom(fc, 27, 33, 9, "#e0506a", "#f2c84b")
        blossom(fc, 41, 50, 7.5, "#e0506a", "#f2c84b", rot=0.4)
        blossom(fc, 14, 55, 6.5, "#e98aa0", "#f2c84b", rot=0.2)
        fc.add(fc.circle_mask(45, 21, 3), "#e98aa0")
    elif k == 1:  # orchid
        for pts in ([(10, 68), (16, 48), (30, 30), (42, 24)], [(16, 68), (24, 50), (24, 36), (18, 26)],
                    [(22, 68), (34, 56), (46, 50), (50, 42)]):
            fc.add(fc.stroke_mask(pts, 0, (3.6, 0.8)), g)
        for i, a in enumerate((-1.9, -1.0, -0.1, 0.6, 2.6)):
            fc.poly(petal_pts(30, 36, 12 if i < 3 else 9, 4.2, a, 16, 0.4), "#8a3fa8")
        fc.add(fc.circle_mask(30, 36, 3), "#f2c84b", False)
    elif k == 2:  # chrysanthemum
        fc.add(fc.stroke_mask([(28, 70), (28, 48)], 2.6), g)
        fc.poly(petal_pts(28, 62, 14, 4, -2.5, 14, 0.3), g)
        fc.poly(petal_pts(28, 58, 14, 4, -0.6, 14, 0.3), g)
        polys = [petal_pts(28, 34, 17, 2.6, i * 2 * math.pi / 20, 10) for i in range(20)]
        fc.add(fc.polys_mask(polys), "#e08a1a")
        polys = [petal_pts(28, 34, 11, 2.3, 0.16 + i * 2 * math.pi / 16, 10) for i in range(16)]
        fc.add(fc.polys_mask(polys), "#f5c030", False)
        fc.add(fc.circle_mask(28, 34, 4), "#b35a10", False)
    else:  # bamboo
        stick(fc, 22, 52, 7, 30, g, 0.08)
        stick(fc, 33, 38, 6, 30, D.mix(g, "black", 0.15), -0.1)
        for cx, cy, a in ((24, 34, -0.6), (26, 36, -1.4), (40, 58, -0.3), (12, 40, 3.6), (38, 22, -0.9)):
            fc.poly(petal_pts(cx, cy, 15, 3.2, a, 14, 0.5), D.mix(g, "#7ac070", 0.3))


def face_season(fc, k):
    """Seasons: spring blossom, summer lotus, autumn maple, winter snowflake (blue badge)."""
    W = fc.W
    b = fc.ink("blue")
    numbered_badge(fc, k + 1, b)
    fc.add(fc.glyph_fit(SEASON_CHARS[k], "cjk", W - 11, 10.5, 12, 12, 0.3 * fc.sw), fc.ink("black"), False)
    if k == 0:  # spring: cherry blossom
        blossom(fc, 27, 40, 17, "#f08aa8", "#c8304e", rot=-math.pi / 2)
        for i in range(5):
            a = -math.pi / 2 + i * 2 * math.pi / 5
            fc.add(fc.stroke_mask([(27, 40), (27 + 9 * math.cos(a), 40 + 9 * math.sin(a))], 0.9), "#c8304e", False)
        blossom(fc, 12, 62, 6, "#f5b6c8", "#c8304e", rot=0.3)
        blossom(fc, 44, 63, 5, "#f5b6c8", "#c8304e", rot=0.6)
    elif k == 1:  # summer: lotus on water
        fc.add(fc.stroke_mask([(6, 62), (50, 62)], 2.2), "#2a7ab0")
        fc.add(fc.stroke_mask([(12, 67), (44, 67)], 1.6), "#5aa0d0")
        for a, ln, col in ((-math.pi / 2, 24, "#e86a8a"), (-2.2, 22, "#f08aa8"), (-0.94, 22, "#f08aa8"),
                           (-2.75, 18, "#f5aac0"), (-0.39, 18, "#f5aac0")):
            fc.poly(petal_pts(28, 56, ln, 6.5, a, 18, 0.7), col)
        fc.add(fc.circle_mask(28, 50, 3), "#f2c84b", False)
    elif k == 2:  # autumn: maple leaf
        cx, cy = 28, 38
        lobes = []
        for i, (a, ln) in enumerate(((-math.pi / 2, 20), (-0.5, 18), (-2.64, 18), (0.35, 13), (-3.49, 13))):
            lobes.append(petal_pts(cx, cy, ln, 6.5, a, 16, 0.75))
        fc.add(fc.polys_mask(lobes + [D.ellipse_pts(cx, cy, 7, 7)]), "#d8461e")
        for a, ln in ((-math.pi / 2, 17), (-0.5, 15), (-2.64, 15), (0.35, 10), (-3.49, 10)):
            fc.add(fc.stroke_mask([(cx, cy), (cx + ln * math.cos(a), cy + ln * math.sin(a))], 0.9), "#8a2010", False)
        fc.add(fc.stroke_mask([(cx, cy), (cx - 2, cy + 22)], 1.8), "#8a2010")
    else:  # winter: snowflake
        cx, cy = 28, 40
        arms = []
        for i in range(6):
            a = i * math.pi / 3 - math.pi / 2
            ex, ey = cx + 19 * math.cos(a), cy + 19 * math.sin(a)
            arms.append([(cx, cy), (ex, ey)])
            for t, ln in ((0.5, 6), (0.78, 4)):
                px, py = cx + 19 * t * math.cos(a), cy + 19 * t * math.sin(a)
                for da in (0.8, -0.8):
                    arms.append([(px, py), (px + ln * math.cos(a + da), py + ln * math.sin(a + da))])
        m = np.zeros((fc.ch, fc.cw), dtype=np.float32)
        for pts in arms:
            m = np.maximum(m, fc.stroke_mask(pts, 2.2 if len(pts) == 2 and pts[0] == (cx, cy) else 1.6))
        fc.add(m, "#2f6fc0")
        fc.add(fc.circle_mask(cx, cy, 3.4), "#ffffff", False)


def draw_face(t, cw, ch, W, H, style):
    fc = FaceCanvas(cw, ch, (cw - W) / 2, (ch - H) / 2, style)
    fc.W, fc.H = W, H
    fc.sw = style["stroke_scale"]
    if t < 9:
        face_character(fc, t)
    elif t < 18:
        face_dots(fc, t - 8)
        if style["index_all"]:
            corner_index(fc, str(t - 8), fc.ink("red"))
    elif t < 27:
        face_bamboo(fc, t - 17)
    elif t < 30:
        face_dragon(fc, t - 27)
    elif t < 34:
        face_wind(fc, t - 30)
    elif t < 38:
        face_flower(fc, t - 34)
    else:
        face_season(fc, t - 38)
    out = fc.render()
    if style["index_all"]:
        # a thin light halo keeps the symbols apart from each other on the white face
        a = out[..., 3]
        halo = np.clip(D.blur_zero(a, 0.8) * 1.5 - a, 0, 1) * 0.5
        base = D.fill(halo, "#ffffff")
        D.over(base, out)
        out = base
    return out


# ---------------------------------------------------------------------------------------------
# Bodies

def block_parts(cw, ch, W, H, ox, oy, r=6.0):
    """Masks of the tile block in a body cell: top surface, side (thickness) and the whole silhouette."""
    bx0, by0 = (cw - W) / 2, (ch - H) / 2          # base rectangle (layer position)
    tx0, ty0 = bx0 + ox, by0 - oy                   # top surface
    top = D.rrect(cw, ch, (tx0, ty0, tx0 + W, ty0 + H), r)
    steps = max(ox, oy) * 3
    side = np.zeros_like(top)
    for i in range(steps + 1):
        f = i / steps
        x, y = bx0 + ox * f, by0 - oy * f
        side = np.maximum(side, D.rrect(cw, ch, (x, y, x + W, y + H), r))
    return top, side, np.maximum(top, side), (tx0, ty0), (bx0, by0)


def body(cw, ch, W, H, ox, oy, st, kind, rng):
    top, side, sil, (tx0, ty0), (bx0, by0) = block_parts(cw, ch, W, H, ox, oy)
    out = D.layer(cw, ch)
    # the shadow the block casts towards the lower left, onto the board or the tiles of the layer
    # below: it fills the cell's margin, so a raised tile stands out from the tiles it lies on
    D.over(out, D.shadow(sil, 1 - ox, oy - 1, 1.3, "night", 0.8))
    # side: an ivory layer under the face, then the coloured back
    side_cols = st["side"] if kind == "plain" else (st["bonus_side"] if kind == "bonus" else st["special_side"])
    side_only = np.clip(side - top, 0, 1)
    yy = np.arange(ch, dtype=np.float32)[:, None]
    xx = np.arange(cw, dtype=np.float32)[None, :]
    # depth of each side pixel between the top (0) and the base (1)
    depth = np.clip(np.maximum((xx - (tx0)) / -max(ox, 1), (yy - (ty0 + H)) / max(oy, 1)), 0, 1)
    depth = np.broadcast_to(depth, (ch, cw))
    back = D.ramp(depth, [(0, st["face_layer"]), (0.12, st["face_layer"]), (0.2, side_cols[0]), (1, side_cols[1])])
    D.over(out, D.fill(side_only, back))
    # a dark crease where the top surface meets the side: the edge of a raised tile reads at once
    crease = np.clip(D.shift(top, -1, 1) - top, 0, 1) * side_only
    D.over(out, D.fill(crease * 0.85, D.mix(side_cols[1], "black", 0.4)))
    # top surface: soft gradient, a little grain, rim light and a thin edge line
    grad = D.vgrad(cw, ch, [(0, st["top"][0]), (1, st["top"][1])], ty0, ty0 + H)
    grain = D.noise(cw, ch, rng, 6.0, 3)
    grad[..., :3] *= (0.975 + 0.05 * grain[..., None])
    D.over(out, D.fill(top, grad))
    up, dn = D.bevel(top, 2.2, (-0.7, 0.7), 0.35, 0.18, "white", "#6a5a3a")
    D.over(out, dn)
    D.over(out, up)
    edge = np.clip(top - D.rrect(cw, ch, (tx0 + 1, ty0 + 1, tx0 + W - 1, ty0 + H - 1), 5), 0, 1)
    if st["outline"]:
        ring_top = np.clip(top - D.rrect(cw, ch, (tx0 + 1.5, ty0 + 1.5, tx0 + W - 1.5, ty0 + H - 1.5), 4.5), 0, 1)
        _, _, sil_in, _, _ = block_parts(cw, ch, W - 3, H - 3, ox, oy, 4.5)
        ring_sil = np.clip(sil - sil_in, 0, 1)
        D.over(out, D.fill(np.maximum(ring_top, ring_sil), st["outline"]))
    else:
        D.over(out, D.fill(edge * 0.55, st["top_edge"]))
    if kind != "plain":
        colour = st["trim"] if kind == "bonus" else st["special_side"][0]
        wdt = 2.4 if not st["outline"] else 3.0
        frame = np.clip(D.rrect(cw, ch, (tx0 + 2, ty0 + 2, tx0 + W - 2, ty0 + H - 2), 4.5)
                        - D.rrect(cw, ch, (tx0 + 2 + wdt, ty0 + 2 + wdt, tx0 + W - 2 - wdt, ty0 + H - 2 - wdt), 3.5), 0, 1)
        fr = D.vgrad(cw, ch, [(0, D.mix(colour, "white", 0.35)), (1, D.mix(colour, "black", 0.2))], ty0, ty0 + H)
        D.over(out, D.fill(frame, fr))
        # a small emblem in the lower right corner of the top
        ex, ey = tx0 + W - 8.5, ty0 + H - 8.5
        if kind == "bonus":
            coin = D.circle(cw, ch, ex, ey, 5.0)
            D.over(out, D.fill(coin, D.radial(cw, ch, ex - 1.5, ey - 1.5, 6, [(0, "gold_light"), (1, st["bonus_side"][1])])))
            hole = D.mask(cw, ch, lambda d, s: d.rectangle([(ex - 1.4) * s, (ey - 1.4) * s, (ex + 1.4) * s, (ey + 1.4) * s], fill=255))
            D.over(out, D.fill(hole, st["top"][1]))
        else:
            seal = D.rrect(cw, ch, (ex - 4.8, ey - 4.8, ex + 4.8, ey + 4.8), 1.5)
            D.over(out, D.fill(seal, st["special_side"][0]))
            star = D.polygon(cw, ch, D.star_points(ex, ey + 0.3, 3.6, 1.5))
            D.over(out, D.fill(star, st["top"][0]))
    return out, sil


def shadow_cell(cw, ch, W, H, ox, oy, st):
    top, side, sil, _, _ = block_parts(cw, ch, W, H, ox, oy)
    a = st["shadow_alpha"]
    shade = D.fill(np.clip(sil, 0, 1) * a, "#0a0c20")
    return shade


# ---------------------------------------------------------------------------------------------
# Sheets and extra pictures

def sheet(geom, st, seed):
    W, H, ox, oy = geom["sizeX"], geom["sizeY"], geom["layer_offsetX"], geom["layer_offsetY"]
    cw, ch = W + 2 * ox, H + 2 * oy
    out = D.layer(cw * SHEET_COLUMNS, ch * SHEET_ROWS)

    def put(idx, cell):
        r, c = divmod(idx, SHEET_COLUMNS)
        out[r * ch:(r + 1) * ch, c * cw:(c + 1) * cw] = cell

    for t in range(FACES):
        put(t, draw_face(t, cw, ch, W, H, st))
    rng = D.rng_for(seed, "tiles-" + st["name"])
    for idx, kind in ((FRAME_BODY, "plain"), (FRAME_BODY_BONUS, "bonus"), (FRAME_BODY_SPECIAL, "special")):
        put(idx, body(cw, ch, W, H, ox, oy, st, kind, rng)[0])
    put(FRAME_SHADOW, shadow_cell(cw, ch, W, H, ox, oy, st))
    return out


def preview(sheet_arr, geom, face=27):
    """One tile of the set: the plain body with a face on its top surface."""
    W, H, ox, oy = geom["sizeX"], geom["sizeY"], geom["layer_offsetX"], geom["layer_offsetY"]
    cw, ch = W + 2 * ox, H + 2 * oy

    def cell(i):
        r, c = divmod(i, SHEET_COLUMNS)
        return sheet_arr[r * ch:(r + 1) * ch, c * cw:(c + 1) * cw]

    out = D.layer(cw, ch + 2)
    D.over(out, cell(FRAME_BODY), 0, 1)
    D.over(out, cell(face), ox, 1 - oy)
    return out


def select_frame(geom):
    """Board.png: glowing gold frame around the top surface of the selected tile ((W + 2 ox) x H)."""
    W, H, ox = geom["sizeX"], geom["sizeY"], geom["layer_offsetX"]
    w, h = W + 2 * ox, H
    x0, y0 = ox, 0
    outer = D.rrect(w, h, (x0 - 1.5, y0 + 0.5, x0 + W + 1.5, y0 + H - 0.5), 7)
    inner = D.rrect(w, h, (x0 + 2.2, y0 + 3.2, x0 + W - 2.2, y0 + H - 3.2), 4.5)
    line = np.clip(outer - inner, 0, 1)
    out = D.layer(w, h)
    D.over(out, D.glow(line, 2.0, "dusk_orange", 1.2))
    D.over(out, D.fill(np.clip(inner, 0, 1) * 0.16, "dusk_glow"))
    D.over(out, D.fill(line, D.vgrad(w, h, [(0, "gold_light"), (0.5, "gold"), (1, "dusk_orange")])))
    thin = np.clip(D.rrect(w, h, (x0 - 0.3, y0 + 1.5, x0 + W + 0.3, y0 + H - 1.5), 6)
                   - D.rrect(w, h, (x0 + 0.6, y0 + 2.4, x0 + W - 0.6, y0 + H - 2.4), 5), 0, 1)
    D.over(out, D.fill(thin * 0.8, "#fff6d8"))
    return out


def hint_glow(geom):
    """board.png: a soft jade-gold halo that pulses around a hinted tile."""
    W, H, ox, oy = geom["sizeX"], geom["sizeY"], geom["layer_offsetX"], geom["layer_offsetY"]
    w, h = 6 * ox + W, 4 * oy + H
    cx, cy = w / 2 + ox, h / 2
    body_m = D.rrect(w, h, (cx - W / 2 - 1, cy - H / 2 - 1, cx + W / 2 + 1, cy + H / 2 + 1), 7)
    outer = D.blur_zero(body_m, 4.0)
    ringm = np.clip(outer * 1.8 - body_m * 0.95, 0, 1)
    out = D.fill(ringm, "#9fffd0")
    edge = np.clip(body_m - D.rrect(w, h, (cx - W / 2 + 1.5, cy - H / 2 + 1.5, cx + W / 2 - 1.5, cy + H / 2 - 1.5), 5.5), 0, 1)
    D.over(out, D.fill(edge, "#eafff4"))
    D.over(out, D.fill(body_m * 0.12, "#c8ffe8"))
    return out


def marker(geom, free):
    W, H = geom["sizeX"], geom["sizeY"]
    m = D.rrect(W, H, (1, 1, W - 1, H - 1), 6)
    inner = D.rrect(W, H, (4, 4, W - 4, H - 4), 4)
    c = "#38c878" if free else "#d84040"
    out = D.fill(m * 0.25, c)
    D.over(out, D.fill(np.clip(m - inner, 0, 1), c))
    return out


def generate_set(out, geom, st, seed):
    sh = sheet(geom, st, seed)
    out("data/tiles", st["pic"], sh)
    out("data/surfaces/options", st["preview"], preview(sh, geom))


def generate_extras(out, geom):
    out("data/tiles", "Board.png", select_frame(geom))
    out("data/surface", "board.png", hint_glow(geom))
    out("data/tiles", "data/editor/ empty-chip.png", marker(geom, False))
    out("data/tiles", "data/editor/ free-chip.png", marker(geom, True))
