#!/usr/bin/env python3
"""Prints the characters Japanese names are written with, for the browser build's
fuller face (fetched the first time a text holds a character the shipped subset
lacks, such as another player's name in the ranking).

Usage: tools/web/name_chars.py > names.txt

They are what Windows-31J encodes: JIS X 0208's two levels of kanji and the
vendors' extensions with the variants names use (髙, 﨑), without its private-use
area; and a few name variants outside it (𠮷).
"""
import sys

OUTSIDE = "𠮷"


def main():
    chars = set(OUTSIDE)
    for lead in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD)):
        for trail in range(0x40, 0xFD):
            try:
                ch = bytes([lead, trail]).decode("cp932")
            except UnicodeDecodeError:
                continue
            if not 0xE000 <= ord(ch) <= 0xF8FF:
                chars.add(ch)
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
