"""Makes an HII font package list of the text-mode glyphs that the strings need beyond Latin-1."""

import argparse
import struct
from pathlib import Path
from uuid import UUID

from pack_strings import HII_PACKAGE_END, LANGUAGES, package, parse

PACKAGE_LIST = UUID("1B94F6C3-D807-4A25-8E6A-93C52D70B1F4")
HII_PACKAGE_SIMPLE_FONTS = 0x07
GLYPH_WIDE = 0x02
LAST_STOCK_CHARACTER = "\xff"
# The font's cells are 16 rows high; these margins put its base line on that of the firmware's 19 rows.
ABOVE, BELOW = bytes(1), bytes(2)


def needed_characters(sources):
    texts = [name for _, name in LANGUAGES.values()]
    texts += [text for path in sources for string in parse(path) for text in string.texts.values()]
    return sorted({character for text in texts for character in text if character > LAST_STOCK_CHARACTER})


def emboldened(row):
    """The firmware's letters have double stems. Gaps of one pixel stay open."""
    return row | (row >> 1 & ~(row << 1))


def font_package(font, characters):
    narrow, wide = [], []
    for character in characters:
        rows = bytes.fromhex(font[f"{ord(character):04X}"])
        if len(rows) == 16:
            narrow.append(struct.pack("<HB", ord(character), 0) + ABOVE + bytes(map(emboldened, rows)) + BELOW)
        else:
            halves = b"".join(ABOVE + rows[half::2] + BELOW for half in (0, 1))
            wide.append(struct.pack("<HB", ord(character), GLYPH_WIDE) + halves + bytes(3))
    return package(HII_PACKAGE_SIMPLE_FONTS, struct.pack("<HH", len(narrow), len(wide)) + b"".join(narrow + wide))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--font", type=Path, required=True, help="a bitmap font in Unifont's .hex format")
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("sources", nargs="*", help="*.strings files")
    arguments = parser.parse_args()
    font = dict(line.split(":") for line in arguments.font.read_text().split())
    packages = font_package(font, needed_characters(arguments.sources)) + package(HII_PACKAGE_END, b"")
    arguments.output.write_bytes(PACKAGE_LIST.bytes_le + struct.pack("<I", 20 + len(packages)) + packages)


if __name__ == "__main__":
    main()
