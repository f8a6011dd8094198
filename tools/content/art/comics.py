"""The comics: three panels of the first page (the moon gate, the garden master whose speech bubble
the game fills with the player's name, the waiting tiles), the journey map of the second page and
the final page."""

import math

import numpy as np

from . import draw as D
from . import landscape as L
from . import scenery as SC

W, H = 1024, 768


def frame(scene, rng):
    """Comic panel border: a thin paper margin and an ink line."""
    h, w = scene.shape[:2]
    out = scene.copy()
    edge = np.ones((h, w), dtype=np.float32)
    edge[6:-6, 6:-6] = 0
    D.over_opaque(out, D.fill(edge, "paper"))
    ink = np.zeros((h, w), dtype=np.float32)
    ink[5:-5, 5:-5] = 1
    ink[9:-9, 9:-9] = 0
    jitter = D.noise(w, h, rng, 6.0, 2)
    D.over_opaque(out, D.fill(ink * (0.75 + 0.25 * jitter), "ink"))
    out[..., 3] = 1
    return out


def figure(s, cx, base_y, size, color, hat=True, staff=False, beard=False, bundle=False):
    """A standing robed figure seen from the side."""
    h, w = s.shape[:2]
    k = size / 100.0
    robe = [(cx - 22 * k, base_y), (cx + 24 * k, base_y), (cx + 14 * k, base_y - 55 * k), (cx + 10 * k, base_y - 78 * k),
            (cx - 10 * k, base_y - 78 * k), (cx - 16 * k, base_y - 50 * k)]
    polys = [robe]
    sleeve = [(cx + 6 * k, base_y - 72 * k), (cx + 26 * k, base_y - 48 * k), (cx + 18 * k, base_y - 42 * k), (cx, base_y - 60 * k)]
    polys.append(sleeve)
    m = D.mask(w, h, lambda d, sc: [d.polygon([(x * sc, y * sc) for x, y in p], fill=255) for p in polys], 2)
    m = np.maximum(m, D.circle(w, h, cx, base_y - 88 * k, 11 * k))
    if hat:
        m = np.maximum(m, D.polygon(w, h, [(cx - 26 * k, base_y - 93 * k), (cx, base_y - 112 * k), (cx + 26 * k, base_y - 93 * k)]))
    if staff:
        m = np.maximum(m, D.stroke_path(w, h, [(cx + 30 * k, base_y), (cx + 24 * k, base_y - 115 * k)], 3.5 * k))
        m = np.maximum(m, D.circle(w, h, cx + 24 * k, base_y - 117 * k, 5 * k))
    if beard:
        m = np.maximum(m, D.polygon(w, h, [(cx + 2 * k, base_y - 84 * k), (cx + 14 * k, base_y - 82 * k), (cx + 6 * k, base_y - 58 * k)]))
    if bundle:
        m = np.maximum(m, D.circle(w, h, cx - 20 * k, base_y - 70 * k, 12 * k))
        m = np.maximum(m, D.stroke_path(w, h, [(cx - 30 * k, base_y - 84 * k), (cx + 10 * k, base_y - 56 * k)], 3 * k))
    D.over_opaque(s, D.fill(m, color))
    return m


def moon_gate_panel(seed):
    w, h = 500, 766
    rng = D.rng_for(seed, "comic1")
    s = L.sky(w, h, [(0, "night"), (0.5, "indigo"), (1, "dusk_violet")], 420)
    L.stars(s, rng, 70, 300)
    L.moon(s, 360, 110, 44)
    L.hills(s, rng, 380, 40, 150, "indigo_mid", "dusk_rose", 80, 0.2)
    # garden wall with a round gate
    wall_top = 300
    wall = np.zeros((h, w), dtype=np.float32)
    wall[wall_top:600] = 1
    gate = D.circle(w, h, w / 2, 470, 120)
    inside = gate * wall
    garden = L.sky(w, h, [(0, "dusk_glow"), (1, "dusk_orange")], 600)
    garden[..., :3] = garden[..., :3] * 0.9
    L.pavilion(garden, w / 2, 520, 150, "lacquer_dark", "dusk_glow")
    L.lantern(garden, w / 2 - 70, 430, 14)
    L.lantern(garden, w / 2 + 70, 430, 14)
    D.over_opaque(s, D.fill(inside, garden))
    wall_col = D.vgrad(w, h, [(0, "#e9e2d0"), (1, "#a99f8c")], wall_top, 600)
    wall_only = np.clip(wall - gate, 0, 1)
    D.over_opaque(s, D.fill(wall_only, wall_col))
    roof = D.polygon(w, h, [(-10, wall_top + 2), (w + 10, wall_top + 2), (w + 10, wall_top - 18), (-10, wall_top - 18)])
    D.over_opaque(s, D.fill(roof, "indigo_deep"))
    rim = D.ring(w, h, w / 2, 470, 126, 118)
    D.over_opaque(s, D.fill(rim * wall, "gold_dark"))
    # stone path and the traveller
    ground = np.zeros((h, w), dtype=np.float32)
    ground[600:] = 1
    D.over_opaque(s, D.fill(ground, D.vgrad(w, h, [(0, "#2a2a40"), (1, "night")], 600, h)))
    stones = []
    for i in range(9):
        y = 610 + i * 17 + i * i * 0.8
        half = 40 + i * 12
        stones.append((w / 2 - half, y, w / 2 + half, y + 10 + i))
    sm = D.mask(w, h, lambda d, sc: [d.rounded_rectangle([x0 * sc, y0 * sc, x1 * sc, y1 * sc], radius=6 * sc, fill=255)
                                     for x0, y0, x1, y1 in stones], 2)
    D.over_opaque(s, D.fill(sm, "#4a4a66"))
    figure(s, w / 2 + 20, 730, 130, "night", hat=True, bundle=True)
    L.blossom_branch(s, rng, -10, 200, -0.3, 150, 14, 3, "night", ("blossom", "blossom_deep"), 2, (3.0, 5.0), False)
    return frame(s, rng)


def master_panel(seed):
    w, h = 515, 388
    rng = D.rng_for(seed, "comic2")
    s = L.sky(w, h, [(0, "lacquer_dark"), (1, "wood_dark")], h)
    # a warm room: lattice window, lantern light
    win = D.rrect(w, h, (30, 30, 200, 200), 8)
    D.over_opaque(s, D.fill(win, D.radial(w, h, 115, 115, 140, [(0, "dusk_glow"), (1, "dusk_orange")])))
    lattice = np.zeros((h, w), dtype=np.float32)
    for k in range(5):
        lattice[30:200, 30 + k * 42:33 + k * 42] = 1
        lattice[30 + k * 42:33 + k * 42, 30:200] = 1
    D.over_opaque(s, D.fill(lattice * win, "wood_dark"))
    L.moon(s, 150, 80, 22, "moon", 1.0)
    D.over_opaque(s, D.fill(lattice * win, "wood_dark"))
    L.lantern(s, 470, 90, 20)
    floor = np.zeros((h, w), dtype=np.float32)
    floor[320:] = 1
    D.over_opaque(s, D.fill(floor, D.vgrad(w, h, [(0, "wood"), (1, "wood_dark")], 320, h)))
    figure(s, 420, 370, 190, "night", hat=True, staff=True, beard=True)
    # the speech bubble; the game writes the greeting into it, tilted like the bubble
    # (wide and tall enough for three lines of the longer German greeting)
    cx, cy, ang = 240, 226, -0.235
    bubble = D.polygon(w, h, D.ellipse_pts(cx, cy, 160, 70, ang, 72))
    tail = D.polygon(w, h, [(cx + 91, cy + 25), (cx + 123, cy + 7), (cx + 150, cy + 30)])
    m = np.maximum(bubble, tail)
    D.over_opaque(s, D.shadow(m, 3, 5, 5.0, "night", 0.6))
    D.over_opaque(s, D.fill(m, "#fffaf0"))
    D.over_opaque(s, D.fill(np.clip(m - D.polygon(w, h, D.ellipse_pts(cx, cy, 157, 67, ang, 72)), 0, 1), "ink"))
    return frame(s, rng)


def table_panel(seed):
    w, h = 516, 378
    rng = D.rng_for(seed, "comic3")
    s = L.sky(w, h, [(0, "indigo_deep"), (1, "night")], h)
    L.lantern(s, 90, 70, 22)
    L.lantern(s, 420, 60, 18)
    top = D.polygon(w, h, [(40, 250), (476, 250), (436, 190), (80, 190)])
    D.over_opaque(s, D.shadow(top, 0, 10, 8.0, "night", 0.7))
    D.over_opaque(s, D.fill(top, D.vgrad(w, h, [(0, "lacquer"), (1, "lacquer_dark")], 190, 250)))
    front = D.polygon(w, h, [(40, 250), (476, 250), (476, 268), (40, 268)])
    D.over_opaque(s, D.fill(front, "lacquer_dark"))
    for x in (60, 446):
        leg = D.rrect(w, h, (x, 266, x + 14, 350), 3)
        D.over_opaque(s, D.fill(leg, "wood_dark"))
    # a small pyramid of tiles on the table
    rows = ((5, 236), (4, 222), (3, 208))
    for layer, (count, y) in enumerate(rows):
        for i in range(count):
            x = w / 2 - count * 17 + i * 34 + layer * 2
            side = D.rrect(w, h, (x - 2, y - 36, x + 30, y + 4), 4)
            face = D.rrect(w, h, (x, y - 40, x + 30, y), 4)
            D.over_opaque(s, D.shadow(side, -2, 2, 2.0, "night", 0.6))
            D.over_opaque(s, D.fill(side, "jade_dark"))
            D.over_opaque(s, D.fill(face, D.vgrad(w, h, [(0, "ivory"), (1, "ivory_shade")], y - 40, y)))
            g = D.text_mask(w, h, "中發東南西北萬竹梅"[(i + layer * 3) % 9], "cjk", 18, x + 15, y - 20)
            D.over_opaque(s, D.fill(g, ["lacquer", "jade_dark", "ink"][(i + layer) % 3]))
    cup = D.ellipse(w, h, (380, 215, 410, 240))
    D.over_opaque(s, D.fill(cup, "ivory_shade"))
    D.add_light(s, D.blur(D.circle(w, h, w / 2, 200, 120), 40.0) * 0.35, "dusk_orange")
    return frame(s, rng)


def journey_map(seed):
    rng = D.rng_for(seed, "comic1-2")
    s = L.sky(W, H, [(0, "wood_dark"), (1, "night")], H)
    paper = D.rrect(W, H, (60, 50, W - 60, H - 50), 12)
    tex = D.vgrad(W, H, [(0, "#f1e6c8"), (1, "#dccaa0")], 50, H - 50)
    n = D.noise(W, H, rng, 40.0, 5)
    tex[..., :3] *= (0.9 + 0.15 * n[..., None])
    D.over_opaque(s, D.shadow(paper, 6, 10, 12.0, "night", 0.8))
    D.over_opaque(s, D.fill(paper, tex))
    for y in (50, H - 50):
        rod = D.rrect(W, H, (40, y - 14, W - 40, y + 14), 14)
        D.over_opaque(s, D.fill(rod, D.vgrad(W, H, [(0, "lacquer_light"), (1, "lacquer_dark")], y - 14, y + 14)))
    # ink hills
    for base, amp, alpha in ((420, 80, 0.18), (520, 60, 0.25), (620, 40, 0.3)):
        rl = L.ridge(W, rng, base, amp, 180)
        yy = np.arange(H, dtype=np.float32)[:, None]
        m = np.clip(yy - rl[None, :] + 0.5, 0, 1) * paper * np.exp(-np.clip(yy - rl[None, :], 0, None) / 50.0)
        D.over_opaque(s, D.fill(m * alpha * 3, D.col("ink", 0.33)))
    stations = [(180, 600), (330, 470), (470, 560), (600, 400), (740, 480), (860, 260)]
    path = []
    for (x0, y0), (x1, y1) in zip(stations, stations[1:]):
        for t in np.linspace(0, 1, 12):
            path.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + math.sin(t * math.pi) * 30))
    dots = D.mask(W, H, lambda d, sc: [d.ellipse([(x - 3) * sc, (y - 3) * sc, (x + 3) * sc, (y + 3) * sc], fill=255)
                                       for x, y in path[::2]], 2)
    D.over_opaque(s, D.fill(dots, D.col("lacquer", 0.9)))
    emblems = ("lotus", "crane", "bamboo", "phoenix", "blossom", "dragon")
    colours = ("blossom_deep", "gold", "jade", "lacquer_light", "blossom", "ink_blue")
    for i, ((x, y), em, c) in enumerate(zip(stations, emblems, colours)):
        size = 120  # each station is drawn on a small canvas and laid onto the map
        med = D.medallion(size, size, size / 2, size / 2, 44, c, "gold", 4, 0.5)
        num = D.text_mask(size, size, str(i + 1), "serif_bold", 40, size / 2, size / 2)
        D.over(med, D.shadow(num, 1, 2, 1.5, "night", 0.7))
        D.over(med, D.fill(num, "gold_light"))
        D.over_opaque(s, med, int(x - size / 2), int(y - size / 2))
    # the moon over the last station
    L.moon(s, 860, 150, 40, "moon", 1.2)
    return SC.finish(s, rng, 0.4)


def finale(seed):
    s = SC.garden(seed, "finale", moon_pos=(512, 200, 90), horizon=540, pagoda_x=820, branch=True,
                  lanterns=((120, 160, 22), (300, 120, 16), (700, 110, 16)), pavilions=((230, 120),))
    rng = D.rng_for(seed, "finale-fireworks")
    for cx, cy, r, c in ((260, 180, 70, "gold_light"), (760, 140, 60, "blossom"), (620, 300, 45, "jade_light")):
        segs = []
        for k in range(24):
            a = k * 2 * math.pi / 24 + rng.random() * 0.1
            segs.append((cx + math.cos(a) * r * 0.2, cy + math.sin(a) * r * 0.2, cx + math.cos(a) * r, cy + math.sin(a) * r, 2.5, 0.8))
        m = L.segments_mask(W, H, segs)
        D.add_light(s, D.blur(m, 4.0) * 0.8, c)
        D.add_light(s, m, c)
    band = D.rrect(W, H, (150, 622, W - 150, 678), 24)
    layer = D.fill(band * 0.55, "night")
    D.over_opaque(s, layer)
    line = np.clip(band - D.rrect(W, H, (153, 625, W - 153, 675), 21), 0, 1)
    D.over_opaque(s, D.fill(line, "gold"))
    s[..., 3] = 1
    return s


def generate(out, seed):
    out("data/surface", "Comic1.png", moon_gate_panel(seed))
    out("data/surface", "Comic2.png", master_panel(seed))
    out("data/surface", "Comic3.png", table_panel(seed))
    out("data/surface", "Comic1-2.jpg", journey_map(seed))
    fin = finale(seed)
    out("data/surface", "Comic_finish.jpg", fin)
    out("data/surface", "Comic_finish_en.jpg", fin)
