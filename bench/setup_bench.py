"""From DEL to the first whole frame of setup, against the firmware before the board."""

import statistics

from rig import Machine

BOOTS = 3


def measure(vm):
    vm.power_on()
    board = int(vm.wait_log(r"^\[(\d+)\] board started")[1])
    vm.wait_log("handshake")
    vm.press("del")
    pressed = int(vm.wait_log(r"^\[(\d+)\] key taken")[1])
    # Once setup builds its pages only its own loop reads keys, and that draws first. The figure errs on the slow side.
    vm.wait_log("string (Nimo|Advanced )Mode")
    vm.press("f11")
    drawn = int(vm.wait_log(r"^\[(\d+)\] key taken")[1])
    return 100 * (drawn - pressed) / board


def rows():
    with Machine("setup_bench") as vm:
        vm.add_boot_disk()
        vm.run_after_driver("StringSpy")
        share = statistics.median(measure(vm) for _ in range(BOOTS))
    yield "DEL to the first frame of setup, of the stock firmware's own time", share, 50, "%", f"median of {BOOTS} boots"
