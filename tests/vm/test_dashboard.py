"""The dashboard and the fan page, worked with the pointer. What they read is learnt from the board's side."""

import re

from PIL import ImageChops

from rig import *
from rig import boot, cases
from rig.advanced import SETUP, TABS, AdvancedPage

OVERCLOCKING = "VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"
CALIBRATION = "FanCalibrateData", "948343AC-A700-4FAB-91C1-AC27C16A0CC3"
MEMORY_PROFILE, TUNING_MODE, BOOST = 64, 449, 9
ACCENT = (0x22, 0xC8, 0xE6)

# Places and areas on the screen.
WHEEL, FAN_SPEEDS, HISTORY = (28, 506, 76, 554), (92, 500, 300, 690), (332, 140, 532, 220)
FIRST_MODULE, DRIVES = (96, 274, 300, 298), [(410, 274 + 24 * port, 720, 298 + 24 * port) for port in range(3)]
MODE_NAME, PROFILE_LIST, BOOT_ROWS = (872, 296), (200, 404), [(872, 422), (872, 478)]
CHASSIS_TAB, CHASSIS_2_TAB, OPTIMIZE_ALL = (196, 400), (196, 455), (196, 272)
TURBO, MANUAL, APPLY = (545, 570), (715, 570), (687, 658)
FAN_DIALOG = (110, 200, 914, 688)  # below its title, away from the dashboard's clock


# The longest that the hardware may report: ATA model names of 40 characters, a processor brand string of 48, and an
# SMBIOS string of 64; with wide letters where a name is cut.
LONG_MODELS = ["WDC WD4005FZBX-00K5WB0 SATA 4TB HDD MMMMM", "Samsung SSD 870 EVO 2TB MZ-77E2T0BW WWWW",
               "ST8000VN004-2M2101 IronWolf 8TB NAS HDDX", "CT2000MX500SSD1 Crucial MX500 2TB 2.5in X",
               "TOSHIBA MG08ACA16TE 16TB Enterprise HDDQ"]
LONG_BRAND = "AMD Ryzen Threadripper PRO 5995WX 64-Cores MMMMM"
LONG_MODULE = "Kingston KF3600C18D4/32GX FURY Beast RGB WWWWWWWWWWWWWWWWWWWWWWWW"
# Design places of the cards, on the 1024 x 768 plan: inside their frames.
INFORMATION_CARD, DRIVE_CARD = (20, 100, 308, 228), (328, 244, 720, 450)


def on_chart(degrees, percent):
    return 335 + degrees * 495 // 100, 500 - percent * 246 // 100


def has(screen, area, colour):
    return colour in screen.crop(area).getdata()


def scaled(screen, area):
    """An area of the 1024 x 768 plan, on a screen of any size."""
    return [value * size // plan for value, size, plan in zip(area, screen.size * 2, (1024, 768) * 2)]


def is_dashboard(screen):
    """The fan wheel's accent, which a smaller screen draws a shade apart."""
    near = lambda colour: all(abs(channel - wanted) < 16 for channel, wanted in zip(colour, ACCENT))
    return any(map(near, screen.crop(scaled(screen, WHEEL)).getdata()))


def bright_rows(screen):
    """Which of the first module's and the drives' rows have white text: an empty connector's is dimmed."""
    return [screen.crop(area).convert("L").getextrema()[1] > 200 for area in [FIRST_MODULE, *DRIVES]]


def wait_change(vm, area, what):
    before = vm.screenshot().crop(area)
    vm.wait_screen(lambda screen: ImageChops.difference(screen.crop(area), before).getbbox(), what)


def enter_setup(vm):
    vm.power_on()
    vm.wait_log("handshake")
    vm.press("del")
    return vm.wait_screen(is_dashboard, "the dashboard")


def save_and_reset(vm):
    vm.press("f10", "ret")
    vm.wait_reset()


def test_readings_are_live_and_the_modes_toggle(vm):
    vm.add_boot_disk()
    vm.add_disk(model="Tovu Second Disk", megabytes=2048)
    enter_setup(vm)
    # The first frame reaches the screen a rectangle at a time, so the wheel can be up before the rows are.
    vm.wait_screen(lambda screen: bright_rows(screen) == [True, True, True, False], "the module and both drives")

    wait_change(vm, WHEEL, "the fan to turn")
    wait_change(vm, FAN_SPEEDS, "a new speed")
    wait_change(vm, HISTORY, "a new temperature")
    vm.screenshot("dashboard")
    vm.press("f7")
    vm.wait_screen(lambda screen: not is_dashboard(screen), "the advanced mode")
    vm.press("f7")
    vm.wait_screen(is_dashboard, "the dashboard again")


def text_lines(screen, area):
    """How many lines of text an area shows, told apart by rows of pixels without ink. A line drawn over the next one
    makes one of them."""
    crop = screen.crop(scaled(screen, area)).convert("L")
    pixels = crop.load()
    inked = [max(pixels[x, y] for x in range(crop.width)) > 110 for y in range(crop.height)]
    lines, empty = 0, 3
    for row_inked in inked:
        lines += row_inked and empty >= 3  # an underscore stands a row apart from its line
        empty = 0 if row_inked else empty + 1
    return lines


# Setup takes the first mode 1024 wide; with less display memory than that needs, it stays in the largest one left.
SCREENS = {"standard": ((1024, 768), None), "small": ((800, 600), 2)}


def use_screen(vm, size, display_megabytes):
    vm.monitor_size = size
    if display_megabytes:
        vm.qemu_arguments += ["-global", f"VGA.vgamem_mb={display_megabytes}"]


@cases(**SCREENS)
def test_the_longest_names_fit_their_cards(vm, size, display_megabytes):
    use_screen(vm, size, display_megabytes)
    vm.qemu_arguments += ["-cpu", f"qemu64,model-id={LONG_BRAND}", "-smbios", f"type=17,manufacturer={LONG_MODULE}"]
    vm.add_boot_disk(model=LONG_MODELS[0])
    for model in LONG_MODELS[1:]:
        vm.add_boot_disk(model=model)
    enter_setup(vm)
    vm.move(size[0] - 1, size[1] - 1)  # off the cards
    screen = vm.wait_screen(lambda screen: text_lines(screen, DRIVE_CARD) == 8, "the drives, a line each")
    vm.screenshot("long names")
    assert screen.size == size
    assert text_lines(screen, INFORMATION_CARD) == 6  # the title, the board, two of the processor, speed, memory


@cases(at_once=0, after_a_visit_to_advanced_mode=1, after_two=2)
def test_order_mode_and_profile_are_saved(vm, visits):
    vm.add_boot_disk(model="First")
    vm.add_boot_disk(model="Second")
    enter_setup(vm)
    for _ in range(visits):
        vm.press("f7")
        vm.wait_screen(lambda screen: not is_dashboard(screen), "the advanced mode")
        vm.press("f7")
        vm.wait_screen(is_dashboard, "the dashboard again")
    x, y = BOOT_ROWS[0]
    vm.drag((x, y), *[(x, y + step) for step in range(8, 64, 8)])
    vm.click(*MODE_NAME)
    vm.click(*PROFILE_LIST)
    vm.press("up", "up", "ret")
    vm.wait_drawn()
    vm.screenshot("changed")
    save_and_reset(vm)

    setup = vm.nvram.get("Setup", SETUP)
    assert (setup[TUNING_MODE], setup[MEMORY_PROFILE], vm.nvram.get(*OVERCLOCKING)[BOOST]) == (2, 1, 1)
    assert "Second" in boot.descriptions(vm.nvram)[0]
    first = boot.order(vm.nvram)[0]
    vm.power_on()
    assert vm.wait_log("booted Boot(....)")[1] == f"{first:04X}"


def open_the_cpu_fans_manual_curve(page):
    """On the Monitor tab, with the CPU fan's profile manual: its upper temperature has the focus."""
    page.open_tab("Monitor")
    page.choose("How early the fan speeds up")
    page.press("down", "down", "down", "ret")
    page.go_to("One of the three points of the manual curve")


def set_upper_temperature_52(page):
    """Of the CPU fan's manual curve, on the Monitor tab."""
    open_the_cpu_fans_manual_curve(page)
    page.press("backspace", "backspace", "5", "2", "ret")


def on_dashboard_graph(degrees, percent):
    return 412 + degrees * 236 // 100, 665 - percent * 143 // 100


def test_the_fan_graph_shows_a_curve_set_in_advanced_mode(vm):
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    enter_setup(vm)
    def full_duty_at(degrees):
        x, y = on_dashboard_graph(degrees, 100)
        return lambda screen: has(screen, (x - 2, y - 2, x + 3, y + 3), ACCENT)

    curve_at_55_degrees = full_duty_at(55)
    assert not curve_at_55_degrees(vm.wait_screen(full_duty_at(75), "the standard curve, full from 70 degrees"))
    vm.press("f7")
    page.tab = TABS.index("Main")
    set_upper_temperature_52(page)
    page.press("f7")
    vm.wait_screen(curve_at_55_degrees, "full duty from 52 degrees on the dashboard's graph")
    vm.screenshot("graph")


# The mode's name, by its colour: each mode has its own, Normal's is white.
MODE_NAME_AREA = (800, 286, 944, 306)
MODE_COLOURS = {"Power Saving": (0x6C, 0xE5, 0x5A), "Tovu Optimal": (0xFF, 0x00, 0x37), "Customized": ACCENT}
ECO = 14


def mode_shown(screen):
    pixels = screen.crop(MODE_NAME_AREA).getdata()
    near = lambda colour: lambda pixel: all(abs(a - b) < 24 for a, b in zip(pixel, colour))
    named = [name for name, colour in MODE_COLOURS.items() if any(map(near(colour), pixels))]
    return named[0] if len(named) == 1 else "Normal" if not named and any(map(near((255, 255, 255)), pixels)) else None


def wait_mode(vm, name):
    vm.move(1023, 767)  # off the button, whose hover look has the accent
    vm.wait_screen(lambda screen: is_dashboard(screen) and mode_shown(screen) == name, f"the dashboard naming {name}")


def stored_mode(vm):
    switches = vm.nvram.get(*OVERCLOCKING)
    return vm.nvram.get("Setup", SETUP)[TUNING_MODE], switches[ECO], switches[BOOST]


def set_switch(page, help_text, on):
    page.choose(help_text)
    page.press("down" if on else "up", "ret")


BOOST_HELP, ECO_HELP = "run above its rated clock", "Lowers the processor's clock"


def test_the_mode_named_and_saved_is_the_one_the_switches_hold(vm):
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    enter_setup(vm)
    wait_mode(vm, "Normal")
    vm.click(*MODE_NAME)
    wait_mode(vm, "Tovu Optimal")
    vm.press("f7")
    page.tab = TABS.index("Main")
    page.open_tab("Tuning")
    set_switch(page, BOOST_HELP, False)
    page.settled_row()
    vm.screenshot("boost off")
    page.save_and_reset()  # the save page, in advanced mode
    assert stored_mode(vm) == (1, 0, 0)
    enter_setup(vm)
    wait_mode(vm, "Normal")

    # The other way round: the switches name a mode, and back.
    vm.press("f7")
    page.tab = TABS.index("Main")
    page.open_tab("Tuning")
    for help_text, on, name in [(BOOST_HELP, True, "Tovu Optimal"), (BOOST_HELP, False, "Normal"),
                                (ECO_HELP, True, "Power Saving"), (BOOST_HELP, True, "Customized")]:
        set_switch(page, help_text, on)
        page.press("f7")
        wait_mode(vm, name)
        vm.press("f7")
    set_switch(page, BOOST_HELP, False)
    # Saved from the Exit tab, without the dashboard shown since the last edit.
    page.open_tab("Exit")
    page.choose("saves them and restarts")
    vm.screenshot("save and reset")
    vm.press("ret")
    vm.wait_reset()
    assert stored_mode(vm) == (0, 1, 0)
    enter_setup(vm)
    wait_mode(vm, "Power Saving")
    vm.screenshot("after the reset")


def next_curve(vm):
    """What the controller holds for the first chassis fan after its next programming, and the speed at 45 degrees."""
    registers, rpm = vm.wait_log(r"fan 1: (.*), (\d+) RPM").groups()
    return [int(value) for value in registers.split()], int(rpm)


def test_a_dragged_curve_drives_the_fan_and_lasts(vm):
    vm.add_boot_disk()
    enter_setup(vm)
    _, standard_rpm = next_curve(vm)
    vm.press("f6")
    vm.click(*CHASSIS_TAB)
    vm.click(*TURBO)
    assert next_curve(vm)[1] > standard_rpm

    vm.click(*OPTIMIZE_ALL)
    vm.wait_log("fans calibrated")
    vm.click(*MANUAL)
    _, manual_rpm = next_curve(vm)
    vm.drag(on_chart(30, 60), on_chart(30, 50), on_chart(35, 30), on_chart(35, 20))
    vm.click(*APPLY)
    dragged = (start, top, duty, *_), rpm = next_curve(vm)
    assert (start, top, duty) == (35, 70, 51) and rpm < manual_rpm
    vm.screenshot("curve")
    vm.press("esc")
    save_and_reset(vm)
    assert vm.nvram.get(*CALIBRATION)

    enter_setup(vm)
    assert next_curve(vm) == dragged


def settled_area(vm, area):
    """What an area of the plan shows, once two screenshots in a row show the same."""
    seen = [None]

    def still():
        screen = vm.screenshot()
        seen.append(screen.crop(scaled(screen, area)))
        return seen[-1] == seen[-2] and seen[-1]

    return vm.wait(still, "the screen to settle")


# A point settles a pixel or two from where the pointer lets it go, or stays at a limit that the pointer goes past. Each
# stroke presses at its first place, moves through the others and lets go at its last, in pixels from where the first
# began; a fan's name in its stead shows that fan, whose point stands at the same place.
AWAY_AND_BACK = {
    "in one stroke": [[(0, 0), (6, 0), (12, 0), (0, 0)]],
    "let go away and taken up there": [[(0, 0), (9, -7)], [(9, -7), (0, 0)]],
    "away in two strokes, back in one": [[(0, 0), (5, 3)], [(5, 3), (-6, 5)], [(-6, 5), (0, 0)]],
    "away in one stroke, back in two": [[(0, 0), (-7, -9)], [(-7, -9), (-3, -4)], [(-3, -4), (0, 0)]],
    "let go away while the other chassis fan's point goes away and back":
        [[(0, 0), (9, -7)], "second", [(0, 0), (5, 3)], [(5, 3), (0, 0)], "first", [(9, -7), (0, 0)]],
}
# Before the fans are measured, the lower point stands on the lowest duty that the fan is given.
AT_THE_FLOOR = {
    "pushed past its floor, let go and taken up there": [[(0, 0), (3, 2)], [(3, 2), (0, 0)]],
    "pushed past its floor in two strokes, back in one": [[(0, 0), (-2, 2)], [(-2, 2), (3, 3)], [(3, 3), (0, 0)]],
}
FAN_TABS = {"first": CHASSIS_TAB, "second": CHASSIS_2_TAB}


@cases(**SCREENS)
def test_a_point_dragged_away_and_back_to_its_pixel_changes_nothing(vm, size, display_megabytes):
    use_screen(vm, size, display_megabytes)
    vm.add_boot_disk()
    screen = enter_setup(vm)
    place = lambda point: scaled(screen, point * 2)[:2]
    x, y = place(on_chart(30, 60))

    def try_ways(ways):
        vm.move(x, y)
        before = settled_area(vm, FAN_DIALOG)
        for way, steps in ways.items():
            for step in steps:
                if isinstance(step, str):
                    vm.click(*place(FAN_TABS[step]))
                else:
                    vm.drag(*[(x + dx, y + dy) for dx, dy in step])
            vm.move(x, y)
            after = settled_area(vm, FAN_DIALOG)
            vm.screenshot(way)
            assert not ImageChops.difference(before, after).getbbox(), f"{way}: Undo and Apply light up, or the point moved"

    vm.press("f6")
    for fan in CHASSIS_2_TAB, CHASSIS_TAB:
        vm.click(*place(fan))
        vm.click(*place(MANUAL))
    try_ways(AT_THE_FLOOR)
    vm.click(*place(OPTIMIZE_ALL))
    vm.wait_log("fans calibrated")
    vm.click(*place(MANUAL))
    try_ways(AWAY_AND_BACK)


# The CPU fan's block of the fan settings: upper temperature, and the middle and lower ones of its DC drive.
AIRVANE, CPU_UPPER, CPU_MIDDLE, CPU_LOWER = ("Airvane", SETUP), 5, 7, 11
CHANGE_LOG = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"


def near_accent(colour):
    return all(abs(channel - wanted) < 40 for channel, wanted in zip(colour, ACCENT))


def point_at(screen, degrees, percent):
    """A point of the chart is a ring, which the column through its middle crosses above and below."""
    x, y = on_chart(degrees, percent)
    inked = [near_accent(screen.getpixel((x, y + dy))) for dy in range(-8, 9)]
    return any(inked[:4]) and any(inked[-4:]) and not any(inked[6:11])


def shows_curve(middle):
    """The CPU fan's manual curve with the other two points where they stay."""
    return lambda screen: all(point_at(screen, *point) for point in [(30, 60), (middle, 70), (52, 100)])


def go_to_the_cpu_fans_manual_curve(vm):
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    open_the_cpu_fans_manual_curve(page)
    return page


def test_the_monitor_tab_shows_the_curve_that_the_fan_page_draws_and_the_fan_runs(vm):
    page = go_to_the_cpu_fans_manual_curve(vm)
    page.press("backspace", "backspace", "5", "2", "ret")
    vm.screenshot("form")
    page.press("f6")
    screen = vm.wait_screen(shows_curve(47), "the middle point at 47 degrees")
    vm.screenshot("chart")
    assert not point_at(screen, 50, 70)
    page.press("esc")
    page.save_and_reset()

    fans = vm.nvram.get(*AIRVANE)
    assert (fans[CPU_LOWER], fans[CPU_MIDDLE], fans[CPU_UPPER]) == (30, 47, 52)
    changes = vm.nvram.get(*CHANGE_LOG).decode("utf-16-le").split("\0")
    assert {"CPU Fan Upper Temperature (°C) [70]->[52]", "CPU Fan Middle Temperature (°C) [50]->[47]"} <= set(changes), changes

    page.power_on()
    programmed = re.search(r"fan 0: (.*),", vm.log())[1]  # before setup was up
    start, top, _, _, middle, _ = [int(value) for value in programmed.split()]
    assert (start, middle, top) == (30, 47, 52)
    page.press("f6")
    vm.wait_screen(shows_curve(47), "the same curve after the reset")
    vm.screenshot("chart after the reset")
    page.press("esc")
    page.open_tab("Monitor")
    page.go_to("One of the three points of the manual curve")
    page.settled_row()
    vm.screenshot("form after the reset")


# Both fans on the manual profile as the board seeds them otherwise: upper point 70 degrees and 100 %, middle 50 and
# 70, lower 30 and 60, on either drive.
MANUAL_FAN = bytes([1, 3, 0, 0, 1, 70, 100, 50, 50, 70, 70, 30, 30, 60, 60, 0, 0, 0])
STANDARD_FAN = MANUAL_FAN[:1] + b"\0" + MANUAL_FAN[2:]
# The duties: the CPU fan's upper one and the middle and lower ones of its DC drive, and the first chassis fan's lower
# one on PWM, which that fan is on.
CPU_UPPER_DUTY, CPU_MIDDLE_DUTY, CPU_LOWER_DUTY, CHASSIS_LOWER_DUTY = 6, 9, 13, 18 + 14


def programmed(vm, fan):
    """What the controller held for the fan after its first programming: start and top temperature, start duty,
    slope, middle temperature and added slope."""
    return [int(value) for value in re.search(rf"fan {fan}: (.*),", vm.log())[1].split()]


def test_the_monitor_tab_keeps_the_duties_as_the_chart_and_the_fan_keep_them(vm):
    """A falling curve, and a duty below the lowest that an unmeasured PWM fan is given, are typed on the form."""
    vm.add_boot_disk()
    vm.nvram.set(*AIRVANE, MANUAL_FAN * 2 + STANDARD_FAN, NV_BS)
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Monitor")
    page.go_to("One of the three points of the manual curve")
    erase = ["backspace"] * 3
    page.press("down", "down", "down", *erase, "9", "0", "ret")  # the CPU fan's middle duty
    page.press("up", "up", *erase, "4", "0", "ret")  # its upper duty, which takes the other two down
    vm.screenshot("form")
    page.press(*["down"] * 13, *erase, "3", "0", "ret")  # the first chassis fan's lower duty
    vm.screenshot("form of the chassis fan")
    page.press("f6")
    cpu_curve = [(30, 40), (50, 40), (70, 40)]
    vm.wait_screen(lambda screen: all(point_at(screen, *point) for point in cpu_curve), "the CPU fan's curve level")
    vm.screenshot("chart")
    vm.click(*CHASSIS_TAB)
    chassis_curve = [(30, 60), (50, 70), (70, 100)]
    vm.wait_screen(lambda screen: all(point_at(screen, *point) for point in chassis_curve), "the lower point at 60 %")
    vm.screenshot("chart of the chassis fan")
    page.press("esc")
    page.save_and_reset()

    fans = vm.nvram.get(*AIRVANE)
    assert [fans[CPU_LOWER_DUTY], fans[CPU_MIDDLE_DUTY], fans[CPU_UPPER_DUTY], fans[CHASSIS_LOWER_DUTY]] == [40] * 3 + [60]
    page.power_on()
    # 40 % from 30 degrees, flat to 70, where the fan goes to full duty; and the chassis fan from 60 %.
    assert programmed(vm, 0) == [30, 70, 102, 0, 50, 0x80]
    assert programmed(vm, 1)[2] == 153
    page.press("f6")
    vm.wait_screen(lambda screen: all(point_at(screen, *point) for point in cpu_curve), "the same curve after the reset")
    page.press("esc")
    page.open_tab("Monitor")
    page.go_to("One of the three points of the manual curve")
    page.settled_row()
    vm.screenshot("form after the reset")


def dashboard_curve_full_by(degrees):
    """The graph's line is at full speed there, not on its way up."""
    def full(screen):
        x, top = on_dashboard_graph(degrees, 100)
        _, below = on_dashboard_graph(degrees, 80)
        column = [near_accent(screen.getpixel((x, y))) for y in range(top - 3, below + 4)]
        return any(column[:7]) and not any(column[10:])
    return full


@cases(fan_page=("f6", shows_curve(47)), dashboard=("f7", dashboard_curve_full_by(60)))
def test_a_hot_key_shows_a_value_typed_and_not_entered(vm, key, shows):
    page = go_to_the_cpu_fans_manual_curve(vm)
    page.press("5", "2", key)
    vm.wait_screen(shows, "the curve with the typed upper point")
    vm.screenshot(key)


def test_a_value_typed_and_not_entered_is_on_the_fan_page_and_stays_after_a_drag(vm):
    page = go_to_the_cpu_fans_manual_curve(vm)
    page.press("5", "2", "f6")
    vm.wait_screen(shows_curve(47), "the curve with the typed upper point")
    vm.drag(on_chart(30, 60), on_chart(35, 60))
    vm.click(*APPLY)
    vm.screenshot("applied")
    page.press("esc")
    page.save_and_reset()

    fans = vm.nvram.get(*AIRVANE)
    assert (fans[CPU_LOWER], fans[CPU_MIDDLE], fans[CPU_UPPER]) == (35, 47, 52)
