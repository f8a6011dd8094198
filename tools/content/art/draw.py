"""Drawing toolkit shared by every picture generator.

Pictures are built from anti-aliased masks (drawn at a higher resolution and averaged down), soft
shadows and glows (float blurs), bevel lighting computed from a blurred mask, gradients and value
noise. Randomness always comes from a generator seeded by the content seed and the picture's name,
so the same sources give the same bytes.
"""

import math
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont

SS = 4  # supersampling factor of masks
MAX_MASK_PIXELS = 4_500_000

FONT_DIR = "/usr/share/fonts/truetype"
FONTS = {
    "sans": FONT_DIR + "/dejavu/DejaVuSans.ttf",
    "sans_bold": FONT_DIR + "/dejavu/DejaVuSans-Bold.ttf",
    "serif": FONT_DIR + "/dejavu/DejaVuSerif.ttf",
    "serif_bold": FONT_DIR + "/dejavu/DejaVuSerif-Bold.ttf",
    "cjk": FONT_DIR + "/wqy/wqy-microhei.ttc",
}

_font_cache = {}


def font(kind, size):
    key = (kind, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONTS[kind], size)
    return _font_cache[key]


# ---------------------------------------------------------------------------------------------
# Colours and randomness

PALETTE = {}


def set_palette(values):
    PALETTE.clear()
    PALETTE.update({k: v for k, v in values.items() if isinstance(v, str) and v.startswith("#")})


def col(c, a=1.0):
    """Colour as float RGBA (0..1) from a palette name, '#rrggbb' or a tuple."""
    if isinstance(c, str):
        c = PALETTE.get(c, c)
        c = c.lstrip("#")
        r, g, b = int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)
        return np.array([r / 255.0, g / 255.0, b / 255.0, a], dtype=np.float32)
    c = np.asarray(c, dtype=np.float32)
    if c.shape[0] == 3:
        c = np.concatenate([c, [a]]).astype(np.float32)
    else:
        c = c.copy()
        c[3] *= a
    if c.max() > 1.0:
        c[:3] /= 255.0
    return c


def mix(c1, c2, t):
    return col(c1) * (1 - t) + col(c2) * t


def rng_for(seed, name):
    return np.random.default_rng([int(seed) & 0x7FFFFFFF, zlib.crc32(name.encode("utf-8"))])


# ---------------------------------------------------------------------------------------------
# Float RGBA layers (straight alpha, H x W x 4) and conversion

def layer(w, h, color=None):
    arr = np.zeros((h, w, 4), dtype=np.float32)
    if color is not None:
        arr[:] = col(color)
    return arr


def to_image(arr):
    a = np.clip(arr, 0.0, 1.0)
    return Image.fromarray((a * 255.0 + 0.5).astype(np.uint8), "RGBA")


def from_image(img):
    return np.asarray(img.convert("RGBA"), dtype=np.float32) / 255.0


def _alpha_box(top):
    alpha = top[..., 3] > 1e-4
    rows = np.flatnonzero(alpha.any(axis=1))
    if rows.size == 0:
        return None
    cols = np.flatnonzero(alpha.any(axis=0))
    return int(rows[0]), int(rows[-1]) + 1, int(cols[0]), int(cols[-1]) + 1


def _landing(base, top, x, y):
    """Where the visible part of top lands on base when placed at (x, y): (part of top, x0, y0, x1, y1)
    with the base rectangle [y0:y1, x0:x1], or None when nothing visible lands on base."""
    box = _alpha_box(top)
    if box is None:
        return None
    r0, r1, c0, c1 = box
    top = top[r0:r1, c0:c1]
    x, y = x + c0, y + r0
    th, tw = top.shape[:2]
    bh, bw = base.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + tw, bw), min(y + th, bh)
    if x0 >= x1 or y0 >= y1:
        return None
    return top[y0 - y:y1 - y, x0 - x:x1 - x], x0, y0, x1, y1


def over(base, top, x=0, y=0, opacity=1.0):
    """Composites top over base (both straight-alpha float layers) in place at (x, y)."""
    landing = _landing(base, top, x, y)
    if landing is None:
        return base
    t, x0, y0, x1, y1 = landing
    b = base[y0:y1, x0:x1]
    ta = t[..., 3:4] * opacity
    ba = b[..., 3:4]
    oa = ta + ba * (1 - ta)
    safe = np.where(oa > 1e-6, oa, 1.0)
    rgb = (t[..., :3] * ta + b[..., :3] * ba * (1 - ta)) / safe
    base[y0:y1, x0:x1, :3] = rgb
    base[y0:y1, x0:x1, 3:4] = oa
    return base


def over_opaque(base, top, x=0, y=0, opacity=1.0):
    """Faster compositing onto an opaque base."""
    landing = _landing(base, top, x, y)
    if landing is None:
        return base
    t, x0, y0, x1, y1 = landing
    ta = t[..., 3:4] * opacity
    b = base[y0:y1, x0:x1, :3]
    b += (t[..., :3] - b) * ta
    return base


def fill(mask, color):
    """Layer of one colour (or a colour array H x W x 3/4) whose alpha is the mask (0..1)."""
    h, w = mask.shape
    out = np.zeros((h, w, 4), dtype=np.float32)
    if isinstance(color, np.ndarray) and color.ndim == 3:
        out[..., :3] = color[..., :3]
        a = color[..., 3] if color.shape[2] == 4 else 1.0
        out[..., 3] = mask * a
    else:
        c = col(color)
        out[..., :3] = c[:3]
        out[..., 3] = mask * c[3]
    return out


def add_light(base, amount_mask, color, strength=1.0):
    """Additive light: base.rgb += color * amount (clipped), for glows on opaque pictures."""
    c = col(color)
    base[..., :3] = np.clip(base[..., :3] + amount_mask[..., None] * c[:3] * strength, 0, 1)
    return base


# ---------------------------------------------------------------------------------------------
# Masks

def mask(w, h, draw_fn, ss=SS):
    """Anti-aliased mask (float 0..1): draw_fn(ImageDraw, s) draws in coordinates scaled by s.

    Large canvases use a lower supersampling factor (the work grows with the area)."""
    while ss > 2 and w * h * ss * ss > MAX_MASK_PIXELS:
        ss -= 1
    img = Image.new("L", (w * ss, h * ss), 0)
    draw_fn(ImageDraw.Draw(img), ss)
    if ss > 1:
        img = img.reduce(ss)
    return np.asarray(img, dtype=np.float32) / 255.0


def rrect(w, h, box, r):
    x0, y0, x1, y1 = box
    return mask(w, h, lambda d, s: d.rounded_rectangle(
        [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], radius=max(0, r * s), fill=255))


def ellipse(w, h, box):
    x0, y0, x1, y1 = box
    return mask(w, h, lambda d, s: d.ellipse([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], fill=255))


def circle(w, h, cx, cy, r):
    return ellipse(w, h, (cx - r, cy - r, cx + r, cy + r))


def polygon(w, h, pts):
    return mask(w, h, lambda d, s: d.polygon([(x * s, y * s) for x, y in pts], fill=255))


def polygons(w, h, polys):
    def fn(d, s):
        for pts in polys:
            d.polygon([(x * s, y * s) for x, y in pts], fill=255)
    return mask(w, h, fn)


def ring(w, h, cx, cy, r_out, r_in):
    return np.clip(circle(w, h, cx, cy, r_out) - circle(w, h, cx, cy, r_in), 0, 1)


def ellipse_pts(cx, cy, rx, ry, angle=0.0, n=36):
    """n points of an ellipse with radii rx, ry centred at (cx, cy), turned by angle (radians)."""
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def stroke_path(w, h, pts, width, taper=None, round_caps=True):
    """Mask of a polyline of the given width; taper=(w0, w1) varies the width along the path."""
    def fn(d, s):
        n = len(pts)
        for i in range(n - 1):
            if taper:
                t0, t1 = i / max(n - 1, 1), (i + 1) / max(n - 1, 1)
                w0 = taper[0] + (taper[1] - taper[0]) * t0
                w1 = taper[0] + (taper[1] - taper[0]) * t1
            else:
                w0 = w1 = width
            (xa, ya), (xb, yb) = pts[i], pts[i + 1]
            dx, dy = xb - xa, yb - ya
            ln = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / ln, dx / ln
            quad = [(xa + nx * w0 / 2, ya + ny * w0 / 2), (xb + nx * w1 / 2, yb + ny * w1 / 2),
                    (xb - nx * w1 / 2, yb - ny * w1 / 2), (xa - nx * w0 / 2, ya - ny * w0 / 2)]
            d.polygon([(x * s, y * s) for x, y in quad], fill=255)
            if round_caps:
                r = w1 / 2 * s
                d.ellipse([xb * s - r, yb * s - r, xb * s + r, yb * s + r], fill=255)
        if round_caps and taper is None and pts:
            r = width / 2 * s
            d.ellipse([pts[0][0] * s - r, pts[0][1] * s - r, pts[0][0] * s + r, pts[0][1] * s + r], fill=255)
    return mask(w, h, fn)


def text_mask(w, h, text, kind, size, cx, cy, anchor="mm", stroke=0, spacing=0):
    """Mask of a text centred (anchor 'mm') at (cx, cy)."""
    def fn(d, s):
        f = font(kind, int(size * s))
        d.text((cx * s, cy * s), text, font=f, fill=255, anchor=anchor, stroke_width=int(stroke * s),
               stroke_fill=255, spacing=spacing * s)
    return mask(w, h, fn)


def _box_blur0(a, r):
    """Box blur of radius r along axis 0 (edges extended)."""
    if r <= 0:
        return a
    n = a.shape[0]
    p = np.concatenate([np.repeat(a[:1], r + 1, axis=0), a, np.repeat(a[-1:], r, axis=0)], axis=0)
    c = np.cumsum(p, axis=0, dtype=np.float32)
    return (c[2 * r + 1:2 * r + 1 + n] - c[0:n]) * np.float32(1.0 / (2 * r + 1))


def _box_blur_axis(a, r, axis):
    if axis == 0:
        return _box_blur0(a, r)
    return np.ascontiguousarray(np.swapaxes(_box_blur0(np.ascontiguousarray(np.swapaxes(a, 0, 1)), r), 0, 1))


def blur(a, sigma):
    """Approximate Gaussian blur (three box passes) of a 2-D or 3-D float array."""
    if sigma <= 0.3:
        return a.astype(np.float32)
    if sigma >= 5 and a.ndim == 2 and min(a.shape) >= 64:
        # wide blurs are computed at a lower resolution and scaled back up
        f = 4 if sigma >= 12 else 2
        h, w = a.shape
        hh, ww = -(-h // f) * f, -(-w // f) * f
        p = np.pad(a.astype(np.float32), ((0, hh - h), (0, ww - w)), mode="edge")
        small = p.reshape(hh // f, f, ww // f, f).mean(axis=(1, 3))
        small = blur(small, sigma / f)
        big = Image.fromarray(small, "F").resize((ww, hh), Image.BILINEAR)
        return np.asarray(big, dtype=np.float32)[:h, :w]
    r = max(1, int(round(math.sqrt(12 * sigma * sigma / 3 + 1) / 2)))
    out = a.astype(np.float32)
    for _ in range(3):
        out = _box_blur_axis(out, r, 0)
        out = _box_blur_axis(out, r, 1)
    return out


def blur_zero(a, sigma):
    """Blur treating everything outside the array as zero (for shadows at picture edges)."""
    pad = int(sigma * 3) + 2
    if a.ndim == 2:
        p = np.pad(a, pad)
        return blur(p, sigma)[pad:-pad, pad:-pad]
    p = np.pad(a, ((pad, pad), (pad, pad), (0, 0)))
    return blur(p, sigma)[pad:-pad, pad:-pad]


def shift(m, dx, dy):
    out = np.zeros_like(m)
    h, w = m.shape[:2]
    xs0, xd0 = (0, dx) if dx >= 0 else (-dx, 0)
    ys0, yd0 = (0, dy) if dy >= 0 else (-dy, 0)
    cw, ch = w - abs(dx), h - abs(dy)
    if cw > 0 and ch > 0:
        out[yd0:yd0 + ch, xd0:xd0 + cw] = m[ys0:ys0 + ch, xs0:xs0 + cw]
    return out


def shadow(m, dx=3, dy=4, sigma=4.0, color="night", opacity=0.55):
    """Soft drop shadow layer of a mask."""
    s = blur_zero(shift(m, dx, dy), sigma) * opacity
    return fill(np.clip(s, 0, 1), color)


def glow(m, sigma, color, strength=1.0):
    g = np.clip(blur_zero(m, sigma) * strength, 0, 1)
    return fill(g, color)


def bevel(m, radius=3.0, light=(-0.55, -0.83), hi=0.55, lo=0.5, hi_color="white", lo_color="night",
          inner_only=True):
    """Highlight and shade layers of a raised shape lit from the light direction (x, y)."""
    hgt = blur_zero(m, radius)
    gy, gx = np.gradient(hgt)
    lx, ly = light
    shade = (gx * lx + gy * ly) * radius * 2.2
    shade = np.clip(shade, -1, 1)
    clip = m if inner_only else 1.0
    up = fill(np.clip(-shade, 0, 1) * hi * clip, hi_color)
    dn = fill(np.clip(shade, 0, 1) * lo * clip, lo_color)
    return up, dn


def emboss(base, m, radius=3.0, hi=0.55, lo=0.5, light=(-0.55, -0.83)):
    up, dn = bevel(m, radius, light, hi, lo)
    over(base, dn)
    over(base, up)
    return base


def inner_shadow(m, sigma=3.0, dx=2, dy=3, color="night", opacity=0.6):
    inv = 1 - m
    s = blur(shift(inv, dx, dy), sigma)
    return fill(np.clip(s * m * opacity, 0, 1), color)


# ---------------------------------------------------------------------------------------------
# Gradients and noise

def ramp(t, stops):
    """Colours (H x W x 4) for the values t in 0..1 along colour stops [(pos, colour), ...]."""
    t = np.clip(t, 0, 1).astype(np.float32)
    pos = np.array([s[0] for s in stops], dtype=np.float32)
    cols = np.stack([col(s[1]) for s in stops])
    out = np.empty(t.shape + (4,), dtype=np.float32)
    for k in range(4):
        out[..., k] = np.interp(t, pos, cols[:, k])
    return out


def vgrad(w, h, stops, y0=0, y1=None):
    y1 = h if y1 is None else y1
    t = (np.arange(h, dtype=np.float32)[:, None] - y0) / max(y1 - y0, 1)
    t = np.broadcast_to(t, (h, w))
    return ramp(t, stops)


def hgrad(w, h, stops):
    t = np.broadcast_to(np.arange(w, dtype=np.float32)[None, :] / max(w - 1, 1), (h, w))
    return ramp(t, stops)


def radial(w, h, cx, cy, r, stops, sy=1.0):
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.sqrt((xx - cx) ** 2 + ((yy - cy) / sy) ** 2) / r
    return ramp(d, stops)


def dist(w, h, cx, cy, sy=1.0):
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    return np.sqrt((xx - cx) ** 2 + ((yy - cy) / sy) ** 2)


def noise(w, h, rng, cell=32.0, octaves=4, persistence=0.5):
    """Fractal value noise in 0..1."""
    total = np.zeros((h, w), dtype=np.float32)
    amp, norm, c = 1.0, 0.0, cell
    for _ in range(octaves):
        gw, gh = max(2, int(w / c) + 3), max(2, int(h / c) + 3)
        grid = rng.random((gh, gw)).astype(np.float32)
        img = Image.fromarray(grid, "F").resize((int(gw * c), int(gh * c)), Image.BICUBIC)
        arr = np.asarray(img, dtype=np.float32)[:h, :w]
        if arr.shape != (h, w):
            arr = np.pad(arr, ((0, h - arr.shape[0]), (0, w - arr.shape[1])), mode="edge")
        total += arr * amp
        norm += amp
        amp *= persistence
        c /= 2.0
        if c < 1.5:
            break
    return np.clip(total / norm, 0, 1)


def fbm1d(n, rng, scale=64.0, octaves=5, persistence=0.5):
    """Fractal 1-D noise of length n in about -1..1."""
    x = np.arange(n, dtype=np.float32)
    total = np.zeros(n, dtype=np.float32)
    amp, norm, c = 1.0, 0.0, scale
    for _ in range(octaves):
        k = int(n / c) + 3
        pts = rng.random(k).astype(np.float32) * 2 - 1
        total += np.interp(x / c, np.arange(k), pts) * amp
        norm += amp
        amp *= persistence
        c /= 2.0
        if c < 1:
            break
    return total / norm


def panel(w, h, box, r, face, rim="gold", rim_w=3, shadow_op=0.55, face_noise=None, bevel_r=3.0,
          inner_line=True):
    """A lacquered plaque: soft shadow, gold rim with bevel, face fill with inner shadow."""
    out = layer(w, h)
    x0, y0, x1, y1 = box
    outer = rrect(w, h, box, r)
    if shadow_op > 0:
        over(out, shadow(outer, 3, 5, 6.0, "night", shadow_op))
    rim_arr = vgrad(w, h, [(0, "gold_light"), (0.45, rim), (1, "gold_dark")], y0, y1) \
        if rim == "gold" else vgrad(w, h, [(0, mix(rim, "white", 0.35)), (1, mix(rim, "black", 0.4))], y0, y1)
    over(out, fill(outer, rim_arr))
    emboss(out, outer, 2.0, 0.6, 0.4)
    inner = rrect(w, h, (x0 + rim_w, y0 + rim_w, x1 - rim_w, y1 - rim_w), max(1, r - rim_w))
    if isinstance(face, np.ndarray):
        face_arr = face
    else:
        face_arr = vgrad(w, h, [(0, mix(face, "white", 0.12)), (1, mix(face, "black", 0.25))], y0, y1)
    if face_noise is not None:
        face_arr = face_arr.copy()
        face_arr[..., :3] *= (0.92 + 0.16 * face_noise[..., None])
    over(out, fill(inner, face_arr))
    over(out, inner_shadow(inner, 3.0, 1, 2, "night", 0.55))
    if inner_line and min(x1 - x0, y1 - y0) > 40:
        ln = np.clip(rrect(w, h, (x0 + rim_w + 4, y0 + rim_w + 4, x1 - rim_w - 4, y1 - rim_w - 4), max(1, r - rim_w - 4))
                     - rrect(w, h, (x0 + rim_w + 5, y0 + rim_w + 5, x1 - rim_w - 5, y1 - rim_w - 5), max(1, r - rim_w - 5)), 0, 1)
        over(out, fill(ln, col("gold", 0.45)))
    return out


def medallion(w, h, cx, cy, r, face, rim="gold", rim_w=3, shadow_op=0.5):
    out = layer(w, h)
    outer = circle(w, h, cx, cy, r)
    if shadow_op > 0:
        over(out, shadow(outer, 2, 3, 3.0, "night", shadow_op))
    over(out, fill(outer, vgrad(w, h, [(0, "gold_light"), (0.5, rim), (1, "gold_dark")], cy - r, cy + r)))
    emboss(out, outer, 1.5, 0.6, 0.4)
    inner = circle(w, h, cx, cy, r - rim_w)
    face_arr = radial(w, h, cx - r * 0.3, cy - r * 0.4, r * 1.6,
                      [(0, mix(face, "white", 0.3)), (0.6, face), (1, mix(face, "black", 0.35))])
    over(out, fill(inner, face_arr))
    over(out, inner_shadow(inner, 2.0, 1, 1, "night", 0.5))
    gloss = np.clip(ellipse(w, h, (cx - r * 0.62, cy - r * 0.8, cx + r * 0.62, cy - r * 0.05)) * inner, 0, 1)
    over(out, fill(blur(gloss, 1.2), col("white", 0.22)))
    return out


def icon_shadowed(m, color, sh_dx=1, sh_dy=2, sh_sigma=1.5, sh_op=0.6, bevel_r=1.2):
    """A coloured glyph/icon with its own small drop shadow and bevel."""
    h, w = m.shape
    out = layer(w, h)
    over(out, shadow(m, sh_dx, sh_dy, sh_sigma, "night", sh_op))
    if isinstance(color, np.ndarray):
        over(out, fill(m, color))
    else:
        over(out, fill(m, vgrad(w, h, [(0, mix(color, "white", 0.25)), (1, mix(color, "black", 0.15))])))
    emboss(out, m, bevel_r, 0.45, 0.35)
    return out


def frames(frame_layers):
    """Concatenates equal frames side by side."""
    return np.concatenate(frame_layers, axis=1)


def button_states(base, kind="plaque"):
    """The five button frames from one drawn normal state: normal, hover, pressed, selected, inactive."""
    h, w = base.shape[:2]
    normal = base.copy()
    hover = base.copy()
    hover[..., :3] = np.clip(hover[..., :3] * 1.12 + 0.05, 0, 1)
    a = base[..., 3]
    halo = blur_zero(a, 3.0)
    hov = layer(w, h)
    over(hov, fill(np.clip(halo * 0.9 - a * 0.5, 0, 1), "gold_light"))
    over(hov, hover)
    pressed = np.zeros_like(base)
    pressed[1:, 1:] = base[:-1, :-1]
    pressed[..., :3] *= 0.82
    selected = layer(w, h)
    over(selected, fill(np.clip(halo * 1.3 - a * 0.4, 0, 1), "dusk_glow"))
    sel = base.copy()
    sel[..., :3] = np.clip(sel[..., :3] * 1.05 + np.array([0.06, 0.04, -0.02], dtype=np.float32), 0, 1)
    over(selected, sel)
    inactive = base.copy()
    grey = (inactive[..., 0] * 0.3 + inactive[..., 1] * 0.55 + inactive[..., 2] * 0.15)[..., None]
    inactive[..., :3] = grey * 0.62 + 0.04
    inactive[..., 3] *= 0.85
    return [normal, hov, pressed, selected, inactive]


def save_png(arr, path):
    to_image(arr).save(path, "PNG", optimize=False, compress_level=9)


def save_jpg(arr, path, quality=90):
    to_image(arr).convert("RGB").save(path, "JPEG", quality=quality, optimize=True, subsampling=0)
