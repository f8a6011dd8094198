"""Localization workbooks: content/texts/strings.tsv (key, English, German) becomes one
SpreadsheetML 2003 workbook per language, "strings.xml" in data/localization/en and
data/localization/de. Every key of content/texts/keys.txt must have a text in both languages, the
table may hold no other key, and both texts of a key must use the same format conversions. A text that
shows a count keeps its singular form under the key + "_one", with the conversions of the plural."""

import os
import re
from xml.sax.saxutils import escape

import tsv

LANGUAGES = (("en", 1), ("de", 2))  # folder below data/localization, column of strings.tsv
HEADER_KEY = "localization_key"
SINGULAR = "_one"  # the game's LEVEL_PANELS::SINGULAR_SUFFIX
CONVERSION = re.compile(r"%%|%0?\d*(?:\.\d+)?l?[a-zA-Z]")


def read_keys(path):
    keys = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                keys.append(line)
    return keys


def read_table(path):
    """Rows of (key, English, German) in file order, with \\n turned into line breaks."""
    return [tuple(c.replace("\\n", "\n") for c in cells) for _, cells in tsv.read_rows(path, 3)]


def check(rows, keys):
    errors = []
    seen = set()
    for key, en, de in rows:
        if key in seen:
            errors.append("key '%s' appears twice" % key)
        seen.add(key)
        if not en.strip() or not de.strip():
            errors.append("key '%s' lacks a text" % key)
        if CONVERSION.findall(en) != CONVERSION.findall(de):
            errors.append("key '%s' uses different conversions in English and German" % key)
    texts = {row[0]: row for row in rows}
    for key, en, de in rows:
        plural = texts.get(key[:-len(SINGULAR)]) if key.endswith(SINGULAR) else None
        if key.endswith(SINGULAR) and key != SINGULAR:
            if plural is None:
                errors.append("singular '%s' has no plural form" % key)
            elif CONVERSION.findall(en) != CONVERSION.findall(plural[1]):
                errors.append("singular '%s' uses other conversions than its plural" % key)
    wanted = set(keys)
    for key in keys:
        if key not in seen:
            errors.append("key '%s' has no row" % key)
    for key in seen - wanted - {HEADER_KEY}:
        errors.append("key '%s' is not used by the game" % key)
    return errors


def workbook(rows, column):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<?mso-application progid="Excel.Sheet"?>',
           '<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"',
           ' xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">',
           ' <Worksheet ss:Name="strings">',
           '  <Table ss:ExpandedColumnCount="2" ss:ExpandedRowCount="%d">' % len(rows)]
    for row in rows:
        key, text = row[0], row[column]
        out.append('   <Row><Cell><Data ss:Type="String">%s</Data></Cell>'
                   '<Cell><Data ss:Type="String">%s</Data></Cell></Row>'
                   % (escape(key), escape(text).replace("\n", "&#10;")))
    out += ["  </Table>", " </Worksheet>", "</Workbook>", ""]
    return "\n".join(out)


def generate(stage_dir, source_dir, ctx):
    folder = os.path.join(source_dir, "texts")
    rows = read_table(os.path.join(folder, "strings.tsv"))
    errors = check(rows, read_keys(os.path.join(folder, "keys.txt")))
    if errors:
        raise SystemExit("texts: " + "; ".join(errors))
    for language, column in LANGUAGES:
        target = os.path.join(stage_dir, "data", "localization", language)
        os.makedirs(target, exist_ok=True)
        with open(os.path.join(target, "strings.xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(workbook(rows, column))
