"""The toolkit's loop, clock, compositor and input, inside the real firmware."""

GROUND, HALF_WHITE_ON_GROUND = (0x10, 0x18, 0x20), (0x88, 0x8C, 0x90)


def test_box_is_dragged_without_leaving_a_trace(vm):
    vm.run_after_driver("Toolkit")
    vm.power_on()
    vm.wait_log("timer fired")
    assert vm.screenshot().getpixel((650, 330)) == HALF_WHITE_ON_GROUND

    vm.drag((700, 350), (600, 330), (400, 280))
    # The box's new place and its old one reach the screen one after the other: wait for both.
    def moved_and_cleared(screen):
        cleared = screen.crop((510, 200, 1000, 500)).getcolors() == [(490 * 300, GROUND)]
        return screen.getpixel((350, 300)) == HALF_WHITE_ON_GROUND and cleared

    screen = vm.wait_screen(moved_and_cleared, "the moved box, with neither box nor cursor left behind")
    assert screen.getpixel((404, 289)) != HALF_WHITE_ON_GROUND, "the cursor"
    vm.screenshot("toolkit")

    vm.press("esc")
    vm.wait_checks()
