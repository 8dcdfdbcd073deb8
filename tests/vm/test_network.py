"""The network client by itself, on the firmware's own stack, against real servers."""

import random
import re
import time
import zlib

import peer
from rig import cases


@cases(dhcp=("dhcp",), pap=("pap",), chap=("chap",), chap_smaller_mru=("chap", 1400))
def test_a_file_arrives_whole(vm, link, mru=None):
    content = random.Random(0).randbytes(1 << 20)
    vm.options["path"] = b"/image.bin"
    if link != "dhcp":
        vm.options.update(account=peer.ACCOUNT.encode(), password=peer.PASSWORD.encode())
    vm.nvram.enable_network_stack()
    vm.run_before_driver("Download")
    with peer.Peer(vm, {"/image.bin": content}) as internet:
        internet.serve_everything(link, mru)
        vm.power_on()
        assert vm.wait_log(r"fetch ended with (\w+)")[1] == "0"
        if mru:
            # The concentrator asks for its own MRU and takes ours as offered.
            assert re.search(rf"rcvd \[LCP ConfAck id=0x\w+ <mru {mru}>", internet.log())
            assert re.search(r"sent \[LCP ConfAck id=0x\w+ <mru 1492>", internet.log())
    assert f"crc {zlib.crc32(content)}\n" in vm.log()


def test_without_a_lease_the_cable_gives_up_after_ten_seconds(vm):
    vm.options["path"] = b"/image.bin"
    vm.nvram.enable_network_stack()
    vm.run_before_driver("Download")
    with peer.Peer(vm, {}) as internet:
        internet.be_gateway()
        vm.power_on()
        vm.wait_log("asking for a lease")
        asked = time.monotonic()
        assert vm.wait_log(r"fetch ended with (\w+)")[1] == "8000000000000012"
        # The eleventh change of the clock's second, seen at a poll every half a second.
        assert 10 <= time.monotonic() - asked <= 11.7
