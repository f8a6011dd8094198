"""Full-screen pictures and illustrations: menu and title backgrounds, the six pack rooms and their
pack pictures, the loading background, the comics, the logo, the splashes and the particle sprites."""

import math

import numpy as np

from . import draw as D
from . import landscape as L
from .tiles import petal_pts

W, H = 1024, 768


def finish(scene, rng, vig=0.45):
    L.vignette(scene, vig)
    L.paper_grain(scene, rng, 0.03)
    scene[..., 3] = 1.0
    return scene


# ---------------------------------------------------------------------------------------------
# Menu, title and loading backgrounds


def garden(seed, name, moon_pos=(820, 150, 46), horizon=560, pagoda_x=760, branch=True, lanterns=(),
           pavilions=(), warm=1.0):
    rng = D.rng_for(seed, name)
    s = L.dusk_sky(W, H, horizon, warm)
    L.stars(s, rng, 160, horizon * 0.55)
    if moon_pos:
        L.moon(s, *moon_pos)
    L.cloud(s, rng, 300, 200, 520, 60, "dusk_violet", 0.35)
    L.cloud(s, rng, 760, 300, 420, 50, "dusk_rose", 0.25)
    L.hills(s, rng, horizon - 150, 70, 220, D.mix("indigo_mid", "dusk_violet", 0.4), "dusk_rose", 140, 0.15)
    L.fog_band(s, horizon - 80, 40, "dusk_rose", 0.35)
    rl = L.hills(s, rng, horizon - 70, 60, 160, "indigo", D.mix("dusk_violet", "dusk_rose", 0.5), 100, 0.25)
    if pagoda_x is not None:
        L.pagoda(s, pagoda_x, float(rl[pagoda_x]) + 6, 120, "indigo_deep")
    for px, width in pavilions:
        L.pavilion(s, px, float(rl[px]) + 4, width, "indigo_deep")
    L.fog_band(s, horizon - 20, 30, D.mix("dusk_rose", "indigo", 0.5), 0.4)
    L.hills(s, rng, horizon - 10, 28, 120, "teal_deep", "indigo_deep", 60, 0.3)
    L.water(s, rng, horizon)
    if moon_pos:
        L.moon_path(s, moon_pos[0], horizon, 60, H - horizon - 20, rng=rng)
    if branch:
        L.blossom_branch(s, rng, W + 10, -10, math.pi * 0.85, 190, 20, 3, "night", ("blossom", "blossom_deep"), 3)
    for lx, ly, ls in lanterns:
        L.lantern(s, lx, ly, ls)
    return finish(s, rng)


def title_screen(seed):
    s = garden(seed, "title", moon_pos=(512, 156, 84), horizon=600, pagoda_x=150, branch=False,
               lanterns=((70, 150, 24), (960, 330, 20)), pavilions=((880, 120),))
    rng = D.rng_for(seed, "title-extra")
    L.blossom_branch(s, rng, -10, 30, -math.pi * 0.04, 170, 22, 3, "night", ("blossom", "blossom_deep"), 3)
    L.blossom_branch(s, rng, W + 10, 20, math.pi * 1.03, 160, 22, 3, "night", ("blossom", "blossom_deep"), 3)
    for i, (cx, cy, sz) in enumerate(((260, 330, 18), (300, 300, 13), (720, 360, 15))):
        L.crane(s, cx, cy, sz, "night", 0.2 * i)
    return finish(s, rng, 0.3)


def loading_back(seed, logo_arr):
    # The moon sits exactly behind the logo's own moon disc, so the sky shows one moon and the water
    # reflects it; no branch, which would cross the logo.
    s = garden(seed, "loading", moon_pos=(512, 136, 84), horizon=540, pagoda_x=300, branch=False,
               lanterns=((120, 120, 22),))
    D.over_opaque(s, logo_arr, (W - logo_arr.shape[1]) // 2, 40)
    # a lacquer plaque for the loading percentage at (512, 690)
    plaque = D.layer(W, H)
    D.over(plaque, D.panel(W, H, (422, 664, 602, 716), 22,
                           D.vgrad(W, H, [(0, "lacquer"), (1, "lacquer_dark")], 664, 716), "gold", 3, 0.6, inner_line=False))
    D.over_opaque(s, plaque)
    s[..., 3] = 1
    return s


# ---------------------------------------------------------------------------------------------
# Pack rooms


def lotus_room(seed):
    rng = D.rng_for(seed, "room1")
    s = L.dusk_sky(W, H, 330, 0.8)
    L.stars(s, rng, 90, 180)
    L.moon(s, 200, 130, 40)
    L.hills(s, rng, 250, 50, 200, D.mix("indigo_mid", "dusk_violet", 0.4), "dusk_rose", 100, 0.15)
    L.hills(s, rng, 300, 30, 140, "indigo", "dusk_violet", 60, 0.2)
    L.water(s, rng, 330, "teal_deep", 0.65)
    # lotus pads and flowers, larger towards the viewer
    pads = []
    for i in range(34):
        y = 350 + (i / 34) ** 1.3 * 420 + rng.random() * 20
        x = rng.random() * W
        r = 14 + (y - 350) / 420 * 70 * (0.6 + rng.random() * 0.5)
        pads.append((x, y, r, rng.random() * 6.28))
    pads.sort(key=lambda p: p[1])
    for x, y, r, a in pads:
        # each pad is drawn on a small canvas around it and laid onto the scene
        m_w, m_h = int(2 * r + 24), int(r + 24)
        x0, y0 = int(x - m_w / 2), int(y - m_h / 2)
        lx, ly = x - x0, y - y0
        pad = D.mask(m_w, m_h, lambda d, k: d.pieslice([(lx - r) * k, (ly - r * 0.42) * k, (lx + r) * k, (ly + r * 0.42) * k],
                                                       math.degrees(a) + 20, math.degrees(a) + 350, fill=255))
        piece = D.shadow(pad, 2, 3, 3.0, "night", 0.4)
        D.over(piece, D.fill(pad, D.vgrad(m_w, m_h, [(0, "jade"), (1, "jade_dark")], ly - r * 0.42, ly + r * 0.42)))
        vein = D.stroke_path(m_w, m_h, [(lx, ly), (lx + r * 0.8 * math.cos(a + 3.4), ly + r * 0.35 * math.sin(a + 3.4))], 1.2)
        D.over(piece, D.fill(vein * 0.6, "jade_light"))
        D.over_opaque(s, piece, x0, y0)
        if rng.random() < 0.3 and r > 25:
            flower(s, x + r * 0.2, y - r * 0.2, r * 0.55, rng)
    return finish(s, rng)


def flower(s, cx, cy, size, rng):
    polys = []
    for i, a in enumerate(np.linspace(-math.pi * 0.95, -math.pi * 0.05, 7)):
        ln = size * (1.0 if i % 2 else 0.8)
        polys.append(L.leaf_pts(cx, cy, ln, size * 0.28, a, 10))
    m = D.mask(W, H, lambda d, k: [d.polygon([(x * k, y * k) for x, y in p], fill=255) for p in polys], 2)
    D.add_light(s, D.blur(m, size * 0.4) * 0.5, "blossom")
    D.over_opaque(s, D.fill(m, D.vgrad(W, H, [(0, "#fff0f4"), (1, "blossom_deep")], cy - size, cy)))
    c = D.circle(W, H, cx, cy - size * 0.12, size * 0.16)
    D.over_opaque(s, D.fill(c, "#f2c84b"))


def crane_room(seed):
    rng = D.rng_for(seed, "room2")
    s = L.sky(W, H, [(0, "indigo"), (0.45, "dusk_violet"), (0.75, "dusk_rose"), (1, "dusk_glow")], 470)
    L.moon(s, 760, 330, 70, "#ffe6a8", 2.0, "dusk_orange")
    L.cloud(s, rng, 300, 160, 600, 70, "dusk_rose", 0.35)
    L.hills(s, rng, 420, 50, 240, D.mix("dusk_violet", "dusk_rose", 0.4), "dusk_orange", 80, 0.1)
    L.hills(s, rng, 455, 20, 120, "dusk_violet", "dusk_rose", 40, 0.2)
    L.water(s, rng, 470, "dusk_violet", 0.45)
    L.moon_path(s, 760, 470, 90, 280, "dusk_glow", rng)
    # reeds and the shadoof (a well sweep) in the foreground
    reeds = []
    for i in range(120):
        x = rng.random() * W
        if 380 < x < 640:
            continue
        base = H + 5
        top = H - 90 - rng.random() * 150
        lean = (rng.random() - 0.5) * 40
        reeds.append([(x, base), (x + lean * 0.5, (base + top) / 2), (x + lean, top)])
    segs = []
    for (x0, y0), (x1, y1), (x2, y2) in reeds:
        segs += [(x0, y0, x1, y1, 3.0, 1.9), (x1, y1, x2, y2, 1.9, 0.8)]
    D.over_opaque(s, D.fill(L.segments_mask(W, H, segs), "night"))
    post = [(140, H), (152, H), (150, 520), (142, 520)]
    pole = D.stroke_path(W, H, [(40, 600), (146, 520), (330, 380)], 6)
    rope = D.stroke_path(W, H, [(330, 380), (330, 520)], 1.6)
    bucket = D.polygon(W, H, [(318, 520), (342, 520), (338, 548), (322, 548)])
    weight = D.circle(W, H, 44, 600, 14)
    D.over_opaque(s, D.fill(np.maximum.reduce([D.polygon(W, H, post), pole, rope, bucket, weight]), "night"))
    for i, (cx, cy, sz) in enumerate(((560, 180, 26), (640, 150, 20), (700, 210, 18), (480, 230, 16))):
        L.crane(s, cx, cy, sz, "night", 0.3 * (i % 2))
    return finish(s, rng)


def bamboo_room(seed):
    rng = D.rng_for(seed, "room3")
    s = L.sky(W, H, [(0, "teal_deep"), (0.5, "teal"), (1, D.mix("teal_light", "dusk_glow", 0.3))], H)
    L.moon(s, 620, 140, 50, "#f4f8e8", 2.5, "teal_light")
    layers = (("teal", 0.25, 10, 14), ("#16525a", 0.5, 14, 10), ("#0d3038", 0.8, 20, 8), ("night", 1.0, 28, 6))
    for color, depth, width, count in layers:
        for i in range(count):
            x = rng.random() * W
            L.bamboo(s, rng, x, H + 10, H + 40, width * (0.8 + rng.random() * 0.4), color, True, (rng.random() - 0.5) * 0.05)
        L.fog_band(s, H * 0.85, 120, "teal_light", 0.18 * (1 - depth))
    return finish(s, rng)


def phoenix_room(seed):
    rng = D.rng_for(seed, "room4")
    s = L.sky(W, H, [(0, "lacquer_dark"), (0.4, "lacquer"), (0.7, "dusk_orange"), (1, "dusk_glow")], 560)
    L.moon(s, 512, 420, 110, "#ffd890", 1.6, "dusk_orange")
    for i in range(5):
        L.cloud(s, rng, rng.random() * W, 150 + rng.random() * 250, 400, 50, D.mix("lacquer_light", "dusk_orange", rng.random()), 0.4)
    # the phoenix: a gold silhouette with sweeping tail plumes
    cx, cy = 512, 300
    plumes = []
    for k in range(7):
        a = math.pi * 0.5 + (k - 3) * 0.16
        pts = [(cx + 10 * math.cos(a), cy + 20)]
        for t in np.linspace(0, 1, 10)[1:]:
            pts.append((cx + math.sin(t * 3 + k) * 40 * t + (k - 3) * 60 * t, cy + 20 + t * 300))
        plumes.append(pts)
    m = np.zeros((H, W), dtype=np.float32)
    for pts in plumes:
        m = np.maximum(m, D.stroke_path(W, H, pts, 0, (14, 3)))
    wings = []
    for side in (-1, 1):
        for k in range(5):
            wings.append(L.leaf_pts(cx, cy, 200 - k * 22, 26 - k * 2, math.pi / 2 + side * (1.9 - k * 0.18), 14))
    m = np.maximum(m, D.mask(W, H, lambda d, kk: [d.polygon([(x * kk, y * kk) for x, y in p], fill=255) for p in wings], 2))
    m = np.maximum(m, D.ellipse(W, H, (cx - 22, cy - 40, cx + 22, cy + 40)))
    m = np.maximum(m, D.circle(W, H, cx, cy - 52, 16))
    m = np.maximum(m, D.stroke_path(W, H, [(cx, cy - 66), (cx - 12, cy - 96), (cx + 6, cy - 110)], 0, (6, 2)))
    D.add_light(s, D.blur(m, 14.0) * 0.7, "dusk_glow")
    D.over_opaque(s, D.fill(m, D.vgrad(W, H, [(0, "#fff0b0"), (0.5, "gold"), (1, "dusk_orange")], cy - 110, cy + 320)))
    L.hills(s, rng, 600, 70, 200, "lacquer_dark", "night", 140, 0.3, sharp=0.3)
    L.hills(s, rng, 690, 40, 150, "night", "night", 60, 0.2)
    return finish(s, rng)


def cherry_room(seed):
    rng = D.rng_for(seed, "room5")
    s = L.dusk_sky(W, H, 520, 1.0)
    L.stars(s, rng, 100, 250)
    L.moon(s, 800, 170, 55)
    L.hills(s, rng, 430, 60, 200, D.mix("indigo_mid", "dusk_violet", 0.5), "dusk_rose", 100, 0.15)
    rl = L.hills(s, rng, 500, 30, 150, "indigo", "dusk_violet", 80, 0.25)
    L.pavilion(s, 760, float(rl[760]) + 4, 150, "indigo_deep")
    L.water(s, rng, 520, "indigo_deep", 0.5)
    L.blossom_branch(s, rng, 130, H + 20, -math.pi * 0.42, 420, 46, 4, "night", ("blossom", "blossom_deep"), 4, (6.0, 10.0))
    L.blossom_branch(s, rng, W + 10, 40, math.pi * 0.85, 360, 24, 3, "night", ("blossom", "blossom_deep"), 3, (5.0, 8.0))
    petals = L.blossoms_mask(W, H, [(rng.random() * W, rng.random() * H) for _ in range(60)], rng, 3.0, 5.0)
    D.over_opaque(s, D.fill(petals * 0.8, "blossom"))
    return finish(s, rng)


def dragon_room(seed):
    rng = D.rng_for(seed, "room6")
    s = L.sky(W, H, [(0, "night"), (0.5, "indigo_deep"), (1, "teal_deep")], H)
    L.stars(s, rng, 200, 500)
    L.moon(s, 820, 170, 45, "#e8f4ff", 3.0, "teal_light")
    for i in range(6):
        L.cloud(s, rng, rng.random() * W, 200 + rng.random() * 450, 500, 60, D.mix("teal", "indigo_light", rng.random()), 0.35)
    # the azure dragon: a long sinuous body with a spiny back
    pts = []
    for t in np.linspace(0, 1, 80):
        x = 60 + t * 880
        y = 430 + math.sin(t * 9) * 120 * (1 - t * 0.4) - t * 180
        pts.append((x, y))
    segs = []
    for i in range(len(pts) - 1):
        w0 = 8 + 34 * math.sin(math.pi * min(1, (i / len(pts)) * 1.15)) ** 0.7
        w1 = 8 + 34 * math.sin(math.pi * min(1, ((i + 1) / len(pts)) * 1.15)) ** 0.7
        segs.append((*pts[i], *pts[i + 1], w0, w1))
    body = L.segments_mask(W, H, segs)
    spines = []
    for i in range(4, len(pts) - 4, 3):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        a = math.atan2(y1 - y0, x1 - x0) - math.pi / 2
        wd = segs[i][4] / 2
        bx, by = x0 + math.cos(a) * wd * 0.8, y0 + math.sin(a) * wd * 0.8
        spines.append([(bx - 6 * math.cos(a + math.pi / 2), by - 6 * math.sin(a + math.pi / 2)),
                       (bx + 16 * math.cos(a), by + 16 * math.sin(a)),
                       (bx + 6 * math.cos(a + math.pi / 2), by + 6 * math.sin(a + math.pi / 2))])
    sp = D.mask(W, H, lambda d, k: [d.polygon([(x * k, y * k) for x, y in p], fill=255) for p in spines], 2)
    hx, hy = pts[-1]
    head = D.polygon(W, H, [(hx - 30, hy - 30), (hx + 50, hy - 20), (hx + 70, hy + 5), (hx + 40, hy + 22), (hx - 20, hy + 30)])
    horns = np.maximum(D.stroke_path(W, H, [(hx, hy - 25), (hx - 30, hy - 70)], 0, (8, 2)),
                       D.stroke_path(W, H, [(hx + 15, hy - 25), (hx + 5, hy - 75)], 0, (8, 2)))
    whisk = D.stroke_path(W, H, [(hx + 60, hy + 5), (hx + 100, hy + 30), (hx + 130, hy + 10)], 0, (3, 1))
    m = np.maximum.reduce([body, sp, head, horns, whisk])
    D.add_light(s, D.blur(m, 12.0) * 0.6, "teal_light")
    col = D.vgrad(W, H, [(0, "#8fe0ff"), (0.5, "#3f8ac8"), (1, "#1c3d8c")], 150, 600)
    D.over_opaque(s, D.fill(m, col))
    sheen = D.noise(W, H, rng, 10.0, 3)
    D.over_opaque(s, D.fill(body * np.clip(sheen * 1.6 - 0.6, 0, 1) * 0.35, "#c8f0ff"))
    belly = np.clip(body - L.segments_mask(W, H, [(x0, y0 - 6, x1, y1 - 6, w0 * 0.7, w1 * 0.7) for x0, y0, x1, y1, w0, w1 in segs]), 0, 1)
    D.over_opaque(s, D.fill(belly * 0.5, "#e8f8ff"))
    eye = D.circle(W, H, hx + 30, hy - 8, 4)
    D.over_opaque(s, D.fill(eye, "gold_light"))
    pearl = D.circle(W, H, hx + 150, hy - 40, 18)
    D.add_light(s, D.blur(pearl, 14.0), "gold_light")
    D.over_opaque(s, D.fill(pearl, D.radial(W, H, hx + 145, hy - 46, 24, [(0, "#ffffff"), (1, "gold")])))
    L.hills(s, rng, 700, 50, 200, "night", "night", 50, 0.2, sharp=0.3)
    return finish(s, rng)


ROOMS = (("Lotus_room.jpg", lotus_room), ("Crane_room2.jpg", crane_room), ("Bamboo_room3.jpg", bamboo_room),
         ("Phoenix_room.jpg", phoenix_room), ("CherryTree_room.jpg", cherry_room), ("Dragon_room6.jpg", dragon_room))


def pack_picture(room):
    """A pack button's picture: the middle band of its room, with rounded corners that stay inside
    the pack button's frame."""
    from PIL import Image
    pw, ph = 312, 178
    crop_h = int(W * ph / pw)
    y0 = max(0, min(H - crop_h, int(H * 0.5 - crop_h * 0.55)))
    img = D.to_image(room[y0:y0 + crop_h]).resize((pw, ph), Image.LANCZOS)
    arr = D.from_image(img)
    arr[..., :3] = np.clip(arr[..., :3] * 1.12 + 0.02, 0, 1)
    arr[..., 3] = D.rrect(pw, ph, (0, 0, pw, ph), 16)
    return arr


# ---------------------------------------------------------------------------------------------
# Logo, splashes, particles


def logo(seed):
    w, h = 600, 220
    out = D.layer(w, h)
    rng = D.rng_for(seed, "logo")
    # moon disc behind the title
    moon = D.circle(w, h, w / 2, 96, 84)
    D.over(out, D.glow(moon, 18.0, "dusk_glow", 0.7))
    D.over(out, D.fill(moon, D.radial(w, h, w / 2 - 20, 70, 110, [(0, D.col("moon", 0.95)), (1, D.col("dusk_orange", 0.85))])))
    title = D.text_mask(w, h, "Dusk Garden", "serif_bold", 66, w / 2, 92)
    outline = np.clip(D.blur_zero(title, 1.6) * 3.0, 0, 1)
    D.over(out, D.shadow(title, 3, 5, 5.0, "night", 0.8))
    D.over(out, D.fill(outline, "night"))
    D.over(out, D.fill(title, D.vgrad(w, h, [(0, "#fff6d0"), (0.45, "gold_light"), (0.55, "gold"), (1, "dusk_orange")], 60, 125)))
    D.emboss(out, title, 1.5, 0.5, 0.4)
    band = D.rrect(w, h, (150, 140, 450, 192), 12)
    D.over(out, D.shadow(band, 2, 4, 4.0, "night", 0.6))
    D.over(out, D.fill(band, D.vgrad(w, h, [(0, "lacquer_light"), (1, "lacquer_dark")], 140, 192)))
    D.emboss(out, band, 2.0, 0.4, 0.4)
    line = np.clip(band - D.rrect(w, h, (154, 144, 446, 188), 9), 0, 1)
    D.over(out, D.fill(line, "gold"))
    sub = D.text_mask(w, h, "M A H J O N G", "serif_bold", 30, w / 2, 166)
    D.over(out, D.shadow(sub, 1, 2, 1.5, "night", 0.7))
    D.over(out, D.fill(sub, D.vgrad(w, h, [(0, "gold_light"), (1, "gold")], 150, 182)))
    # blossom sprigs left and right
    for sx in (1, -1):
        x0 = w / 2 - sx * 250
        segs = [(x0, 160, x0 + sx * 40, 120, 5, 3), (x0 + sx * 40, 120, x0 + sx * 90, 96, 3, 1.5)]
        D.over(out, D.fill(L.segments_mask(w, h, segs), "night"))
        pts = [(x0 + sx * 40, 116), (x0 + sx * 70, 100), (x0 + sx * 92, 92), (x0 + sx * 20, 140)]
        bm = L.blossoms_mask(w, h, pts, rng, 7, 10)
        D.over(out, D.fill(bm, "blossom"))
    return out


def splash(seed, which, logo_arr):
    rng = D.rng_for(seed, "splash%d" % which)
    s = L.sky(W, H, [(0, "night"), (0.6, "indigo_deep"), (1, "indigo")], H)
    L.stars(s, rng, 140, H)
    if which == 1:
        L.moon(s, W / 2, 300, 150, "moon", 1.5)
        L.hills(s, rng, 620, 40, 220, "indigo_deep", "night", 100, 0.2)
        D.over_opaque(s, logo_arr, (W - logo_arr.shape[1]) // 2, 250)
    else:
        # The branch grows from the lower left corner behind the text, so every line stays readable.
        L.blossom_branch(s, rng, -10, H + 10, -math.pi * 0.3, 220, 18, 3, "#0a0a18", ("blossom", "blossom_deep"), 2)
        text = D.layer(W, H)
        lines = (("A game made from our own code", "serif_bold", 34, 250),
                 ("Game design  \u00b7  Programming  \u00b7  Art", "sans", 24, 340),
                 ("Music  \u00b7  Sound  \u00b7  Texts  \u00b7  Levels", "sans", 24, 380),
                 ("Every picture, sound and tune is generated at build time", "sans", 20, 470))
        for t, kind, size, y in lines:
            m = D.text_mask(W, H, t, kind, size, W / 2, y)
            D.over(text, D.shadow(m, 1, 2, 2.0, "night", 0.8))
            D.over(text, D.fill(m, "gold_light" if kind == "serif_bold" else "ivory"))
        D.over_opaque(s, text)
    return finish(s, rng, 0.5)


def particles(out):
    s = 32
    petal = D.layer(s, s)
    m = D.polygon(s, s, petal_pts(6, 16, 21, 7.5, 0, 24, 0.3))
    m = D.blur(m, 0.8)
    D.over(petal, D.fill(m, D.hgrad(s, s, [(0, "#ffffff"), (1, "#ffe4ec")])))
    out("data/particles", "particle_petal.png", petal)
    d = D.dist(s, s, s / 2 - 0.5, s / 2 - 0.5) / (s / 2)
    g = D.layer(s, s, "white")
    g[..., 3] = np.clip(np.exp(-d * d * 3.5) * 1.1 - 0.05, 0, 1)
    out("data/particles", "particle_glow.png", g)
    k = 16
    d = D.dist(k, k, k / 2 - 0.5, k / 2 - 0.5)
    yy, xx = np.mgrid[0:k, 0:k].astype(np.float32) - (k / 2 - 0.5)
    rays = np.exp(-np.abs(xx) * 1.5) * np.exp(-np.abs(yy) * 0.25) + np.exp(-np.abs(yy) * 1.5) * np.exp(-np.abs(xx) * 0.25)
    core = np.exp(-(d / 2.2) ** 2)
    sp = D.layer(k, k, "#fff4d0")
    sp[..., 3] = np.clip(rays * 0.8 + core, 0, 1)
    out("data/particles", "particle_spark.png", sp)


def screens(out, seed):
    logo_arr = logo(seed)
    out("data/logos", "logo.png", logo_arr)
    out("data/surface", "screen_back.jpg", garden(seed, "screen_back", pavilions=((560, 110),)))
    out("data/surface", "title_screen.jpg", title_screen(seed))
    out("data/logos", "loading_back.jpg", loading_back(seed, logo_arr))
    out("_game", "splash_1.png", splash(seed, 1, logo_arr))
    out("_game", "splash_2.png", splash(seed, 2, logo_arr))
    particles(out)


def rooms(out, seed, which):
    for i, (name, fn) in enumerate(ROOMS, 1):
        if i in which:
            room = fn(seed)
            out("data/surface", name, room)
            out("data/surface", "%d_back.png" % i, pack_picture(room))
