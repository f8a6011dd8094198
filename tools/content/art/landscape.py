"""Ink-wash landscape pieces painted onto opaque float scenes: dusk skies, moons, layered hills with
fog, water with reflections, blossoming branches, bamboo, pagodas, lanterns, cranes and clouds."""

import math

import numpy as np

from . import draw as D

SS2 = 2  # supersampling for large scene masks


def smask(w, h, fn, ss=SS2):
    return D.mask(w, h, fn, ss)


def sky(w, h, stops, horizon=None):
    horizon = h if horizon is None else horizon
    arr = D.vgrad(w, h, stops, 0, horizon)
    arr[..., 3] = 1.0
    return arr


def stars(scene, rng, count, y_max, color="moon"):
    h, w = scene.shape[:2]
    xs = rng.random(count) * w
    ys = (rng.random(count) ** 1.6) * y_max
    sizes = rng.random(count)
    m = smask(w, h, lambda d, s: [d.ellipse([(x - 0.5 - z) * s, (y - 0.5 - z) * s, (x + 0.5 + z) * s, (y + 0.5 + z) * s], fill=255)
                                  for x, y, z in zip(xs, ys, sizes * 0.8)])
    D.add_light(scene, m * 0.6, color, 0.9)
    D.add_light(scene, D.blur(m, 1.5) * 0.6, color, 0.6)


def moon(scene, cx, cy, r, color="moon", halo=3.0, halo_color="dusk_glow"):
    h, w = scene.shape[:2]
    m = D.circle(w, h, cx, cy, r)
    d = D.dist(w, h, cx, cy)
    glow = np.exp(-np.maximum(d - r, 0) / min(r * halo, 110.0)).astype(np.float32) * 0.5
    D.add_light(scene, glow, halo_color, 0.8)
    face = D.radial(w, h, cx - r * 0.3, cy - r * 0.3, r * 1.5, [(0, "#fffaf0"), (0.7, color), (1, D.mix(color, "dusk_orange", 0.3))])
    n = D.noise(w, h, np.random.default_rng(7), r * 0.35, 3)
    face[..., :3] *= (0.94 + 0.08 * n[..., None])
    D.over_opaque(scene, D.fill(m, face))


def ridge(w, rng, base, amp, scale, octaves=6, sharp=0.0):
    r = D.fbm1d(w, rng, scale, octaves)
    if sharp:
        r = np.sign(r) * np.abs(r) ** (1 - sharp)
    return base - amp * r


def hills(scene, rng, base, amp, scale, top_color, fog_color, fog_depth=120.0, edge_dark=0.25, texture=0.08,
          sharp=0.0):
    """One range of hills whose ridge line is fractal noise; dark ink at the ridge fading into fog."""
    h, w = scene.shape[:2]
    rl = ridge(w, rng, base, amp, scale, 6, sharp)
    yy = np.arange(h, dtype=np.float32)[:, None]
    inside = np.clip(yy - rl[None, :] + 0.5, 0, 1)
    depth = np.clip((yy - rl[None, :]) / fog_depth, 0, 1)
    top = D.col(top_color)
    fog = D.col(fog_color)
    cols = top[None, None, :3] * (1 - depth[..., None]) + fog[None, None, :3] * depth[..., None]
    ink = np.exp(-np.clip(yy - rl[None, :], 0, None) / 6.0) * edge_dark
    cols = cols * (1 - ink[..., None])
    if texture:
        n = D.noise(w, h, rng, 24.0, 4)
        cols = cols * (1 - texture / 2 + texture * n[..., None])
    scene[..., :3] = scene[..., :3] * (1 - inside[..., None]) + cols * inside[..., None]
    return rl


def fog_band(scene, y, height, color, strength=0.6):
    h, w = scene.shape[:2]
    yy = np.arange(h, dtype=np.float32)[:, None]
    f = np.exp(-((yy - y) / height) ** 2) * strength
    f = np.broadcast_to(f, (h, w))
    c = D.col(color)
    scene[..., :3] = scene[..., :3] * (1 - f[..., None]) + c[:3] * f[..., None]


def water(scene, rng, horizon, tint="indigo_deep", strength=0.55, ripple=3.0):
    """Mirrors the scene above the horizon into the water below it, with ripples and a tint."""
    h, w = scene.shape[:2]
    rows = h - horizon
    src = scene[max(0, horizon - rows):horizon][::-1]
    if src.shape[0] < rows:
        src = np.pad(src, ((0, rows - src.shape[0]), (0, 0), (0, 0)), mode="edge")
    out = np.empty_like(src)
    phase = rng.random() * 6.28
    for i in range(rows):
        amp = ripple * (0.3 + i / rows)
        dx = int(round(amp * math.sin(i * 0.55 + phase) + amp * 0.5 * math.sin(i * 0.17 + phase * 2)))
        out[i] = np.roll(src[i], dx, axis=0)
    c = D.col(tint)
    t = np.linspace(0.35, 0.8, rows, dtype=np.float32)[:, None, None] * strength / 0.55
    out[..., :3] = out[..., :3] * (1 - t) + c[:3] * t
    lines = (np.sin(np.arange(rows)[:, None] * 1.3 + D.noise(w, rows, rng, 30.0, 2) * 9) > 0.93).astype(np.float32)
    out[..., :3] += lines[..., None] * 0.04
    scene[horizon:] = out
    scene[horizon:horizon + 1, :, :3] = scene[horizon:horizon + 1, :, :3] * 0.7 + D.col("dusk_glow")[:3] * 0.3


def moon_path(scene, cx, horizon, width, length, color="dusk_glow", rng=None):
    h, w = scene.shape[:2]
    rng = rng or np.random.default_rng(3)
    m = np.zeros((h, w), dtype=np.float32)
    for i in range(40):
        y = horizon + 4 + (i / 40) ** 1.4 * length
        half = width * (0.3 + 0.7 * i / 40) * (0.5 + rng.random())
        x0 = cx + (rng.random() - 0.5) * width * 0.6
        m = np.maximum(m, D.mask(w, h, lambda d, s, y=y, x0=x0, half=half:
                                 d.rectangle([(x0 - half) * s, y * s, (x0 + half) * s, (y + 1.2) * s], fill=255), 1))
    D.add_light(scene, D.blur(m, 0.8) * 0.55, color)


def branch_segments(rng, x, y, angle, length, width, depth, bend=0.25, spread=0.55):
    """Segments (x0, y0, x1, y1, w0, w1) of a recursive branch and the tips where blossoms grow."""
    segs, tips = [], []

    def grow(x, y, a, ln, wd, d):
        n = 4
        px, py = x, y
        for i in range(n):
            a += (rng.random() - 0.5) * bend
            nx = px + math.cos(a) * ln / n
            ny = py + math.sin(a) * ln / n
            w0 = wd * (1 - i / n * 0.45)
            w1 = wd * (1 - (i + 1) / n * 0.45)
            segs.append((px, py, nx, ny, w0, w1))
            if d > 0 and i in (1, 2) and rng.random() < 0.6:
                side = 1 if rng.random() < 0.5 else -1
                grow(nx, ny, a + side * spread * (0.6 + rng.random() * 0.6), ln * 0.55, w1 * 0.6, d - 1)
            px, py = nx, ny
        tips.append((px, py))
        if d > 0:
            grow(px, py, a - spread * 0.5, ln * 0.62, wd * 0.5, d - 1)
            grow(px, py, a + spread * 0.5, ln * 0.55, wd * 0.45, d - 1)
    grow(x, y, angle, length, width, depth)
    return segs, tips


def segments_mask(w, h, segs, ss=SS2):
    def fn(d, s):
        for x0, y0, x1, y1, w0, w1 in segs:
            dx, dy = x1 - x0, y1 - y0
            ln = math.hypot(dx, dy) or 1
            nx, ny = -dy / ln, dx / ln
            d.polygon([((x0 + nx * w0 / 2) * s, (y0 + ny * w0 / 2) * s), ((x1 + nx * w1 / 2) * s, (y1 + ny * w1 / 2) * s),
                       ((x1 - nx * w1 / 2) * s, (y1 - ny * w1 / 2) * s), ((x0 - nx * w0 / 2) * s, (y0 - ny * w0 / 2) * s)],
                      fill=255)
            r = w1 / 2 * s
            d.ellipse([x1 * s - r, y1 * s - r, x1 * s + r, y1 * s + r], fill=255)
    return smask(w, h, fn, ss)


def blossoms_mask(w, h, points, rng, r0, r1, ss=SS2):
    """Five-petal blossoms at the given points (each jittered), as one mask."""
    def fn(d, s):
        for x, y in points:
            r = r0 + (r1 - r0) * rng.random()
            rot = rng.random() * 6.28
            for k in range(5):
                a = rot + k * 2 * math.pi / 5
                px, py = x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55
                d.ellipse([(px - r * 0.5) * s, (py - r * 0.5) * s, (px + r * 0.5) * s, (py + r * 0.5) * s], fill=255)
    return smask(w, h, fn, ss)


def blossom_branch(scene, rng, x, y, angle, length, width, depth=3, wood="night", petals=("blossom", "blossom_deep"),
                   density=3, r=(4.0, 7.0), glow=True):
    h, w = scene.shape[:2]
    segs, tips = branch_segments(rng, x, y, angle, length, width, depth)
    wood_m = segments_mask(w, h, segs)
    D.over_opaque(scene, D.fill(wood_m, wood))
    pts = []
    for (x0, y0, x1, y1, w0, w1) in segs:
        if w1 < width * 0.5:
            for _ in range(density if rng.random() < 0.7 else 0):
                t = rng.random()
                pts.append((x0 + (x1 - x0) * t + (rng.random() - 0.5) * 10, y0 + (y1 - y0) * t + (rng.random() - 0.5) * 10))
    pts += tips * 2
    order = rng.permutation(len(pts))
    pts = [pts[i] for i in order]
    half = len(pts) // 2
    m1 = blossoms_mask(w, h, pts[:half], rng, *r)
    m2 = blossoms_mask(w, h, pts[half:], rng, *r)
    if glow:
        D.add_light(scene, D.blur(np.maximum(m1, m2), 6.0) * 0.35, petals[0], 0.6)
    D.over_opaque(scene, D.fill(m2, petals[1]))
    D.over_opaque(scene, D.fill(m1, D.radial(w, h, x, y, max(w, h), [(0, petals[0]), (1, D.mix(petals[0], "white", 0.4))])))
    centres = smask(w, h, lambda d, s: [d.ellipse([(px - 1) * s, (py - 1) * s, (px + 1) * s, (py + 1) * s], fill=255)
                                         for px, py in pts[::2]])
    D.over_opaque(scene, D.fill(centres, "#ffe08a"))


def bamboo(scene, rng, x, y_bottom, height, width, color, leaves=True, lean=0.0):
    h, w = scene.shape[:2]
    n = int(height / (width * 4)) + 1
    seg_h = height / n
    polys, joints = [], []
    for i in range(n):
        y0 = y_bottom - i * seg_h
        y1 = y0 - seg_h + 2
        x0 = x + lean * (y_bottom - y0)
        x1 = x + lean * (y_bottom - y1)
        polys.append([(x0 - width / 2, y0), (x0 + width / 2, y0), (x1 + width / 2, y1), (x1 - width / 2, y1)])
        joints.append((x1, y1))
    m = smask(w, h, lambda d, s: [d.polygon([(px * s, py * s) for px, py in p], fill=255) for p in polys])
    D.over_opaque(scene, D.fill(m, color))
    jm = smask(w, h, lambda d, s: [d.rectangle([(jx - width * 0.6) * s, (jy - 1.2) * s, (jx + width * 0.6) * s, (jy + 1.2) * s],
                                               fill=255) for jx, jy in joints])
    D.over_opaque(scene, D.fill(jm, D.mix(color, "black", 0.3)))
    if leaves:
        lp = []
        for jx, jy in joints[n // 3:]:
            if rng.random() < 0.55:
                for _ in range(3):
                    a = (-0.3 if rng.random() < 0.5 else math.pi + 0.3) + (rng.random() - 0.5) * 1.2
                    ln = width * (3 + rng.random() * 3)
                    lp.append(leaf_pts(jx, jy, ln, width * 0.45, a))
        lm = smask(w, h, lambda d, s: [d.polygon([(px * s, py * s) for px, py in p], fill=255) for p in lp])
        D.over_opaque(scene, D.fill(lm, color))


def leaf_pts(cx, cy, length, width, angle, n=12):
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(n + 1):
        t = i / n
        r = width * math.sin(math.pi * t) * (1 - 0.6 * t)
        pts.append((cx + length * t * ca - r * sa, cy + length * t * sa + r * ca))
    for i in range(n, -1, -1):
        t = i / n
        r = -width * math.sin(math.pi * t) * (1 - 0.6 * t)
        pts.append((cx + length * t * ca - r * sa, cy + length * t * sa + r * ca))
    return pts


def pagoda(scene, cx, base_y, size, color, tiers=5, lights="dusk_orange"):
    h, w = scene.shape[:2]
    polys = []
    windows = []
    y = base_y
    tier_h = size / tiers
    for i in range(tiers):
        wd = size * 0.42 * (1 - i * 0.11)
        body_h = tier_h * 0.55
        polys.append([(cx - wd * 0.62, y), (cx + wd * 0.62, y), (cx + wd * 0.62, y - body_h), (cx - wd * 0.62, y - body_h)])
        windows.append((cx, y - body_h * 0.5, wd * 0.3, body_h * 0.28))
        y -= body_h
        roof = [(cx - wd * 1.05, y + tier_h * 0.05), (cx - wd * 0.78, y - tier_h * 0.08), (cx - wd * 0.5, y - tier_h * 0.3),
                (cx + wd * 0.5, y - tier_h * 0.3), (cx + wd * 0.78, y - tier_h * 0.08), (cx + wd * 1.05, y + tier_h * 0.05),
                (cx + wd * 0.7, y + tier_h * 0.02), (cx - wd * 0.7, y + tier_h * 0.02)]
        polys.append(roof)
        y -= tier_h * 0.3
    polys.append([(cx - 1.5, y), (cx + 1.5, y), (cx + 0.8, y - tier_h * 1.1), (cx - 0.8, y - tier_h * 1.1)])
    m = smask(w, h, lambda d, s: [d.polygon([(px * s, py * s) for px, py in p], fill=255) for p in polys])
    D.over_opaque(scene, D.fill(m, color))
    if lights:
        lm = smask(w, h, lambda d, s: [d.rectangle([(x - ww) * s, (yy - hh) * s, (x + ww) * s, (yy + hh) * s], fill=255)
                                       for x, yy, ww, hh in windows])
        D.add_light(scene, D.blur(lm, 3.0) * 0.6, lights)
        D.over_opaque(scene, D.fill(lm * 0.85, "dusk_glow"))


def pavilion(scene, cx, base_y, width, color, lights="dusk_orange"):
    h, w = scene.shape[:2]
    hgt = width * 0.5
    polys = [
        [(cx - width * 0.62, base_y - hgt * 0.55), (cx - width * 0.4, base_y - hgt * 0.72), (cx - width * 0.25, base_y - hgt),
         (cx + width * 0.25, base_y - hgt), (cx + width * 0.4, base_y - hgt * 0.72), (cx + width * 0.62, base_y - hgt * 0.55),
         (cx + width * 0.45, base_y - hgt * 0.58), (cx - width * 0.45, base_y - hgt * 0.58)],
        [(cx - width * 0.5, base_y), (cx + width * 0.5, base_y), (cx + width * 0.5, base_y + 4), (cx - width * 0.5, base_y + 4)],
    ]
    for px in np.linspace(cx - width * 0.38, cx + width * 0.38, 4):
        polys.append([(px - 2.5, base_y), (px + 2.5, base_y), (px + 2.5, base_y - hgt * 0.58), (px - 2.5, base_y - hgt * 0.58)])
    m = smask(w, h, lambda d, s: [d.polygon([(x * s, y * s) for x, y in p], fill=255) for p in polys])
    D.over_opaque(scene, D.fill(m, color))
    if lights:
        lm = smask(w, h, lambda d, s: d.rectangle([(cx - width * 0.3) * s, (base_y - hgt * 0.5) * s, (cx + width * 0.3) * s,
                                                   (base_y - 2) * s], fill=255))
        D.add_light(scene, D.blur(lm, 6.0) * 0.5, lights)
        D.over_opaque(scene, D.fill(lm * 0.45, "dusk_glow"))


def lantern(scene, cx, cy, size, color="lacquer_light", glow=1.0, string=True):
    """A glowing paper lantern, drawn on a small canvas around it."""
    h, w = scene.shape[:2]
    half = int(size * 3)
    lw, lh = 2 * half, 2 * half + int(size * 2.2)
    x0, y0 = int(cx - half), int(cy - half - size * 2.2)
    lx, ly = cx - x0, cy - y0
    body = D.mask(lw, lh, lambda d, s: d.ellipse([(lx - size * 0.5) * s, (ly - size * 0.62) * s, (lx + size * 0.5) * s,
                                                 (ly + size * 0.62) * s], fill=255), 2)
    caps = D.mask(lw, lh, lambda d, s: [d.rectangle([(lx - size * 0.3) * s, (ly - size * 0.72) * s, (lx + size * 0.3) * s,
                                                     (ly - size * 0.55) * s], fill=255),
                                        d.rectangle([(lx - size * 0.3) * s, (ly + size * 0.55) * s, (lx + size * 0.3) * s,
                                                     (ly + size * 0.72) * s], fill=255)], 2)
    light = D.blur_zero(body, size * 0.9) * 0.9 * glow
    part = scene[max(0, y0):y0 + lh, max(0, x0):x0 + lw]
    sub = light[max(0, -y0):max(0, -y0) + part.shape[0], max(0, -x0):max(0, -x0) + part.shape[1]]
    D.add_light(part, sub, "dusk_orange")
    piece = D.fill(body, D.radial(lw, lh, lx, ly, size * 0.7, [(0, "#fff0b0"), (0.5, color), (1, "lacquer_dark")]))
    D.over(piece, D.fill(caps, "night"))
    if string:
        sm = D.mask(lw, lh, lambda d, s: d.rectangle([(lx - 0.6) * s, (ly - size * 2.2) * s, (lx + 0.6) * s, (ly - size * 0.7) * s],
                                                     fill=255), 2)
        D.over(piece, D.fill(sm, "night"))
    D.over_opaque(scene, piece, x0, y0)


def crane(scene, cx, cy, size, color="night", flap=0.0):
    h, w = scene.shape[:2]
    s_ = size
    wing_up = -0.5 + flap
    pts_body = [(cx - s_ * 0.9, cy + s_ * 0.05), (cx - s_ * 0.2, cy - s_ * 0.06), (cx + s_ * 0.5, cy - s_ * 0.02),
                (cx + s_ * 0.95, cy - s_ * 0.12), (cx + s_ * 1.0, cy - s_ * 0.08), (cx + s_ * 0.5, cy + s_ * 0.06),
                (cx - s_ * 0.2, cy + s_ * 0.1)]
    wing1 = [(cx - s_ * 0.15, cy - s_ * 0.02), (cx - s_ * 0.55, cy + s_ * wing_up * 1.1), (cx - s_ * 0.05, cy + s_ * wing_up * 0.9),
             (cx + s_ * 0.25, cy)]
    wing2 = [(cx - s_ * 0.1, cy + s_ * 0.04), (cx + s_ * 0.1, cy - s_ * wing_up * 0.7 + s_ * 0.1), (cx + s_ * 0.35, cy + s_ * 0.02)]
    legs = [(cx - s_ * 0.85, cy + s_ * 0.05), (cx - s_ * 1.45, cy + s_ * 0.12), (cx - s_ * 1.45, cy + s_ * 0.15),
            (cx - s_ * 0.85, cy + s_ * 0.09)]
    m = D.mask(w, h, lambda d, s: [d.polygon([(x * s, y * s) for x, y in p], fill=255) for p in (pts_body, wing1, wing2, legs)], 2)
    D.over_opaque(scene, D.fill(m, color))
    head = D.circle(w, h, cx + s_ * 0.95, cy - s_ * 0.13, s_ * 0.05)
    D.over_opaque(scene, D.fill(head, "lacquer_light"))


def cloud(scene, rng, cx, cy, width, height, color, strength=0.5):
    h, w = scene.shape[:2]
    blobs = []
    for _ in range(9):
        bx = cx + (rng.random() - 0.5) * width
        by = cy + (rng.random() - 0.5) * height * 0.4
        rw = width * (0.15 + rng.random() * 0.2)
        rh = height * (0.3 + rng.random() * 0.3)
        blobs.append((bx - rw, by - rh, bx + rw, by + rh))
    m = D.mask(w, h, lambda d, s: [d.ellipse([x0 * s, y0 * s, x1 * s, y1 * s], fill=255) for x0, y0, x1, y1 in blobs], 1)
    m = D.blur(m, height * 0.25)
    c = D.col(color)
    a = np.clip(m * strength, 0, 1)[..., None]
    scene[..., :3] = scene[..., :3] * (1 - a) + c[:3] * a


def vignette(scene, strength=0.45, color="night"):
    h, w = scene.shape[:2]
    d = D.dist(w, h, w / 2, h / 2, h / w) / (w * 0.62)
    a = np.clip(d - 0.55, 0, 1) ** 1.5 * strength
    c = D.col(color)
    scene[..., :3] = scene[..., :3] * (1 - a[..., None]) + c[:3] * a[..., None]


def paper_grain(scene, rng, amount=0.035):
    h, w = scene.shape[:2]
    n = D.noise(w, h, rng, 3.0, 2)
    scene[..., :3] = np.clip(scene[..., :3] * (1 - amount + 2 * amount * n[..., None]), 0, 1)


def dusk_sky(w, h, horizon, warm=1.0):
    return sky(w, h, [(0, "night"), (0.35, "indigo"), (0.62, D.mix("dusk_violet", "indigo", 0.3)),
                      (0.85, D.mix("dusk_rose", "dusk_violet", 1 - warm * 0.8)), (1, D.mix("dusk_orange", "dusk_rose", 1 - warm * 0.7))],
               horizon)
