"""A second guest that plays the internet with Debian's own servers, on a cable that only the machine under test shares."""

import re
import socket
import subprocess
import time

from rig import BUILD
from rig.vm import PATIENCE, POLL_PERIOD
from .cpio import archive

IMAGE = BUILD / "tests/vm/peer"

# Addresses that are reserved for documentation. The resolver and the server lie beyond the gateway.
GATEWAY, MASK, FIXED_ADDRESS = "198.51.100.1", "255.255.255.0", "198.51.100.7"
LEASES = "198.51.100.100,198.51.100.110"
RESOLVER, SERVER = "192.0.2.53", "203.0.113.80"
CONCENTRATOR, SUBSCRIBER = "192.0.2.1", "192.0.2.100"
SERVER_NAMES = ["update.example.com", "update.example.net"]
ACCOUNT, PASSWORD = "subscriber", "open-sesame"

WEB_CONFIGURATION = b"""server.document-root = "/www"
server.max-keep-alive-idle = 600
server.stat-cache-engine = "disable"
$HTTP["url"] =^ "/slow/" { connection.kbytes-per-second = 16 }
"""
# Each of the two encodings that the machine offers, and only when it offers them.
COMPRESSING_CONFIGURATION = b"""include "/etc/lighttpd.conf"
server.modules += ("mod_deflate")
deflate.mimetypes = ("")
deflate.allowed-encodings = ("gzip")
$HTTP["url"] =~ "\\.idx$" { deflate.allowed-encodings = ("deflate") }
"""


class Peer:
    """Plugs into the machine, which must still be off, and serves nothing until told to. site: path -> bytes."""

    def __init__(self, machine, site):
        self._log = machine.folder / "peer.log"
        self._commands = 0
        files = {f"/www{path}": content for path, content in site.items()}
        files |= {"/etc/lighttpd.conf": WEB_CONFIGURATION, "/etc/compressing.conf": COMPRESSING_CONFIGURATION}
        initramfs = machine.folder / "peer.initramfs"
        initramfs.write_bytes((IMAGE / "initramfs").read_bytes() + archive(files))

        with socket.create_server(("127.0.0.1", 0)) as cable, self._log.open("wb") as log:
            self._qemu = subprocess.Popen(
                ["qemu-system-x86_64", "-machine", "q35", "-m", "384", "-nodefaults", "-display", "none", "-no-reboot",
                 "-serial", "stdio", "-kernel", IMAGE / "kernel", "-initrd", initramfs,
                 "-append", "console=ttyS0 quiet panic=-1 ipv6.disable=1 no_timer_check",
                 "-netdev", f"stream,id=cable,server=on,addr.type=fd,addr.str={cable.fileno()}",
                 "-device", "virtio-net-pci,netdev=cable,romfile=,mac=52:54:00:00:00:01"],
                stdin=subprocess.PIPE, stdout=log, stderr=log, pass_fds=[cable.fileno()])
            machine.qemu_arguments += ["-netdev", f"socket,id=cable,connect=127.0.0.1:{cable.getsockname()[1]}",
                                       "-device", "virtio-net-pci,netdev=cable,romfile="]

    def __enter__(self):
        try:
            self._wait_status()
            self.run(f"ip address add {RESOLVER}/32 dev lo && ip address add {SERVER}/32 dev lo")
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *_):
        self._qemu.kill()
        self._qemu.wait()

    def run(self, command):
        """One line of shell, which must succeed."""
        self._commands += 1
        self._qemu.stdin.write(command.encode() + b"\n")
        self._qemu.stdin.flush()
        self._wait_status()

    def _wait_status(self):
        deadline = time.monotonic() + PATIENCE
        while len(statuses := re.findall(r"status (\d+)\r?\n", log := self._log.read_text(errors="replace"))) <= self._commands:
            assert self._qemu.poll() is None and time.monotonic() < deadline, f"the peer does not answer:\n{log}"
            time.sleep(POLL_PERIOD)
        assert statuses[-1] == "0", f"a command failed in the peer:\n{log}"

    def be_gateway(self):
        self.run(f"ip address add {GATEWAY}/24 dev eth0")

    def serve_dhcp(self):
        self.run(f"dnsmasq --user=root --pid-file= --port=0 --no-ping --dhcp-authoritative --dhcp-range={LEASES}")

    def serve_dns(self):
        self.run(f"dnsmasq --user=root --pid-file= --no-resolv --bind-interfaces --listen-address={RESOLVER} "
                 f"--address=/{'/'.join(SERVER_NAMES)}/{SERVER}")

    def serve_http(self, compressing=False):
        self.run(f"lighttpd -f /etc/{'compressing' if compressing else 'lighttpd'}.conf")

    def crash_http(self):
        self.run("kill -9 $(pidof lighttpd); while pidof lighttpd; do :; done")

    def serve_pppoe(self, authentication, mru=None):
        """authentication: "pap" or "chap". mru: the concentrator's own, in place of the most that PPPoE carries."""
        self.run(f"echo '{ACCOUNT} * {PASSWORD} *' >/etc/ppp/{authentication}-secrets")
        self.run(f"echo require-{authentication} ms-dns {RESOLVER} debug logfile /dev/console >/etc/ppp/pppoe-server-options")
        # pppoe-server names its own MRU after the options file, so this one is added after both.
        pppd = "/usr/sbin/pppd"
        if mru:
            pppd = "/tmp/pppd"
            self.run(f"printf '#!/bin/sh\\nexec /usr/sbin/pppd \"$@\" mru {mru} mtu {mru}\\n' >{pppd} && chmod +x {pppd}")
        self.run(f"pppoe-server -q {pppd} -I eth0 -S BIOS -L {CONCENTRATOR} -R {SUBSCRIBER}")

    def log(self):
        return self._log.read_text(errors="replace")

    def serve_everything(self, link, mru=None, compressing=False):
        """link: "dhcp", "fixed", "pap" or "chap"."""
        if link in ("pap", "chap"):
            self.serve_pppoe(link, mru)
        else:
            self.be_gateway()
        if link == "dhcp":
            self.serve_dhcp()
        self.serve_dns()
        self.serve_http(compressing)
