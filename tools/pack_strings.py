#!/usr/bin/python3
"""Packs *.strings files into HII string packages and one C++ header of ids per file.

    # A comment.
    STR_SAVE_CHANGES = 41       the id is optional; without one the packer assigns it
      en: Save %d changes?
      fr es: ...                several languages may share a line
    STR_RPM
      all: "%d RPM "            the same in every language; quotes keep blanks at the ends

Every string needs all of: en fr de es ru ja ko zht zhs. Escapes: \\n \\r \\t \\e \\\\ \\" \\uXXXX.
"""

import argparse
import re
import struct
import sys
import uuid
import zlib
from dataclasses import dataclass, field
from pathlib import Path

# Tag -> language code and the language's own name, in package order. The first is the fallback.
LANGUAGES = {
    "en": ("en-US", "English"),
    "fr": ("fr-FR", "Français"),
    "zht": ("zh-Hant", "繁體中文"),
    "zhs": ("zh-Hans", "简体中文"),
    "ja": ("ja-JP", "日本語"),
    "de": ("de-DE", "Deutsch"),
    "es": ("es-ES", "Español"),
    "ru": ("ru-RU", "Русский"),
    "ko": ("ko-KR", "한국어"),
}
LANGUAGE_NAME_ID = 1

# Assigned ids come in blocks; the ids above them are left for the strings that are added at run time.
BLOCK_SIZE = 0x80
BLOCKS = range(0x1000 // BLOCK_SIZE, 0x8000 // BLOCK_SIZE)

HII_PACKAGE_STRINGS, HII_PACKAGE_END = 0x04, 0xDF
SIBT_END, SIBT_STRING_UCS2, SIBT_SKIP2 = 0x00, 0x14, 0x21

NAME_LINE = re.compile(r"(STR_[A-Z0-9_]+)(?:\s*=\s*(0x[0-9A-Fa-f]+|[1-9][0-9]*))?\s*(?:#.*)?")
TEXT_LINE = re.compile(r"\s+([a-z]+(?: [a-z]+)*):(.*)")
CONVERSION = re.compile(r"%%|%0?(?:\d+|\*)?l?[sSacgGrdiuxX]")
# The face that covers every language draws these as wide as an ideograph, which leaves a gap in alphabetic text.
WIDE_QUOTES = re.compile("[\u2018\u2019\u201C\u201D]")
ALPHABETIC = {"en", "fr", "de", "es", "ru"}
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", "\\": "\\", '"': '"'}


class SourceError(Exception):
    pass


@dataclass
class String:
    name: str
    id: int | None
    place: str
    texts: dict = field(default_factory=dict)


def unescape(text, place):
    def replace(match):
        if len(match[1]) == 5:
            return chr(int(match[1][1:], 16))
        if match[1] not in ESCAPES:
            raise SourceError(f"{place}: unknown escape {match[0]}")
        return ESCAPES[match[1]]

    text = text.strip()
    if len(text) >= 2 and text[0] == text[-1] == '"':
        text = text[1:-1]
    elif not text:
        raise SourceError(f'{place}: no text (write "" for an empty one)')
    text = re.sub(r"\\(u[0-9A-Fa-f]{4}|.?)", replace, text)
    if any(not 0 < ord(character) <= 0xFFFF for character in text):
        raise SourceError(f"{place}: a character that UCS-2 cannot hold")
    return text


def add_text(string, tags, text, place):
    for tag in LANGUAGES if tags == ["all"] else tags:
        if tag not in LANGUAGES or tag in string.texts:
            raise SourceError(f"{place}: unknown or repeated language '{tag}'")
        string.texts[tag] = text


def check_translations(string):
    missing = [tag for tag in LANGUAGES if tag not in string.texts]
    if missing:
        raise SourceError(f"{string.place}: {string.name} lacks {' '.join(missing)}")
    for tag, text in string.texts.items():
        if CONVERSION.findall(text) != CONVERSION.findall(string.texts["en"]):
            raise SourceError(f"{string.place}: {string.name} has other format conversions in {tag} than in en")
        if tag in ALPHABETIC and WIDE_QUOTES.search(text):
            raise SourceError(f"{string.place}: {string.name} has a quotation mark in {tag} as wide as an ideograph")


def parse(path):
    """The strings of one file, in order."""
    strings = []
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").split("\n"), 1):
        place = f"{path}:{number}"
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if match := NAME_LINE.fullmatch(line):
            strings.append(String(match[1], match[2] and int(match[2], 0), place))
        elif strings and (match := TEXT_LINE.fullmatch(line)):
            add_text(strings[-1], match[1].split(), unescape(match[2], place), place)
        else:
            raise SourceError(f"{place}: expected 'STR_NAME [= id]' or an indented 'language: text'")
    for string in strings:
        check_translations(string)
    return strings


def assign_ids(subjects):
    """A file's block follows from its name, so that editing one file leaves the headers of the others alone."""
    taken = {string.id // BLOCK_SIZE for strings in subjects.values() for string in strings if string.id}
    for subject, strings in sorted(subjects.items()):
        start = zlib.crc32(subject.encode()) % len(BLOCKS)
        free = (block for block in [*BLOCKS[start:], *BLOCKS[:start]] if block not in taken)
        for position, string in enumerate([string for string in strings if not string.id]):
            if position % BLOCK_SIZE == 0:
                block = next(free)
                taken.add(block)
            string.id = block * BLOCK_SIZE + position % BLOCK_SIZE


def check_unique(strings):
    seen = {LANGUAGE_NAME_ID: "the language's name"}
    for string in strings:
        if string.id >= BLOCKS.stop * BLOCK_SIZE:
            raise SourceError(f"{string.place}: id {string.id} is kept for run-time strings")
        for key in (string.name, string.id):
            if key in seen:
                raise SourceError(f"{string.place}: {key} is already used by {seen[key]}")
            seen[key] = f"{string.name} at {string.place}"


def load(paths):
    """Subject -> its checked strings, each with its id."""
    subjects = {Path(path).stem: parse(path) for path in paths}
    assign_ids(subjects)
    check_unique(string for strings in subjects.values() for string in strings)
    return subjects


def package(kind, body):
    return struct.pack("<I", (4 + len(body)) | kind << 24) + body


def string_package(tag, strings):
    code, name = LANGUAGES[tag]
    texts = {LANGUAGE_NAME_ID: name} | {string.id: string.texts[tag] for string in strings}
    blocks = bytearray()
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            blocks += struct.pack("<BH", SIBT_SKIP2, string_id - next_id)
        blocks += bytes([SIBT_STRING_UCS2]) + (text + "\0").encode("utf-16-le")
        next_id = string_id + 1
    blocks.append(SIBT_END)
    # HdrSize, StringInfoOffset, LanguageWindow, LanguageName, Language
    layout = struct.Struct(f"<II32xH{len(code) + 1}s")
    size = 4 + layout.size
    return package(HII_PACKAGE_STRINGS, layout.pack(size, size, LANGUAGE_NAME_ID, code.encode()) + blocks)


def package_list(guid, subjects):
    strings = [string for strings in subjects.values() for string in strings]
    body = b"".join(string_package(tag, strings) for tag in LANGUAGES) + package(HII_PACKAGE_END, b"")
    return guid.bytes_le + struct.pack("<I", 20 + len(body)) + body


def header(subject, strings, namespace):
    body = "enum : UINT16 {\n" + "".join(f"  {string.name} = {string.id},\n" for string in strings) + "};\n"
    if namespace:
        body = f"namespace {namespace} {{\n{body}}}\n"
    return f'// Generated from {subject}.strings.\n#pragma once\n\n#include "platform/uefi/Base.h"\n\n{body}'


def write_if_changed(path, content):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != content:
        path.write_bytes(content)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--guid", type=uuid.UUID, required=True, help="of the package list")
    parser.add_argument("--output", type=Path, required=True, help="the package list")
    parser.add_argument("--headers", type=Path, required=True, help="folder for the headers")
    parser.add_argument("--namespace", help="C++ namespace of the ids")
    parser.add_argument("sources", nargs="*")
    arguments = parser.parse_args()
    try:
        subjects = load(arguments.sources)
    except SourceError as error:
        sys.exit(str(error))
    for subject, strings in subjects.items():
        write_if_changed(arguments.headers / f"{subject}.h", header(subject, strings, arguments.namespace).encode())
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_bytes(package_list(arguments.guid, subjects))


if __name__ == "__main__":
    main()
