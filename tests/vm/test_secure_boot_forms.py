"""The stock Secure Boot driver's forms, worked from the advanced page: keys enrolled from a stick, and secure boot
turned on and off. Once a platform key is in, the firmware starts only images signed with a key of db, so the machine
then starts a copy of the board, and of the guest programs, signed with the db key that the test made."""

import datetime
import struct
import subprocess
import uuid

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import rsa
from cryptography.x509.oid import NameOID

from rig import GLOBAL
from rig.advanced import AdvancedPage
from test_driver_forms import CHANGED_BY_ITS_DRIVER_DE, NO_CHANGES_DE, save_and_see_no_value_not_kept
from test_saving import stored_log

SECURE_BOOT_ENABLE = "SecureBootEnable", "F0A30BC7-AF08-4556-99C4-001009C93A44"
DB = "db", "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"
PK = "PK", GLOBAL
SETTINGS_NOT_KEPT = "SettingsNotKept", "D06FCD78-353D-4546-9FC4-2B6B4F53CA19"
X509_SIGNATURE = uuid.UUID("A5C059A1-94E4-4AA7-87B5-AB155C2BF072")
NV_BS_RT_TIME_AUTHENTICATED = 0x27
ATTEMPT_HELP = "Enable/Disable the Secure Boot feature"
# The picker's lines on the stick: a new file, a new folder, a blank line, then the files in the order written.
FILES_ON_STICK = {"db.cer": 3, "PK.cer": 4}


class Key:
    """A self-signed certificate and its private key, both kept in the machine's folder."""

    def __init__(self, vm, name):
        self.private = rsa.generate_private_key(public_exponent=65537, key_size=2048)
        subject = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, f"Tovu test {name}")])
        start = datetime.datetime(2020, 1, 1)
        self.certificate = (x509.CertificateBuilder().subject_name(subject).issuer_name(subject)
                            .public_key(self.private.public_key()).serial_number(1).not_valid_before(start)
                            .not_valid_after(start + datetime.timedelta(days=3650)).sign(self.private, hashes.SHA256()))
        self.der = self.certificate.public_bytes(serialization.Encoding.DER)
        self.key_file, self.certificate_file = vm.folder / f"{name}.key", vm.folder / f"{name}.crt"
        self.key_file.write_bytes(self.private.private_bytes(serialization.Encoding.PEM,
                                                             serialization.PrivateFormat.PKCS8,
                                                             serialization.NoEncryption()))
        self.certificate_file.write_bytes(self.certificate.public_bytes(serialization.Encoding.PEM))

    def signature_list(self, owner):
        """As the firmware keeps one certificate in PK or db."""
        entry = owner.bytes_le + self.der
        return X509_SIGNATURE.bytes_le + struct.pack("<III", 28 + len(entry), 0, len(entry)) + entry

    def sign(self, vm, image):
        signed = vm.folder / f"signed-{image.name}"
        subprocess.run(["sbsign", "--key", self.key_file, "--cert", self.certificate_file, "--output", signed, image],
                       check=True, capture_output=True)
        return signed


def start_signed(vm, key):
    """From now on the machine starts the board and the guest programs signed with the key."""
    vm.board = key.sign(vm, vm.board)
    vm.options = {name: key.sign(vm, image) for name, image in vm.options.items()}


def open_secure_boot_page(page):
    """Powered on in German, on the Secure Boot Configuration form."""
    page.power_on("de-DE")
    page.open_tab("Advanced")
    page.choose("select Secure Boot options")


def enrol_from_stick(vm, page, file_name):
    """Enter on the form's "Using File" row, then the stick and the file in the stock picker, which takes keys only as
    it comes to them."""
    vm.press("ret")
    vm.wait_log("string File Explorer")
    vm.wait_log("string KEYS")
    vm.send_keys("down", "ret")
    vm.wait_log("string PK.cer")
    for _ in range(FILES_ON_STICK[file_name]):
        before = len(vm.log())
        vm.send_keys("down")
        vm.wait(lambda: "] string " in vm.log()[before:], "the picker to show the next line's help")
    vm.screenshot(f"picker-{file_name}")
    vm.send_keys("ret")
    vm.wait_log(rf"string {file_name}\n(.*\n)*.*string Commit Changes and Exit")
    page.choose("Commit Changes and Exit")


def test_keys_enrolled_from_a_stick_turn_secure_boot_on(vm):
    """The driver writes db and PK itself as each is committed, and turns secure boot on: back on its first form the
    page shows so; the save page names the form set as changed by its driver, and there is no stale copy of an untouched
    question to write and no value said not kept. In German."""
    db_key, platform_key = Key(vm, "db"), Key(vm, "PK")
    vm.add_stick({"db.cer": db_key.der, "PK.cer": platform_key.der}, label="KEYS")
    page = AdvancedPage(vm)
    open_secure_boot_page(page)
    assert page.saw("Disabled"), page.fetched
    page.choose("Custom Mode")
    page.press("down", "ret")
    page.choose("Enter into Custom Secure Boot Options Form")
    page.choose("Enroll/Delete Signature")
    page.choose("Enroll Signature")
    enrol_from_stick(vm, page, "db.cer")
    page.choose("Enroll/Delete PK")
    page.choose("Enroll PK")
    enrol_from_stick(vm, page, "PK.cer")

    page.press("esc")
    assert page.saw("Enabled"), page.fetched
    page.go_to(ATTEMPT_HELP)  # no longer greyed, so it takes the focus
    vm.screenshot("enrolled")
    page.press("f10")
    # The keys are a change that the driver stored: the form set is named, and no question of it.
    assert page.saw(CHANGED_BY_ITS_DRIVER_DE) and page.saw("Secure Boot Configuration"), page.fetched
    assert not page.saw(NO_CHANGES_DE) and not page.saw("Attempt Secure Boot"), page.fetched
    save_and_see_no_value_not_kept(vm)
    assert stored_log(vm) == ["Secure Boot Configuration: von seinem Treiber geändert"], stored_log(vm)
    assert db_key.der in vm.nvram.get(*DB) and platform_key.der in vm.nvram.get(*PK)
    assert vm.nvram.get(*SECURE_BOOT_ENABLE) == b"\x01"
    assert not vm.nvram.get(*SETTINGS_NOT_KEPT)

    start_signed(vm, db_key)
    open_secure_boot_page(page)
    assert page.saw("Enabled"), page.fetched
    vm.screenshot("after-power-on")
    page.press("f10")
    assert page.saw(NO_CHANGES_DE), page.fetched


def test_secure_boot_turned_off_is_listed_and_off_after_the_reset(vm):
    """The driver stores the switch at once in its callback and says so in a box of its own; the save page still lists
    it, and after the reset secure boot is off. In German."""
    db_key = Key(vm, "db")
    vm.nvram.set(*PK, db_key.signature_list(uuid.UUID(GLOBAL)), NV_BS_RT_TIME_AUTHENTICATED)
    vm.nvram.set(*DB, db_key.signature_list(uuid.UUID(int=0)), NV_BS_RT_TIME_AUTHENTICATED)
    vm.nvram.set(*SECURE_BOOT_ENABLE, b"\x01", 3)
    page = AdvancedPage(vm)
    start_signed(vm, db_key)
    open_secure_boot_page(page)
    assert page.saw("Enabled"), page.fetched

    page.go_to(ATTEMPT_HELP)
    vm.press("ret")
    vm.wait_text("Configuration changed, please reset the platform to take effect!")
    vm.screenshot("driver-box")
    assert vm.nvram.get(*SECURE_BOOT_ENABLE) == b"\x00"  # stored already
    vm.send_keys("ret")
    vm.wait_drawn()
    page.press("f10")
    assert page.saw("Attempt Secure Boot") and not page.saw(NO_CHANGES_DE), page.fetched
    vm.screenshot("listed")
    save_and_see_no_value_not_kept(vm)
    assert vm.nvram.get(*SECURE_BOOT_ENABLE) == b"\x00"

    open_secure_boot_page(page)
    assert page.saw("Disabled"), page.fetched
    page.press("f10")
    assert page.saw(NO_CHANGES_DE), page.fetched
