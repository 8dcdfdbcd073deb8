"""The machine under test."""

import re
import shutil
import time

from PIL import Image

from machine import qemu
from machine.disk import DEFAULT_LOADER, Disk, FlashChip
from . import BUILD, crash, keyboard, terminal
from .monitor import MachineOff, Monitor
from .nvram import Nvram

# Seconds. Only a failing test waits this long, so it allows for a host that is badly overloaded.
PATIENCE = 180
POLL_PERIOD = 0.02
TABLET_RANGE = 0x8000
MOUSE_STEP = 127  # the most that one report of a mouse moves


def firmware(name):
    return BUILD / "firmware" / name


def program(name):
    """The image built from programs/<name>.cpp."""
    return BUILD / "tests/vm" / f"{name}.efi"


class Machine:
    """Starts out switched off, with blank NVRAM and no disks. Its files stay in build/vm/<name>."""

    def __init__(self, name):
        self.folder = BUILD / "vm" / name
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        self.nvram = Nvram(self.folder / "nvram.fd")
        self.disks = []
        self.options = {}  # for the board's ReadOption: name -> bytes, or the file that holds them
        self.qemu_arguments = []
        self.board = firmware("Board.efi")  # or a signed copy, for a machine whose secure boot is on
        self.monitor_size = qemu.MONITOR
        self.pointer_device = "usb-tablet"  # or "usb-mouse", which moves by relative steps
        self._qemu = None
        self._log_position, self._pointer = 0, None
        self._stick_devices, self._plugs = {}, 0

    def __enter__(self):
        return self

    def __exit__(self, error, *_):
        if error and self.running():
            print(f"Last screen: {self.folder / 'failure.png'}")
            self.screenshot("failure")
        if error and self._qemu:
            print("End of the log:", *self.log().splitlines()[-20:], sep="\n  ")
        self.power_cut()

    # Fitting it out

    def add_disk(self, files=(), bus="sata", model="Tovu Virtual Disk", **format_options):
        disk = Disk(self.folder / f"disk{len(self.disks)}.img", bus, model).format(files, **format_options)
        self.disks.append(disk)
        return disk

    def add_stick(self, files=(), **format_options):
        return self.add_disk(files, "usb", **format_options)

    def add_boot_disk(self, loader=None, **disk_options):
        """The usual loader logs "booted Boot####" and returns at the next key."""
        return self.add_disk({DEFAULT_LOADER: loader or firmware("Booted.efi")}, **disk_options)

    def add_flash_chip(self):
        chip = FlashChip(self.folder / "flash.img").erase()
        self.disks.append(chip)
        return chip

    def run_before_board(self, name):
        """The board starts the program on the stock firmware, before it brings in its volume and its services."""
        self._add_program("before-board", name)

    def run_before_driver(self, name):
        """The board starts the program once its services are up, before it dispatches the driver."""
        self._add_program("before-driver", name)

    def run_after_driver(self, name):
        """The board starts the program after the driver's entry, before the handshake."""
        self._add_program("after-driver", name)

    def _add_program(self, stage, name):
        self.options[f"{stage}{sum(option.startswith(stage) for option in self.options)}"] = program(name)

    # Power

    def power_on(self):
        """Also after a power cut or a reset: the NVRAM and the disks are kept, the logs start afresh."""
        self.power_cut()
        command = qemu.command(self.board, self.nvram.path, self.folder / "board.log", self.disks,
                               self.monitor_size, self.pointer_device)
        command += ["-display", "none", "-no-reboot", "-serial", f"file:{self.folder / 'serial.log'}"]
        for name, value in self.options.items():
            if isinstance(value, bytes):
                (self.folder / f"{name}.option").write_bytes(value)
                value = self.folder / f"{name}.option"
            command += ["-fw_cfg", f"name=opt/tovu/{name},file={qemu.file_option(value)}"]
        self._log_position, self._pointer, self._stick_devices = 0, None, {}
        self._qemu = Monitor(command + self.qemu_arguments)

    def power_cut(self):
        if self._qemu:
            self._qemu.kill()

    def running(self):
        return bool(self._qemu) and self._qemu.running()

    def wait_reset(self):
        """A reset leaves the machine off, so that its NVRAM and disks can be looked at before power_on."""
        self.wait(lambda: not self.running(), "a reset")
        assert self._qemu.shutdown_reason == "guest-reset", f"stopped by {self._qemu.shutdown_reason}"

    def pull_stick(self, stick):
        """Out of the running machine; returns once QEMU has let go of it."""
        device = self._stick_devices.get(stick, f"disk{self.disks.index(stick)}-device")
        self.execute("device_del", id=device)
        self.wait(lambda: device not in self._monitor("info usb").split(), "the stick to be pulled")

    def put_back_stick(self, stick):
        self._plugs += 1
        name = f"disk{self.disks.index(stick)}-again{self._plugs}"
        answer = self._monitor(f"drive_add 0 if=none,id={name},format=raw,file={qemu.file_option(stick.path)}")
        assert answer.strip() == "OK", answer
        self.execute("device_add", driver="usb-storage", drive=name, id=f"{name}-device", removable=True)
        self._stick_devices[stick] = f"{name}-device"

    def _monitor(self, command_line):
        return self.execute("human-monitor-command", **{"command-line": command_line})

    def execute(self, command, **arguments):
        """Any command of QEMU's machine protocol."""
        return self._qemu.execute(command, **arguments)

    # Watching

    def wait(self, condition, what):
        """Returns the condition's first true value. Gives up early when the machine stops or crashes."""
        deadline = time.monotonic() + PATIENCE
        while True:
            was_running = self.running()
            if result := condition():
                return result
            if report := crash.find(self._serial()):
                raise AssertionError(f"crashed before {what}:\n{report}")
            if not was_running:
                raise MachineOff(f"the machine stopped ({self._qemu.shutdown_reason}) before {what}")
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}")
            time.sleep(POLL_PERIOD)

    def log(self):
        """What the board and the programs have logged. Each line starts with the time-stamp counter, in brackets."""
        text = (self.folder / "board.log").read_text(errors="replace")
        return text[:text.rfind("\n") + 1]

    def wait_log(self, pattern):
        """Returns the first match behind that of the previous wait."""
        expression = re.compile(pattern, re.MULTILINE)
        match = self.wait(lambda: expression.search(self.log(), self._log_position), f"{pattern!r} in the log")
        self._log_position = match.end()
        return match

    def wait_checks(self):
        """Waits until a program reports its checks done, and fails if one of them failed."""
        self.wait_log("checks done")
        failures = re.findall("check failed: (.*)", self.log())
        assert not failures, "\n".join(failures)

    def text(self):
        """The text console."""
        return "\n".join(terminal.render(self._serial()))

    def wait_text(self, text):
        self.wait(lambda: text in self.text(), f"{text!r} on the text console")

    def screenshot(self, name=None):
        """A Pillow image; with a name also saved as <name>.png in the machine's folder."""
        dump = self.folder / "screen.ppm"
        self.execute("screendump", filename=str(dump))
        with Image.open(dump) as image:
            screen = image.convert("RGB")
        if name:
            screen.save(self.folder / f"{name}.png")
        return screen

    def wait_screen(self, condition, what):
        """Returns the first screenshot that meets the condition."""
        return self.wait(lambda: condition(screen := self.screenshot()) and screen, what)

    def _serial(self):
        return (self.folder / "serial.log").read_bytes()

    # Keyboard and pointer

    def press(self, *keys):
        """Keys for the driver, which drops type-ahead: each is sent when the one before has been taken."""
        for key in keys:
            self._send_and_wait(keyboard.stroke(key), "key taken")

    def type(self, text):
        self.press(*text)

    def wait_drawn(self):
        """Waits until the graphical setup has come round its loop again after the last key, and so has drawn."""
        self.wait(lambda: (log := self.log()).rfind("key handled") > log.rfind("key taken"), "the key to be handled")

    def send_keys(self, *keys):
        """Keys for whoever reads the console, such as a boot loader. Nothing tells when they are taken."""
        for key in keys:
            self.execute("input-send-event", events=keyboard.stroke(key))

    def move(self, x, y):
        if self._pointer == (x, y):
            return
        if self.pointer_device == "usb-mouse":
            return self._move_mouse(x, y)
        self._pointer = x, y
        positions = [(2 * pixel + 1) * TABLET_RANGE // (2 * size) for pixel, size in zip((x, y), self.screenshot().size)]
        events = [{"type": "abs", "data": {"axis": axis, "value": value}} for axis, value in zip("xy", positions)]
        self._send_and_wait(events, "pointer taken")

    def _move_mouse(self, x, y):
        """From the middle of the screen, where the pointer starts, in steps that each fit one report."""
        width, height = self.screenshot().size
        here_x, here_y = self._pointer or (width // 2, height // 2)
        while (here_x, here_y) != (x, y):
            step_x, step_y = (max(-MOUSE_STEP, min(MOUSE_STEP, to - at)) for to, at in ((x, here_x), (y, here_y)))
            command = {"command-line": f"mouse_move {step_x} {step_y}"}
            self._wait_receipt(lambda: self.execute("human-monitor-command", **command), "pointer taken")
            here_x, here_y = here_x + step_x, here_y + step_y
            self._pointer = here_x, here_y

    def button(self, down, button="left"):
        self._send_and_wait([{"type": "btn", "data": {"down": down, "button": button}}], "pointer taken")

    def click(self, x, y, button="left"):
        self.move(x, y)
        self.button(True, button)
        self.button(False, button)

    def double_click(self, x, y):
        """Each report is sent once the one before has been taken, as quickly as the board takes them."""
        self.move(x, y)
        for _ in range(2):
            self.button(True)
            self.button(False)

    def drag(self, start, *waypoints):
        self.move(*start)
        self.button(True)
        for point in waypoints:
            self.move(*point)
        self.button(False)

    def wheel(self, steps):
        """Positive steps scroll down."""
        button = "wheel-down" if steps > 0 else "wheel-up"
        for _ in range(abs(steps)):
            events = [{"type": "btn", "data": {"down": down, "button": button}} for down in (True, False)]
            self._send_and_wait(events, "pointer taken")

    def _send_and_wait(self, events, receipt):
        self._wait_receipt(lambda: self.execute("input-send-event", events=events), receipt)

    def _wait_receipt(self, send, receipt):
        earlier = self.log().count(receipt)
        send()
        self.wait(lambda: self.log().count(receipt) > earlier, f"the board to log {receipt!r}")
