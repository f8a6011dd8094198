#!/usr/bin/python3
"""Builds the game folder's content from the sources in content/.

Usage:
  /usr/bin/python3 tools/content/build_content.py --source content --out <build>/game \
      --pack-password P --audio-password A [--stage DIR] [--desktop DIR] [--stamp FILE]

Every generator module (tools/content/<name>/__init__.py with generate(stage_dir, source_dir, ctx))
writes files into <stage>/<repository>/<entry name>; "_main" stands for the loose files of
Resources/, "_game" for files beside the executable and "_desktop" for the files the installation
puts outside the game folder (the desktop icons), which go to the --desktop folder. The repository table below then turns the
staging tree into <out>/Resources/: zip packs (some protected with the traditional zip password) and
folders. Same sources and passwords give the same bytes: fixed seeds, sorted listings, fixed zip
timestamps, encryption headers derived from the content instead of a random source.
"""

import argparse
import concurrent.futures
import hashlib
import importlib
import os
import shutil
import struct
import sys
import tempfile
import time
import zlib

sys.dont_write_bytecode = True

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))

# Generator modules in the order they run.
MODULES = ("configs", "texts", "levels", "art", "fonts", "audio")

# Repository table: path below Resources/ -> (kind, password key). Kinds: "pack" (a zip file named
# exactly like the path, no extension) or "folder". Password keys name ctx entries; None = no password.
REPOSITORIES = {
    "XML/config": ("pack", "pack_password"),
    "XML/levels": ("pack", "pack_password"),
    "data/tiles": ("pack", None),
    "data/trophies": ("folder", None),
    "data/fonts": ("pack", "pack_password"),
    "data/btns": ("folder", None),
    "data/surface": ("pack", None),
    "data/particles": ("folder", None),
    "data/logos": ("pack", "pack_password"),
    "data": ("folder", None),
    "data/localization": ("folder", None),
    "data/localization/en": ("pack", "pack_password"),
    "data/localization/de": ("folder", None),
    "data/audio": ("pack", "audio_password"),
    "data/surfaces/options": ("folder", None),
}
MAIN_REPOSITORY = "_main"
GAME_FOLDER = "_game"
DESKTOP_FOLDER = "_desktop"

SEED = 20201213
# Packs written at the same time (the machine has two cores).
PACK_WORKERS = 2
# Every staged file and zip entry carries this time: 2020-01-01 00:00:00.
FIXED_TIME = (2020, 1, 1, 0, 0, 0)
# Names this driver writes into the game folder besides Resources/, so a rebuild can remove them.
GAME_FILES_LIST = ".content-files"


def warn(message):
    print("build_content: " + message, file=sys.stderr)


# ---------------------------------------------------------------------------------------------
# Zip packs with the traditional PKWARE encryption, written deterministically.

def _crc_table():
    table = []
    for n in range(256):
        c = n
        for _ in range(8):
            c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
        table.append(c)
    return table


CRC_TABLE = _crc_table()


class ZipCipher:
    """The traditional zip stream cipher (three 32-bit keys updated by the plain text)."""

    def __init__(self, password):
        self.k0, self.k1, self.k2 = 0x12345678, 0x23456789, 0x34567890
        for byte in password:
            self._update(byte)

    def _update(self, byte):
        t = CRC_TABLE
        self.k0 = t[(self.k0 ^ byte) & 0xFF] ^ (self.k0 >> 8)
        self.k1 = ((self.k1 + (self.k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        self.k2 = t[(self.k2 ^ (self.k1 >> 24)) & 0xFF] ^ (self.k2 >> 8)

    def encrypt(self, data):
        t = CRC_TABLE
        k0, k1, k2 = self.k0, self.k1, self.k2
        out = bytearray(len(data))
        for i, p in enumerate(data):
            tmp = (k2 | 2) & 0xFFFF
            out[i] = p ^ (((tmp * (tmp ^ 1)) >> 8) & 0xFF)
            k0 = t[(k0 ^ p) & 0xFF] ^ (k0 >> 8)
            k1 = ((k1 + (k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
            k2 = t[(k2 ^ (k1 >> 24)) & 0xFF] ^ (k2 >> 8)
        self.k0, self.k1, self.k2 = k0, k1, k2
        return bytes(out)


def _dos_time_date(stamp):
    year, month, day, hour, minute, second = stamp
    dos_time = (hour << 11) | (minute << 5) | (second // 2)
    dos_date = ((year - 1980) << 9) | (month << 5) | day
    return dos_time, dos_date


def write_zip(path, entries, password=None):
    """Writes a zip archive of (entry name, bytes) pairs in the given order.

    Entries are deflated (stored when deflating does not shrink them). With a password each entry
    is encrypted; its 12-byte header is derived from the password, the name and the content, and
    its check byte is the high byte of the CRC (no data descriptor), as readers expect.
    """
    dos_time, dos_date = _dos_time_date(FIXED_TIME)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pw = password.encode("utf-8") if password else None
    body = bytearray()
    central = bytearray()
    for name, data in entries:
        raw_name = name.encode("utf-8")
        crc = zlib.crc32(data) & 0xFFFFFFFF
        compressor = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
        packed = compressor.compress(data) + compressor.flush()
        method = 8
        if len(packed) >= len(data):
            packed, method = data, 0
        flags = 0x0800  # names are UTF-8
        if pw:
            flags |= 0x0001
            seed = hashlib.sha256(pw + b"\0" + raw_name + b"\0" + data).digest()
            header = seed[:11] + bytes([crc >> 24])
            cipher = ZipCipher(pw)
            packed = cipher.encrypt(header) + cipher.encrypt(packed)
        offset = len(body)
        local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, flags, method, dos_time, dos_date,
                            crc, len(packed), len(data), len(raw_name), 0)
        body += local + raw_name + packed
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 0x0314, 20, flags, method, dos_time,
                               dos_date, crc, len(packed), len(data), len(raw_name), 0, 0, 0, 0,
                               0o100644 << 16, offset) + raw_name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), len(central),
                      len(body), 0)
    with open(path, "wb") as out:
        out.write(bytes(body) + bytes(central) + end)


# ---------------------------------------------------------------------------------------------
# Staging tree -> game folder.

def list_files(root):
    """Every plain file below root as a sorted list of '/'-joined relative names."""
    names = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), root)
            names.append(rel.replace(os.sep, "/"))
    return sorted(names)


def staged_repositories(stage):
    """Repository paths present in the staging tree: folders whose files are entries of them.

    A staged folder is a repository when its path is in the table (or is _main/_game); files of a
    pack repository may sit in sub-folders (entry names with a folder part).
    """
    found = []
    for folder, dirs, files in os.walk(stage):
        rel = os.path.relpath(folder, stage).replace(os.sep, "/")
        if rel in REPOSITORIES or rel in (MAIN_REPOSITORY, GAME_FOLDER, DESKTOP_FOLDER):
            found.append(rel)
            if rel in REPOSITORIES and REPOSITORIES[rel][0] == "pack":
                dirs[:] = []  # sub-folders of a pack are entry folders
    return sorted(found)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def fix_time(path):
    stamp = time.mktime(FIXED_TIME + (0, 0, -1))
    os.utime(path, (stamp, stamp))


def copy_file(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with open(dst, "wb") as out:
        out.write(read(src))
    fix_time(dst)


def write_pack(job):
    """Writes one pack from its staged folder (run in a worker process); answers its path."""
    path, root, names, password = job
    write_zip(path, [(n, read(os.path.join(root, n))) for n in names], password)
    return path


def assemble(stage, out, desktop, ctx):
    """Turns the staging tree into <out>/Resources/, the loose game-folder files and <desktop>/."""
    resources = os.path.join(out, "Resources")
    for folder in (resources, desktop):
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        os.makedirs(folder)
    listed = os.path.join(out, GAME_FILES_LIST)
    if os.path.exists(listed):
        for name in read(listed).decode("utf-8").split("\n"):
            if name and os.path.isfile(os.path.join(out, name)):
                os.remove(os.path.join(out, name))
    errors = []
    repositories = staged_repositories(stage)
    claimed = set()
    packs = []
    for repo in repositories:
        root = os.path.join(stage, repo)
        if repo in REPOSITORIES and REPOSITORIES[repo][0] == "pack":
            names = list_files(root)
        else:
            names = sorted(n for n in os.listdir(root) if os.path.isfile(os.path.join(root, n)))
        claimed.update(repo + "/" + n for n in names)
        if repo == MAIN_REPOSITORY:
            for n in names:
                copy_file(os.path.join(root, n), os.path.join(resources, n))
        elif repo == GAME_FOLDER:
            for n in names:
                copy_file(os.path.join(root, n), os.path.join(out, n))
            with open(listed, "w", encoding="utf-8") as f:
                f.write("\n".join(names) + "\n")
        elif repo == DESKTOP_FOLDER:
            for n in names:
                copy_file(os.path.join(root, n), os.path.join(desktop, n))
        elif REPOSITORIES[repo][0] == "pack":
            key = REPOSITORIES[repo][1]
            packs.append((os.path.join(resources, repo), root, names, ctx[key] if key else None))
        else:
            for n in names:
                copy_file(os.path.join(root, n), os.path.join(resources, repo, n))
    # Packs are written side by side (the encryption is the slow part); the largest first.
    packs.sort(key=lambda p: -sum(os.path.getsize(os.path.join(p[1], n)) for n in p[2]))
    with concurrent.futures.ProcessPoolExecutor(max_workers=PACK_WORKERS) as pool:
        for done in pool.map(write_pack, packs):
            fix_time(done)
    # Anything staged outside a repository (or inside a folder repository's sub-folder) would be
    # invisible to the game: refuse it.
    for name in list_files(stage):
        if name not in claimed:
            errors.append("staged file belongs to no repository: " + name)
    return errors


def run_modules(stage, source, ctx, only):
    sys.path.insert(0, TOOLS_DIR)
    timings = []
    for name in MODULES:
        if only and name not in only:
            continue
        started = time.time()
        module = importlib.import_module(name)
        module.generate(stage, source, ctx)
        timings.append((name, time.time() - started))
    return timings


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", required=True, help="the content/ folder")
    parser.add_argument("--out", required=True, help="the game folder to fill")
    parser.add_argument("--pack-password", required=True)
    parser.add_argument("--audio-password", required=True)
    parser.add_argument("--stage", help="staging folder (default: <out>.stage)")
    parser.add_argument("--desktop", help="folder of the desktop icons (default: <out>.desktop-files)")
    parser.add_argument("--stamp", help="file touched after a successful build")
    parser.add_argument("--only", action="append", help="run only these modules (debugging)")
    args = parser.parse_args(argv)

    source = os.path.abspath(args.source)
    out = os.path.abspath(args.out)
    stage = os.path.abspath(args.stage or out + ".stage")
    desktop = os.path.abspath(args.desktop or out + ".desktop-files")
    started = time.time()
    if os.path.isdir(stage):
        shutil.rmtree(stage)
    os.makedirs(stage)
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="mahjong-content-") as tmp:
        ctx = {
            "seed": SEED,
            "pack_password": args.pack_password,
            "audio_password": args.audio_password,
            "tmp": tmp,
        }
        timings = run_modules(stage, source, ctx, args.only)
        assembled = time.time()
        errors = assemble(stage, out, desktop, ctx)
    for e in errors:
        warn(e)
    if errors:
        return 1
    parts = ", ".join("%s %.1fs" % t for t in timings)
    print("build_content: %s; packing %.1fs; total %.1fs" %
          (parts, time.time() - assembled, time.time() - started))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
