"""Packs the driver, its setup data and the board's resource files into a firmware volume."""

import argparse
import struct
from pathlib import Path
from uuid import UUID

DRIVER_FILE = "3F6B1D84-7C25-4E9A-B0D3-58A1C7E2946F"
IDENTITY_FILE = "6C0B93D2-E147-4A85-B36F-92D4A07E51C8"
VOLUME_NAME = "A47E0C19-52B8-4D63-9F1E-6B3D82C5F70A"
SETUP_DATA_SUBTYPE = "FE612B72-203C-47B1-8560-A66D946EB371"
FILE_SYSTEM_2 = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"

# The dispatcher holds the driver back until these protocols are installed.
DRIVER_NEEDS = {
    "HII Database": "EF9FC172-A1B2-4693-B327-6D32FC416042",
    "HII String": "0FD96974-23AA-4CDC-B9CB-98D17750322A",
    "HII Font": "E9CA4775-8657-47FC-97E7-7ED65A084324",
    "HII Config Routing": "587E72D7-CC50-4F79-8209-CA291FC1A10F",
    "Variable Write": "6441F818-6362-4E44-B570-7DBA31DD2453",
}

FILE_FREEFORM, FILE_DRIVER, FILE_PAD = 0x02, 0x07, 0xF0
SECTION_PE32, SECTION_DEPEX, SECTION_NAME, SECTION_SUBTYPE, SECTION_RAW = 0x10, 0x13, 0x15, 0x18, 0x19
DEPEX_PUSH, DEPEX_AND, DEPEX_END = b"\x02", b"\x03", b"\x08"

ERASED = b"\xff"
BLOCK_SIZE = 4096
FILE_HEADER_SIZE, VOLUME_HEADER_SIZE = 24, 72
FILE_HAS_CHECKSUM = 0x40
FILE_STATE_VALID = 0xF8  # three bits cleared from the erased byte: header begun, header valid, data valid
VOLUME_ATTRIBUTES = 0x00030C06  # readable, memory-mapped, erases to ones, aligned to 8 bytes
VOLUME_REVISION = 2

IDENTITY = struct.Struct("30sx2sx2sx10sx")  # platform/services/FirmwareIdentity.h


def guid(text):
    return UUID(text).bytes_le


def padded(data, alignment, filler):
    return data + filler * (-len(data) % alignment)


def size24(size):
    if size >= 0xFFFFFF:
        raise SystemExit("a file of the volume must stay under 16 MiB")
    return size.to_bytes(3, "little")


def section(kind, data):
    return size24(4 + len(data)) + bytes([kind]) + data


def firmware_file(name, kind, *sections):
    body = b""
    for each in sections:
        body = padded(body, 4, b"\0") + each
    fields = bytes([kind, FILE_HAS_CHECKSUM]) + size24(FILE_HEADER_SIZE + len(body))
    checksums = bytes([-sum(guid(name) + fields) % 256, -sum(body) % 256])
    return guid(name) + checksums + fields + bytes([FILE_STATE_VALID]) + body


def driver_file(image, setup_data):
    """Without setup_data the file has no such section."""
    pushes = b"".join(DEPEX_PUSH + guid(protocol) for protocol in DRIVER_NEEDS.values())
    sections = [
        section(SECTION_DEPEX, pushes + DEPEX_AND * (len(DRIVER_NEEDS) - 1) + DEPEX_END),
        section(SECTION_PE32, image),
        section(SECTION_NAME, "TovuSetup\0".encode("utf-16-le")),
    ]
    if setup_data is not None:
        sections.append(section(SECTION_SUBTYPE, guid(SETUP_DATA_SUBTYPE) + setup_data))
    return firmware_file(DRIVER_FILE, FILE_DRIVER, *sections)


def resource_file(name, data):
    return firmware_file(name, FILE_FREEFORM, section(SECTION_RAW, data))


def identity_file(model, version, date):
    return resource_file(IDENTITY_FILE, IDENTITY.pack(*map(str.encode, (model, version[:2], version[2:], date))))


def volume(files, name=VOLUME_NAME):
    # The extended header names the volume. It lies in a pad file, so that a walk over the files steps over it.
    extended_header = guid(name) + struct.pack("<I", 20)
    files = [firmware_file("F" * 32, FILE_PAD, extended_header), *files]
    body = b"".join(padded(file, 8, ERASED) for file in files)
    blocks = -(-(VOLUME_HEADER_SIZE + len(body)) // BLOCK_SIZE)

    def header(checksum):
        return struct.pack("<16x16sQ4sIHHHxBII8x", guid(FILE_SYSTEM_2), blocks * BLOCK_SIZE, b"_FVH", VOLUME_ATTRIBUTES,
                           VOLUME_HEADER_SIZE, checksum, VOLUME_HEADER_SIZE + FILE_HEADER_SIZE, VOLUME_REVISION, blocks,
                           BLOCK_SIZE)

    words = struct.unpack(f"<{VOLUME_HEADER_SIZE // 2}H", header(0))
    return padded(header(-sum(words) % 0x10000) + body, BLOCK_SIZE, ERASED)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--driver", type=Path, required=True)
    parser.add_argument("--setup-data", type=Path, required=True)
    parser.add_argument("--identity", nargs=3, required=True, metavar=("MODEL", "VERSION", "DATE"))
    parser.add_argument("--file", nargs=2, action="append", default=[], metavar=("GUID", "PATH"))
    parser.add_argument("--output", type=Path, required=True)
    arguments = parser.parse_args()
    files = [identity_file(*arguments.identity),
             driver_file(arguments.driver.read_bytes(), arguments.setup_data.read_bytes())]
    files += [resource_file(name, Path(path).read_bytes()) for name, path in arguments.file]
    arguments.output.write_bytes(volume(files))


if __name__ == "__main__":
    main()
