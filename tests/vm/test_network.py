"""The network client by itself, on the firmware's own stack, against real servers."""

import random
import zlib

import peer
from rig import cases


@cases(dhcp=("dhcp",), pap=("pap",), chap=("chap",))
def test_a_file_arrives_whole(vm, link):
    content = random.Random(0).randbytes(1 << 20)
    vm.options["path"] = b"/image.bin"
    if link != "dhcp":
        vm.options.update(account=peer.ACCOUNT.encode(), password=peer.PASSWORD.encode())
    vm.nvram.enable_network_stack()
    vm.run_before_driver("Download")
    with peer.Peer(vm, {"/image.bin": content}) as internet:
        internet.serve_everything(link)
        vm.power_on()
        assert vm.wait_log(r"fetch ended with (\w+)")[1] == "0"
    assert f"crc {zlib.crc32(content)}\n" in vm.log()
