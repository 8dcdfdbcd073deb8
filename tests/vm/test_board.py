"""What the reference board adds to the stock firmware."""

import re
import struct

from rig import DEFAULT_LOADER, GLOBAL, boot, firmware


def test_console_and_variables(vm):
    vm.monitor_size = (1280, 800)
    vm.run_before_driver("BoardProbe")
    vm.power_on()
    vm.wait_log("language en-US, timeout 3")
    vm.wait_checks()
    keys = {"f8": "18 0 80000000", "shift+tab": "0 9 80000002", "ctrl+del": "8 0 80000008", "+": "0 43 80000000"}
    vm.press(*keys)
    assert re.findall(r"key (\d.*)", vm.log()) == list(keys.values())

    vm.power_on()
    vm.wait_log("language ja-JP, timeout 7")


def test_boot_options_follow_the_devices(vm):
    def restart():
        vm.power_on()
        vm.wait_log("checks done")
        vm.power_cut()
        names = {name for name, _ in vm.nvram.variables() if re.fullmatch("(Boot|Key)[0-9A-F]{4}", name)}
        assert names == {f"Boot{number:04X}" for number in boot.order(vm.nvram)}
        return boot.descriptions(vm.nvram)

    vm.run_before_driver("BoardProbe")
    vm.nvram.set("Boot0007", GLOBAL, boot.load_option("Installed system", boot.file_path("\\loader.efi")))
    vm.nvram.set("BootOrder", GLOBAL, struct.pack("<H", 7))
    first = vm.add_boot_disk(model="First")
    vm.add_boot_disk(model="Second disk")
    vm.add_disk({"notes.txt": b"no loader here"})
    assert restart() == ["Installed system", "UEFI: First", "UEFI: Second disk"]

    # The owner's order and a disabled entry last; a new device goes to the end; a device that left loses its option.
    numbers = boot.order(vm.nvram)
    vm.nvram.set("BootOrder", GLOBAL, struct.pack("<3H", *reversed(numbers)))
    vm.nvram.patch(f"Boot{numbers[2]:04X}", GLOBAL, 0, bytes(4))
    vm.add_stick({DEFAULT_LOADER: firmware("Booted.efi")})
    first.format()
    assert restart() == ["UEFI: Second disk", "Installed system", "UEFI: QEMU QEMU HARDDISK"]
    assert boot.order(vm.nvram)[0] == numbers[2]
    assert vm.nvram.get(f"Boot{numbers[2]:04X}")[:4] == bytes(4)


def test_variables_work_after_the_board_is_gone(vm):
    vm.add_boot_disk()
    vm.run_before_driver("LeaveFirmware")
    vm.power_on()
    vm.wait_reset()
    assert vm.nvram.get("BootNext") == struct.pack("<H", *boot.order(vm.nvram))
