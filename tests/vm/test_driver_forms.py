"""The forms of the stock firmware's own drivers, worked from the advanced page."""

from collections import namedtuple

from PIL import ImageChops

from rig.advanced import ACCENT, AdvancedPage

NETWORK_CARD = ["-netdev", "user,id=net,restrict=on", "-device", "virtio-net-pci,netdev=net,romfile="]
ADDRESS = bytes([10, 0, 2, 77])
INITIATOR = "iqn.2020-01.org.example:a"
PATH, PROMPTS = (40, 133, 800, 168), (8, 128, 460, 594)

Sight = namedtuple("Sight", "prompts path on_link")


def open_advanced_tab(vm):
    vm.qemu_arguments += NETWORK_CARD
    vm.nvram.enable_network_stack()
    vm.add_boot_disk()
    page = AdvancedPage(vm)
    page.power_on()
    page.open_tab("Advanced")
    return page


def holds(vm, wanted):
    return any(wanted in variable.data for variable in vm.nvram.variables().values())


def test_a_static_address_holds_after_a_reboot(vm):
    page = open_advanced_tab(vm)
    page.choose("Configure network parameters")
    page.choose("Indicate whether network address")
    page.enter_text("Enter IP address", "10.0.2.77")
    page.enter_text("Enter NetMask", "255.255.255.0")
    page.enter_text("Enter Gateway", "10.0.2.2")
    page.choose("Save Changes and Exit")
    vm.power_cut()
    assert holds(vm, ADDRESS)

    page.power_on()
    page.open_tab("Advanced")
    page.choose("Configure network parameters")
    page.go_to("Enter IP address")  # which is hidden while the card is not configured
    vm.power_cut()
    assert holds(vm, ADDRESS)


def test_a_new_vlan_gets_its_row(vm):
    page = open_advanced_tab(vm)
    page.choose("VLAN Configuration")
    page.press("ret")
    page.enter_text("VLAN ID of new VLAN", "42")
    page.choose("Create a new VLAN")
    assert page.saw("VLAN ID:  42"), page.fetched


def test_a_new_iscsi_attempt_gets_its_row(vm):
    page = open_advanced_tab(vm)
    page.choose("Configure the iSCSI parameters")
    page.enter_text("name of iSCSI Initiator", INITIATOR)
    page.choose("Add an Attempt")
    page.press("ret")
    page.choose("Must reboot system manually")
    page.press("esc")
    assert page.saw("Attempt 1"), page.fetched


class Walk:
    """Follows every link once. A page is known by the picture of the path at its top."""

    def __init__(self, page):
        self.page, self.seen = page, set()

    def look(self):
        y = self.page.settled_row()
        screen = self.page.vm.screenshot()
        red, _, blue = screen.crop((24, y - 10, 40, y + 10)).split()[:3]
        arrow = ImageChops.subtract(blue, red).point(lambda cyan: cyan > (ACCENT[2] - ACCENT[0]) * 2 // 3)
        left, top, right, bottom = arrow.getbbox() or (0, 0, 0, 0)
        return Sight(screen.crop(PROMPTS).tobytes(), screen.crop(PATH).tobytes(), right - left < 10 <= bottom - top)

    def visit(self, sight):
        self.seen.add(sight.path)
        self.page.vm.screenshot(f"page{len(self.seen):02}")
        leads_back = False
        while True:
            if sight.on_link and not leads_back:
                self.follow(sight)
                sight = self.look()
            self.page.press("down")
            leads_back = self.page.saw(" and Exit") or self.page.saw("Back to Previous")
            before, sight = sight, self.look()
            if sight == before:
                return

    def follow(self, before):
        self.page.press("ret")
        sight = self.look()
        if sight.path == before.path:
            return
        if sight.path not in self.seen:
            self.visit(sight)
        self.page.press("esc")


def test_every_page_opens(vm):
    page = open_advanced_tab(vm)
    page.choose("Configure the iSCSI parameters")
    page.enter_text("name of iSCSI Initiator", INITIATOR)  # without which no attempt can be added
    page.press("esc")
    page.choose("select Secure Boot options")
    page.choose("Custom Mode")  # which shows the pages of the keys
    page.press("down", "ret", "esc", "home")
    walk = Walk(page)
    walk.visit(walk.look())
    assert len(walk.seen) > 35
