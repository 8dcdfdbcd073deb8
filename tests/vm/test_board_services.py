"""Drive passwords, driver health and legacy boots, against the board's simulated services."""

import struct

from rig import GLOBAL
from rig.advanced import SETUP, AdvancedPage

LEGACY_ORDER = "LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"
HARD_DISKS, OPTICAL_DRIVES = 2, 3
CSM = 435


def group(kind, *entries):
    return struct.pack(f"<IH{len(entries)}H", kind, 2 + 2 * len(entries), *entries)


def look(page, name):
    page.settled_row()
    page.vm.screenshot(name)


def test_drive_password(vm):
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    page.choose("guard the setup")
    page.choose("lock of this drive")
    for help_text, password in ("Locks the drive", "open"), ("password is lost", "boss"):
        page.choose(help_text)
        page.press(*password, "ret", *password, "ret", "ret")
        vm.wait_log("drive 0 security on")
    look(page, "page")
    page.save_and_reset()
    assert "drive 0 feature 6 off" in vm.log()

    vm.nvram.set("Timeout", GLOBAL, b"\0\0")
    vm.add_boot_disk(bus="usb")  # second in the boot order
    vm.power_on()
    vm.wait_text("P0:Tovu Virtual Disk")
    vm.type("Open")
    vm.wait_text("****")
    vm.screenshot("prompt")
    vm.press("ret")
    vm.wait_log("drive 0 unlocked")
    vm.wait_log("POST screen up")
    vm.screenshot("after")
    vm.wait_log("drive 0 frozen")
    from_disk = vm.wait_log(r"booted Boot\w+")[0]

    vm.power_on()
    vm.wait_text("Enter User password:")
    vm.press(*["x", "ret", "ret"] * 4, "x", "ret")
    vm.wait_text("Invalid Password. HDD is Locked")
    vm.screenshot("locked")
    vm.press("ret")
    assert vm.wait_log(r"booted Boot\w+")[0] != from_disk
    assert vm.log().count("drive 0 refused a password") == 5 and "drive 0 unlocked" not in vm.log()


def test_unhealthy_controller(vm):
    vm.options["unhealthy-controller"] = b"124"  # repair, configure, reconnect
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Advanced")
    page.choose("report on the health")
    assert page.saw("Repair Required")
    look(page, "drivers")
    page.press("ret")
    look(page, "controllers")

    page.press("ret")
    assert "controller repaired" in vm.log() and page.saw("The controller is not ready")
    vm.screenshot("message")
    page.press("ret")
    assert page.saw("Use the Recommended Settings")
    look(page, "configuration")
    page.press("ret", "esc")
    assert "controller configured" in vm.log() and page.saw("Reconnect Required")

    page.press("ret")
    assert page.saw("Proceed with Reconnecting the Controller")
    page.press("esc")
    assert "controller disconnected" not in vm.log()
    page.press("ret", "ret")
    assert "controller disconnected" in vm.log() and "controller reconnected" in vm.log() and page.saw("Healthy")
    look(page, "healthy")


def test_legacy_order(vm):
    vm.options["legacy-bios"] = vm.options["legacy-region"] = b"1"
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Boot")
    page.go_to("order of the legacy devices")
    look(page, "groups")
    page.press("ret")
    page.choose("legacy boot tries")
    page.press("down", "ret")
    look(page, "devices")
    page.save_and_reset()
    assert vm.nvram.get(*LEGACY_ORDER) == group(HARD_DISKS, 2, 1) + group(OPTICAL_DRIVES, 3)

    vm.nvram.set("Timeout", GLOBAL, b"\0\0")
    vm.add_boot_disk()
    vm.power_on()
    vm.wait_log("legacy boot of entries 213$")
    vm.wait_log("legacy region: 36 bytes at 0")
    vm.wait_log("booted Boot")

    damaged = group(HARD_DISKS, 200, 2)[:4] + b"\xfe\xff" + bytes([200, 0])
    vm.nvram.set(*LEGACY_ORDER, damaged)
    vm.power_on()
    vm.wait_log("booted Boot")


def test_secure_boot_turns_the_compatibility_module_off(vm):
    vm.options["legacy-bios"] = b"1"
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Boot")
    page.choose("do not start through UEFI")
    look(page, "module")
    page.press("esc")
    page.choose("state of the keys")
    page.choose("Enrolling keys")
    page.press("down", "ret")
    look(page, "secure-boot")
    assert len(vm.nvram.get("BootOrder", GLOBAL)) == 6
    page.save_and_reset()
    assert vm.nvram.get("Setup", SETUP)[CSM] == 2

    vm.power_on()
    vm.wait_log("booted Boot")
    assert len(vm.nvram.get("BootOrder", GLOBAL)) == 2
