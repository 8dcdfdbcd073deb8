"""How much of a flash chip the driver takes, with its fonts and pictures."""

import lzma

from rig import firmware

MIB = 1 << 20


def rows():
    volume = firmware("TovuSetup.fv").read_bytes()
    yield "TovuSetup.fv under xz", len(lzma.compress(volume)) / MIB, 3, "MiB", f"{len(volume) / MIB:.2f} MiB as it is"
