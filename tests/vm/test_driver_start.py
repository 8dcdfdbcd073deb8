"""The driver under the stock firmware's own dispatcher and loader."""

import struct

from rig import ROOT, firmware

import pack_strings
import pack_volume


def test_strings_reach_the_firmware(vm):
    subjects = pack_strings.load(sorted((ROOT / "resources/strings").glob("*.strings")))
    string = next(each for each in subjects["Boxes"] if each.name == "STR_CANCEL")
    vm.options["string-id"] = struct.pack("<H", string.id)
    vm.run_after_driver("DriverStrings")
    vm.power_on()
    vm.wait_log("driver started")
    vm.wait_checks()
    assert f"fr-FR: {string.texts['fr']}\n" in vm.log()
    assert f"ja-JP: {string.texts['ja']}\n" in vm.log()


def test_entry_without_setup_data_leaves_nothing_behind(vm):
    driver = pack_volume.driver_file(firmware("TovuSetup.efi").read_bytes(), None)
    vm.options["volume"] = pack_volume.volume([driver], name="00000000-0000-0000-0000-000000000001")
    vm.run_before_board("FailedEntry")
    vm.power_on()
    vm.wait_checks()
    # The consoles that arrive next would fire any notification that it left.
    vm.wait_log("POST screen up")
