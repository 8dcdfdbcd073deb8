"""Favourites, search, lighting, languages and the on-screen keyboard, on the real firmware and across reboots."""

import re

from rig.advanced import SETUP, AdvancedPage

FAVOURITES = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
LANGUAGE_BUTTON = (262, 64)
BOTTOM_BAR = (0, 704, 1024, 740)
BAR_COLOR = (0x11, 0x19, 0x23)
# In the order of the popup.
LANGUAGES = ["en-US", "fr-FR", "zh-Hant", "zh-Hans", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"]

# The middle of the first character key of each row, while the keyboard lies in the lower half of the screen.
KEY_ROWS = {"qwertyuiop": (270, 544), "asdfghjkl": (281, 584), "zxcvbnm": (303, 624)}
KEY_WIDTH = 44
SHIFT, ENTER = (224, 624), (792, 584)
# The hexadecimal pad, likewise: the middle of its first key, then its rows of digits and its last row.
PAD_CORNER, PAD_ROWS = (446, 504), ["CDEF", "89AB", "4567", "0123"]
PAD_BACKSPACE, PAD_ENTER = (468, 664), (556, 664)


def tap(vm, text):
    for character in text:
        if character.isupper():
            vm.click(*SHIFT)
        row = next(row for row in KEY_ROWS if character.lower() in row)
        x, y = KEY_ROWS[row]
        vm.click(x + KEY_WIDTH * row.index(character.lower()), y)


def tap_digits(vm, digits):
    for digit in digits:
        row = next(row for row in PAD_ROWS if digit in row)
        vm.click(PAD_CORNER[0] + KEY_WIDTH * row.index(digit), PAD_CORNER[1] + 40 * PAD_ROWS.index(row))


def start(vm):
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    return page


def test_a_favourite_edits_its_question_after_a_reboot(vm):
    page = start(vm)
    page.press("f3", "tab", "tab", "tab", "ret")  # Delete All
    page.press("esc", "f3", "left", "down", "down", "ret", "down", "down", "down", "ret")
    vm.screenshot("chosen")
    page.press("esc")
    page.save_and_reset()
    assert len(vm.nvram.get("MyFav", FAVOURITES)) == 6

    page.power_on()
    page.open_tab("My Favorites")
    assert page.saw("Lumet Lighting in Standby")
    page.press("ret")
    page.save_and_reset()
    assert vm.nvram.get("SetupLedData", SETUP) == bytes([1, 0, 0, 0])


def test_search_edits_in_place_and_f4_switches_the_lighting(vm):
    page = start(vm)
    page.press("f9", *"pos", "shift+t", "ret")
    assert page.saw("POST Delay Time")
    page.press("backspace", "7", "ret")
    vm.screenshot("found")
    page.press("esc", "f4", "up")
    vm.screenshot("lighting")
    page.press("ret")
    page.save_and_reset()
    assert vm.nvram.get("Timeout") == (7).to_bytes(2, "little")
    vm.power_on()
    vm.wait_log("lighting off")


def test_a_text_is_typed_with_the_pointer_alone(vm):
    page = start(vm)
    vm.click(680, 64)  # Search
    vm.click(300, 72)
    tap(vm, "asset")
    vm.screenshot("keyboard")
    vm.click(*ENTER)
    vm.click(700, 192)
    tap(vm, "Tovu")
    vm.click(*ENTER)
    vm.click(850, 72)  # Exit
    page.save_and_reset()
    assert "Tovu\0".encode("utf-16-le") in vm.nvram.get("Setup", SETUP)


def test_a_hexadecimal_field_has_the_hexadecimal_pad(vm):
    page = start(vm)
    page.open_tab("Advanced")
    page.choose("add/remove RAM disks")
    page.choose("Create a raw RAM disk")
    vm.click(700, 192)  # Size (Hex)
    for _ in range(4):
        vm.click(*PAD_BACKSPACE)
    tap_digits(vm, "1E00")
    vm.screenshot("pad")
    vm.click(*PAD_ENTER)
    page.choose("Create a new RAM disk")
    disks = [re.search(r"\[0x(\w+), 0x(\w+)\]", text) for text in page.fetched if "RAM Disk 0" in text]
    assert disks, page.fetched
    first, last = (int(bound, 16) for bound in disks[-1].groups())
    assert last + 1 - first == 0x1E00


def test_each_language_is_drawn_at_once_and_holds_after_a_reboot(vm):
    def enter():
        vm.power_on()
        vm.wait_log("handshake")
        vm.press("del")
        vm.wait_screen(lambda screen: screen.getpixel(BOTTOM_BAR[:2])[:3] == BAR_COLOR, "the dashboard")
        vm.press("f7")
        vm.wait_drawn()

    def captions(screen=None):
        return (screen or vm.screenshot()).crop(BOTTOM_BAR).tobytes()

    vm.add_boot_disk()
    enter()
    seen = {captions()}
    for code in LANGUAGES[1:] + LANGUAGES[:1]:
        vm.click(*LANGUAGE_BUTTON)
        vm.press("home" if code == LANGUAGES[0] else "down", "ret")
        vm.wait_drawn()
        drawn = captions(vm.screenshot(code))
        assert (drawn in seen) == (code == LANGUAGES[0]), code
        seen.add(drawn)
        vm.power_cut()
        assert vm.nvram.get("PlatformLang").rstrip(b"\0") == code.encode()
        enter()
        vm.wait_screen(lambda screen: captions(screen) == drawn, f"the captions in {code}")
