"""Powers the reference machine on. Its NVRAM, disk, USB stick and flash chip last from run to run."""

import argparse
import os
import shutil
import socket
from pathlib import Path

from machine import qemu
from machine.disk import DEFAULT_LOADER, Disk, FlashChip

FIRST_VNC_PORT = 5900
DISK_MEGABYTES = 8192  # the file is sparse


def free_vnc_display():
    for display in range(100):
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", FIRST_VNC_PORT + display))
                return display
            except OSError:
                continue
    raise SystemExit("no free VNC port")


def display_arguments(given):
    if {"-display", "-vnc", "-nographic"} & set(given):
        return []
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return ["-display", "gtk"]
    display = free_vnc_display()
    print(f"No display: point a VNC viewer at 127.0.0.1:{FIRST_VNC_PORT + display}. Ctrl+C powers off.", flush=True)
    return ["-display", "none", "-vnc", f"127.0.0.1:{display}"]


def main():
    parser = argparse.ArgumentParser(prog="./dev run", description=__doc__)
    parser.add_argument("--build", type=Path, required=True, help=argparse.SUPPRESS)
    parser.add_argument("--reset", action="store_true", help="renew the NVRAM, the disk, the stick and the flash chip")
    parser.add_argument("qemu_arguments", nargs="*", help="after --")
    arguments = parser.parse_args()

    firmware, folder = arguments.build / "firmware", arguments.build / "machine"
    if arguments.reset:
        shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(exist_ok=True)
    nvram, disk, stick = folder / "nvram.fd", Disk(folder / "disk.img"), Disk(folder / "stick.img", "usb")
    if not nvram.exists():
        shutil.copyfile(qemu.BLANK_NVRAM, nvram)
    if not disk.path.exists():
        disk.format({DEFAULT_LOADER: firmware / "Booted.efi"}, megabytes=DISK_MEGABYTES)
    if not stick.path.exists():
        stick.format(label="STICK")
    stick.write("Update.CAP", firmware / "Update.CAP")
    # An update that was flashed before the last build would hide that build.
    chip = FlashChip(folder / "flash.img")
    if not chip.path.exists() or chip.path.stat().st_mtime < (firmware / "Board.efi").stat().st_mtime:
        chip.erase()

    command = qemu.command(firmware / "Board.efi", nvram, folder / "board.log", [disk, stick, chip])
    command += ["-netdev", "user,id=cable", "-device", "virtio-net-pci,netdev=cable,romfile="]
    command += display_arguments(arguments.qemu_arguments) + arguments.qemu_arguments
    os.execvp(command[0], command)


if __name__ == "__main__":
    main()
