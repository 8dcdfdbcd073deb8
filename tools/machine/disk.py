"""Disk images with one FAT partition, and the flash chip: read and written while the machine is off."""

import re
import struct
import subprocess
import zlib
from pathlib import Path

DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"

SECTOR = 512
PARTITION_START = 2048
DISK_SIGNATURE_OFFSET = 440
PARTITION_TYPE_FAT32 = 0x0C


class Disk:
    def __init__(self, path, bus="sata", model="Tovu Virtual Disk"):
        self.path, self.bus, self.model = Path(path), bus, model

    def format(self, files=(), megabytes=64, label="TOVU"):
        """files maps paths on the disk to bytes, or to the files that hold them."""
        sectors = (megabytes << 20) // SECTOR - PARTITION_START
        with self.path.open("wb") as image:
            image.truncate(megabytes << 20)
            image.seek(DISK_SIGNATURE_OFFSET)
            image.write(struct.pack("<I2x4xB3xII48x2s", zlib.crc32(self.path.name.encode()), PARTITION_TYPE_FAT32,
                                    PARTITION_START, sectors, b"\x55\xaa"))
        self._mtool("mformat", "-F", "-T", sectors, "-h", 64, "-s", 32, "-H", PARTITION_START, "-v", label, "::")
        for name, content in dict(files).items():
            self.write(name, content)
        return self

    def write(self, name, content):
        existing = self._entries()
        for folder in reversed(Path(name).parents[:-1]):
            if f"{folder}/" not in existing:
                self._mtool("mmd", f"::{folder}")
        data = content.read_bytes() if isinstance(content, Path) else content
        self._mtool("mcopy", "-o", "-", f"::{name}", data=data)

    def read(self, name):
        return self._mtool("mcopy", f"::{name}", "-")

    def files(self):
        return sorted(entry for entry in self._entries() if not entry.endswith("/"))

    def free_space(self):
        return int(re.search(rb"([\d ]+) bytes free", self._mtool("mdir", "::"))[1].replace(b" ", b""))

    def _entries(self):
        # An empty disk makes the listing fail.
        listing = self._mtool("mdir", "-/", "-a", "-b", "::", check=False)
        return [line.removeprefix("::/") for line in listing.decode().splitlines()]

    def _mtool(self, tool, *arguments, data=b"", check=True):
        command = [tool, "-i", f"{self.path}@@{PARTITION_START * SECTOR}", *map(str, arguments)]
        result = subprocess.run(command, input=data, capture_output=True)
        if check and result.returncode != 0:
            raise OSError(f"{' '.join(command)}: {result.stderr.decode().strip()}")
        return result.stdout


class FlashChip:
    """The board starts from the update in it, or from its own firmware while there is no valid one."""

    SIZE = 16 << 20
    bus = "flash"

    def __init__(self, path):
        self.path = Path(path)

    def erase(self):
        self.path.write_bytes(b"\xff" * self.SIZE)
        return self

    def holds(self, capsule):
        return self.path.read_bytes().startswith(capsule)

    def is_erased(self):
        return not self.path.read_bytes().strip(b"\xff")
