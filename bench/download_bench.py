"""A download in the virtual machine, from a real web server."""

import peer
from rig import Machine


def rows():
    with Machine("bench.download") as vm, peer.Peer(vm, {"/image.bin": bytes(16 << 20)}) as internet:
        vm.options["path"] = b"/image.bin"
        vm.nvram.enable_network_stack()
        vm.run_before_driver("Download")
        internet.serve_everything("dhcp")
        vm.power_on()
        download, bare = vm.wait_log(r"ticks: download (\d+) bare (\d+)").groups()
    yield "16 MiB download / bare TCP4 receive loop, virtual machine", int(download) / int(bare), 1.3, "x"
