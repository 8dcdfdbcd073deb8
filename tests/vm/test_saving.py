"""Saving and leaving setup, its boot menus, and the password set in it."""

import re
import struct

from rig import GLOBAL, NV_BS, NV_BS_RT, boot, cases, program
from rig.advanced import SETUP, TABS, AdvancedPage

CHANGE_LOG = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
PASSWORDS = "VOKORVSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"
TUNED_CARD = "TunedCard", "9C3E5A17-6D24-4F8B-B1A0-2E7D94C6F358"
TUNED_CARD_TOOLS = "TunedCardTools", TUNED_CARD[1]
TUNED_CARD_SERIAL = "TunedCardSerial", TUNED_CARD[1]
NOT_KEPT = "SettingsNotKept", "D06FCD78-353D-4546-9FC4-2B6B4F53CA19"
NO_CHANGES = "You have not made any changes"
NOT_KEPT_TITLE = "Values not kept by their drivers"
NOT_KEPT_BEFORE = "Not kept by their drivers at the last save: %s"
HEADER_CLOCK = (112, 40, 220, 86)
LAST_MODIFIED_BUTTON = (362, 722)
CHANGE_LIST = (256, 324, 768, 564)
NUM_LOCK_HELP = "keypad types digits"

# The language popup's order, and the three-letter codes that may name each language (both forms of ISO 639-2).
LANGUAGES = ["en-US", "fr-FR", "zh-Hant", "zh-Hans", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"]
THREE_LETTERS = {"en": {"eng"}, "fr": {"fra", "fre"}, "zh": {"zho", "chi"}, "ja": {"jpn"}, "de": {"deu", "ger"},
                 "es": {"spa"}, "ru": {"rus"}, "ko": {"kor"}}
LANGUAGE_VARIABLES = "Lang", "LangCodes", "PlatformLang", "PlatformLangCodes"
LANGUAGE_BUTTON = (262, 64)
BOTTOM_BAR, BAR_COLOR = (0, 704), (0x11, 0x19, 0x23)
TAG = r"[a-zA-Z]{2,3}(-[a-zA-Z0-9]{2,8})*"

# Loaders on the partitions of one large disk, named at length as an operating system names them.
LONG_LOADER = ("Windows Boot Manager on WDC WD4005FZBX-00K5WB0 SATA 4TB HDD MMMMM, Partition {} of the Second Disk, "
               "Installed by the Operating System")
FIRST_LONG_OPTION, LONG_OPTIONS = 0x40, 16
# The colours of a popup's list and of its scroll thumb, and how bright text is.
LIST_GROUND, THUMB, INK = (24, 34, 46), (86, 99, 115), 110
# Where the thumb stands in from the list's right edge, and the list's width, on the 1024 x 768 plan.
THUMB_FROM_EDGE, LIST_WIDTH = 14, 512


def add_two_systems(vm):
    vm.add_boot_disk(model="First")
    vm.add_boot_disk(model="Second")


def booted(vm):
    """The description of the option that boots next."""
    number = vm.wait_log(r"booted Boot(\w+)")[1]
    return boot.description(vm.nvram, int(number, 16))


def switch_num_lock(page):
    page.open_tab("Boot")
    page.choose("What is shown at power-on")
    page.choose(NUM_LOCK_HELP)
    page.press("up", "ret")


def lines_in_list(screen):
    """Counts the bands of pixel rows that hold text, left of the pointer."""
    area = screen.convert("RGB").crop(CHANGE_LIST)
    inked = "".join("#" if max(pixel[2] for pixel in area.crop((0, y, 200, y + 1)).getdata()) > 0xA0 else " "
                    for y in range(4, area.height))
    return len(re.findall("#{5,}", inked))


def test_changes_are_listed_saved_and_shown_as_last_modified(vm):
    page = AdvancedPage(vm)
    page.power_on()
    switch_num_lock(page)
    page.go_to("How long the machine waits")
    page.press("backspace", "9", "ret", "f10")
    assert lines_in_list(vm.screenshot("changes")) == 2
    vm.press("ret")
    vm.wait_reset()

    stamp, *changes, _ = vm.nvram.get(*CHANGE_LOG).decode("utf-16-le").split("\0")
    assert re.fullmatch(r"\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]", stamp)
    assert changes == ["POST Delay Time (seconds) [3]->[9]", "Bootup NumLock State [Enabled]->[Disabled]"]

    page.power_on()
    assert vm.nvram.get("Setup", SETUP)[0] == 0 and vm.nvram.get("Timeout") == struct.pack("<H", 9)
    vm.click(*LAST_MODIFIED_BUTTON)
    vm.wait_log("string Last modified")
    vm.wait_screen(lambda screen: lines_in_list(screen) == 3, "the time stamp and both changes")
    vm.screenshot("last-modified")


def stored_log(vm):
    return vm.nvram.get(*CHANGE_LOG).decode("utf-16-le").split("\0")[1:-1]


def test_a_boot_order_alone_is_listed_and_each_save_leaves_the_log_of_what_it_saved(vm):
    add_two_systems(vm)
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Boot")
    page.choose("The options are tried in this order")
    page.press("down", "ret", "f10")
    assert page.saw("Boot order changed") and not page.saw(NO_CHANGES), page.fetched
    vm.screenshot("boot-order-changed")
    vm.press("ret")
    vm.wait_reset()
    assert stored_log(vm) == ["Boot order changed"]

    # Saved on the Exit tab, which goes on to boot: the next setup's Last Modified shows this save.
    page.power_on()
    page.open_tab("Boot")
    page.choose("What is shown at power-on")
    page.go_to("How long the machine waits")
    page.press("backspace", "6", "ret", "esc")
    page.open_tab("Exit")
    page.choose("Saves and goes on to boot")
    vm.press("ret")
    vm.wait_log(r"booted Boot")
    page.power_on()
    assert stored_log(vm) == ["POST Delay Time (seconds) [3]->[6]"]
    vm.click(*LAST_MODIFIED_BUTTON)
    vm.wait_log("string Last modified")
    vm.wait_screen(lambda screen: lines_in_list(screen) == 2, "the time stamp and the last save's change")
    vm.screenshot("last-modified")


def test_a_language_alone_is_listed_and_a_fans_line_names_the_fan(vm):
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Monitor")
    page.choose("A speed at or below this is shown in red")  # the CPU fan's, the first
    page.press("down", "ret")
    page.press("f10")
    assert page.saw("CPU Fan Speed Low Limit"), page.fetched
    page.press("esc")
    choose_language(vm, "fr-FR")
    vm.screenshot("monitor-in-french")
    page.press("f10")
    assert page.saw("Langue du système") and not page.saw("Vous n'avez modifié"), page.fetched
    vm.screenshot("changes-in-french")
    vm.press("ret")
    vm.wait_reset()
    log = stored_log(vm)
    assert "Langue du système [English]->[Français]" in log, log
    assert any(line.startswith("Vitesse minimale du ventilateur CPU [") for line in log), log


def test_escape_takes_back_what_was_typed_before_it_leaves(vm):
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Boot")
    page.choose("What is shown at power-on")
    page.go_to("How long the machine waits")
    page.press("7", "esc")
    vm.screenshot("taken back")
    assert page.focused_row() is not None  # still on the page, with the field
    page.press("esc")
    page.save_and_reset()
    assert vm.nvram.get("Timeout") == struct.pack("<H", 3)


def test_another_drivers_edits_are_listed_and_saved_but_not_logged(vm):
    """Its store is written as the board's are, but the change log leaves it out."""
    old_log = "[2030/01/02 03:04:05]\0Bootup NumLock State [Enabled]->[Disabled]\0".encode("utf-16-le")
    vm.nvram.set(*CHANGE_LOG, old_log)
    page = AdvancedPage(vm)
    vm.run_after_driver("TunedCard")
    page.power_on()
    page.open_tab("Advanced")
    page.choose("The settings of the tuned card")
    page.choose("Runs the tuned card at its top speed")
    page.go_to("A level of the tuned card")
    page.press("backspace", "7", "ret", "f10")
    assert page.saw("Save configuration and reset?") and not page.saw(NO_CHANGES), page.fetched
    assert lines_in_list(vm.screenshot("changes")) == 2
    vm.press("ret")
    vm.wait_reset()
    assert vm.nvram.get(*TUNED_CARD) == bytes([1, 7])
    assert vm.nvram.get(*CHANGE_LOG) == old_log


def test_what_a_driver_stores_itself_or_takes_at_its_commit_is_not_written_back_stale(vm):
    """Boost is stored by its driver at once and raises the card's level; the serial number is taken at Commit,
    written elsewhere and cleared. In German, whose texts the driver's forms do not have."""
    vm.nvram.set("PlatformLang", GLOBAL, b"de-DE\0")
    page = AdvancedPage(vm)
    vm.run_after_driver("TunedCard")
    page.power_on()
    page.open_tab("Advanced")
    page.choose("The settings of the tuned card")
    page.choose("The tools of the tuned card")
    page.choose("Boosts the tuned card at once")
    page.go_to("A serial number for the tuned card")
    page.press("backspace", "7", "ret")
    page.choose("Gives the tuned card its serial number")
    page.press("esc")
    vm.screenshot("card-after-its-tools")
    page.press("f10")
    assert not page.saw("keine BIOS-Einstellungen"), page.fetched
    vm.screenshot("changes")
    assert lines_in_list(vm.screenshot()) == 1  # Boost; not the level that its driver raised, nor the serial number
    start = len(vm.log())
    vm.press("ret")
    vm.wait_reset()
    assert "string Ihre Treiber haben diese Werte nicht" not in vm.log()[start:]
    assert vm.nvram.get(*TUNED_CARD) == bytes([0, 9])
    assert vm.nvram.get(*TUNED_CARD_TOOLS) == bytes([1, 0, 0])
    assert vm.nvram.get(*TUNED_CARD_SERIAL) == bytes([7])

    page.power_on()
    page.press("f10")
    assert page.saw("keine BIOS-Einstellungen"), page.fetched


def test_a_default_that_its_driver_does_not_keep_is_said_so_once_and_then_not_listed(vm):
    """A fresh machine has no iSCSI attempt, so that driver takes F5's value for one and keeps none of it."""
    timeout = "Connection Establishing Timeout"
    page = AdvancedPage(vm)
    page.power_on()
    page.press("f5", "ret", "f10")
    assert page.saw(timeout) and not page.saw(NOT_KEPT_BEFORE), page.fetched
    page.press("ret")
    assert page.saw(NOT_KEPT_TITLE) and page.saw(timeout), page.fetched
    assert not page.saw("CHAP Type")  # hidden, and so never listed
    vm.screenshot("not-kept")
    vm.press("ret")
    vm.wait_reset()
    assert vm.nvram.attributes(*NOT_KEPT) == NV_BS  # no operating system reads it
    record = vm.nvram.get(*NOT_KEPT)

    # The save would give the driver the value again, which it has not kept before: the page says so in one line.
    page.power_on()
    page.press("f5", "ret", "f10")
    assert page.saw(NOT_KEPT_BEFORE) and page.saw(timeout) and not page.saw(NO_CHANGES), page.fetched
    assert lines_in_list(vm.screenshot("not-kept-before")) == 1
    page.press("esc")
    switch_num_lock(page)
    page.press("f10")
    assert page.saw("Bootup NumLock State") and page.saw(NOT_KEPT_BEFORE), page.fetched
    assert lines_in_list(vm.screenshot("num-lock-and-the-note")) == 2
    start = len(vm.log())
    vm.press("ret")
    vm.wait_reset()
    assert f"string {NOT_KEPT_TITLE}" not in vm.log()[start:]  # said once, at the first save
    assert stored_log(vm) == ["Bootup NumLock State [Enabled]->[Disabled]"]

    # The same record with run-time access, as an operating system could have made it, is not believed.
    vm.nvram.set(*NOT_KEPT, record, NV_BS_RT)
    page.power_on()
    page.press("f5", "ret", "f10")
    assert page.saw(timeout) and not page.saw(NOT_KEPT_BEFORE), page.fetched
    page.press("ret")
    assert page.saw(NOT_KEPT_TITLE), page.fetched
    vm.press("ret")
    vm.wait_reset()
    assert vm.nvram.attributes(*NOT_KEPT) == NV_BS


def test_a_clock_that_moves_by_itself_makes_no_record(vm):
    """In German. A hidden time in the Secure Boot driver's store follows the clock, so a save after the minute has
    turned finds it moved; the user changed nothing, and nothing is recorded or said."""
    vm.qemu_arguments += ["-rtc", "base=2030-01-02T10:39:50"]
    page = AdvancedPage(vm)
    page.power_on("de-DE")
    page.press("f10")
    assert page.saw("Sie haben keine BIOS-Einstellungen geändert."), page.fetched
    clock = vm.screenshot().crop(HEADER_CLOCK)
    vm.wait_screen(lambda screen: screen.crop(HEADER_CLOCK) != clock, "the minute to turn")
    start = len(vm.log())
    vm.press("ret")
    vm.wait_reset()
    assert "string Von ihren Treibern" not in vm.log()[start:]
    assert vm.nvram.get(*NOT_KEPT) is None


def test_defaults_previous_values_and_escape_write_nothing(vm):
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    before = vm.nvram.variables()
    switch_num_lock(page)
    page.press("f2", "ret", "f5")
    assert page.saw("Load Optimized Defaults?")
    page.press("ret")
    page.choose(NUM_LOCK_HELP)
    page.press("up", "ret", "esc", "esc")
    assert page.saw("Quit without saving?")
    vm.screenshot("question")
    vm.press("ret")
    vm.wait_log("booted Boot")
    assert vm.nvram.variables() == before


@cases(chosen=(["down", "ret"], "Second"), escape=(["down", "esc"], "First"))
def test_f8_at_post_boots(vm, keys, system):
    add_two_systems(vm)
    AdvancedPage(vm)
    vm.power_on()
    vm.wait_log("handshake")
    vm.press("f8")
    vm.wait_log("string Please select boot device")
    vm.press(keys[0])
    vm.wait_drawn()
    vm.screenshot("popup")
    vm.press(keys[1])
    assert system in booted(vm)


def test_f8_at_post_leaves_hidden_options_out_but_boots_them(vm):
    add_two_systems(vm)
    # Another option for the loader of the second system, as an operating system may leave for itself.
    recovery = boot.option_on_partition(vm.disks[1], "\\EFI\\BOOT\\BOOTX64.EFI", "Recovery", boot.ACTIVE | boot.HIDDEN)
    vm.nvram.set("Boot0030", GLOBAL, recovery)
    AdvancedPage(vm)
    vm.power_on()
    vm.wait_log("handshake")
    vm.press("f8")
    vm.wait_log("string Please select boot device")
    vm.press("down")
    vm.wait_drawn()
    vm.screenshot("popup")
    assert "string Recovery" not in vm.log()
    vm.press("ret")
    assert "Second" in booted(vm)
    others = []
    for _ in range(2):
        vm.wait_text("Press a key")
        vm.send_keys("spc")
        others.append(booted(vm))
    assert "Recovery" in others
    assert 0x30 in boot.order(vm.nvram)


def add_long_options(vm):
    disk = vm.add_boot_disk(model="WDC WD4005FZBX-00K5WB0")
    numbers = range(FIRST_LONG_OPTION, FIRST_LONG_OPTION + LONG_OPTIONS)
    for partition, number in enumerate(numbers, 1):
        name = LONG_LOADER.format(partition)
        vm.nvram.set(f"Boot{number:04X}", GLOBAL, boot.option_on_partition(disk, "\\EFI\\BOOT\\BOOTX64.EFI", name))
    vm.nvram.set("BootOrder", GLOBAL, struct.pack(f"<{LONG_OPTIONS}H", *numbers))


def find_thumb(screen):
    """The left edge and the middle of a list's scroll thumb in the right half of the screen, or None."""
    pixels, (width, height) = screen.load(), screen.size
    for x in range(width // 2, width):
        run = 0
        for y in range(height // 4, height * 7 // 8):
            run = run + 1 if pixels[x, y] == THUMB else 0
            if run == 20:
                return x, y - run // 2
    return None


class ListOnScreen:
    """The rows of the list beside a thumb: how near the thumb its text comes, and which of its lines end in dots."""

    def __init__(self, screen):
        found = find_thumb(screen)
        assert found, "no list that scrolls"
        self.thumb, middle = found
        pixels = screen.load()
        border = self.thumb + THUMB_FROM_EDGE - 3  # between the rows and the list's frame
        self.top = self.bottom = middle
        while pixels[border, self.top - 1] == LIST_GROUND:
            self.top -= 1
        while pixels[border, self.bottom] == LIST_GROUND:
            self.bottom += 1
        self.left = self.thumb + THUMB_FROM_EDGE - LIST_WIDTH * screen.width // 1024 + 4
        area = screen.crop((self.left, self.top, self.thumb, self.bottom)).convert("L")
        self.ink = [[area.getpixel((x, y)) > INK for x in range(area.width)] for y in range(area.height)]

    def gap_before_thumb(self):
        """Columns without text between the rows' text and the thumb."""
        rightmost = max((max(x for x, inked in enumerate(row) if inked) for row in self.ink if any(row)), default=-1)
        return len(self.ink[0]) - 1 - rightmost

    def lines(self):
        """Each line of text as the range of its pixel rows."""
        bands, start = [], None
        for y, row in enumerate(self.ink + [[]]):
            if any(row) and start is None:
                start = y
            elif not any(row) and start is not None:
                bands.append(range(start, y))
                start = None
        return bands

    def ends_in_dots(self, band):
        """Where the line ends, ink less than half as high as the letters stand: dots at its foot."""
        end = max(x for x in range(len(self.ink[0])) if any(self.ink[y][x] for y in band))
        tail = [y for y in band for x in range(end - len(band) // 2, end + 1) if self.ink[y][x]]
        foot = max(tail) + 1
        return 2 * (foot - min(tail)) <= foot - band.start

    def dotted_lines(self):
        return sum(self.ends_in_dots(band) for band in self.lines() if len(band) > 3)


def wait_popup_list(vm, name):
    """The popup's list once it stands still, saved under the name."""
    seen = [None]

    def still(screen):
        found = find_thumb(screen)
        crop = found and screen.crop((found[0] - 400 * screen.width // 1024, 0, found[0] + 4, screen.height)).tobytes()
        was, seen[0] = seen[0], crop
        return found and crop == was

    vm.wait_screen(still, "the popup's list to stand still")
    return ListOnScreen(vm.screenshot(name))


# Setup takes the first mode 1024 wide; with less display memory than that needs, it stays in the largest one left.
@cases(english=("en-US", (1024, 768), None), german=("de-DE", (1024, 768), None),
       english_small=("en-US", (800, 600), 2), german_small=("de-DE", (800, 600), 2))
def test_f8_lists_long_names_beside_the_thumb_and_cuts_them_with_an_ellipsis(vm, language, size, display_megabytes):
    vm.monitor_size = size
    if display_megabytes:
        vm.qemu_arguments += ["-global", f"VGA.vgamem_mb={display_megabytes}"]
    add_long_options(vm)
    vm.nvram.set("PlatformLang", GLOBAL, f"{language}\0".encode())
    AdvancedPage(vm)
    vm.power_on()
    vm.wait_log("handshake")
    vm.press("f8")
    vm.wait_log("string (Please select boot device|Bitte Startger)")
    vm.move(size[0] - 1, size[1] - 1)  # off the list
    at_power_on = wait_popup_list(vm, "power-on")

    vm.press("end", "ret")  # into setup
    vm.wait_log(r"string (Advanced Mode|Erweiterter Modus)\(F7\)")
    vm.press("f8")
    in_setup = wait_popup_list(vm, "setup")
    for popup in at_power_on, in_setup:
        assert popup.gap_before_thumb() >= 10
        assert popup.dotted_lines() >= 3


def test_f8_in_setup_boots_and_comes_back(vm):
    add_two_systems(vm)
    page = AdvancedPage(vm)
    page.power_on()
    page.press("f8")
    assert not page.saw("Boot Menu")
    page.press("f7", "f8", "down")
    vm.screenshot("menu")
    vm.press("ret")
    assert "Second" in booted(vm)
    vm.wait_text("Press a key")
    vm.send_keys("spc")
    vm.wait_screen(lambda screen: screen.crop((0, 704, 1024, 768)).getbbox(), "setup to come back")
    page.press("f10")
    assert page.saw("Save configuration and reset?")
    vm.screenshot("back")


def test_the_order_set_on_the_form_is_the_order_booted(vm):
    add_two_systems(vm)
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Boot")
    page.choose("The options are tried in this order")
    page.press("down", "ret")
    page.save_and_reset()

    vm.power_on()
    assert "Second" in booted(vm)
    vm.wait_text("Press a key")
    vm.send_keys("spc")
    assert "First" in booted(vm)


def test_an_administrator_password_is_asked_for_at_the_next_boot(vm):
    page = AdvancedPage(vm)
    page.power_on()
    page.choose("Passwords that guard")
    page.choose("Asked for before the setup opens")
    page.press(*"key42", "ret", *"key42", "ret")
    vm.screenshot("dialog")
    page.press("ret")
    page.save_and_reset()
    assert vm.nvram.attributes(*PASSWORDS) == NV_BS
    assert "KEY42".encode("utf-16-le") not in vm.nvram.path.read_bytes()

    vm.power_on()
    vm.wait_log("handshake")
    vm.press("del")
    vm.wait_text("Enter Password")
    vm.press(*"key43", "ret")
    vm.wait_text("Invalid Password")
    assert "string Advanced Mode" not in vm.log()
    vm.press("ret", *"key42", "ret")
    page.wait_open()


def logged_languages(vm):
    """The global language variables as the probe program logged them next: name -> bytes, or None when absent."""
    seen = {}
    for name in LANGUAGE_VARIABLES:
        value = vm.wait_log(rf"\] language {name}( absent|( [0-9A-F]{{2}})+)$")[1]
        seen[name] = None if value == " absent" else bytes.fromhex(value)
    vm.wait_log("checks done")
    return seen


def text_of(data, what):
    """ASCII text with its one terminating zero."""
    assert data and data.endswith(b"\0") and all(0x20 < byte < 0x7F for byte in data[:-1]), f"{what}: {data!r}"
    return data[:-1].decode()


def check_languages(seen, platform, chosen):
    """Every variable holds a valid value, and each that names a language names the one chosen or is as the platform
    had it at power-on."""
    where = f"{chosen}: {seen}"
    lang, lang_codes = text_of(seen["Lang"], where), text_of(seen["LangCodes"], where)
    assert re.fullmatch("([a-z]{3})+", lang_codes), where
    assert re.fullmatch("[a-z]{3}", lang) and lang in re.findall("...", lang_codes), where
    assert lang in THREE_LETTERS[chosen.split("-")[0]] or seen["Lang"] == platform["Lang"], where
    assert seen["LangCodes"] == platform["LangCodes"], where
    codes = text_of(seen["PlatformLangCodes"], where).split(";")
    assert all(re.fullmatch(TAG, code) for code in codes) and chosen in codes, where
    assert text_of(seen["PlatformLang"], where) == chosen, where


def check_stored_languages(vm, platform, chosen):
    """The same of what the store holds: the global variables as the platform keeps them, and setup's own language."""
    stored = vm.nvram.variables()
    where = f"{chosen}: {[(key, value) for key, value in stored.items() if 'Lang' in key[0]]}"
    lang = text_of(stored["Lang", GLOBAL].data, where)
    assert lang in THREE_LETTERS[chosen.split("-")[0]] or stored["Lang", GLOBAL].data == platform["Lang"], where
    assert lang in re.findall("...", text_of(platform["LangCodes"], where)), where
    global_language = stored["PlatformLang", GLOBAL].data
    assert global_language in (platform["PlatformLang"], f"{chosen}\0".encode()), where
    # What an operating system reads, once the board's copies are gone: the two name one language.
    assert lang in THREE_LETTERS[text_of(global_language, where).split("-")[0]], where
    assert vm.nvram.get("PlatformLang") == f"{chosen}\0".encode()


def enter_advanced_mode(vm):
    vm.wait_screen(lambda screen: screen.getpixel(BOTTOM_BAR)[:3] == BAR_COLOR, "the dashboard")
    vm.press("f7")
    vm.wait_drawn()


def choose_language(vm, chosen):
    vm.click(*LANGUAGE_BUTTON)
    vm.press("home", *["down"] * LANGUAGES.index(chosen), "ret")
    vm.wait_drawn()


def languages_from(first):
    """All of them, in the popup's order, beginning with that one."""
    start = LANGUAGES.index(first)
    return LANGUAGES[start:] + LANGUAGES[:start]


def test_a_save_in_each_language_leaves_the_stored_languages_valid(vm):
    """F10 then Ok, with the store read at the reset, for the next power-on puts the platform's own language back.
    The first save changes nothing; before each of the others the next language is chosen."""
    vm.nvram.set("PlatformLang", GLOBAL, b"de-DE\0")
    vm.run_before_board("LanguageProbe")
    for chosen in languages_from("de-DE"):
        vm.power_on()
        platform = logged_languages(vm)
        vm.wait_log("handshake")
        vm.press("del")
        enter_advanced_mode(vm)
        if chosen != "de-DE":
            choose_language(vm, chosen)
        vm.press("f10")
        vm.wait_drawn()
        vm.screenshot(f"f10-{chosen}")
        vm.press("ret")
        vm.wait_reset()
        check_stored_languages(vm, platform, chosen)


def test_a_loader_started_by_save_and_exit_reads_valid_languages_in_each(vm):
    """Setup comes back when the loader returns. As above, the first save changes nothing."""
    vm.nvram.set("PlatformLang", GLOBAL, b"ko-KR\0")
    vm.add_boot_disk(program("LanguageProbe"))
    vm.run_before_board("LanguageProbe")
    vm.power_on()
    platform = logged_languages(vm)
    vm.wait_log("handshake")
    vm.press("del")
    for chosen in languages_from("ko-KR"):
        enter_advanced_mode(vm)
        if chosen != "ko-KR":
            choose_language(vm, chosen)
        vm.press(*["right"] * (TABS.index("Exit") - TABS.index("Main")), "home", "down", "ret")
        vm.wait_drawn()
        vm.screenshot(f"save-and-exit-{chosen}")
        vm.press("ret")
        check_languages(logged_languages(vm), platform, chosen)
        check_stored_languages(vm, platform, chosen)
