"""The one reader of the content's tab-separated tables (levels.tsv, play.tsv, strings.tsv)."""

import os


def read_rows(path, cells=None):
    """The rows of a table as (line number, list of cells), in file order. Blank lines and lines
    starting with '#' are skipped. With `cells`, a row of another width stops the build, naming
    the file and the line."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            row = line.split("\t")
            if cells is not None and len(row) != cells:
                raise SystemExit("%s line %d: %d cells, %d wanted" %
                                 (os.path.basename(path), number, len(row), cells))
            rows.append((number, row))
    return rows
