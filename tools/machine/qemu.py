"""The machine's hardware, as QEMU arguments."""

from pathlib import Path

STOCK_FIRMWARE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
BLANK_NVRAM = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")
LOG_PORT = 0x402
FLASH_CHIP_SLOT = 0x1E
MONITOR = (1024, 768)


def file_option(path):
    return str(path).replace(",", ",,")


def disk_arguments(disks):
    arguments, sata_port = [], 0
    for index, disk in enumerate(disks):
        name = f"disk{index}"
        if disk.bus == "usb":
            device = f"usb-storage,drive={name},id={name}-device,removable=on"
        elif disk.bus == "flash":
            device = f"virtio-blk-pci,drive={name},addr={FLASH_CHIP_SLOT:#x}"
        else:
            device = f"ide-hd,drive={name},bus=ide.{sata_port},model={disk.model}"
            sata_port += 1
        arguments += ["-drive", f"if=none,id={name},format=raw,file={file_option(disk.path)}", "-device", device]
    return arguments


def command(board, nvram, log, disks, monitor=MONITOR, pointer="usb-tablet"):
    """The machine without a display, a serial line or a network. The pointer may also be a "usb-mouse"."""
    return [
        "qemu-system-x86_64", "-name", "Tovu Setup", "-machine", "q35", "-m", "512", "-nodefaults",
        "-drive", f"if=pflash,format=raw,readonly=on,file={STOCK_FIRMWARE}",
        "-drive", f"if=pflash,format=raw,file={file_option(nvram)}",
        "-kernel", str(board),
        "-device", "VGA,xres={},yres={}".format(*monitor),
        "-device", "qemu-xhci", "-device", pointer,
        "-chardev", f"file,id=log,path={file_option(log)}", "-device", f"isa-debugcon,iobase={LOG_PORT},chardev=log",
        *disk_arguments(disks),
    ]
