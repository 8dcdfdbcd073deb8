"""The POST screen, the power-on password, and the dialogs that other drivers get from the post manager."""

import re
import struct

from rig import BUILD, GLOBAL, NV_BS, cases, program
from rig.advanced import SETUP, AdvancedPage

PASSWORDS = "VOKORVSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
SCALED_LOGO = 2
CYAN, SILVER, GREY = (0x22, 0xC8, 0xE6), (0xC0, 0xC0, 0xC0), (0x98, 0x98, 0x98)
LOGO, BAR, PROMPT, TEXT_LOGO = (307, 180, 717, 410), (340, 600, 684, 608), (300, 689, 724, 708), (112, 89, 180, 160)


def shows(screen, area, color):
    return color in screen.crop(area).getdata()


def encoded(password):
    settings = (BUILD / "generated/BuildSettings.h").read_text()
    constant = int(re.search(r"TOVU_PASSWORD_CONSTANT (\w+)", settings)[1], 0)
    field = password.upper().ljust(20, "\0")
    return struct.pack("<20H", *((ord(char) ^ position * constant) & 0xFFFF for position, char in enumerate(field, 1)))


def test_logo_then_text_screen(vm):
    vm.nvram.set("Timeout", GLOBAL, b"\xff\xff")
    vm.run_after_driver("BootGraphics")
    vm.power_on()
    vm.wait_log("logo of 409 x 220, status 1, on the screen")
    vm.wait_checks()
    vm.wait_log("handshake")
    screen = vm.screenshot("logo")
    assert shows(screen, LOGO, CYAN) and shows(screen, BAR, SILVER) and shows(screen, PROMPT, GREY)

    vm.press("tab")
    vm.wait_text("Tovu reference board")
    screen = vm.screenshot("text")
    assert shows(screen, TEXT_LOGO, CYAN) and not shows(screen, LOGO, CYAN)
    assert vm.nvram.attributes(*PASSWORDS) == NV_BS


def ink_box(screen, is_ink, rows=None):
    """The box of the pixels that are ink, in the rows given or all; None without ink."""
    xs, ys = [], []
    pixels = screen.load()
    for y in rows or range(screen.height):
        for x in range(screen.width):
            if is_ink(pixels[x, y]):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


@cases(standard=((1024, 768),), wide=((1920, 1080),))
def test_the_text_screens_logo_stands_above_its_text_at_its_left_edge(vm, size):
    vm.monitor_size = size
    vm.nvram.set("Timeout", GLOBAL, b"\xff\xff")
    vm.power_on()
    vm.wait_log("handshake")
    vm.press("tab")
    vm.wait_text("Press DEL or F2")
    screen = vm.screenshot("text").resize((size[0] // 2, size[1] // 2))  # a quarter of the pixels to look at
    logo = ink_box(screen, lambda pixel: pixel[2] > pixel[0] + 80)
    text = ink_box(screen, lambda pixel: min(pixel) > 100 and max(pixel) - min(pixel) < 16,
                   range(logo[3] + 1, screen.height))
    assert text and abs(text[0] - logo[0]) <= 4, (logo, text)  # half a cell


@cases(standard=((1024, 768),), wide=((1920, 1080),))
def test_another_drivers_box_stands_in_the_middle_of_the_text_screen(vm, size):
    """At 1920 x 1080 the console has 80 columns (of 50 rows), while the screen buffer kept its 100: a box was
    centred on columns that the console does not have, and rows that ran past its 80 went on in the next one."""
    vm.monitor_size = size
    vm.nvram.set("Timeout", GLOBAL, b"\xff\xff")
    vm.nvram.set("PlatformLang", GLOBAL, b"de-DE\0")
    vm.run_after_driver("PostBoxes")
    vm.power_on()
    vm.wait_text("Nein")
    vm.wait_text("\u2518")  # the box's last corner
    screen = vm.screenshot("message").resize((size[0] // 2, size[1] // 2))
    box = ink_box(screen, lambda pixel: pixel == (0x00, 0x00, 0x98))
    assert box and abs((box[0] + box[2]) / 2 - screen.width / 2) <= 8, box  # two cells, at half the size


def test_a_boot_loader_finds_the_logo_table_true_to_the_screen(vm):
    vm.nvram.set("Timeout", GLOBAL, b"\0\0")
    vm.nvram.set(*PASSWORDS, bytes(80) + bytes([SCALED_LOGO]), NV_BS)
    vm.add_boot_disk(program("BootGraphics"))
    vm.power_on()
    vm.wait_log("logo of 409 x 220, status 0, gone")
    vm.wait_checks()


def test_power_on_password(vm):
    vm.nvram.set("Timeout", GLOBAL, b"\0\0")
    vm.nvram.set(*PASSWORDS, encoded("Open 42") + bytes(40) + bytes([SCALED_LOGO]), NV_BS)
    vm.add_boot_disk(program("BootGraphics"))

    vm.power_on()
    vm.wait_text("Enter Password")
    vm.press("a", "ret")
    vm.wait_text("Invalid Password")
    vm.press("ret", "b", "ret", "ret", "c")
    vm.send_keys("ret")  # a halted machine gives no receipt
    vm.wait(lambda: "HLT=1" in vm.execute("human-monitor-command", **{"command-line": "info registers"}), "the halt")
    vm.screenshot("refused")
    assert "Invalid Password" in vm.text() and "POST screen up" not in vm.log()
    vm.send_keys("ctrl+alt+del")
    vm.wait_reset()

    vm.power_on()
    vm.wait_text("Enter Password")
    vm.type("open 42")
    vm.wait_text("*******")
    vm.screenshot("prompt")
    vm.press("ret")
    vm.wait_log("logo of 409 x 220, .*")
    vm.wait_checks()
    assert vm.nvram.attributes(*PASSWORDS) == NV_BS


@cases(enabled=(True,), disabled=(False,))
def test_the_bootup_num_lock_state_holds_at_the_power_on_password_and_in_setup(vm, num_lock):
    """The keypad types digits with NumLock on, and moves the cursor with it off."""
    page = AdvancedPage(vm)
    vm.power_on()
    vm.wait_log("handshake")
    vm.power_cut()
    vm.nvram.patch("Setup", SETUP, 0, bytes([num_lock]))
    vm.nvram.set(*PASSWORDS, encoded("71") + bytes(40) + bytes([SCALED_LOGO]), NV_BS)

    vm.power_on()
    vm.wait_text("Enter Password")
    vm.press("kp_7", "kp_1", "ret")
    if not num_lock:
        vm.wait_text("Invalid Password")
        vm.press("ret", "7", "1", "ret")
    vm.wait_log("handshake")

    vm.press("del")
    page.wait_open()
    page.open_tab("Boot")
    page.choose("What is shown at power-on")
    page.go_to("How long the machine waits")
    page.press("backspace", "kp_1", "2", "ret")
    page.save_and_reset()
    assert (vm.nvram.get("Timeout") == struct.pack("<H", 12)) == num_lock


def test_dialogs_of_another_driver(vm):
    def answer(name, text, *keys):
        vm.wait_text(text)
        vm.screenshot(name)
        vm.press(*keys)

    vm.nvram.set("Timeout", GLOBAL, b"\xff\xff")
    vm.run_after_driver("PostBoxes")
    vm.power_on()
    answer("message", "Yes", "right", "ret")
    vm.wait_log("answer 1")
    answer("progress", "60%", "esc")
    vm.wait_text("New array")
    vm.press(*"data", "tab", *"1x23")
    answer("entry", "[*** ]", "ret")
    vm.wait_log("entered data 123")
    answer("menu", "Enter selects", "down", "ret")
    vm.wait_log("selected 2")
    answer("info", "The array is ready.")
    vm.wait_checks()
    vm.wait(lambda: "The array is ready." not in vm.text(), "the info box to close")
    vm.screenshot("after")
    assert "Tovu reference board" in vm.text()
