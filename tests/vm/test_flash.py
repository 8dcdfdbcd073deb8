"""Updates from a USB stick and from memory, into the flash chip."""

import re

from rig import BUILD, NV_BS, cases, firmware
from rig.advanced import AdvancedPage

import pack_capsule
import pack_volume

UPDATE_REQUEST = "EnterNimoUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"
FLASH_UPDATE, RECOVERY = bytes([18]), bytes([32])
DRIVER_MARK = "capsule's flash driver started"
ACCENT, PROGRESS_BAR = (0x22, 0xC8, 0xE6), (80, 650, 944, 651)


def good_capsule():
    return firmware("Update.CAP").read_bytes()


def tampered_capsule():
    capsule = bytearray(good_capsule())
    capsule[len(capsule) // 2] ^= 1
    return bytes(capsule)


def version_of(image):
    _, major, minor, _ = pack_capsule.IDENTITY.unpack(pack_capsule.identity_of(image))
    return (major + minor).decode()


def previous_capsule():
    """Genuinely signed, of the version before the running firmware's."""
    volume = firmware("TovuSetup.fv").read_bytes()
    model, major, minor, date = (field.rstrip(b"\0").decode()
                                 for field in pack_volume.IDENTITY.unpack(pack_capsule.identity_of(volume)))
    previous = f"{int(major + minor) - 1:04}"
    identity = pack_volume.identity_file(model, previous, date)
    start = volume.index(pack_volume.guid(pack_volume.IDENTITY_FILE))
    volume = volume[:start] + identity + volume[start + len(identity):]
    return pack_capsule.capsule(volume, firmware("FlashDriver.efi").read_bytes(), BUILD / "keys/Development.pem")


def running_version(vm):
    """Powers on, and reads the setup's version line."""
    vm.options.clear()
    AdvancedPage(vm).power_on()
    vm.screenshot("version")
    return re.search(r"string Version 1\.00\.(\d{4})\.", vm.log())[1]


def open_file_list(vm):
    vm.nvram.set(*UPDATE_REQUEST, b"\1", NV_BS)
    vm.run_after_driver("StringSpy")
    vm.power_on()
    vm.wait_log("string via Storage")
    vm.press("enter", "enter")  # from storage, and once more to confirm
    vm.press("down", "enter")  # the first drive is the one that Board.efi came from


def boot_for_update(vm, mode, capsule):
    vm.options["boot-mode"] = mode
    vm.options["capsule"] = capsule
    vm.run_before_board("UpdateBoot")
    vm.run_after_driver("StringSpy")
    vm.power_on()


def progress(screen):
    return list(screen.crop(PROGRESS_BAR).getdata()).count(ACCENT)


def test_a_tampered_capsule_is_refused_and_a_good_one_becomes_the_firmware(vm):
    chip = vm.add_flash_chip()
    vm.add_stick({"A.CAP": tampered_capsule(), "B.CAP": good_capsule()})
    open_file_list(vm)
    vm.press("enter", "enter")  # the first file; read it
    vm.wait_log("string Selected file is not a proper BIOS!")
    vm.press("enter", "down")
    assert DRIVER_MARK not in vm.log() and chip.is_erased()

    vm.press("enter", "enter")
    vm.wait_log(DRIVER_MARK)
    vm.wait_log("string Do you really want")
    vm.press("enter")
    early = vm.wait_screen(progress, "the progress bar")
    vm.wait_screen(lambda screen: progress(screen) > progress(early), "the bar to grow")
    vm.screenshot("progress")
    vm.wait_reset()  # nobody presses Ok
    assert chip.holds(good_capsule()) and vm.nvram.get(*UPDATE_REQUEST) == b"\0"
    assert running_version(vm) == version_of(good_capsule()) != version_of(firmware("TovuSetup.fv").read_bytes())


def test_the_machine_starts_after_a_power_cut_in_mid_flash(vm):
    chip = vm.add_flash_chip()
    boot_for_update(vm, FLASH_UPDATE, good_capsule())
    vm.wait_log("flash sectors left")
    vm.power_cut()
    assert not chip.is_erased() and not chip.holds(good_capsule())
    assert running_version(vm) == version_of(firmware("TovuSetup.fv").read_bytes())
    assert "firmware is damaged" in vm.log()


def test_the_update_boot_mode_flashes_without_asking(vm):
    chip = vm.add_flash_chip()
    boot_for_update(vm, FLASH_UPDATE, good_capsule())
    vm.wait_reset()
    assert chip.holds(good_capsule())


@cases(update=(FLASH_UPDATE, tampered_capsule, "Update failed!", ["enter"], False),
       rollback=(FLASH_UPDATE, previous_capsule, "Update failed!", ["enter"], True),
       recovery=(RECOVERY, good_capsule, "Exit", [], False))
def test_a_boot_that_flashes_nothing_ends_in_a_reset(vm, mode, capsule, shown, keys, authentic):
    chip = vm.add_flash_chip()
    boot_for_update(vm, mode, capsule())
    vm.wait_log(f"string {shown}")
    vm.press(*keys, "esc")
    vm.wait_log("string Do you want to leave")
    vm.wait_drawn()
    vm.send_keys("enter")
    vm.wait_reset()
    assert (DRIVER_MARK in vm.log()) == authentic and chip.is_erased()
