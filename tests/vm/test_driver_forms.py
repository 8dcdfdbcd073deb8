"""The forms of the stock firmware's own drivers, worked from the advanced page."""

import ipaddress
import re
import struct
import uuid
from collections import namedtuple
from pathlib import Path

from PIL import ImageChops

from rig import GLOBAL, cases
from rig.boot import descriptions
from rig.nvram import NV_BS
from rig.advanced import ACCENT, LONGEST_PAGE, AdvancedPage
from test_saving import stored_log

NETWORK_CARD = ["-netdev", "user,id=net,restrict=on", "-device", "virtio-net-pci,netdev=net,romfile="]
ADDRESS = bytes([10, 0, 2, 77])
INITIATOR = "iqn.2020-01.org.example:a"
PATH, PROMPTS = (40, 133, 800, 168), (8, 128, 460, 594)

Sight = namedtuple("Sight", "prompts path on_link")
# The iSCSI Initiator Name's field, and a point inside the box that the iSCSI driver draws on the console.
INITIATOR_FIELD, DRIVER_BOX, DRIVER_BOX_BLUE = (476, 180, 804, 206), (430, 340), (0, 0, 152)
NO_CHANGES_DE = "Sie haben keine BIOS-Einstellungen geändert."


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


VLAN_CHANGED_DE = "VLAN Configuration: von seinem Treiber geändert"
CHANGED_BY_ITS_DRIVER_DE = "%s: von seinem Treiber geändert"


def test_a_vlan_that_its_driver_stored_at_create_is_a_change(vm):
    """The driver keeps the VLAN in a variable of its own at Create and clears the field, so no value shows the change:
    the save page names the form set, and the change log keeps the line. Seen once only. In German."""
    page = open_in_german(vm, (1024, 768))
    page.choose("VLAN Configuration")
    page.press("ret")
    page.go_to("VLAN ID of new VLAN")  # only shown: the driver builds nothing then
    page.press("f10")
    assert page.saw("keine BIOS-Einstellungen"), page.fetched
    page.press("esc")
    page.enter_text("VLAN ID of new VLAN", "42")
    page.choose("Create a new VLAN")
    page.press("f10")
    assert not page.saw("keine BIOS-Einstellungen"), page.fetched
    vm.screenshot("vlan-changed")
    vm.press("ret")
    vm.wait_reset()
    assert stored_log(vm) == [VLAN_CHANGED_DE], stored_log(vm)

    page = in_german(vm)
    page.press("f10")
    assert page.saw("keine BIOS-Einstellungen"), page.fetched


TLS_CA = "TlsCaCertificate", "FD2340D0-3DAB-4349-A6C7-3B4F12B48EAE"
CERT_OWNER = "12345678-1234-1234-1234-123456789ABC"


def one_certificate():
    """A signature list of one X.509 entry, of which the driver reads only its owner."""
    entry = uuid.UUID(CERT_OWNER).bytes_le + b"\x30\x03\x02\x01\x01"
    header = uuid.UUID("A5C059A1-94E4-4AA7-87B5-AB155C2BF072").bytes_le
    return header + struct.pack("<III", 28 + len(entry), 0, len(entry)) + entry


def test_a_certificate_that_its_driver_deleted_at_its_check_box_is_a_change(vm):
    """The driver rebuilds its list of certificates as the page opens, which is no change, and deletes one from its
    variable as its box is checked, which is. In German."""
    vm.nvram.set(*TLS_CA, one_certificate(), NV_BS)
    page = open_in_german(vm, (1024, 768))
    page.choose("Tls Auth Configuration")
    page.choose("to configure Server CA")
    page.choose("to delete cert")
    assert page.saw(CERT_OWNER), page.fetched
    page.press("f10")
    assert page.saw("keine BIOS-Einstellungen"), page.fetched
    page.press("esc")
    page.choose("GUID for CERT")
    page.press("f10")
    assert not page.saw("keine BIOS-Einstellungen"), page.fetched
    vm.screenshot("certificate-deleted")
    vm.press("ret")
    vm.wait_reset()
    assert uuid.UUID(CERT_OWNER).bytes_le not in (vm.nvram.get(*TLS_CA) or b"")
    assert stored_log(vm) == ["Tls Auth Configuration: von seinem Treiber geändert"], stored_log(vm)


SETTINGS_NOT_KEPT = "SettingsNotKept", "D06FCD78-353D-4546-9FC4-2B6B4F53CA19"


# A self-signed certificate of our own, in DER. The driver takes only a name with a lower-case extension.
TEST_CA = Path(__file__).parent / "data" / "TestCa.der"


def test_a_certificate_guid_that_its_driver_took_at_commit_is_not_called_not_kept(vm):
    """The driver enrols the file chosen in the stock file picker under the GUID typed, at its Commit, and clears both
    fields: no value is listed, written back or called not kept, and the certificate holds. In German."""
    vm.run_after_driver("ConfigSpy")
    vm.add_stick({"ca.der": TEST_CA}, label="CERTS")
    page = open_in_german(vm, (1024, 768))
    page.choose("Tls Auth Configuration")
    page.choose("to configure Server CA")
    page.choose("to enroll cert")
    page.go_to("Enroll Cert Using File")
    vm.press("ret")
    vm.wait_text("CERTS,")
    volumes = [line for line in vm.text().splitlines() if line.startswith(" > ")]
    vm.send_keys(*["down"] * next(i for i, line in enumerate(volumes) if "CERTS" in line), "ret")
    # The picker drops keys sent before it has drawn: each waits for the help of the line it leaves.
    vm.wait_log("string This menu used to create a new file")
    vm.send_keys("down")
    vm.wait_log("string This menu used to create a new folder")
    vm.send_keys("down")  # onto the blank line between the folders and the files
    vm.wait_log(r"string \s*$")
    vm.send_keys("down")
    vm.wait_log(r"\] string")
    vm.send_keys("ret")
    vm.wait_screen(lambda screen: window_box(screen) is None, "the picker to be gone")
    page.enter_text("Input digit character in", CERT_OWNER)
    page.choose("Commit Changes and Exit")
    page.press("f10")
    # The certificate is a change that its driver stored: the form set is named, without the GUID.
    assert page.saw(CHANGED_BY_ITS_DRIVER_DE) and page.saw("Tls Auth Configuration"), page.fetched
    assert not page.saw(NO_CHANGES_DE) and not page.saw("Cert GUID"), page.fetched
    vm.screenshot("enrolled")
    start = len(vm.log())
    save_and_see_no_value_not_kept(vm)
    # Told of the GUID, the driver may get its store once more, but only as it holds it: with the field cleared.
    written = re.findall(r"spy route TLS_AUTH_CONFIG_IFR_NVDATA \S*VALUE=(\w*)", vm.log()[start:])
    assert not any(value.strip("0") for value in written), written
    stored = vm.nvram.get(*TLS_CA) or b""
    assert uuid.UUID(CERT_OWNER).bytes_le + TEST_CA.read_bytes() in stored
    assert not vm.nvram.get(*SETTINGS_NOT_KEPT)

    page.power_on("de-DE")
    page.open_tab("Advanced")
    page.choose("Tls Auth Configuration")
    page.choose("to configure Server CA")
    page.choose("to delete cert")
    assert page.saw(CERT_OWNER), page.fetched




def test_a_boot_uri_that_its_driver_made_a_boot_option_of_is_not_called_not_kept(vm):
    """The driver makes a boot option of the URI as the save writes it, and clears the field: the field is listed, but
    the save neither says nor records that it was not kept. In German."""
    page = open_in_german(vm, (1024, 768))
    page.choose("Configure HTTP Boot parameters")
    page.enter_text("will be created according", "http://10.0.2.2/a.efi")
    page.press("f10")
    assert page.saw("Boot URI"), page.fetched
    save_and_see_no_value_not_kept(vm)
    assert [name for name in descriptions(vm.nvram) if "UEFI HTTP" in name], descriptions(vm.nvram)
    assert not vm.nvram.get(*SETTINGS_NOT_KEPT)

    page = in_german(vm)
    page.press("f10")
    assert page.saw("keine BIOS-Einstellungen"), page.fetched


def form_sets(vm):
    """Handle -> (first word of the form set's GUID, driver's device path) of each form set in the HII database, as the
    spy has logged them since power-on. A driver may publish its package before its device path, or take it away after."""
    present = {}
    for event, handle, word, path in re.findall(r"form package (\w+) (\w+) (\w+) (.*)", vm.log()):
        present[handle] = None if event == "removed" else (word, path)
    return {handle: entry for handle, entry in present.items() if entry}


def listed_network_pages(page):
    """The help of each link on the Advanced tab that leads to one of the card's form sets."""
    page.press("end", "home")
    return {help_text for _ in range(LONGEST_PAGE) for help_text in page.press("down") if "(MAC:" in help_text}


def test_a_vlan_takes_over_the_cards_network_pages(vm):
    """The stock network stack withdraws the card's own IPv4, IPv6 and HTTP Boot form sets once a VLAN exists, and
    publishes the VLAN's instead. Setup lists whatever is there."""
    vm.run_after_driver("FormPackageSpy")
    page = open_advanced_tab(vm)
    card = {handle: word for handle, (word, path) in form_sets(vm).items() if "/MAC(" in path}
    assert len(card) == 4 and len(listed_network_pages(page)) == 4
    page.choose("VLAN Configuration")
    page.press("ret")
    page.enter_text("VLAN ID of new VLAN", "42")
    page.choose("Create a new VLAN")
    page.press("esc", "esc")

    def only_the_vlans_pages(when):
        listed = listed_network_pages(page)
        assert len(listed) == 4 and sum(help_text.endswith("\\002A)") for help_text in listed) == 3, (when, listed)

    network = {handle: path for handle, (word, path) in form_sets(vm).items() if word in card.values()}
    assert len(network) == 4 and len(network.keys() & card.keys()) == 1, network  # all but the VLAN page are new
    only_the_vlans_pages("at once")

    page.power_on()
    page.open_tab("Advanced")
    network = [path for word, path in form_sets(vm).values() if word in card.values()]
    assert len(network) == 4 and sum("/Vlan(42)/" in path for path in network) == 3, network
    only_the_vlans_pages("after a reboot")


def test_the_ipv6_menu_opens_at_the_first_enter(vm):
    """The stock IPv6 driver refuses its menu until the card has its link-local address, a second or two after the stack
    starts. From then on the first Enter opens it, although the driver rebuilds its forms twice while it does."""
    vm.run_after_driver("Ip6Address")
    page = open_advanced_tab(vm)
    for boot in range(10):
        if boot:
            page.power_on()
            page.open_tab("Advanced")
        page.choose("Configure IPv6 network parameters")
        vm.wait(lambda: "ipv6 address ready" in vm.log(), "the card's IPv6 address")
        page.press("ret")
        assert page.saw("Interface Name"), f"boot {boot}: {page.fetched}"


# The card's IPv6 settings, named by its MAC address.
IP6_CONFIG = "525400123456", "937FE521-95AE-4D1A-8929-48BCD90AD31A"
# The manual address as the card keeps it: not an anycast address, and its prefix length.
MANUAL_ADDRESS = ipaddress.IPv6Address("2002::5").packed + bytes([0, 64])


def test_a_manual_ipv6_address_that_its_driver_took_at_commit_is_not_called_a_change(vm):
    """The driver takes the address at its sub-form's Commit, and gives it to the card at its own Save, which leaves
    setup; the card stores it once it has checked that no other holds it. In German."""
    vm.run_after_driver("ConfigSpy")
    vm.run_after_driver("Ip6Address")
    page = open_in_german(vm, (1024, 768))
    page.choose("Configure IPv6 network parameters")
    vm.wait(lambda: "ipv6 address ready" in vm.log(), "the card's IPv6 address")
    page.press("ret")
    page.choose("automatic or manual")
    page.press("down", "ret")
    page.choose("Configure the interface manually")
    page.enter_text("Manual IP address can only", "2002::5/64")
    page.choose("Commit Changes and Exit")
    page.press("f10")
    assert page.saw(NO_CHANGES_DE) and not page.saw("New IPv6 address"), page.fetched
    vm.screenshot("nothing-listed")
    page.press("esc")
    page.choose("Save Changes for interface ID")
    assert page.saw("Konfiguration speichern und beenden?"), page.fetched
    start = len(vm.log())
    vm.press("ret")
    vm.wait_log("booted Boot0000")
    vm.wait(lambda: MANUAL_ADDRESS in (vm.nvram.get(*IP6_CONFIG) or b""), "the card to store its address")
    assert "string Ihre Treiber haben diese Werte nicht" not in vm.log()[start:]
    vm.power_cut()
    assert not vm.nvram.get(*SETTINGS_NOT_KEPT)


def add_an_iscsi_attempt(page):
    """From the Advanced tab, to the iSCSI page with a new attempt. The initiator's name comes first, without which
    the driver adds none."""
    page.choose("Configure the iSCSI parameters")
    page.enter_text("name of iSCSI Initiator", INITIATOR)
    page.choose("Add an Attempt")
    page.press("ret")
    page.choose("Must reboot system manually")
    page.press("esc")


def test_a_new_iscsi_attempt_gets_its_row(vm):
    page = open_advanced_tab(vm)
    add_an_iscsi_attempt(page)
    assert page.saw("Attempt 1"), page.fetched


ATTEMPT_ORDER = "AttemptOrder", "4B47D616-A8D6-4552-9D44-CCAD2E0F4CF9"


def test_an_iscsi_attempt_that_its_driver_deleted_at_commit_is_not_called_not_kept(vm):
    """The driver deletes the ticked attempt at Commit and clears its box: the save page names the form set, not the
    box, and the attempt stays gone. In German."""
    vm.run_after_driver("ConfigSpy")
    page = open_in_german(vm, (1024, 768))
    add_an_iscsi_attempt(page)
    page.save_and_reset()
    assert vm.nvram.get(*ATTEMPT_ORDER) == b"\x01"

    page.power_on("de-DE")
    page.open_tab("Advanced")
    page.choose("Configure the iSCSI parameters")
    page.choose("Delete one or more attempts")
    page.choose("MAC: 52:54:00:12:34:56")  # Attempt 1's box
    page.choose("Commit Changes and Exit")
    page.press("f10")
    assert page.saw("iSCSI Configuration") and not page.saw("Attempt 1"), page.fetched
    vm.screenshot("attempt-deleted")
    save_and_see_no_value_not_kept(vm)
    assert not vm.nvram.get(*ATTEMPT_ORDER) and not vm.nvram.get(*SETTINGS_NOT_KEPT)

    page.power_on("de-DE")
    page.open_tab("Advanced")
    page.choose("Configure the iSCSI parameters")
    assert page.saw("Add an Attempt") and not page.saw("Attempt 1"), page.fetched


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


def test_a_secure_boot_mode_that_its_driver_holds_for_one_boot_is_not_called_saved(vm):
    """The mode has no store: its driver takes it at its callback, and hears of the save, yet keeps it only until the
    next power-on. In German, whose texts the driver's forms do not have."""
    vm.run_after_driver("ConfigSpy")
    page = AdvancedPage(vm)
    page.power_on("de-DE")
    page.open_tab("Advanced")
    page.choose("select Secure Boot options")
    page.choose("Custom Mode")
    page.press("down", "ret")
    assert page.saw("Custom Secure Boot Options"), page.fetched  # its row shows at once
    page.press("f10")
    assert page.saw("keine BIOS-Einstellungen"), page.fetched
    vm.screenshot("nothing-to-save")
    vm.press("ret")
    vm.wait_reset()
    assert re.search(r"spy callback action 5 question 4097 type 0 value 1 ", vm.log())  # told of the submit

    page.power_on("de-DE")
    page.open_tab("Advanced")
    page.choose("select Secure Boot options")
    assert page.saw("Secure Boot Mode") and not page.saw("Custom Secure Boot Options"), page.fetched
    vm.screenshot("standard-again")


def test_a_ram_disk_size_taken_at_create_is_not_called_a_change(vm):
    """The size has no store: the driver makes the disk at Create & Exit and discards the form, so a save would make
    nothing of it. In German."""
    page = AdvancedPage(vm)
    page.power_on("de-DE")
    page.open_tab("Advanced")
    page.choose("to add/remove RAM disks")
    page.choose("Create a raw RAM disk.")
    page.go_to("The valid RAM disk size")
    page.press("ret", *["backspace"] * 10, *"200000", "ret")
    page.choose("Create a new RAM disk with")
    page.press("f10")
    assert page.saw("keine BIOS-Einstellungen"), page.fetched
    save_and_see_no_value_not_kept(vm)


def save_and_see_no_value_not_kept(vm):
    """Confirms the save on the screen, which names no value that a driver did not keep before the reset."""
    start = len(vm.log())
    vm.press("ret")
    vm.wait_reset()
    assert "string Ihre Treiber haben diese Werte nicht" not in vm.log()[start:]


def in_german(vm):
    """Powered on with German chosen, on the advanced page's Advanced tab."""
    page = AdvancedPage(vm)
    page.power_on("de-DE")
    page.open_tab("Advanced")
    return page


# The text console's grey, on which the stock file picker lists; it frames its windows in DRIVER_BOX_BLUE.
CONSOLE_GREY = (0x98, 0x98, 0x98)
SCREEN_SIZES = {f"{width}x{height}": ((width, height),) for width, height in
                [(800, 600), (1024, 768), (1920, 1080), (1920, 1200)]}


def open_in_german(vm, size):
    """With the network card and the boot disk, at that screen size."""
    vm.monitor_size = size
    vm.qemu_arguments += NETWORK_CARD
    vm.nvram.enable_network_stack()
    vm.add_boot_disk()
    return in_german(vm)


def test_an_initiator_name_that_is_refused_is_said_so_and_never_saved(vm):
    """A name too short for the form is refused by setup, naming it; one that the driver refuses once it has it gets the
    driver's own box. Either way the field shows what the driver holds again, and there is nothing to save."""
    vm.qemu_arguments += NETWORK_CARD
    vm.nvram.enable_network_stack()
    vm.run_after_driver("ConfigSpy")
    page = in_german(vm)
    page.choose("Configure the iSCSI parameters")
    page.go_to("name of iSCSI Initiator")
    empty_field = vm.screenshot().crop(INITIATOR_FIELD)

    page.press(*"abc", "ret")
    assert page.saw("»%s« ist zu kurz"), page.fetched  # the spy sees the text before the name goes in
    vm.screenshot("too-short")
    page.press("ret")
    assert vm.screenshot().crop(INITIATOR_FIELD) == empty_field

    page.press(*"not an iqn")
    vm.send_keys("ret")  # the driver's box holds the key until it goes
    vm.wait_screen(lambda screen: screen.getpixel(DRIVER_BOX) == DRIVER_BOX_BLUE, "the driver's box")
    vm.screenshot("driver-box")
    vm.send_keys("ret")
    vm.wait_log(r"spy callback action 1 question \d+ type 7 value \w+ -> 8")  # CHANGED, failed
    vm.wait_drawn()
    assert not page.saw("abgelehnt")  # the driver said it, so setup does not
    assert vm.screenshot().crop(INITIATOR_FIELD) == empty_field
    page.press("f10")
    assert page.saw(NO_CHANGES_DE) and not page.saw("iSCSI Initiator Name"), page.fetched
    vm.press("ret")
    vm.wait_reset()

    page = in_german(vm)
    page.choose("Configure the iSCSI parameters")
    page.go_to("name of iSCSI Initiator")
    assert vm.screenshot().crop(INITIATOR_FIELD) == empty_field


def window_box(screen):
    """The box of the console's blue, or None."""
    pixels = screen.load()
    blue = {(x, y) for x in range(0, screen.width, 2) for y in range(0, screen.height, 2)
            if pixels[x, y] == DRIVER_BOX_BLUE}
    xs, ys = sorted({x for x, _ in blue}), sorted({y for _, y in blue})
    return (xs[0], ys[0], xs[-1], ys[-1]) if xs and ys else None


def whole_and_centred(screen, box):
    left, top, right, bottom = box
    return (right - left > 100 and abs(left - (screen.width - 1 - right)) <= 4
            and abs(top - (screen.height - 1 - bottom)) <= 3 * 19)  # a box stands a little high


def wait_centred_window(vm, name):
    def centred(screen):
        box = window_box(screen)
        return box and whole_and_centred(screen, box)

    screen = vm.wait_screen(centred, f"{name} whole and centred")
    vm.screenshot(name)
    return screen


@cases(**SCREEN_SIZES)
def test_the_stock_file_picker_is_whole_and_centred(vm, size):
    """At 1920 x 1080 it stood where the console's cells are in the power-on mode, over the hardware monitor and off
    the screen's right edge, and its second screen was written over the first; at 800 x 600 in the top left corner."""
    page = open_in_german(vm, size)
    page.choose("select Secure Boot options")
    page.choose("Custom Mode")
    page.press("down", "ret")
    page.choose("Enter into Custom Secure Boot Options Form")
    page.choose("Enroll/Delete Signature")
    page.choose("Enroll Signature")
    vm.press("ret")  # on Enroll Signature Using File
    vm.wait_log("string TOVU")
    wait_centred_window(vm, "volumes")
    vm.wait_text("Esc=Exit")

    vm.send_keys("down", "ret")  # into the boot disk: two lines to make something new, and its one folder
    vm.wait_text("<EFI>")
    screen = wait_centred_window(vm, "folders")
    left, top, right, bottom = window_box(screen)
    pixels = screen.load()
    text_lines = {(y - top) // 19 for y in range(top + 60, bottom - 120) for x in range(left + 8, right - 8, 2)
                  if pixels[x, y] not in (CONSOLE_GREY, DRIVER_BOX_BLUE)}
    assert len(text_lines) <= 4, "the volumes' lines are still behind the folder's"
    vm.send_keys("esc", "esc")
    vm.wait_screen(lambda screen: window_box(screen) is None, "the picker to be gone")


@cases(**SCREEN_SIZES)
def test_a_stock_drivers_own_box_is_whole_and_centred(vm, size):
    page = open_in_german(vm, size)
    page.choose("Configure network parameters")
    page.choose("Indicate whether network address")
    page.go_to("Enter NetMask")
    page.press(*"255.0.255.0")
    vm.press("ret")  # which the driver refuses in a box of its own
    wait_centred_window(vm, "box")
    vm.wait_text("Invalid Subnet Mask!")
    vm.send_keys("ret")
    vm.wait_screen(lambda screen: window_box(screen) is None, "the box to be gone")


PLATFORM_CONFIG = "PlatformConfig", "7235C51C-0C80-4CAB-87AC-3B084A6304B1"


def test_the_platforms_preferred_resolution_holds_at_the_next_power_on(vm):
    """The platform's driver answers for its form's store under another name than its form gives it, and refuses
    every request by the form's: the box fell back at once to the first resolution, and nothing was stored."""
    page = open_in_german(vm, (1024, 768))
    page.choose("Change various OVMF platform settings.")  # which opens on the resolution
    page.press("ret", "down", "down", "down", "ret")  # 640x480, 800x480, 800x600
    vm.screenshot("chosen")
    assert page.saw("800x600")
    page.choose("Commit Changes and Exit")
    vm.power_cut()
    assert (vm.nvram.get(*PLATFORM_CONFIG) or b"")[:8] == struct.pack("<II", 800, 600)

    vm.nvram.set("Timeout", GLOBAL, b"\xff\xff")
    vm.power_on()
    vm.wait_log("handshake")
    vm.press("tab")
    vm.wait_text("Press DEL or F2")
    assert vm.screenshot("power-on").size == (800, 600)
