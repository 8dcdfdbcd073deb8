"""Screenshots, profiles and the settings text, on a real FAT stick."""

import io

from PIL import Image

from rig.advanced import SETUP, AdvancedPage

CLOCK_AREA = (0, 40, 300, 90)


def tick_free(screen):
    screen.paste(0, CLOCK_AREA)
    return screen.tobytes()


def open_profiles(page):
    page.open_tab("Tools")
    page.choose("Saves the settings to a USB drive")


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
