"""The engine's use of the firmware's own string and font services."""

import re

from rig import firmware

import pack_strings


def test_strings_in_every_language(vm):
    vm.options["strings"] = firmware("../resources/Strings.hii").read_bytes()
    vm.run_before_driver("HiiStrings")
    vm.power_on()
    vm.wait_checks()
    assert sorted(re.findall(r"language (\S+) is (.*)", vm.log())) == sorted(pack_strings.LANGUAGES.values())
