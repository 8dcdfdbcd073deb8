"""Finds the firmware's report of a processor exception on the serial line, and the source line behind it."""

import re
import struct
import subprocess

from . import BUILD

REPORT = re.compile(r"!!!! X64 Exception.*?(?:Find image|Can't find image).*?!!!!", re.DOTALL)
PLACE = re.compile(r"IP\(0x(\w+)\).*ImageBase=(\w+), EntryPoint=(\w+)")
ELF_ENTRY = struct.Struct("<24xQ")


def find(serial):
    """None when nothing has crashed."""
    report = REPORT.search(serial.decode("cp437"))
    return report and "\n".join([report[0], *source_lines(report[0])])


def source_lines(report):
    """The report names no image, so every one with that entry point is a candidate."""
    for numbers in PLACE.findall(report):
        address, base, entry = (int(number, 16) for number in numbers)
        for image in [*BUILD.glob("*.elf"), *BUILD.glob("tests/vm/*.elf")]:
            if ELF_ENTRY.unpack_from(image.read_bytes()) == (entry - base,):
                place = subprocess.check_output(["addr2line", "-Cfip", "-e", image, hex(address - base)], text=True)
                yield f"{image.stem}: {place.strip()}"
