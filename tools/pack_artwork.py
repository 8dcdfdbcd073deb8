#!/usr/bin/python3
"""Renders SVG artwork, and packs rendered pictures for the board's picture provider."""

import argparse
import io
import struct
import subprocess
import sys
from pathlib import Path


def render(arguments):
    """The output's suffix chooses the format. BMP and JPEG have no alpha and get a black ground."""
    png = subprocess.run(["rsvg-convert", arguments.source], stdout=subprocess.PIPE, check=True).stdout
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    if arguments.output.suffix == ".png":
        arguments.output.write_bytes(png)
        return
    from PIL import Image  # slow to load, and most pictures do without

    picture = Image.open(io.BytesIO(png)).convert("RGBA")
    flat = Image.alpha_composite(Image.new("RGBA", picture.size, "black"), picture).convert("RGB")
    flat.save(arguments.output, quality=95, subsampling="4:4:4")


def pack(arguments):
    """Each picture, named <Name>.<id>.png, becomes its UINT16 id, its UINT32 size and its bytes."""
    pictures = {}
    for path in arguments.pictures:
        picture_id = int(path.name.split(".")[1])
        if not 0 < picture_id <= 0xFFFF:
            sys.exit(f"{path.stem}: ids run from 1 to 65535")
        if picture_id in pictures:
            sys.exit(f"{path.stem}: {pictures[picture_id].stem} has that id")
        pictures[picture_id] = path
    with arguments.output.open("wb") as package:
        for picture_id, path in sorted(pictures.items()):
            data = path.read_bytes()
            package.write(struct.pack("<HI", picture_id, len(data)) + data)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(required=True)
    rendering, packing = commands.add_parser("render"), commands.add_parser("pack")
    for command, run in (rendering, render), (packing, pack):
        command.add_argument("output", type=Path)
        command.set_defaults(run=run)
    rendering.add_argument("source", type=Path)
    packing.add_argument("pictures", type=Path, nargs="*")
    arguments = parser.parse_args()
    arguments.run(arguments)


if __name__ == "__main__":
    main()
