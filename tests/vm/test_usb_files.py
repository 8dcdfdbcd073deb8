"""Screenshots, profiles and the settings text, on a real FAT stick."""

import io
import re

from PIL import Image

from rig import GLOBAL, cases
from rig.advanced import SETUP, TABS, AdvancedPage

CLOCK_AREA = (0, 40, 300, 90)


def tick_free(screen):
    screen.paste(0, CLOCK_AREA)
    return screen.tobytes()


def open_profiles(page, help_text="Saves the settings to a USB drive"):
    page.open_tab("Tools")
    page.choose(help_text)


def save_as(page, key, name):
    page.press(key, *name, "ret")


def test_a_screenshot_equals_the_screen(vm):
    stick = vm.add_stick()
    page = AdvancedPage(vm)
    page.power_on()
    page.press("f10")  # under a dialog only the clock goes on
    vm.press("f11")
    vm.wait_drawn()
    screen = vm.screenshot("screen")
    page.press("f12", "ret")
    assert page.saw("Screen Capture Successfully")
    vm.power_cut()

    [name] = stick.files()
    with Image.open(io.BytesIO(stick.read(name))) as picture:
        assert picture.format == "BMP" and tick_free(picture.convert("RGB")) == tick_free(screen)


def test_a_profile_brings_the_settings_back_and_the_text_lists_them(vm):
    stick = vm.add_stick({"mine.CMO": bytes(5000)})
    page = AdvancedPage(vm)
    page.power_on()
    open_profiles(page)
    for key in "f2", "ctrl+f2":
        save_as(page, key, "mine")
        assert page.saw("BIOS settings saved successfully!")
        page.press("ret")
    vm.screenshot("profiles")
    vm.power_cut()
    assert stick.files() == ["mine.CMO", "mine_setting.txt"]
    text = stick.read("mine_setting.txt").decode("utf-16")
    assert "\r\nBootup NumLock State [Enabled]\r\n" in text and "Password" not in text
    for fan in "CPU Fan", "Chassis Fan 1", "Chassis Fan 2":
        for setting in "Airvane Control", "Profile", "Speed Low Limit":
            assert f"\r\n{fan} {setting} [" in text, (fan, setting)
    assert "\r\nAirvane Control [" not in text and "\r\nFan Profile [" not in text

    saved = vm.nvram.get("Setup", SETUP)
    vm.nvram.patch("Setup", SETUP, 0, b"\0")  # NumLock
    page.power_on()
    open_profiles(page)
    page.press("ret", "ret")
    assert page.saw("BIOS settings loaded successfully!")
    page.press("ret", "esc", "ret")
    page.save_and_reset()
    assert vm.nvram.get("Setup", SETUP) == saved


def test_a_full_stick_keeps_the_old_file(vm):
    stick = vm.add_stick({"mine.CMO": b"old"})
    stick.write("filler", bytes(stick.free_space()))
    page = AdvancedPage(vm)
    page.power_on()
    open_profiles(page)
    save_as(page, "f2", "mine")
    assert page.saw("failed to save the profile")
    page.press("ret", "f12", "ret")
    assert page.saw("out of resources")
    vm.power_cut()
    assert stick.files() == ["filler", "mine.CMO"] and stick.read("mine.CMO") == b"old"


def test_a_profile_name_holds_only_what_a_fat_name_can(vm):
    """The box does not take the characters that a FAT name cannot hold; a name of dots and spaces alone is refused."""
    stick = vm.add_stick()
    page = AdvancedPage(vm)
    page.power_on()
    open_profiles(page)
    for name in 'a*b?c:d"e<f>g|h/i\\j', " lead":
        save_as(page, "f2", name)
        assert page.saw("BIOS settings saved successfully!"), name
        page.press("ret")
    for key, name in ("f2", ".."), ("ctrl+f2", "   "), ("f2", " . "):
        save_as(page, key, name)
        assert page.saw("A file name cannot be made of dots and spaces alone."), (key, name)
        vm.screenshot(f"refused-{key}")
        page.press("ret")
    vm.power_cut()
    assert stick.files() == ["abcdefghij.CMO", "lead.CMO"]


DRIVE_ROWS = (52, 242, 284, 552)  # inside the list's focus frame


def shows_drives(screen):
    low, high = zip(*screen.crop(DRIVE_ROWS).getextrema())
    return low != high


def volume_count(vm):
    return int(re.findall(r"\] file systems (\d+)$", vm.log(), re.MULTILINE)[-1])


def pull(vm, stick):
    """Returns once the firmware has seen it go."""
    before = volume_count(vm)
    vm.pull_stick(stick)
    vm.wait(lambda: volume_count(vm) < before, "the firmware to see the stick go")


def put_back(vm, stick):
    before = volume_count(vm)
    vm.put_back_stick(stick)
    vm.wait(lambda: volume_count(vm) > before, "the firmware to see the stick come")


@cases(english=("en-US", "Mode", "Saves the settings to a USB drive", "The drive is no longer connected."),
       german=("de-DE", "Erweiterter Modus", "Speichert die Einstellungen auf einem USB-Stick",
               "Das Laufwerk ist nicht mehr angeschlossen."))
def test_the_profile_page_follows_a_stick_pulled_and_put_back(vm, language, mode, help_text, gone):
    """The drive list and the folder follow the stick; what is done on it while it is out says so and writes nothing.
    The firmware sees a stick put back as a new drive."""
    stick = vm.add_stick()
    vm.nvram.set("PlatformLang", GLOBAL, f"{language}\0".encode())
    vm.run_after_driver("VolumeSpy")
    page = AdvancedPage(vm)
    vm.power_on()
    vm.wait_log("handshake")
    vm.press("del")
    vm.wait_log(f"string .*{mode}")
    page.tab = TABS.index("Main")
    page.press("f11")
    if page.focused_row() is None:
        page.press("f7")
    open_profiles(page, help_text)
    save_as(page, "f2", "mine")
    page.press("ret")

    pull(vm, stick)
    vm.wait_screen(lambda screen: not shows_drives(screen), "the drive list to empty")
    vm.screenshot("pulled")
    saved = stick.read("mine.CMO")
    for key in "f2", "ctrl+f2":
        page.press(key)
        assert page.saw(gone), key
        page.press("ret")

    put_back(vm, stick)
    vm.wait_screen(shows_drives, "the stick to be listed again")
    vm.screenshot("back")
    page.press("ret")  # the focus stayed on the folder, whose first row is the profile
    page.press("ret")
    assert not page.saw(gone)
    page.press("ret")

    for begin, end in (("ret",), ("ret",)), (("f2",), ("x", "ret")), (("ctrl+f2",), ("x", "ret")):
        page.press(*begin)
        pull(vm, stick)
        page.press(*end)
        assert page.saw(gone), begin
        vm.screenshot(f"gone-{begin[0]}")
        page.press("ret")
        put_back(vm, stick)
        vm.wait_screen(shows_drives, "the stick to be listed again")
    vm.power_cut()
    assert stick.files() == ["mine.CMO"] and stick.read("mine.CMO") == saved
