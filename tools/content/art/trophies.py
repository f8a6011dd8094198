"""The 26 trophy pictures and the concealed trophy: an object on a lacquered stand, its foot on the
picture's bottom edge (the game draws trophies bottom-centred on a shelf)."""

import math

import numpy as np

from . import draw as D
from . import landscape as L
from .icons import icon

TW, TH = 150, 165
CX = TW / 2
METALS = {
    "bronze": [(0, "#f3c9a0"), (0.45, "#b8743a"), (1, "#5a3010")],
    "silver": [(0, "#ffffff"), (0.45, "#b8c4d0"), (1, "#4a5664")],
    "gold": [(0, "#fff4c0"), (0.45, "#e0a838"), (1, "#6e4a10")],
    "jade": [(0, "#d8ffe8"), (0.45, "#3f9a78"), (1, "#0f3a2a")],
    "azure": [(0, "#e0f4ff"), (0.45, "#3f8ac8"), (1, "#102a5a")],
    "lacquer": [(0, "#ffb0a0"), (0.45, "#b8242a"), (1, "#4a0a10")],
}


def stand(out, top_y=140):
    """The wooden stand the trophy object rests on; returns the y of its top."""
    m = D.polygon(TW, TH, [(CX - 46, TH - 2), (CX + 46, TH - 2), (CX + 38, top_y + 6), (CX - 38, top_y + 6)])
    lid = D.rrect(TW, TH, (CX - 42, top_y, CX + 42, top_y + 9), 3)
    D.over(out, D.shadow(np.maximum(m, lid), 2, 2, 3.0, "night", 0.6))
    D.over(out, D.fill(m, D.vgrad(TW, TH, [(0, "wood_light"), (1, "wood_dark")], top_y, TH)))
    D.over(out, D.fill(lid, D.vgrad(TW, TH, [(0, "gold_light"), (1, "gold_dark")], top_y, top_y + 9)))
    band = D.rrect(TW, TH, (CX - 40, TH - 12, CX + 40, TH - 8), 1)
    D.over(out, D.fill(band, "gold"))
    return top_y


def metal(out, m, kind, y0=0, y1=TH, bevel=2.0):
    D.over(out, D.shadow(m, 2, 3, 3.0, "night", 0.55))
    D.over(out, D.fill(m, D.vgrad(TW, TH, METALS[kind], y0, y1)))
    D.emboss(out, m, bevel, 0.55, 0.45)
    return out


def shine(out, m):
    h = np.clip(D.blur(m, 2.0) * m, 0, 1)
    yy = np.arange(TH, dtype=np.float32)[:, None]
    xx = np.arange(TW, dtype=np.float32)[None, :]
    streak = np.exp(-((xx - yy * 0.35 - 20) / 6.0) ** 2)
    D.over(out, D.fill(h * streak * 0.45, "white"))


def cup(kind, deco=None, n_marks=0):
    out = D.layer(TW, TH)
    top = stand(out)
    bowl = D.mask(TW, TH, lambda d, s: d.chord([(CX - 42) * s, -10 * s, (CX + 42) * s, 96 * s], 0, 180, fill=255))
    rim = D.rrect(TW, TH, (CX - 45, 38, CX + 45, 48), 4)
    handles = np.clip(D.ring(TW, TH, CX - 44, 62, 16, 10) + D.ring(TW, TH, CX + 44, 62, 16, 10), 0, 1)
    handles *= (np.arange(TH)[:, None] < 84).astype(np.float32)
    stem = D.polygon(TW, TH, [(CX - 6, 92), (CX + 6, 92), (CX + 9, top - 12), (CX - 9, top - 12)])
    foot = D.rrect(TW, TH, (CX - 26, top - 14, CX + 26, top + 1), 4)
    m = np.maximum.reduce([bowl, rim, handles, stem, foot]) * (np.arange(TH)[:, None] > 37).astype(np.float32)
    metal(out, m, kind, 38, top)
    shine(out, bowl * (np.arange(TH)[:, None] > 47))
    if deco:
        D.over(out, deco)
    for i in range(n_marks):
        x = CX + (i - (n_marks - 1) / 2) * 22
        sm = icon("star", TW, TH, x, 66, 20)
        D.over(out, D.shadow(sm, 1, 1, 1.0, "night", 0.5))
        D.over(out, D.fill(sm, D.vgrad(TW, TH, [(0, "#fff8d0"), (1, "dusk_orange")], 56, 76)))
    return out


def ingot(kind):
    """Score trophies: a stack of gold-ingot shoes (sycee)."""
    out = D.layer(TW, TH)
    top = stand(out)
    count = {"bronze": 1, "silver": 2, "gold": 3}[kind]
    rows = [(CX, top - 20)] if count == 1 else [(CX - 24, top - 20), (CX + 24, top - 20)]
    if count == 3:
        rows.append((CX, top - 56))
    for (x, y) in rows:
        body = D.mask(TW, TH, lambda d, s, x=x, y=y: d.chord([(x - 34) * s, (y - 34) * s, (x + 34) * s, (y + 20) * s], 0, 180, fill=255))
        wings = D.polygon(TW, TH, [(x - 38, y - 22), (x - 20, y - 8), (x + 20, y - 8), (x + 38, y - 22), (x + 30, y - 4), (x - 30, y - 4)])
        dome = D.ellipse(TW, TH, (x - 16, y - 30, x + 16, y - 4))
        m = np.maximum.reduce([body, wings, dome])
        metal(out, m, kind, y - 34, y + 20)
        shine(out, dome)
    return out


def medal(kind, rank):
    """Experience trophies: a jade disc medal with a ribbon, rank tiers shown as pagoda roofs."""
    out = D.layer(TW, TH)
    top = stand(out)
    rib = D.polygon(TW, TH, [(CX - 30, 10), (CX - 12, 10), (CX + 6, 70), (CX - 10, 74)])
    rib2 = D.polygon(TW, TH, [(CX + 30, 10), (CX + 12, 10), (CX - 6, 70), (CX + 10, 74)])
    D.over(out, D.fill(rib, D.vgrad(TW, TH, [(0, "lacquer_light"), (1, "lacquer_dark")], 10, 74)))
    D.over(out, D.fill(rib2, D.vgrad(TW, TH, [(0, "lacquer"), (1, "lacquer_dark")], 10, 74)))
    disc = D.circle(TW, TH, CX, 92, 40)
    hole = D.circle(TW, TH, CX, 92, 11)
    ring = D.ring(TW, TH, CX, 92, 44, 38)
    metal(out, ring, "gold", 48, 136)
    metal(out, np.clip(disc - hole, 0, 1), kind, 52, 132)
    for i in range(rank):
        a = -math.pi / 2 + (i - (rank - 1) / 2) * 0.45
        x, y = CX + 27 * math.cos(a), 92 + 27 * math.sin(a)
        sm = icon("star", TW, TH, x, y, 12)
        D.over(out, D.fill(sm, "gold_light"))
    stem = D.rrect(TW, TH, (CX - 8, 132, CX + 8, top + 1), 3)
    metal(out, stem, "gold", 132, top)
    return out


def statuette(kind, pack):
    """Pack trophies: each pack's emblem in metal on a round plinth."""
    out = D.layer(TW, TH)
    top = stand(out)
    plinth = D.rrect(TW, TH, (CX - 32, top - 14, CX + 32, top + 1), 5)
    metal(out, plinth, "gold", top - 14, top)
    y = top - 14
    m = np.zeros((TH, TW), dtype=np.float32)
    if pack == 1:  # lotus
        polys = [L.leaf_pts(CX, y - 4, 60 if k % 2 else 48, 14, a, 12)
                 for k, a in enumerate(np.linspace(-math.pi * 0.92, -math.pi * 0.08, 7))]
        m = D.polygons(TW, TH, polys)
    elif pack == 2:  # crane
        seg = L.segments_mask(TW, TH, [(CX - 2, y, CX - 2, y - 40, 4, 3), (CX - 2, y - 40, CX + 14, y - 96, 4, 3),
                                       (CX + 14, y - 96, CX + 30, y - 104, 3, 2)], 4)
        body = D.ellipse(TW, TH, (CX - 36, y - 70, CX + 16, y - 38))
        tail = D.polygon(TW, TH, [(CX - 30, y - 60), (CX - 56, y - 40), (CX - 30, y - 44)])
        wing = L.leaf_pts(CX - 10, y - 60, 58, 14, -2.4, 12)
        m = np.maximum.reduce([seg, body, tail, D.polygon(TW, TH, wing),
                               D.stroke_path(TW, TH, [(CX - 8, y - 40), (CX - 14, y)], 3)])
    elif pack == 3:  # bamboo
        m = np.zeros((TH, TW), dtype=np.float32)
        for dx, hgt in ((-18, 100), (0, 118), (18, 90)):
            seg = D.rrect(TW, TH, (CX + dx - 6, y - hgt, CX + dx + 6, y), 3)
            m = np.maximum(m, seg)
        for cx, cy, a in ((CX - 18, y - 70, -2.5), (CX + 18, y - 60, -0.6), (CX, y - 100, -1.0)):
            m = np.maximum(m, D.polygon(TW, TH, L.leaf_pts(cx, cy, 34, 7, a, 10)))
    elif pack == 4:  # phoenix
        polys = [L.leaf_pts(CX, y - 60, 60 - k * 8, 10, math.pi / 2 + side * (1.9 - k * 0.25), 10)
                 for side in (-1, 1) for k in range(3)]
        m = D.polygons(TW, TH, polys)
        m = np.maximum(m, D.ellipse(TW, TH, (CX - 12, y - 80, CX + 12, y - 40)))
        m = np.maximum(m, D.circle(TW, TH, CX, y - 88, 9))
        for k in (-1, 0, 1):
            m = np.maximum(m, D.stroke_path(TW, TH, [(CX, y - 44), (CX + k * 20, y - 20), (CX + k * 34, y - 2)], 0, (6, 2)))
    elif pack == 5:  # cherry blossom
        polys = [L.leaf_pts(CX, y - 58, 40, 20, -math.pi / 2 + k * 2 * math.pi / 5, 14) for k in range(5)]
        m = np.clip(D.polygons(TW, TH, polys) - D.circle(TW, TH, CX, y - 58, 8) * 0.0, 0, 1)
        m = np.maximum(m, D.rrect(TW, TH, (CX - 4, y - 20, CX + 4, y), 2))
    else:  # dragon coil around a pearl
        pts = [(CX + 34 * math.cos(t) * (1 - t / 14), y - 60 + 34 * math.sin(t) * (1 - t / 14) - t * 2)
               for t in np.linspace(0, 4 * math.pi, 40)]
        segs = [(*pts[i], *pts[i + 1], 12 - i * 0.2, 12 - (i + 1) * 0.2) for i in range(len(pts) - 1)]
        m = L.segments_mask(TW, TH, segs, 4)
        pearl = D.circle(TW, TH, CX, y - 64, 10)
        D.over(out, D.glow(pearl, 6.0, "gold_light", 0.8))
        metal(out, pearl, "gold", y - 74, y - 54)
    metal(out, m, kind, 10, y)
    shine(out, m)
    return out


def tile_tower(kind, count):
    """Tiles-removed trophies: mahjong tiles standing in a metal frame."""
    out = D.layer(TW, TH)
    top = stand(out)
    xs = {1: [CX], 2: [CX - 20, CX + 20], 3: [CX - 38, CX, CX + 38]}[count]
    for i, x in enumerate(xs):
        yb = top - 4 - (8 if count == 3 and i == 1 else 0)
        tile = D.rrect(TW, TH, (x - 17, yb - 58, x + 17, yb), 5)
        side = D.rrect(TW, TH, (x - 20, yb - 55, x + 14, yb + 3), 5)
        D.over(out, D.shadow(np.maximum(tile, side), 2, 3, 2.5, "night", 0.5))
        D.over(out, D.fill(side, D.vgrad(TW, TH, METALS[kind], yb - 55, yb + 3)))
        D.over(out, D.fill(tile, D.vgrad(TW, TH, [(0, "ivory"), (1, "ivory_shade")], yb - 58, yb)))
        glyph = D.text_mask(TW, TH, "中發萬"[i % 3], "cjk", 26, x, yb - 29)
        D.over(out, D.fill(glyph, ["lacquer", "jade_dark", "ink_blue"][i % 3]))
    return out


def vase(kind):
    """Bonus trophies: a vase painted with the shuffle sign."""
    out = D.layer(TW, TH)
    top = stand(out)
    pts = []
    for t in np.linspace(0, 1, 30):
        y = top - 2 - t * 118
        r = 18 + 20 * math.sin(math.pi * min(1, t * 1.25)) - 12 * max(0, t - 0.78) / 0.22
        pts.append((CX + r, y))
    outline = pts + [(CX - x + CX, y) for x, y in reversed(pts)]
    outline = pts + [(2 * CX - x, y) for x, y in reversed(pts)]
    m = D.polygon(TW, TH, outline)
    lip = D.rrect(TW, TH, (CX - 20, top - 124, CX + 20, top - 114), 4)
    m = np.maximum(m, lip)
    metal(out, m, kind, top - 124, top)
    sm = icon("shuffle", TW, TH, CX, top - 62, 34)
    D.over(out, D.fill(sm, D.col("night", 0.55)))
    shine(out, m)
    return out


def lantern_trophy(kind, text):
    out = D.layer(TW, TH)
    top = stand(out)
    body = D.ellipse(TW, TH, (CX - 40, 36, CX + 40, top - 18))
    D.over(out, D.glow(body, 10.0, "dusk_orange", 0.7))
    D.over(out, D.fill(body, D.radial(TW, TH, CX, (36 + top) / 2, 60, [(0, "#fff0b0"), (0.5, "lacquer_light"), (1, "lacquer_dark")])))
    for dx in (-22, 0, 22):
        rib = D.ellipse(TW, TH, (CX + dx - 2 - abs(dx) * 0.6, 38, CX + dx + 2 + abs(dx) * 0.6, top - 20))
        D.over(out, D.fill(np.clip(rib - D.ellipse(TW, TH, (CX + dx - 1 - abs(dx) * 0.6 + 2, 40, CX + dx + 1 + abs(dx) * 0.6 - 2, top - 22)), 0, 1) * 0.5, "lacquer_dark"))
    caps = np.maximum(D.rrect(TW, TH, (CX - 22, 28, CX + 22, 40), 3), D.rrect(TW, TH, (CX - 22, top - 22, CX + 22, top - 10), 3))
    metal(out, caps, kind, 28, top)
    hook = D.ring(TW, TH, CX, 20, 9, 5)
    metal(out, hook, kind, 10, 30)
    t = D.text_mask(TW, TH, text, "serif_bold", 26, CX, (36 + top) / 2)
    D.over(out, D.fill(np.clip(D.blur_zero(t, 1.2) * 2.5, 0, 1), D.col("night", 0.7)))
    D.over(out, D.fill(t, D.vgrad(TW, TH, METALS[kind], 70, 110)))
    D.emboss(out, t, 1.0, 0.5, 0.4)
    stem = D.rrect(TW, TH, (CX - 5, top - 12, CX + 5, top + 1), 2)
    metal(out, stem, kind, top - 12, top)
    return out


def concealed():
    out = D.layer(TW, TH)
    top = stand(out)
    cloth = D.mask(TW, TH, lambda d, s: d.chord([(CX - 50) * s, 30 * s, (CX + 50) * s, (top + 80) * s], 180, 360, fill=255))
    cloth = np.maximum(cloth, D.rrect(TW, TH, (CX - 50, 70, CX + 50, top + 1), 6))
    folds = np.sin(np.arange(TW)[None, :] * 0.22) * 0.5 + 0.5
    D.over(out, D.shadow(cloth, 2, 3, 3.0, "night", 0.6))
    D.over(out, D.fill(cloth, D.vgrad(TW, TH, [(0, "#4a4f78"), (1, "#1e2140")], 30, top)))
    D.over(out, D.fill(cloth * folds.astype(np.float32) * 0.18, "white"))
    q = D.text_mask(TW, TH, "?", "serif_bold", 58, CX, 95)
    D.over(out, D.shadow(q, 1, 2, 1.5, "night", 0.7))
    D.over(out, D.fill(q, D.vgrad(TW, TH, [(0, "gold_light"), (1, "gold")], 70, 125)))
    return out


def build(n):
    tier = ("bronze", "silver", "gold")
    if n <= 3:
        return ingot(tier[n - 1])
    if n <= 8:
        return medal("jade", n - 3)
    if n <= 14:
        return statuette(("gold", "bronze", "jade", "lacquer", "silver", "azure")[n - 9], n - 8)
    if n <= 17:
        return tile_tower(tier[n - 15], n - 14)
    if n <= 20:
        return vase(tier[n - 18])
    if n <= 23:
        return lantern_trophy(tier[n - 21], ("x5", "x10", "x15")[n - 21])
    return cup(tier[n - 24], None, n - 23)


def generate(out, seed):
    for n in range(1, 27):
        out("data/trophies", "trophy_%02d.png" % n, build(n))
    out("data/trophies", "concealed.png", concealed())
