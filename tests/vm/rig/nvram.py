"""The variables in the stock firmware's NVRAM file. Read them at any time; write them while the machine is off."""

import shutil
import struct
from collections import namedtuple
from uuid import UUID

from machine import qemu

GLOBAL = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"
BOARD = "D25F8A37-1E6C-4B90-A4D8-7C03B9E561F2"
NV_BS, NV_BS_RT = 3, 7
NETWORK_STACK = "NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"

# The board keeps these global variables under its own GUID.
OVERLAID = {"PlatformLang", "Timeout"}

STORE_START, STORE_SIZE_FIELD, FIRST_RECORD = 72, 88, 100
# Marker, state, attributes, authentication fields, name size, data size, vendor. The name and the data follow.
RECORD = struct.Struct("<HBxI28xII16s")
MARKER = 0x55AA
VALID, BEING_REPLACED = 0x3F, 0x3E

Variable = namedtuple("Variable", "data attributes")


def key(name, guid):
    return name, BOARD if guid.upper() == GLOBAL and name in OVERLAID else guid.upper()


class Nvram:
    def __init__(self, path):
        self.path = path
        shutil.copyfile(qemu.BLANK_NVRAM, path)

    def variables(self):
        """(name, GUID) -> Variable."""
        image, found, offset = self.path.read_bytes(), {}, FIRST_RECORD
        while True:
            marker, state, attributes, name_size, data_size, vendor = RECORD.unpack_from(image, offset)
            name_start = offset + RECORD.size
            end = name_start + name_size + data_size
            if marker != MARKER or end + RECORD.size > len(image):
                return found
            if state in (VALID, BEING_REPLACED):
                name = image[name_start:name_start + name_size].decode("utf-16-le").rstrip("\0")
                found[name, str(UUID(bytes_le=vendor)).upper()] = Variable(image[end - data_size:end], attributes)
            offset = end + -end % 4

    def get(self, name, guid=GLOBAL):
        """The variable's bytes, or None."""
        variable = self.variables().get(key(name, guid))
        return variable and variable.data

    def attributes(self, name, guid=GLOBAL):
        return self.variables()[key(name, guid)].attributes

    def set(self, name, guid, data, attributes=NV_BS_RT):
        """No data deletes the variable."""
        self._store({**self.variables(), key(name, guid): Variable(bytes(data), attributes)})

    def enable_network_stack(self):
        self.set(*NETWORK_STACK, bytes([1, 0, 0, 0, 0, 0, 0, 0]), NV_BS)

    def patch(self, name, guid, offset, data):
        """Changes some bytes of a variable that exists."""
        old = self.variables()[key(name, guid)]
        self.set(name, guid, old.data[:offset] + bytes(data) + old.data[offset + len(data):], old.attributes)

    def _store(self, variables):
        blank = qemu.BLANK_NVRAM.read_bytes()
        image = blank[:FIRST_RECORD]
        for (name, guid), (data, attributes) in variables.items():
            if data:
                text = f"{name}\0".encode("utf-16-le")
                image += RECORD.pack(MARKER, VALID, attributes, len(text), len(data), UUID(guid).bytes_le) + text + data
                image += b"\xff" * (-len(image) % 4)
        if len(image) > STORE_START + struct.unpack_from("<I", blank, STORE_SIZE_FIELD)[0]:
            raise ValueError("the variables do not fit")
        self.path.write_bytes(image + blank[len(image):])
