#!/usr/bin/env python3
"""Prints every character the game can show, for subsetting the browser build's fonts.

Usage: tools/web/collect_chars.py REPO_ROOT > chars.txt

The characters come from what the game draws: the readable master data and help
(content/), the layout templates and the terms (assets/), the texts written in
code (the string literals of src/), and the tables the tools build from (tools/).
To these are added every printable ASCII character, the full-width forms, the
kana and the Japanese punctuation, so that numbers, names and messages made at
run time always have their glyphs.
"""
import pathlib
import re
import sys

SOURCES = [
    ("content", ("*.json", "*.tsv")),
    ("assets/Prefabs", ("*.json",)),
    ("assets", ("kiyaku.txt",)),
    ("tools/content", ("*.tsv",)),
    ("src", ("*.cpp", "*.h")),
]
STRING_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
RANGES = [
    (0x20, 0x7E),      # ASCII
    (0x3000, 0x303F),  # Japanese punctuation
    (0x3040, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF01, 0xFF5E),  # full-width forms
    (0x2010, 0x2027),  # dashes, quotes, ellipsis
    (0x2190, 0x2193),  # arrows
    (0x25A0, 0x25CF),  # squares, triangles, circles
    (0x2600, 0x2606),  # stars
]


def texts(root):
    for folder, patterns in SOURCES:
        for pattern in patterns:
            for path in sorted((root / folder).rglob(pattern)):
                text = path.read_text(encoding="utf-8", errors="replace")
                if path.suffix in (".cpp", ".h"):
                    yield from STRING_LITERAL.findall(text)
                else:
                    yield text


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    chars = {chr(c) for lo, hi in RANGES for c in range(lo, hi + 1)}
    for text in texts(root):
        chars.update(ch for ch in text if ord(ch) >= 0x20 and ch != "\ufffd")
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
