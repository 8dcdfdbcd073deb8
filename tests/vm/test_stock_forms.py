"""The forms engine on forms that we did not write: those of the firmware's own drivers."""

import re

from rig.boot import descriptions
from rig.nvram import NETWORK_STACK

NETWORK_CARD = ["-netdev", "user,id=net,restrict=on", "-device", "virtio-net-pci,netdev=net"]
SETTING = "DAD Transmit Count"
SHOWN, HIDDEN = 0, 1


def run_engine(vm):
    """Boots, and gives the state and value of each control by its prompt."""
    vm.power_on()
    vm.wait_checks()
    controls = re.findall(r"control in state (\d): *(.*) = (\d+)", vm.log())
    return {prompt: (int(state), int(value)) for state, prompt, value in controls}


def test_a_drivers_setting_is_changed_and_read_back(vm):
    vm.qemu_arguments += NETWORK_CARD
    vm.nvram.enable_network_stack()
    vm.run_after_driver("StockForms")
    vm.options["increment"] = SETTING.encode()
    controls = run_engine(vm)

    page_counts = [int(count) for count in re.findall(r"form set of setup class with (\d+) pages", vm.log())]
    assert len(page_counts) >= 10 and all(page_counts)
    assert "unevaluated" not in vm.log()
    assert controls["Local IP Address"] == (HIDDEN, 0)
    assert controls[SETTING] == (SHOWN, 1)

    # The HTTP boot driver would answer a write of its unedited store with a new boot option.
    vm.power_cut()
    assert not [name for name in descriptions(vm.nvram) if "HTTP" in name]

    del vm.options["increment"]
    controls = run_engine(vm)
    assert controls[SETTING] == (SHOWN, 2)


def test_a_board_setting_is_routed_to_nvram(vm):
    vm.qemu_arguments += NETWORK_CARD
    vm.run_after_driver("StockForms")
    vm.options["increment"] = b"Network Stack"
    controls = run_engine(vm)
    assert controls["Network Stack"] == (SHOWN, 0)
    assert SETTING not in controls  # while the stack is off, the card has no drivers
    vm.power_cut()
    assert vm.nvram.get(*NETWORK_STACK) == bytes([1, 0, 0, 0, 0, 0, 0, 0])
