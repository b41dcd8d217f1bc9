#!/usr/bin/env python3
"""Writes manifest.txt in the asset folder: one line per asset, "SIZE CRC32 NAME",
with the size in bytes and the CRC-32 (as zlib computes it) in 8 hex digits.
The game checks every asset against it at start-up.

usage: write_manifest.py ASSET_DIR NAMES_FILE   (NAMES_FILE: one asset name a line)
"""
import os
import sys
import zlib


def main():
    asset_dir, names_file = sys.argv[1], sys.argv[2]
    with open(names_file, encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip()]
    lines = []
    for name in names:
        with open(os.path.join(asset_dir, name), "rb") as f:
            data = f.read()
        lines.append(f"{len(data)} {zlib.crc32(data):08x} {name}\n")
    text = "".join(lines)
    manifest = os.path.join(asset_dir, "manifest.txt")
    # Left alone when nothing changed, so that nothing depending on it is made again.
    try:
        with open(manifest, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(manifest + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(manifest + ".new", manifest)


if __name__ == "__main__":
    main()
