"""From the handshake to a boot loader."""

import re
import struct
from pathlib import Path

from rig import BOARD, GLOBAL, NV_BS, boot, cases, firmware

FOREIGN_LOADER = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
BELOW_PROGRESS_BAR = (0, 640, 1024, 768)


def booted(vm):
    return re.findall(r"booted Boot(\w+)", vm.log())


def test_a_foreign_loader_is_booted_and_answers_the_keyboard(vm):
    disk = vm.add_boot_disk(FOREIGN_LOADER)
    disk.write("loader/loader.conf", b"timeout menu-force\ndefault first.conf\nauto-entries no\nauto-firmware no\n")
    disk.write("loader/entries/first.conf", b"title Nothing to start\nsort-key a\nefi /broken.efi\n")
    disk.write("loader/entries/second.conf", b"title The other system\nsort-key b\nefi /system.efi\n")
    disk.write("broken.efi", b"no program")
    disk.write("system.efi", firmware("Booted.efi"))
    vm.nvram.set("Timeout", BOARD, struct.pack("<H", 0))
    vm.power_on()

    vm.wait_text("The other system")
    vm.screenshot("menu")
    vm.send_keys("down", "ret")
    vm.wait_log("booted Boot")


def test_boot_next_goes_first_and_failures_fall_through(vm):
    system = firmware("Booted.efi")
    disk = vm.add_disk({"next.efi": system, "good.efi": system, "broken.efi": b"no program"})
    for number, file in {0x10: "\\missing.efi", 0x11: "\\broken.efi", 0x12: "\\good.efi", 0x13: "\\next.efi"}.items():
        vm.nvram.set(f"Boot{number:04X}", GLOBAL, boot.option_on_partition(disk, file))
    vm.nvram.set("Boot0014", GLOBAL, vm.nvram.get("Boot0012")[:-9])
    vm.nvram.set("BootOrder", GLOBAL, struct.pack("<4H", 0x10, 0x11, 0x12, 0x13))
    vm.nvram.set("BootNext", GLOBAL, struct.pack("<H", 0x13))
    vm.nvram.set("Timeout", BOARD, struct.pack("<H", 0))
    vm.power_on()

    vm.wait_log("booted Boot")
    vm.wait_text("Press a key")
    vm.send_keys("spc")
    vm.wait_log("booted Boot")
    assert booted(vm) == ["0013", "0012"]
    vm.power_cut()
    assert vm.nvram.get("BootNext") is None
    assert vm.nvram.get("Boot0014") and boot.order(vm.nvram) == [0x10, 0x11, 0x12, 0x13]


@cases(shown=(1,), hidden=(0,))
def test_the_board_switches_the_prompt(vm, shown):
    switches = bytes(7) + bytes([shown]) + bytes(21)
    vm.nvram.set("SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285", switches, NV_BS)
    vm.nvram.set("Timeout", BOARD, struct.pack("<H", 0xFFFF))
    vm.power_on()
    vm.wait_log("handshake")
    assert bool(vm.screenshot().crop(BELOW_PROGRESS_BAR).getbbox()) == shown
