"""Font generator: bitmap fonts in the BMFont XML layout, rendered from Debian's DejaVu fonts.

Each glyph cell is the glyph's advance plus a fixed left and right padding; the padding adds up to
minus the letter spacing the game applies to that font, so text advances by the natural widths. All
cells of a font have the same height, and every glyph carries the same y offset, chosen so that a
single line drawn with the centre anchor is visually centred on its position (the game moves such a
line up by lineHeight / divisor and draws each glyph around the centre of the smallest-coded glyph).
The smallest code is a blank reference glyph (code 1) whose centre is exactly (pad_left, height / 2),
so glyphs land where the pen is. Several page pictures can share one description (the outlined bold
font uses the bold font's rectangles).

generate(stage_dir, source_dir, ctx) writes <stage>/data/fonts/<name>.fnt and the page pictures.
"""

import json
import os
from xml.sax.saxutils import quoteattr

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import tsv

REPOSITORY = "data/fonts"
FONT_FILES = {
    "sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "sans_bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "serif_bold": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "cjk": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
}
REFERENCE_CODE = 1
STROKE_WIDTH = 2
STROKE_COLOUR = (11, 15, 38)
TEXT_SUFFIXES = (".tsv", ".txt", ".xml", ".csv")


def wanted_chars(cfg, source_dir):
    chars = set()
    for lo, hi in cfg["ranges"]:
        chars.update(chr(c) for c in range(lo, hi + 1))
    chars.update(cfg["extra_chars"])
    for folder in cfg["scan_folders"]:
        root = os.path.join(source_dir, folder)
        for base, dirs, files in os.walk(root):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) >= 32)
    chars.discard("\x7f")
    chars = {c for c in chars if not 0x80 <= ord(c) < 0xA0 and not 0xD800 <= ord(c) < 0xE000 and ord(c) <= 0xFFFF}
    return sorted(chars)


def letter_spacings(source_dir):
    """The letter spacings the strings table gives the fonts (key -> int), when it can be read."""
    path = os.path.join(source_dir, "texts", "strings.tsv")
    found = {}
    if os.path.isfile(path):
        for _, cells in tsv.read_rows(path):
            if len(cells) < 2 or not cells[0].endswith("_letterspace"):
                continue
            try:
                found[cells[0]] = int(cells[1])
            except ValueError:
                continue  # not a number: the font keeps its own spacing
    return found


class GlyphSource:
    """A primary font with a fallback for characters the primary font lacks."""

    def __init__(self, kind, size):
        self.font = ImageFont.truetype(FONT_FILES[kind], size)
        self.fallback = ImageFont.truetype(FONT_FILES["cjk"], size)
        self._missing = self._signature(self.font, "\ue000")

    @staticmethod
    def _signature(font, ch):
        m = font.getmask(ch)
        return (m.size, bytes(m))

    def pick(self, ch):
        if ch == " " or self._signature(self.font, ch) != self._missing:
            return self.font
        return self.fallback


def layout(spec, chars, source):
    """Cell rectangles: code -> (x, y, w, h, advance, font)."""
    asc, desc = source.font.getmetrics()
    cell_h = spec["pad_top"] + asc + desc + spec["pad_bottom"]
    page_w = spec["page_width"]
    cells = {}
    x, y = 1, 1
    entries = [(REFERENCE_CODE, None)] + [(ord(c), c) for c in chars]
    for code, ch in entries:
        if ch is None:
            adv, font = 0, source.font
        else:
            font = source.pick(ch)
            adv = int(round(font.getlength(ch)))
        w = adv + spec["pad_left"] + spec["pad_right"]
        if x + w + 1 > page_w:
            x, y = 1, y + cell_h + 1
        cells[code] = (x, y, w, cell_h, adv, font, ch)
        x += w + 1
    page_h = 1
    while page_h < y + cell_h + 1:
        page_h *= 2
    return cells, cell_h, asc, page_w, page_h


def render_page(spec, cells, asc, size, style):
    w, h = size
    baseline = spec["pad_top"] + asc
    glyphs = Image.new("L", (w, h), 0)
    dg = ImageDraw.Draw(glyphs)
    outline = Image.new("L", (w, h), 0)
    do = ImageDraw.Draw(outline)
    for code, (x, y, cw, ch_, adv, font, ch) in cells.items():
        if ch is None or ch == " ":
            continue
        pos = (x + spec["pad_left"], y + baseline)
        dg.text(pos, ch, font=font, fill=255, anchor="ls")
        if style == "stroke":
            do.text(pos, ch, font=font, fill=255, anchor="ls", stroke_width=STROKE_WIDTH, stroke_fill=255)
    g = np.asarray(glyphs, dtype=np.float32) / 255.0
    rgba = np.zeros((h, w, 4), dtype=np.float32)
    rgba[..., :3] = 1.0
    if style == "plain":
        rgba[..., 3] = g
    elif style == "stroke":
        o = np.asarray(outline.filter(ImageFilter.GaussianBlur(0.4)), dtype=np.float32) / 255.0
        o = np.maximum(o, g)
        col = np.array(STROKE_COLOUR, dtype=np.float32) / 255.0
        rgba[..., :3] = col * (1 - g[..., None]) + g[..., None]
        rgba[..., 3] = o
    else:  # soft drop shadow under white glyphs
        sh = Image.new("L", (w, h), 0)
        sh.paste(glyphs, (1, 2))
        s = np.asarray(sh.filter(ImageFilter.GaussianBlur(1.2)), dtype=np.float32) / 255.0 * 0.75
        a = g + s * (1 - g)
        safe = np.where(a > 1e-6, a, 1)
        col = np.array(STROKE_COLOUR, dtype=np.float32) / 255.0
        rgba[..., :3] = (g[..., None] + col * (s * (1 - g))[..., None]) / safe[..., None]
        rgba[..., 3] = a
    # keep every cell inside its own rectangle (no bleeding into neighbours)
    keep = np.zeros((h, w), dtype=bool)
    for x, y, cw, ch_, *_ in cells.values():
        keep[y:y + ch_, x:x + cw] = True
    rgba[~keep] = 0
    return Image.fromarray((np.clip(rgba, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


def description(spec, cells, cell_h, page_size, page_file, offset_y):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<font>",
             '  <info face=%s size="%d" bold="%d" italic="0" charset="" unicode="1" stretchH="100" smooth="1" aa="1" '
             'padding="0,%d,0,%d" spacing="1,1"/>' % (quoteattr(spec["file"]), spec["size"], int("bold" in spec["file"]),
                                                   spec["pad_right"], spec["pad_left"]),
             '  <common lineHeight="%d" base="%d" scaleW="%d" scaleH="%d" pages="1" packed="0"/>'
             % (spec["line_height"], cell_h, page_size[0], page_size[1]),
             "  <pages>",
             '    <page id="0" file=%s/>' % quoteattr(page_file),
             "  </pages>",
             '  <chars count="%d">' % len(cells)]
    for code in sorted(cells):
        x, y, w, h, adv, font, ch = cells[code]
        lines.append('    <char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="0" yoffset="%d" xadvance="%d" '
                     'page="0" chnl="15"/>' % (code, x, y, w, h, offset_y, adv))
    lines += ["  </chars>", "</font>", ""]
    return "\n".join(lines)


def vertical_offset(spec, source, cell_h, asc):
    """y offset that centres a single line drawn with the centre anchor."""
    cap = source.font.getbbox("H", anchor="ls")
    x_h = source.font.getbbox("x", anchor="ls")
    middle = spec["pad_top"] + asc + (cap[1] + x_h[1]) / 4.0  # between the x-height and the cap height
    return int(round(cell_h // 2 + int(spec["line_height"] / spec["divisor"]) - middle))


def generate(stage_dir, source_dir, ctx):
    with open(os.path.join(source_dir, "fonts", "fonts.json"), encoding="utf-8") as f:
        cfg = json.load(f)
    chars = wanted_chars(cfg, source_dir)
    spacings = letter_spacings(source_dir)
    out_dir = os.path.join(stage_dir, REPOSITORY)
    os.makedirs(out_dir, exist_ok=True)
    written = {}
    for spec in cfg["fonts"]:
        spec = dict(spec)
        key = spec.get("spacing_key")
        if key and key in spacings:
            total = -spacings[key]
            spec["pad_left"], spec["pad_right"] = total // 2, total - total // 2
        source = GlyphSource(spec["file"], spec["size"])
        cells, cell_h, asc, pw, ph = layout(spec, chars, source)
        offset_y = vertical_offset(spec, source, cell_h, asc)
        pages = list(spec["styles"].items())
        for page_file, style in pages:
            render_page(spec, cells, asc, (pw, ph), style).save(os.path.join(out_dir, page_file), "PNG", compress_level=9)
            written[page_file] = (REPOSITORY, pw, ph)
        fnt = spec["name"] + ".fnt"
        with open(os.path.join(out_dir, fnt), "w", encoding="utf-8", newline="\n") as f:
            f.write(description(spec, cells, cell_h, (pw, ph), pages[0][0], offset_y))
        written[fnt] = (REPOSITORY, 0, 0)
    return written
