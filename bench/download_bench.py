"""A download in the virtual machine, from a real web server."""

import statistics

import peer
from rig import Machine

# Other work on the machine slows either side of a round, so the middle round is the truest. On a busy machine a
# single round of an unchanged client reads anywhere from 0.75 to 1.8, and the middle of seven came near the bar.
ROUNDS = 41


def rows():
    with Machine("bench.download") as vm, peer.Peer(vm, {"/image.bin": bytes(16 << 20)}) as internet:
        vm.options.update(path=b"/image.bin", rounds=str(ROUNDS).encode())
        vm.nvram.enable_network_stack()
        vm.run_before_driver("Download")
        internet.serve_everything("dhcp")
        vm.power_on()
        ratios = []
        for _ in range(ROUNDS):
            download, bare = vm.wait_log(r"ticks: download (\d+) bare (\d+)").groups()
            ratios.append(int(download) / int(bare))
        assert vm.wait_log(r"fetch ended with (\w+)")[1] == "0"
    remark = "rounds " + " ".join(f"{ratio:.2f}" for ratio in ratios)
    yield "16 MiB download / bare TCP4 receive loop, virtual machine", statistics.median(ratios), 1.3, "x", remark
