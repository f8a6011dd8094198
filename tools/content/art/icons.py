"""Vector icons as anti-aliased masks: icon(name, w, h, cx, cy, s) gives a mask of size w x h with
the icon centred at (cx, cy) and about s pixels across."""

import math

import numpy as np

from . import draw as D


def _m(w, h, fn):
    return D.mask(w, h, fn)


def play(w, h, cx, cy, s):
    r = s / 2
    pts = [(cx - r * 0.55, cy - r * 0.8), (cx + r * 0.85, cy), (cx - r * 0.55, cy + r * 0.8)]
    return _m(w, h, lambda d, k: d.polygon([(x * k, y * k) for x, y in pts], fill=255))


def check(w, h, cx, cy, s):
    r = s / 2
    pts = [(cx - r * 0.8, cy + r * 0.02), (cx - r * 0.2, cy + r * 0.6), (cx + r * 0.85, cy - r * 0.6)]
    return D.stroke_path(w, h, pts, s * 0.2)


def cross(w, h, cx, cy, s):
    r = s * 0.36
    a = D.stroke_path(w, h, [(cx - r, cy - r), (cx + r, cy + r)], s * 0.19)
    b = D.stroke_path(w, h, [(cx + r, cy - r), (cx - r, cy + r)], s * 0.19)
    return np.maximum(a, b)


def plus(w, h, cx, cy, s):
    r = s * 0.38
    a = D.stroke_path(w, h, [(cx - r, cy), (cx + r, cy)], s * 0.2)
    b = D.stroke_path(w, h, [(cx, cy - r), (cx, cy + r)], s * 0.2)
    return np.maximum(a, b)


def arrow(w, h, cx, cy, s, direction=1):
    r = s / 2
    d = direction
    pts = [(cx - d * r * 0.8, cy - r * 0.22), (cx + d * r * 0.05, cy - r * 0.22), (cx + d * r * 0.05, cy - r * 0.62),
           (cx + d * r * 0.85, cy), (cx + d * r * 0.05, cy + r * 0.62), (cx + d * r * 0.05, cy + r * 0.22),
           (cx - d * r * 0.8, cy + r * 0.22)]
    return D.polygon(w, h, pts)


def chevron(w, h, cx, cy, s, direction=1):
    r = s / 2
    d = direction
    pts = [(cx - d * r * 0.3, cy - r * 0.75), (cx + d * r * 0.5, cy), (cx - d * r * 0.3, cy + r * 0.75)]
    return D.stroke_path(w, h, pts, s * 0.24)


def back(w, h, cx, cy, s):
    """A curved arrow turning back to the left."""
    r = s * 0.34
    pts = [(cx + r * math.cos(a), cy + r * 0.15 + r * math.sin(a)) for a in np.linspace(-math.pi * 0.05, -math.pi * 0.95, 14)]
    pts = [(cx + r * 0.9, cy + r * 1.0)] + [(cx + r * 0.9, cy + r * 0.2)] + pts[1:]
    arc = D.stroke_path(w, h, pts, s * 0.16)
    hx, hy = pts[-1]
    head = D.polygon(w, h, [(hx - s * 0.22, hy + s * 0.02), (hx + s * 0.16, hy - s * 0.2), (hx + s * 0.16, hy + s * 0.22)])
    return np.maximum(arc, head)


def restart(w, h, cx, cy, s):
    r = s * 0.32
    angles = np.linspace(-math.pi * 0.35, math.pi * 1.35, 26)
    pts = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in angles]
    arc = D.stroke_path(w, h, pts, s * 0.14)
    a = angles[0]
    ex, ey = pts[0]
    tx, ty = -math.sin(a), math.cos(a)  # tangent
    nx, ny = math.cos(a), math.sin(a)
    head = D.polygon(w, h, [(ex - tx * s * 0.2, ey - ty * s * 0.2), (ex + nx * s * 0.16, ey + ny * s * 0.16),
                            (ex - nx * s * 0.16, ey - ny * s * 0.16)])
    return np.maximum(arc, head)


def gear(w, h, cx, cy, s, teeth=8):
    r_out, r_in, r_hole = s * 0.46, s * 0.34, s * 0.14
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    g = D.polygon(w, h, pts)
    return np.clip(g - D.circle(w, h, cx, cy, r_hole), 0, 1)


def house(w, h, cx, cy, s):
    r = s / 2
    roof = D.polygon(w, h, [(cx - r * 0.95, cy - r * 0.05), (cx, cy - r * 0.85), (cx + r * 0.95, cy - r * 0.05),
                            (cx + r * 0.75, cy + r * 0.05), (cx, cy - r * 0.58), (cx - r * 0.75, cy + r * 0.05)])
    walls = D.polygon(w, h, [(cx - r * 0.6, cy - r * 0.1), (cx, cy - r * 0.55), (cx + r * 0.6, cy - r * 0.1),
                             (cx + r * 0.6, cy + r * 0.8), (cx - r * 0.6, cy + r * 0.8)])
    door = D.mask(w, h, lambda d, k: d.rectangle([(cx - r * 0.18) * k, (cy + r * 0.25) * k, (cx + r * 0.18) * k,
                                                   (cy + r * 0.8) * k], fill=255))
    return np.clip(np.maximum(roof, walls) - door, 0, 1)


def pagoda(w, h, cx, cy, s):
    r = s / 2
    m = np.zeros((h, w), dtype=np.float32)
    for i, (yy, wd) in enumerate(((-0.55, 0.55), (-0.1, 0.75), (0.35, 0.95))):
        y = cy + yy * r
        roof = D.polygon(w, h, [(cx - wd * r, y + r * 0.12), (cx - wd * r * 0.55, y - r * 0.12), (cx + wd * r * 0.55, y - r * 0.12),
                                (cx + wd * r, y + r * 0.12), (cx + wd * r * 0.6, y + r * 0.05), (cx - wd * r * 0.6, y + r * 0.05)])
        body = D.mask(w, h, lambda d, k, y=y, wd=wd: d.rectangle([(cx - wd * r * 0.42) * k, (y + r * 0.05) * k,
                                                                  (cx + wd * r * 0.42) * k, (y + r * 0.34) * k], fill=255))
        m = np.maximum(m, np.maximum(roof, body))
    spire = D.stroke_path(w, h, [(cx, cy - r * 0.95), (cx, cy - r * 0.6)], s * 0.06)
    return np.maximum(m, spire)


def question(w, h, cx, cy, s):
    return D.text_mask(w, h, "?", "serif_bold", int(s * 1.05), cx, cy + s * 0.04)


def hamburger(w, h, cx, cy, s):
    m = np.zeros((h, w), dtype=np.float32)
    for dy in (-0.3, 0, 0.3):
        m = np.maximum(m, D.stroke_path(w, h, [(cx - s * 0.33, cy + dy * s), (cx + s * 0.33, cy + dy * s)], s * 0.14))
    return m


def cup(w, h, cx, cy, s):
    r = s / 2
    bowl = D.mask(w, h, lambda d, k: d.chord([(cx - r * 0.62) * k, (cy - r * 1.25) * k, (cx + r * 0.62) * k,
                                              (cy + r * 0.35) * k], 0, 180, fill=255))
    top = D.mask(w, h, lambda d, k: d.rectangle([(cx - r * 0.62) * k, (cy - r * 0.75) * k, (cx + r * 0.62) * k,
                                                 (cy - r * 0.45) * k], fill=255))
    handles = np.clip(D.ring(w, h, cx - r * 0.62, cy - r * 0.35, r * 0.3, r * 0.17) +
                      D.ring(w, h, cx + r * 0.62, cy - r * 0.35, r * 0.3, r * 0.17), 0, 1)
    stem = D.mask(w, h, lambda d, k: d.rectangle([(cx - r * 0.1) * k, (cy + r * 0.3) * k, (cx + r * 0.1) * k,
                                                  (cy + r * 0.6) * k], fill=255))
    base = D.rrect(w, h, (cx - r * 0.45, cy + r * 0.58, cx + r * 0.45, cy + r * 0.85), r * 0.08)
    m = np.maximum.reduce([bowl, top, handles, stem, base])
    return np.clip(m, 0, 1)


def coin(w, h, cx, cy, s):
    r = s / 2
    c = D.circle(w, h, cx, cy, r * 0.92)
    hole = D.mask(w, h, lambda d, k: d.rectangle([(cx - r * 0.24) * k, (cy - r * 0.24) * k, (cx + r * 0.24) * k,
                                                  (cy + r * 0.24) * k], fill=255))
    return np.clip(c - hole, 0, 1)


def hourglass(w, h, cx, cy, s):
    r = s / 2
    glass = D.polygon(w, h, [(cx - r * 0.55, cy - r * 0.78), (cx + r * 0.55, cy - r * 0.78), (cx + r * 0.08, cy),
                             (cx + r * 0.55, cy + r * 0.78), (cx - r * 0.55, cy + r * 0.78), (cx - r * 0.08, cy)])
    caps = np.maximum(D.rrect(w, h, (cx - r * 0.72, cy - r * 0.98, cx + r * 0.72, cy - r * 0.76), r * 0.06),
                      D.rrect(w, h, (cx - r * 0.72, cy + r * 0.76, cx + r * 0.72, cy + r * 0.98), r * 0.06))
    return np.maximum(glass, caps)


def tiles_pair(w, h, cx, cy, s):
    """Two small tiles side by side (the pairs taken)."""
    r = s / 2
    a = D.rrect(w, h, (cx - r * 0.85, cy - r * 0.62, cx - r * 0.05, cy + r * 0.62), r * 0.14)
    b = D.rrect(w, h, (cx + r * 0.05, cy - r * 0.72, cx + r * 0.85, cy + r * 0.52), r * 0.14)
    return np.maximum(a, b)


def star(w, h, cx, cy, s):
    return D.polygon(w, h, D.star_points(cx, cy + s * 0.04, s * 0.5, s * 0.21))


def lock(w, h, cx, cy, s):
    r = s / 2
    body = D.rrect(w, h, (cx - r * 0.7, cy - r * 0.15, cx + r * 0.7, cy + r * 0.9), r * 0.15)
    shackle = D.ring(w, h, cx, cy - r * 0.3, r * 0.48, r * 0.3)
    shackle *= (np.arange(h)[:, None] < cy - r * 0.1).astype(np.float32)
    legs = np.maximum(D.rrect(w, h, (cx - r * 0.48, cy - r * 0.35, cx - r * 0.3, cy), 0),
                      D.rrect(w, h, (cx + r * 0.3, cy - r * 0.35, cx + r * 0.48, cy), 0))
    hole = D.circle(w, h, cx, cy + r * 0.32, r * 0.13)
    return np.clip(np.maximum.reduce([body, shackle, legs]) - hole, 0, 1)


def people(w, h, cx, cy, s):
    r = s / 2
    m = np.zeros((h, w), dtype=np.float32)
    for dx, sc in ((-0.38, 0.8), (0.3, 1.0)):
        x = cx + dx * r
        m = np.maximum(m, D.circle(w, h, x, cy - r * 0.35 * sc, r * 0.28 * sc))
        m = np.maximum(m, D.mask(w, h, lambda d, k, x=x, sc=sc: d.chord(
            [(x - r * 0.5 * sc) * k, (cy - r * 0.02) * k, (x + r * 0.5 * sc) * k, (cy + r * 1.4 * sc) * k], 180, 360, fill=255)))
    return m


def shuffle(w, h, cx, cy, s):
    r = s / 2
    m = np.zeros((h, w), dtype=np.float32)
    for sgn in (1, -1):
        pts = [(cx - r * 0.8, cy - sgn * r * 0.45), (cx - r * 0.3, cy - sgn * r * 0.45), (cx + r * 0.25, cy + sgn * r * 0.45),
               (cx + r * 0.55, cy + sgn * r * 0.45)]
        m = np.maximum(m, D.stroke_path(w, h, pts, s * 0.13))
        hx, hy = cx + r * 0.55, cy + sgn * r * 0.45
        m = np.maximum(m, D.polygon(w, h, [(hx + r * 0.38, hy), (hx - r * 0.05, hy - r * 0.3), (hx - r * 0.05, hy + r * 0.3)]))
    return m


def eye_shadow(w, h, cx, cy, s):
    """Half-darkened tile: the tile-shadowing ability."""
    r = s / 2
    t = D.rrect(w, h, (cx - r * 0.55, cy - r * 0.8, cx + r * 0.55, cy + r * 0.8), r * 0.14)
    inner = D.rrect(w, h, (cx - r * 0.4, cy - r * 0.65, cx + r * 0.4, cy + r * 0.65), r * 0.08)
    half = D.polygon(w, h, [(cx - r * 0.4, cy + r * 0.65), (cx + r * 0.4, cy - r * 0.65), (cx + r * 0.4, cy + r * 0.65)])
    return np.clip(t - inner + half * inner, 0, 1)


def moon(w, h, cx, cy, s):
    r = s / 2
    return np.clip(D.circle(w, h, cx, cy, r) - D.circle(w, h, cx + r * 0.45, cy - r * 0.2, r * 0.85), 0, 1)


ICONS = {
    "play": play, "check": check, "cross": cross, "plus": plus, "back": back, "restart": restart,
    "gear": gear, "house": house, "pagoda": pagoda, "question": question, "hamburger": hamburger,
    "cup": cup, "coin": coin, "hourglass": hourglass, "pair": tiles_pair, "star": star, "lock": lock,
    "people": people, "shuffle": shuffle, "shadow": eye_shadow, "moon": moon,
    "right": lambda w, h, cx, cy, s: chevron(w, h, cx, cy, s, 1),
    "left": lambda w, h, cx, cy, s: chevron(w, h, cx, cy, s, -1),
    "arrow_right": lambda w, h, cx, cy, s: arrow(w, h, cx, cy, s, 1),
}


def icon(name, w, h, cx, cy, s):
    return np.clip(ICONS[name](w, h, cx, cy, s), 0, 1)
