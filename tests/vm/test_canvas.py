"""The graphics kit, its libraries and the board's pointer (over a tablet or a plain mouse) and pictures, inside the real
firmware."""

import re

from rig import cases

GROUND, WHITE, CURSOR_FILL = (0x10, 0x18, 0x20), (0xFF, 0xFF, 0xFF), (0xF4, 0xF8, 0xFB)


@cases(tablet="usb-tablet", mouse="usb-mouse")
def test_specimen_is_drawn_and_cursor_follows_the_pointer(vm, device):
    vm.pointer_device = device
    vm.run_after_driver("Specimen")
    vm.power_on()
    vm.wait_log("following")

    for x, y in (560, 340), (590, 400):
        vm.move(x, y)
        vm.wait_screen(lambda screen: screen.getpixel((x + 4, y + 9)) == CURSOR_FILL, "the cursor")
    screen = vm.screenshot("specimen")
    assert screen.getpixel((564, 349)) == GROUND
    assert screen.getpixel((180, 440)) == (0x88, 0x8C, 0x90), "half white over the ground"
    text = {color for _, color in screen.crop((0, 0, 640, 104)).getcolors(1000)}
    assert {GROUND, WHITE} < text and len(text) > 100, "anti-aliased text"

    vm.click(590, 400)
    vm.wheel(-2)
    vm.wheel(1)
    vm.button(True, "right")
    vm.wait_checks()
    states = re.findall(r"sample 590,400 state (\d+)", vm.log())
    assert " ".join(states).endswith("0 6 0 7 0 7 0 10 0 1"), states
