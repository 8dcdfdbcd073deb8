"""The advanced page: the ways into it, and editing the board's settings."""

import datetime
import time

from rig import GLOBAL, cases
from rig.advanced import ACCENT, SETUP, VALUE_X, AdvancedPage
from rig.nvram import NETWORK_STACK, NV_BS

ASSET_TAG = slice(364, 396)
TAB_BAR = (0, 88, 837, 128)
CHANGES = ["Asset Tag []->[rack 7]", "Network Stack [Disabled]->[Enabled]",
           "Lumet Lighting in Standby [Enabled]->[Disabled]", "POST Delay Time (seconds) [3]->[12]"]
CHECKED_LEVEL = "CheckedLevel", "3F7A92C4-0B5E-4D18-A6C3-58E1D9047B2F"


def edit_by_keyboard(page):
    page.choose("Passwords that guard")
    page.enter_text("identifies this machine", "rack 7")
    page.open_tab("Advanced")
    page.choose("use the network")
    page.press("down", "ret")
    page.choose("while the machine sleeps")
    page.open_tab("Boot")
    page.choose("What is shown at power-on")
    page.enter_text("waits for the setup key", "12")


def edit_by_pointer(page):
    """The keyboard only finds the rows and types. A click elsewhere commits what was typed."""
    vm = page.vm

    def click(help_text, x):
        page.go_to(help_text)
        y = page.settled_row()
        vm.click(x, y)
        return y

    click("Passwords that guard", 70)
    click("identifies this machine", VALUE_X + 200)
    page.press(*"rack 7")
    vm.click(300, 108)
    y = click("use the network", VALUE_X)
    vm.click(VALUE_X + 20, y + 59)
    click("while the machine sleeps", VALUE_X + 55)
    vm.click(438, 108)
    click("What is shown at power-on", 70)
    click("waits for the setup key", VALUE_X + 200)
    page.press(*"12")
    vm.click(148, 108)


@cases(keyboard=(edit_by_keyboard,), pointer=(edit_by_pointer,), mouse=(edit_by_pointer, "usb-mouse"))
def test_each_kind_of_edit_is_saved_and_logged(vm, edit, pointer_device="usb-tablet"):
    vm.pointer_device = pointer_device
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    edit(page)
    page.save_and_reset()

    assert stored_asset_tag(vm) == "rack 7"
    assert vm.nvram.get(*NETWORK_STACK)[0] == 1
    assert vm.nvram.get("SetupLedData", SETUP)[3] == 0
    assert vm.nvram.get("Timeout") == b"\x0c\0"
    log = vm.nvram.get("BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2").decode("utf-16-le").split("\0")
    assert log[1:-1] == CHANGES, log


def test_the_operating_system_can_ask_for_setup(vm):
    vm.add_boot_disk()
    vm.nvram.set("OsIndications", GLOBAL, (1).to_bytes(8, "little"))
    page = AdvancedPage(vm)
    vm.power_on()
    page.wait_open()
    page.press("esc")
    vm.press("ret")
    vm.wait_log("booted")


def test_another_program_shows_its_form(vm):
    page = AdvancedPage(vm)
    vm.run_after_driver("OwnForm")
    vm.power_on()
    vm.wait_log("string A name or number of your own")
    page.settled_row()
    page.press("ret", "esc")
    vm.press("ret")
    vm.wait_checks()


def test_a_value_that_another_drivers_form_forbids_is_refused(vm):
    vm.nvram.set(*CHECKED_LEVEL, bytes([5]), NV_BS)
    page = AdvancedPage(vm)
    vm.run_after_driver("CheckedForm")
    page.power_on()
    page.open_tab("Advanced")
    page.choose("The levels of the checked card")
    page.enter_text("A level of the checked card", "7")
    page.enter_text("A level of the checked card", "13")
    assert page.saw("cannot run at level 13."), page.fetched
    vm.screenshot("refused")
    page.press("ret")
    vm.screenshot("kept")
    page.save_and_reset()
    assert vm.nvram.get(*CHECKED_LEVEL) == bytes([7])


def test_a_click_during_a_tabs_slide_waits_for_the_page_that_comes(vm):
    """Where the standby switch's Off will stand on the Advanced tab, the Exit tab has its Discard Changes. The click
    comes while Exit fades out and Advanced is still on its way in."""
    advanced_tab, standby_off = (300, 108), (543, 340)
    heading = (0, 130, 400, 170)
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Exit")
    page.settled_row()
    vm.click(*advanced_tab)
    vm.click(*standby_off)
    during = vm.screenshot().crop(heading)

    assert abs(page.settled_row() - standby_off[1]) < 10
    assert vm.screenshot().crop(heading) != during, "the click came after the slide"
    page.save_and_reset()
    assert vm.nvram.get("SetupLedData", SETUP)[3] == 0
    log = vm.nvram.get("BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2").decode("utf-16-le").split("\0")
    assert log[1:-1] == ["Lumet Lighting in Standby [Enabled]->[Disabled]"], log


def test_a_double_click_acts_once_and_not_on_the_view_that_it_brings_up(vm):
    """The second press comes while the sub-page slides in, or while the dashboard is built. It went to the sub-page's
    way back, and to the dashboard's Save & Exit(F10)."""
    nimo_mode, form_area = (550, 721), (0, 130, 830, 590)
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Boot")
    page.go_to("What is shown at power-on")
    vm.click(120, page.settled_row())
    page.settled_row()
    opened = vm.screenshot().crop(form_area)
    page.press("esc")
    vm.double_click(120, page.settled_row())
    page.press("f11")  # taken once the presses before it have been
    page.settled_row()
    assert vm.screenshot("sub-page").crop(form_area) == opened

    start = len(vm.log())
    vm.double_click(*nimo_mode)
    vm.wait_log(r"string Advanced Mode\(F7\)")
    page.press("f11")
    vm.screenshot("dashboard")
    assert "Save configuration and reset?" not in vm.log()[start:]


def test_a_dialog_opened_while_a_tab_slides_in_stands_over_that_tab(vm):
    """Six quick Rights from the Main tab, and Enter on the Exit tab's first row while its page slides in. The dialog
    stood over the Tools tab's rows, with the bar marking Exit."""
    rows_above_the_dialog, ok_button, top_edge = (0, 130, 830, 225), (510, 600), (100, 227)

    def rows_behind_the_dialog(name):
        """From the first frame with the whole dialog on the screen: a slow machine may be caught with its Ok copied
        and its top edge not yet, and above that the frame before."""
        vm.wait_log("string Save configuration and reset\\?")
        whole = lambda shown: all(shown.getpixel(place)[:3] == ACCENT for place in (ok_button, top_edge))
        screen = vm.wait_screen(whole, "the dialog drawn whole")
        screen.save(vm.folder / f"{name}.png")
        return screen.crop(rows_above_the_dialog)

    page = AdvancedPage(vm)
    page.power_on()
    for _ in range(6):
        vm.press("right")
    vm.press("ret")
    during_the_slide = rows_behind_the_dialog("during")
    page.press("esc")
    page.settled_row()
    page.press("ret")
    assert rows_behind_the_dialog("settled") == during_the_slide


@cases(up=(["up"] * 7,), page_down_from_the_top=(["home", "pagedown"],))
def test_the_first_question_has_the_focus_only_with_the_heading_above_it(vm, keys):
    """In German, where the Tuning tab is a little longer than its list: walked down and back by Up, the heading
    "Prozessor" came back only with one Up more, and Page Down left the focus on the first question with its heading
    scrolled away."""
    heading = (0, 130, 400, 166)
    page = AdvancedPage(vm)
    page.power_on("de-DE")
    page.press("right")
    page.settled_row()
    top = vm.screenshot().crop(heading)
    page.press(*["down"] * 9)
    page.settled_row()
    assert vm.screenshot().crop(heading) != top
    page.press(*keys)
    on_first = page.saw("seinem Nenntakt")  # the help of Leistungsschub
    page.settled_row()
    assert on_first == (vm.screenshot("after").crop(heading) == top), on_first


def stored_asset_tag(vm):
    return vm.nvram.get("Setup", SETUP)[ASSET_TAG].decode("utf-16-le").rstrip("\0")


@cases(down=(["down"],), up=(["up"],), tab=(["tab"] * 3,), esc_after_click=(["esc"], True))
def test_the_tab_bar_stays_on_the_page_when_an_edit_is_left_without_enter(vm, keys, click=False):
    """The keys leave the Asset Tag field and bring the focus back into a form: Tab goes round both bars. Esc takes
    the typing back instead, and stays. Right then steps to the tab after Main."""
    page = AdvancedPage(vm)
    page.power_on()
    before = stored_asset_tag(vm)
    page.choose("Passwords that guard")
    page.go_to("identifies this machine")
    if click:
        vm.click(VALUE_X + 200, page.settled_row())
    marked = vm.screenshot().crop(TAB_BAR).tobytes()
    page.press("r", "k", *keys)
    assert vm.screenshot("left").crop(TAB_BAR).tobytes() == marked
    page.press("right")
    assert page.saw("Performance Boost"), page.fetched
    page.save_and_reset()
    assert stored_asset_tag(vm) == (before if "esc" in keys else "rk")


# Each dialog of the bar above the forms and of the bar below them: its button, its key, and the arrow that leads from
# its bar into the forms.
BAR_DIALOGS = [
    ("language", (279, 64), None, "down"),
    ("favourites", (393, 64), "f3", "down"),
    ("fans", (546, 64), "f6", "down"),
    ("search", (685, 64), "f9", "down"),
    ("lighting", (821, 64), "f4", "down"),
    ("last modified", (362, 722), None, "up"),
    ("hot keys", (738, 722), "f1", "up"),
]
ASSET_TAG_HELP, ASSET_TAG_HELP_FR = "identifies this machine", "qui identifie cette machine"


@cases(keys=(False,), buttons=(True,))
def test_after_each_dialog_of_the_bars_the_arrows_reach_the_row(vm, by_button):
    """Asset Tag has the focus. A dialog opened by its key gives the focus, and the help, back to the row. Opened by its
    button, the button keeps the focus, and the arrow towards the forms leads back to the row. The language, chosen
    last, keeps the row and its help too."""
    page = AdvancedPage(vm)
    page.power_on()
    page.choose("Passwords that guard")
    page.go_to(ASSET_TAG_HELP)
    row = page.settled_row()
    for name, button, key, back in BAR_DIALOGS:
        if by_button:
            vm.click(*button)
            vm.wait_screen(lambda screen: page.focused_row(screen) is None, f"the {name} dialog")
        elif key:
            page.press(key)
        else:
            continue
        vm.screenshot(f"{name} open")
        page.press("esc")
        if by_button:
            assert page.focused_row(vm.screenshot(f"{name} closed")) is None, name
            page.press(back)
        assert page.saw(ASSET_TAG_HELP), (name, page.fetched)
        assert page.settled_row() == row, name
    if by_button:
        vm.click(*BAR_DIALOGS[0][1])
        page.press("down", "ret")
        assert page.saw(ASSET_TAG_HELP_FR), page.fetched
        assert page.focused_row(vm.screenshot("french")) == row
        page.press("up")
        assert page.settled_row() < row, "the arrows go on from the row"


CLOCK_BASE = datetime.datetime(2024, 4, 10, 10, 32, 40)
CLOCK_TILE, CLOCK_SAVE, CLOCK_MONTH, CLOCK_YEAR = (150, 62), (558, 540), (405, 362), (589, 362)


def test_a_time_that_the_clock_cannot_hold_is_refused_and_the_clock_runs_on(vm):
    """In Spanish: an hour of 25, a minute of 75, a second of 88 and a month of 13 each get the range box, and the
    clock saved with a new year is the one that ran on, not 00:00 or the last month."""
    vm.qemu_arguments += ["-rtc", f"base={CLOCK_BASE.isoformat()}"]
    vm.nvram.set("PlatformLang", GLOBAL, b"es-ES\0")
    page = AdvancedPage(vm)
    vm.power_on()
    powered = time.monotonic()
    vm.wait_log("handshake")
    vm.press("del")
    vm.wait_log(r"string Modo avanzado")
    page.press("f11")
    if page.focused_row() is None:  # on the dashboard
        page.press("f7")
    page.settled_row()
    vm.click(*CLOCK_TILE)
    vm.wait_log(r"string Ajuste de fecha y hora")
    vm.click(*CLOCK_YEAR)
    page.press(*"2025", "ret")
    assert not page.saw("Valor fuera de rango")
    for keys in ([CLOCK_MONTH, "1", "3"], ["down", "2", "5"], ["right", "7", "5"], ["right", "8", "8"]):
        for key in keys:
            if isinstance(key, tuple):
                vm.click(*key)
            else:
                page.press(key)
        page.press("ret")
        assert page.saw("Valor fuera de rango"), (keys, page.fetched)
        vm.screenshot("refused")
        page.press("ret")
    vm.click(*CLOCK_SAVE)
    vm.wait_drawn()
    ran = time.monotonic() - powered
    rtc = vm.execute("qom-get", path="/machine", property="rtc-time")
    clock = datetime.datetime(rtc["tm_year"] + 1900, rtc["tm_mon"] + 1, rtc["tm_mday"], rtc["tm_hour"], rtc["tm_min"],
                              rtc["tm_sec"])
    assert 0 <= (clock - CLOCK_BASE.replace(year=2025)).total_seconds() <= ran + 2, clock
