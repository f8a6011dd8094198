#!/usr/bin/python3
"""Contact sheets of every generated picture, for looking at the art as a whole.

Usage:
  /usr/bin/python3 tools/content/art/contact_sheet.py [--stage DIR] [--out DIR] [--source content]

With --stage, the pictures of an existing staging tree (or a game folder's Resources/) are shown;
without it the art and font generators run into a temporary folder first. Sheets are written as
<out>/contact_<n>.png (default out: build/contact_sheet below the source tree's parent), each picture
drawn at its own size (large ones scaled down) over a checker so transparency shows, with its name
and size under it.
"""

import argparse
import os
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.dont_write_bytecode = True

SHEET_W = 1600
MAX_CELL_W = 520
MAX_CELL_H = 400
LABEL = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
IMAGE_EXT = (".png", ".jpg")


def collect(root):
    items = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for f in sorted(files):
            if f.lower().endswith(IMAGE_EXT):
                path = os.path.join(folder, f)
                items.append((os.path.relpath(path, root), path))
    return items


def checker(w, h, size=8):
    img = Image.new("RGB", (w, h), (46, 52, 70))
    d = ImageDraw.Draw(img)
    for y in range(0, h, size):
        for x in range((y // size) % 2 * size, w, size * 2):
            d.rectangle([x, y, x + size - 1, y + size - 1], fill=(62, 70, 92))
    return img


def order_key(item):
    rel = item[0]
    groups = ("tiles", "surfaces/options", "btns", "surface/", "fonts", "trophies", "particles", "logos", "_game")
    for i, g in enumerate(groups):
        if g in rel:
            return (i, rel)
    return (len(groups), rel)


def build(items, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    pages, page = [], []
    x = y = row_h = 0
    for rel, path in sorted(items, key=order_key):
        img = Image.open(path).convert("RGBA")
        w, h = img.size
        s = min(1.0, MAX_CELL_W / w, MAX_CELL_H / h)
        tw, th = max(1, int(w * s)), max(1, int(h * s))
        cell_w, cell_h = max(tw, 120) + 12, th + 30
        if x + cell_w > SHEET_W:
            x, y, row_h = 0, y + row_h, 0
        if y + cell_h > 1800 and page:
            pages.append(page)
            page, x, y, row_h = [], 0, 0, 0
        page.append((x, y, rel, img.resize((tw, th), Image.LANCZOS) if s < 1 else img, w, h))
        x += cell_w
        row_h = max(row_h, cell_h)
    if page:
        pages.append(page)
    written = []
    for n, page in enumerate(pages, 1):
        height = max(py + pic.height + 30 for _, py, _, pic, _, _ in page) + 6
        sheet = Image.new("RGB", (SHEET_W, height), (20, 22, 30))
        d = ImageDraw.Draw(sheet)
        for px, py, rel, pic, w, h in page:
            bg = checker(pic.width, pic.height).convert("RGBA")
            bg.alpha_composite(pic)
            sheet.paste(bg.convert("RGB"), (px + 6, py + 4))
            d.text((px + 6, py + pic.height + 7), "%s  %dx%d" % (rel, w, h), font=LABEL, fill=(220, 220, 230))
        path = os.path.join(out_dir, "contact_%d.png" % n)
        sheet.save(path)
        written.append(path)
    return written


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--stage", help="staging tree or Resources folder to show")
    parser.add_argument("--source", default=os.path.join(HERE, "..", "..", "..", "content"))
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "..", "build", "contact_sheet"))
    args = parser.parse_args(argv)
    if args.stage:
        written = build(collect(args.stage), args.out)
    else:
        import art
        import fonts
        with tempfile.TemporaryDirectory() as tmp:
            ctx = {"seed": 20201213, "tmp": tmp}
            art.generate(tmp, os.path.abspath(args.source), ctx)
            fonts.generate(tmp, os.path.abspath(args.source), ctx)
            written = build(collect(tmp), args.out)
    for path in written:
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
