"""Builds the kernel and the initial file system of the network peer from Debian's packages: build_image.py FOLDER.

The kernel and the web server are unpacked, not installed, since installing them would change the developer's machine.
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

from cpio import archive

HERE = Path(__file__).resolve().parent
INSTALLED = ["/bin/busybox", "/usr/sbin/dnsmasq", "/usr/sbin/pppd", "/usr/sbin/pppoe", "/usr/sbin/pppoe-server"]
# In the order in which they can be loaded.
MODULES = ["virtio_ring", "virtio", "virtio_pci_legacy_dev", "virtio_pci_modern_dev", "virtio_pci", "failover",
           "net_failover", "virtio_net", "slhc", "ppp_generic", "ppp_async"]


def output(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def download(folder):
    kernel = re.search(r"Depends: (linux-image-\S+)", output("apt-cache", "depends", "linux-image-amd64"))[1]
    output("apt-get", "download", kernel, "lighttpd", "lighttpd-mod-deflate", cwd=folder)


def unpack(folder):
    try:
        download(folder)
    except (subprocess.CalledProcessError, TypeError):
        output("apt-get", "update")  # the lists were missing, or name packages that have since been replaced
        download(folder)
    for package in folder.glob("*.deb"):
        output("dpkg-deb", "--extract", package, folder)


def with_libraries(programs):
    files = {}
    for name, path in programs.items():
        needs = subprocess.run(["ldd", path], capture_output=True, text=True).stdout
        assert "not found" not in needs, f"{name} lacks a library:\n{needs}"
        files |= {library: Path(library) for library in re.findall(r"(/\S+) \(0x", needs)} | {name: Path(path)}
    return files


def main(target):
    with tempfile.TemporaryDirectory() as scratch:
        unpacked = Path(scratch)
        unpack(unpacked)
        web_server = ["/usr/sbin/lighttpd", "/usr/lib/lighttpd/mod_deflate.so"]
        programs = {name: name for name in INSTALLED} | {name: unpacked / name.lstrip("/") for name in web_server}
        files = with_libraries(programs) | {"/init": HERE / "init"}
        for order, module in enumerate(MODULES):
            files[f"/modules/{order:02}-{module}.ko"] = next(unpacked.rglob(f"{module}.ko"))
        target.mkdir(parents=True, exist_ok=True)
        (target / "kernel").write_bytes(next(unpacked.glob("boot/vmlinuz-*")).read_bytes())
        (target / "initramfs").write_bytes(archive({name: path.read_bytes() for name, path in files.items()}))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
