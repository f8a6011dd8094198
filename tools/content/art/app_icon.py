"""The desktop icon: an ivory tile with a jade edge, a red 中 on its face, before a garden at dusk
(indigo sky warming to the horizon, the moon, dark hills, a blossom sprig) in a gold-rimmed square.

Drawn anew at every size of the hicolor icon theme rather than scaled down: the small sizes leave
the scenery out and keep the tile, its edge and its character as large and crisp as they can be.
The tile's colours are those of the ivory tile set (tilesets.json), so the icon shows the game's
own tile.
"""

import math

import numpy as np

from . import draw as D
from . import landscape as L

# Sizes of the hicolor theme the icon is drawn for (square, in pixels).
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
# Staging key of the files installed beside the game rather than inside its game folder.
DESKTOP = "_desktop"
# The tile set whose look the icon's tile takes.
TILE_STYLE = "ivory"


def file_name(size):
    return "icon_%dx%d.png" % (size, size)


def _background(s, rng):
    """The dusk garden in a rounded square with a gold rim; transparent outside it."""
    margin = 0.5 if s <= 24 else s * 0.04
    radius = s * 0.2
    box = (margin, margin, s - margin, s - margin)
    square = D.rrect(s, s, box, radius)
    horizon = s * 0.78
    scene = L.sky(s, s, [(0, "night"), (0.3, "indigo_deep"), (0.55, "indigo"), (0.75, "dusk_violet"),
                         (0.9, "dusk_rose"), (1, "dusk_orange")], horizon)
    if s >= 32:
        L.moon(scene, s * 0.74, s * 0.26, s * 0.085, "moon", 2.0)
    if s >= 128:
        L.stars(scene, rng, int(s * 0.12), s * 0.5)
    if s >= 24:
        xs = np.arange(s, dtype=np.float32)
        far = horizon - s * (0.08 + 0.05 * np.sin(xs / s * 5.1 + 0.6) + 0.03 * np.sin(xs / s * 13.0))
        near = horizon + s * (0.02 - 0.05 * np.sin(xs / s * 3.3 + 2.2))
        yy = np.arange(s, dtype=np.float32)[:, None]
        for ridge, colour in ((far, D.mix("teal_deep", "dusk_violet", 0.35)), (near, "night")):
            inside = np.clip(yy - ridge[None, :] + 0.5, 0, 1)
            D.over_opaque(scene, D.fill(inside, colour))
    if s >= 128:
        L.blossom_branch(scene, rng, -s * 0.02, s * 0.34, -math.pi * 0.1, s * 0.24, s * 0.03, 3, "night",
                         density=2, r=(s * 0.016, s * 0.026))
    out = D.fill(square, scene)
    rim_w = max(1.0, s * 0.022)
    inner = D.rrect(s, s, (box[0] + rim_w, box[1] + rim_w, box[2] - rim_w, box[3] - rim_w), radius - rim_w)
    rim = np.clip(square - inner, 0, 1)
    D.over(out, D.fill(rim, D.vgrad(s, s, [(0, "gold_light"), (0.5, "gold"), (1, "gold_dark")])))
    return out


def _tile(out, s, look):
    """The tile: its jade side to the lower left, the ivory top with a soft bevel, the character."""
    small = s <= 24
    tw = s * (0.5 if small else 0.44)
    th = tw * 4 / 3
    ox = max(1.0, s * 0.035)
    oy = max(1.0, s * 0.042)
    x0 = (s - tw + ox) / 2
    y0 = (s - th - oy) / 2 + (0 if small else s * 0.02)
    r = tw * 0.14
    top = D.rrect(s, s, (x0, y0, x0 + tw, y0 + th), r)
    steps = 12
    side = np.zeros_like(top)
    for i in range(1, steps + 1):
        f = i / steps
        side = np.maximum(side, D.rrect(s, s, (x0 - ox * f, y0 + oy * f, x0 - ox * f + tw, y0 + oy * f + th), r))
    sil = np.maximum(top, side)
    D.over(out, D.shadow(sil, -max(1, int(s * 0.02)), max(1, int(s * 0.025)), max(0.8, s * 0.03), "night", 0.6))
    D.over(out, D.fill(np.clip(side - top, 0, 1),
                       D.vgrad(s, s, [(0, look["side"][0]), (1, look["side"][1])], y0, y0 + th + oy)))
    D.over(out, D.fill(top, D.vgrad(s, s, [(0, look["top"][0]), (1, look["top"][1])], y0, y0 + th)))
    if not small:
        up, dn = D.bevel(top, max(0.8, s * 0.012), (-0.7, 0.7), 0.35, 0.18, "white", "#6a5a3a")
        D.over(out, dn)
        D.over(out, up)
    size = th * 0.62
    glyph = D.text_mask(s, s, "中", "cjk", size, x0 + tw / 2, y0 + th * 0.5, stroke=0 if small else s * 0.009)
    D.over(out, D.fill(glyph, look["ink"]["red"]))


def icon(size, look, seed):
    """The icon at one size as a float RGBA layer."""
    rng = D.rng_for(seed, "icon%d" % size)
    out = _background(size, rng)
    _tile(out, size, look)
    return out


def generate(out, sets, seed):
    look = next((st for st in sets if st.get("style") == TILE_STYLE), sets[0])
    for size in SIZES:
        out(DESKTOP, file_name(size), icon(size, look, seed))
