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
    # Setup draws before it reads its first key, so the second key taken marks the frame.
    while not vm.log().count("key taken") > 1:
        vm.send_keys("f11")
    drawn = int(vm.wait_log(r"^\[(\d+)\] key taken")[1])
    return 100 * (drawn - pressed) / board


def rows():
    with Machine("setup_bench") as vm:
        vm.add_boot_disk()
        share = statistics.median(measure(vm) for _ in range(BOOTS))
    yield "DEL to the first frame of setup, of the stock firmware's own time", share, 50, "%", f"median of {BOOTS} boots"
