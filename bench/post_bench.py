"""What the driver adds to a boot: its entry, the POST screen and the handshake, against the firmware before it."""

import statistics

from rig import GLOBAL, Machine

BOOTS = 3


def measure(vm):
    vm.power_on()
    # The time-stamp counter starts at power-on.
    board, dispatch, booted = (int(vm.wait_log(rf"^\[(\d+)\] {step}")[1])
                               for step in ("board started", "dispatching the driver", "booted"))
    return 100 * (booted - dispatch) / board


def rows():
    with Machine("post_bench") as vm:
        vm.nvram.set("Timeout", GLOBAL, b"\0\0")
        vm.add_boot_disk()
        share = statistics.median(measure(vm) for _ in range(BOOTS))
    yield "driver entry to boot loader, of the stock firmware's own time", share, 15, "%", f"median of {BOOTS} boots"
