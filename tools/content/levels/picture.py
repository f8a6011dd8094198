"""Level pictures: a miniature of the level's own layout on a dusk-garden backdrop, shown on the
level buttons ("bgnd/Levels/<pack>/<n>.png")."""

import functools
import io

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

WIDTH, HEIGHT = 144, 108
SUPER = 4  # drawn at four times the size, then reduced for smooth edges
MARGIN = 8

SKY_TOP = (28, 26, 74)
SKY_BOTTOM = (22, 86, 104)
IVORY = (246, 238, 214)
IVORY_SIDE = (196, 176, 132)
JADE = (64, 170, 128)
GOLD = (232, 184, 64)
OUTLINE = (70, 52, 38)


@functools.lru_cache(maxsize=None)
def _backdrop(w, h):
    """The dusk sky with a soft vignette and two ink-wash hills; the same for every level."""
    t = np.linspace(0.0, 1.0, h)[:, None, None]
    sky = np.array(SKY_TOP, float) + (np.array(SKY_BOTTOM, float) - np.array(SKY_TOP, float)) * t
    dx = (np.arange(w) - w / 2) / (w / 2)
    dy = (np.arange(h) - h / 2) / (h / 2)
    k = 1.0 - 0.28 * np.minimum(1.0, (dx[None, :] ** 2 + dy[:, None] ** 2) / 2)
    img = Image.fromarray((sky * k[:, :, None]).astype(np.uint8), "RGB")
    hills = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(hills)
    d.ellipse((-w * 0.3, h * 0.62, w * 0.55, h * 1.4), fill=90)
    d.ellipse((w * 0.35, h * 0.55, w * 1.35, h * 1.5), fill=70)
    hills = hills.filter(ImageFilter.GaussianBlur(w / 40))
    img.paste(Image.new("RGB", (w, h), (14, 40, 58)), (0, 0), hills)
    return img


def render(placed, geometry, specials, bonus):
    """PNG bytes of the miniature. placed: tiles (px, py, layer) in board positions."""
    w, h = WIDTH * SUPER, HEIGHT * SUPER
    img = _backdrop(w, h).copy()
    bodies = {t: geometry.body(*t) for t in placed}
    x0 = min(b[0] for b in bodies.values())
    y0 = min(b[1] for b in bodies.values())
    x1 = max(b[2] for b in bodies.values()) + geometry.ox
    y1 = max(b[3] for b in bodies.values()) + geometry.oy
    # One scale for every level, the whole board area filling the picture, so a small garden looks
    # small; the layout itself sits in the middle.
    area_w = geometry.rect[2] - geometry.rect[0]
    area_h = geometry.bottom_limit - geometry.rect[1]
    scale = min((w - 2 * MARGIN * SUPER) / area_w, (h - 2 * MARGIN * SUPER) / area_h)
    cx = (w - (x1 - x0) * scale) / 2
    cy = (h - (y1 - y0) * scale) / 2

    def at(x, y):
        return (cx + (x - x0) * scale, cy + (y - y0) * scale)

    # Shadow under the whole layout.
    shadow = Image.new("L", (w, h), 0)
    sd = ImageDraw.Draw(shadow)
    for t, (bx0, by0, bx1, by1) in bodies.items():
        a = at(bx0 + 5, by0 + 6)
        b = at(bx1 + 5, by1 + 6)
        sd.rectangle((a[0], a[1], b[0], b[1]), fill=120)
    shadow = shadow.filter(ImageFilter.GaussianBlur(2.5 * SUPER))
    img.paste(Image.new("RGB", (w, h), (6, 10, 24)), (0, 0), shadow)

    draw = ImageDraw.Draw(img)
    radius = max(2, int(4 * scale))
    side_x = geometry.ox * scale
    side_y = geometry.oy * scale
    # Drawing order of the game: layer by layer, within a layer the tile farthest from the lower
    # left first.
    far = (-1.5 * 1024, 2 * 768)
    order = sorted(placed, key=lambda t: (t[2], -((bodies[t][0] - far[0]) ** 2 + (bodies[t][1] - far[1]) ** 2)))
    for t in order:
        bx0, by0, bx1, by1 = bodies[t]
        a = at(bx0, by0)
        b = at(bx1, by1)
        shade = 1.0 - 0.05 * (4 - min(t[2], 4))
        side = tuple(int(c * shade) for c in IVORY_SIDE)
        face = tuple(int(c * shade) for c in IVORY)
        # The tile's thickness, then its face shifted up and right by one layer offset.
        draw.rounded_rectangle((a[0], a[1], b[0], b[1]), radius, fill=side, outline=OUTLINE, width=SUPER)
        fa = (a[0] + side_x, a[1] - side_y)
        fb = (b[0] + side_x, b[1] - side_y)
        rim = GOLD if t in specials else JADE if t in bonus else face
        draw.rounded_rectangle((fa[0], fa[1], fb[0], fb[1]), radius, fill=rim, outline=OUTLINE, width=SUPER)
        inset = max(2 * SUPER, int(5 * scale))
        if rim != face:
            draw.rounded_rectangle((fa[0] + inset, fa[1] + inset, fb[0] - inset, fb[1] - inset),
                                   max(1, radius - inset // 2), fill=face)
    img = img.resize((WIDTH, HEIGHT), Image.LANCZOS)
    out = io.BytesIO()
    img.save(out, "PNG")
    return out.getvalue()
