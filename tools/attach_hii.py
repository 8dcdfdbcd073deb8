"""Gives a PE32+ image the "HII" resource, from which the firmware's loader installs the image's package list."""

import argparse
import struct
from pathlib import Path

PE_OFFSET_FIELD = 0x3C
# Fields of the PE header, by offset from its signature.
SECTION_COUNT, OPTIONAL_HEADER_SIZE, OPTIONAL_HEADER = 6, 20, 24
ALIGNMENTS, IMAGE_SIZE, CHECKSUM, RESOURCE_DIRECTORY = 56, 80, 88, 152
SECTION_HEADER = struct.Struct("<8sIIII12xI")
READABLE_DATA = 0x40000040
INDIRECT = 0x80000000  # in a directory entry: the name is a string, or the target another directory


def aligned(value, alignment):
    return value + -value % alignment


def resource_tree(address, package_list):
    """The type, name and language directories, one entry each, that lead to the package list."""
    directory, data_entry = struct.Struct("<12xHHII"), struct.Struct("<II8x")
    type_name = struct.pack("<H", 3) + "HII".encode("utf-16-le")
    type_name_offset = 3 * directory.size + data_entry.size
    return b"".join([
        directory.pack(1, 0, INDIRECT | type_name_offset, INDIRECT | directory.size),
        directory.pack(0, 1, 1, INDIRECT | 2 * directory.size),
        directory.pack(0, 1, 0, 3 * directory.size),
        data_entry.pack(address + type_name_offset + len(type_name), len(package_list)),
        type_name,
        package_list,
    ])


def attach(image, package_list):
    image = bytearray(image)
    pe, = struct.unpack_from("<I", image, PE_OFFSET_FIELD)
    count, = struct.unpack_from("<H", image, pe + SECTION_COUNT)
    optional_size, = struct.unpack_from("<H", image, pe + OPTIONAL_HEADER_SIZE)
    memory_alignment, file_alignment = struct.unpack_from("<II", image, pe + ALIGNMENTS)
    image_size, headers_size = struct.unpack_from("<II", image, pe + IMAGE_SIZE)
    new_header = pe + OPTIONAL_HEADER + optional_size + count * SECTION_HEADER.size
    if new_header + SECTION_HEADER.size > headers_size:
        raise SystemExit("the image's headers have no room for another section")

    address = aligned(image_size, memory_alignment)
    tree = resource_tree(address, package_list)
    file_offset, file_size = aligned(len(image), file_alignment), aligned(len(tree), file_alignment)
    SECTION_HEADER.pack_into(image, new_header, b".rsrc", len(tree), address, file_size, file_offset, READABLE_DATA)
    struct.pack_into("<H", image, pe + SECTION_COUNT, count + 1)
    struct.pack_into("<I", image, pe + IMAGE_SIZE, aligned(address + len(tree), memory_alignment))
    struct.pack_into("<I", image, pe + CHECKSUM, 0)
    struct.pack_into("<II", image, pe + RESOURCE_DIRECTORY, address, len(tree))
    return image.ljust(file_offset, b"\0") + tree.ljust(file_size, b"\0")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in "image", "package_list", "output":
        parser.add_argument(name, type=Path)
    arguments = parser.parse_args()
    arguments.output.write_bytes(attach(arguments.image.read_bytes(), arguments.package_list.read_bytes()))


if __name__ == "__main__":
    main()
