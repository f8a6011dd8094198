"""Configuration documents: every XML source under content/configs/ is staged under the same
relative path (the path names its repository: content/configs/XML/config/consts.xml becomes the
entry consts.xml of XML/config, content/configs/_main/legalinfo.xml a loose file of Resources/). Each document is checked to be well formed first; several game
documents have more than one top-level element, which the game's parser accepts, so the check
wraps them in one element."""

import os
import xml.etree.ElementTree as ET


def strip_declaration(text):
    if text.startswith("<?xml"):
        return text[text.index("?>") + 2:]
    return text


def check_xml(path):
    with open(path, "r", encoding="utf-8") as f:
        text = f.read()
    try:
        ET.fromstring("<check>" + strip_declaration(text) + "</check>")
    except ET.ParseError as e:
        raise SystemExit("configs: %s is not well formed: %s" % (path, e))


def generate(stage_dir, source_dir, ctx):
    root = os.path.join(source_dir, "configs")
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(".xml"):
                continue
            src = os.path.join(folder, name)
            check_xml(src)
            rel = os.path.relpath(src, root)
            dst = os.path.join(stage_dir, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            with open(src, "rb") as f, open(dst, "wb") as out:
                out.write(f.read())
