"""Boot options as they lie in NVRAM."""

import struct

ACTIVE, HIDDEN = 1, 8
END_OF_PATH = b"\x7f\xff\x04\x00"


def file_path(name):
    text = f"{name}\0".encode("utf-16-le")
    return struct.pack("<BBH", 4, 4, 4 + len(text)) + text + END_OF_PATH


def load_option(description, path, attributes=ACTIVE):
    return struct.pack("<IH", attributes, len(path)) + f"{description}\0".encode("utf-16-le") + path


def option_on_partition(disk, file, description=None, attributes=ACTIVE):
    """In the short form that operating systems write: only the partition and the file."""
    with open(disk.path, "rb") as image:
        signature, start, size = struct.unpack("<440xI10xII", image.read(462))
    partition = struct.pack("<BBHIQQI12xBB", 4, 1, 42, 1, start, size, signature, 1, 1)
    return load_option(description or file, partition + file_path(file), attributes)


def order(nvram):
    return [number for number, in struct.iter_unpack("<H", nvram.get("BootOrder") or b"")]


def description(nvram, number):
    return nvram.get(f"Boot{number:04X}")[6:].decode("utf-16-le", "replace").split("\0")[0]


def descriptions(nvram):
    """In boot order."""
    return [description(nvram, number) for number in order(nvram)]
