"""From the internet page to the new version running, against real servers, with the failures on the way there."""

import io
import re
import zipfile

import peer
from rig import NV_BS, cases
from rig.advanced import SETUP
from test_dashboard import SCREENS, use_screen
from test_flash import UPDATE_REQUEST, good_capsule, previous_capsule, running_version, version_of

INDEX = "/pub/TOVU/mb/idx/AM4/private/SARVO-T810Q-V.idx"
DHCP, PPPOE, FIXED_IP = range(3)
NO_CONNECTION, NO_FILE = "Connection Failed.", "File not found!"
INTERNET_BUTTON = 170, 452


def zipped(capsule):
    stream = io.BytesIO()
    with zipfile.ZipFile(stream, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("New.CAP", capsule)
    return stream.getvalue()


def site():
    good = zipped(good_capsule())
    crc = 14  # its place in the archive
    bad = good[:crc] + bytes([good[crc] ^ 1]) + good[crc + 1:]
    return {"/files/Good.zip": good, "/slow/Good.zip": good, "/files/Bad.zip": bad, INDEX: b""}


def prepare_network(vm):
    """What the question before a first update would have done."""
    setup_size, network_rom, uefi = 452, 441, b"\6"
    vm.nvram.enable_network_stack()
    vm.nvram.set("Setup", SETUP, bytes(setup_size))
    vm.nvram.patch("Setup", SETUP, network_rom, uefi)


class Update:
    """The flash utility of a machine that is cabled to the peer. What it shows is learnt from the strings it fetches."""

    def __init__(self, vm, internet):
        self.vm, self.internet = vm, internet
        self.chip = vm.add_flash_chip()
        vm.nvram.set(*UPDATE_REQUEST, b"\1", NV_BS)
        vm.run_after_driver("StringSpy")
        vm.run_after_driver("DebugSpy")
        self.offer("/files/Good.zip")

    def offer(self, path, notes=""):
        """Notes: text around the release, which the index may hold."""
        self.internet.run(f"printf '%s\\r\\n' '<version>{version_of(good_capsule())}' '<release-date>1/2/2020' "
                          f"'<path>{path}' '{notes}' >/www{INDEX}")

    def wait(self, text):
        self.vm.wait_log("string " + re.escape(text))

    def start(self):
        self.vm.power_on()
        self.wait("via Internet")
        self.vm.press("right", "enter", "enter")

    def connect(self, tile, *fields):
        self.wait("Network Connection")
        self.vm.press(*["right"] * tile, "enter", "enter")
        for text in fields:
            self.vm.press(*text, "down")
        if fields:
            self.vm.wait_drawn()
            self.vm.screenshot(f"fields-{tile}")
            self.vm.press("enter")

    def download(self):
        self.wait("Latest BIOS file:")
        self.vm.press("enter")

    def fails(self, message, cause):
        """Ends on the first panel again."""
        self.vm.wait_log("debug " + re.escape(cause))
        self.wait(message)
        self.vm.press("enter")
        self.vm.wait_drawn()
        assert self.chip.is_erased()
        self.vm.click(*INTERNET_BUTTON)

    def succeeds(self):
        self.download()
        self.wait("Do you really want to update BIOS?")
        self.vm.press("enter")
        self.vm.wait_reset()
        for log in (self.vm.log(), self.vm.text()):
            assert peer.PASSWORD not in log and peer.PASSWORD[:6].encode().hex() not in log.lower()
        assert self.chip.holds(good_capsule())
        assert running_version(self.vm) == version_of(good_capsule())


def test_over_dhcp_after_each_failure_in_turn(vm):
    stick = vm.add_stick()
    with peer.Peer(vm, site()) as internet:
        update = Update(vm, internet)
        update.start()
        update.wait("Updating the BIOS via the Internet enables")
        vm.press("enter")
        vm.wait_reset()

        update.start()
        vm.execute("set_link", name="cable", up=False)
        update.connect(DHCP)
        update.fails(NO_CONNECTION, "Cable_Init")
        vm.execute("set_link", name="cable", up=True)

        internet.be_gateway()
        for missing, cause in [(internet.serve_dhcp, "Cable_Init timeout"), (internet.serve_dns, "DNS Receive Fail"),
                               (internet.serve_http, "Connect to Flag Fail")]:
            update.connect(DHCP)
            update.fails(NO_CONNECTION, cause)
            missing()

        for path, cause in [("/files/Gone.zip", "GetResponseCode 2 code = 404"), ("/files/Bad.zip", "Check CRC32 error")]:
            update.offer(path)
            update.connect(DHCP)
            update.download()
            update.fails(NO_FILE, cause)

        update.offer("/slow/Good.zip")
        update.connect(DHCP)
        update.download()
        vm.wait_log("debug MediaDataSize")
        update.wait("Progress: ")
        vm.screenshot("progress")
        internet.crash_http()
        update.fails(NO_FILE, "HTTP_RecieveFile Fail")

        internet.serve_http()
        update.offer("/files/Good.zip")
        update.connect(DHCP)
        update.succeeds()
    vm.power_cut()
    assert stick.read("New.CAP") == good_capsule()


def keypad(text):
    return ["kp_decimal" if character == "." else f"kp_{character}" for character in text]


@cases(**SCREENS)
def test_over_a_fixed_address_typed_as_it_is_written(vm, size, display_megabytes):
    """With its dots, on the main keys and on the keypad. An address typed first, and over, shows how it reads."""
    use_screen(vm, size, display_megabytes)
    prepare_network(vm)
    vm.nvram.patch("Setup", SETUP, 0, b"\1")  # NumLock on, as the board seeds it
    with peer.Peer(vm, site()) as internet:
        internet.serve_everything("fixed")
        update = Update(vm, internet)
        update.start()
        update.wait("Network Connection")
        vm.press("right", "right", "enter", "enter")
        update.wait("Please enter the following addresses:")
        vm.type("10.0.0.5")
        vm.wait_drawn()
        vm.screenshot("typed")
        vm.press("left", "left", "left")
        vm.send_keys("scroll_lock")  # a key without a character, which the driver does not take
        first, second, third, fourth = peer.FIXED_ADDRESS.split(".")
        vm.type(f"{first}.{second}.300")  # refused, as 256 is, rather than read as 30
        update.wait("Invalid Input Range")
        vm.wait_drawn()
        vm.screenshot("refused")
        vm.press("ret")
        vm.type(f"{third}.{fourth}")
        # A dot typed first, over the 0 that the gateway's first box opens with, ends nothing.
        for keys in [[], keypad(peer.MASK), "." + peer.GATEWAY, keypad(peer.RESOLVER)]:
            vm.press(*keys, "down")
        vm.wait_drawn()
        vm.screenshot("fields")
        vm.press("enter")
        update.succeeds()


@cases(pap=("pap",), chap=("chap",))
def test_over_pppoe_after_a_wrong_password(vm, authentication):
    prepare_network(vm)
    with peer.Peer(vm, site()) as internet:
        internet.serve_everything(authentication)
        update = Update(vm, internet)
        update.start()
        update.connect(PPPOE, peer.ACCOUNT, peer.PASSWORD + "x")
        update.fails(NO_CONNECTION, f"{authentication.upper()}_FAIL")
        update.connect(PPPOE, peer.ACCOUNT, peer.PASSWORD)
        update.succeeds()


def test_over_compressed_responses_only_the_named_release_and_no_users_file_replaced(vm):
    prepare_network(vm)
    users = b"the user's own file"
    stick = vm.add_stick({"New.CAP": users})
    with peer.Peer(vm, site() | {"/files/Previous.zip": zipped(previous_capsule())}) as internet:
        internet.serve_everything("dhcp", compressing=True)
        update = Update(vm, internet)
        notes = "Release notes: " + "fixes and improvements. " * 40  # enough for the server to compress the index
        update.offer("/files/Previous.zip", notes)
        update.start()
        update.connect(DHCP)
        update.download()
        update.wait("Selected file is not a proper BIOS!")
        vm.wait_drawn()
        vm.screenshot("not-the-release")
        assert len(re.findall(r"debug Inflated \d+ bytes into \d+, Status = EFI_SUCCESS", vm.log())) == 2
        vm.press("enter")
        vm.wait_drawn()
        assert update.chip.is_erased()

        update.offer("/files/Good.zip", notes)
        vm.click(*INTERNET_BUTTON)
        update.succeeds()
    vm.power_cut()
    assert stick.read("New.CAP") == users


# The row of the flash page's help that names its keys.
KEYS_ROW = (80, 628, 976, 646)


def shows_keys(screen):
    return max(max(pixel[:3]) for pixel in screen.convert("RGB").crop(KEYS_ROW).getdata()) > 0x40


def test_while_a_download_runs_the_help_offers_no_key(vm):
    """No key acts then. The keys come back with the page's answer."""
    prepare_network(vm)
    with peer.Peer(vm, site()) as internet:
        internet.serve_everything("dhcp")
        update = Update(vm, internet)
        update.offer("/slow/Good.zip")
        update.start()
        update.connect(DHCP)
        update.download()
        vm.wait_log("debug MediaDataSize")
        update.wait("Progress: ")
        assert not shows_keys(vm.screenshot("downloading"))
        internet.crash_http()
        vm.wait_log("debug " + re.escape("HTTP_RecieveFile Fail"))
        update.wait(NO_FILE)
        vm.wait_screen(shows_keys, "the keys in the help")
        vm.screenshot("answer")
