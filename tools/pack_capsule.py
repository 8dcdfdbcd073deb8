"""Packs a firmware volume and its flash driver into a signed update capsule (board/flash/SignedCapsule.h)."""

import argparse
import lzma
import struct
from pathlib import Path

from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec, utils

from pack_volume import (FILE_DRIVER, FILE_HEADER_SIZE, IDENTITY, IDENTITY_FILE, SECTION_PE32, firmware_file, guid,
                         section, volume)

UPDATE_CAPSULE = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"
FLASH_DRIVER_FILE = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"
FLASH_DRIVER_VOLUME = "1D9F52A7-B6C3-4E08-8A74-C35E90F2D61B"

HEADER = struct.Struct(f"<16sI4xIH2xII{IDENTITY.size}s")
COORDINATE_SIZE = 32
SECTION_COMPRESSION, COMPRESSION_LZMA = 0x01, 2


def lzma_data(data):
    """Firmware wants the size in the header, where the library leaves it open."""
    packed = lzma.compress(data, lzma.FORMAT_ALONE, preset=1)
    return packed[:5] + struct.pack("<Q", len(data)) + packed[13:]


def compressed_section(sections):
    return section(SECTION_COMPRESSION, struct.pack("<IB", len(sections), COMPRESSION_LZMA) + lzma_data(sections))


def identity_of(firmware):
    start = firmware.index(guid(IDENTITY_FILE)) + FILE_HEADER_SIZE + len(section(0, b""))
    return firmware[start:start + IDENTITY.size]


def signature(content, key_file):
    key = serialization.load_pem_private_key(key_file.read_bytes(), password=None)
    pair = utils.decode_dss_signature(key.sign(content, ec.ECDSA(hashes.SHA256())))
    return b"".join(number.to_bytes(COORDINATE_SIZE, "big") for number in pair)


def capsule(firmware, flash_driver, key_file):
    driver_file = firmware_file(FLASH_DRIVER_FILE, FILE_DRIVER, compressed_section(section(SECTION_PE32, flash_driver)))
    driver_volume = volume([driver_file], name=FLASH_DRIVER_VOLUME)
    firmware_offset = HEADER.size + len(driver_volume)
    size = firmware_offset + len(firmware) + 2 * COORDINATE_SIZE
    header = HEADER.pack(guid(UPDATE_CAPSULE), HEADER.size, size, HEADER.size, firmware_offset, len(firmware),
                         identity_of(firmware))
    content = header + driver_volume + firmware
    return content + signature(content, key_file)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--volume", type=Path, required=True)
    parser.add_argument("--flash-driver", type=Path, required=True)
    parser.add_argument("--key", type=Path, required=True, help="the private key")
    parser.add_argument("--output", type=Path, required=True)
    arguments = parser.parse_args()
    arguments.output.write_bytes(
        capsule(arguments.volume.read_bytes(), arguments.flash_driver.read_bytes(), arguments.key))


if __name__ == "__main__":
    main()
