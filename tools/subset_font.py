#!/usr/bin/python3
"""Cuts a TrueType font down to the characters that the setup shows."""

import argparse
import logging
import re
from pathlib import Path

from fontTools import subset

# Kept whatever the strings say: other drivers' forms and file names use them too.
ALPHABETS = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin
    (0x0391, 0x03C9),  # Greek, for units
    (0x0400, 0x045F),  # Cyrillic
    (0x2010, 0x203A),  # punctuation
    (0x20AC, 0x2122),  # currency and letter-like signs
    (0x2190, 0x2265),  # arrows and mathematics
    (0x25A0, 0x2606),  # shapes
]

# In ems. Every face gets the same line, one that centres Latin capitals and ideographs in the text boxes.
ASCENT, DESCENT = 0.96, 0.24


def characters_of(paths):
    text = "".join(path.read_text(encoding="utf-8") for path in paths)
    return set(map(ord, text)) | {int(code, 16) for code in re.findall(r"\\u([0-9A-Fa-f]{4})", text)}


def write_subset(source, characters, output):
    options = subset.Options(font_number=0, layout_features=[], notdef_outline=True, name_IDs=["*"])
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "kern", "vhea", "vmtx"]
    font = subset.load_font(str(source), options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    em, line = font["head"].unitsPerEm, font["hhea"]
    line.ascent, line.descent, line.lineGap = round(ASCENT * em), -round(DESCENT * em), 0
    subset.save_font(font, str(output), options)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("font", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("texts", type=Path, nargs="*", help="files whose characters are kept too")
    arguments = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)

    characters = characters_of(arguments.texts)
    for first, last in ALPHABETS:
        characters.update(range(first, last + 1))

    # Most edits of the strings bring no new character, and then the font and everything built from it stay.
    record = arguments.output.with_suffix(".characters")
    wanted = repr((sorted(characters), arguments.font, [Path(p).stat().st_mtime for p in (arguments.font, __file__)]))
    if arguments.output.exists() and record.exists() and record.read_text() == wanted:
        return
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    write_subset(arguments.font, characters, arguments.output)
    record.write_text(wanted)


if __name__ == "__main__":
    main()
