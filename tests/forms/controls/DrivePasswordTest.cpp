// The text-mode password dialog on a drive's question.
#include "engine/drives/DrivePasswords.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/services/DriveSecurity.h"
#include "tests/forms/controls/RunnerFixture.h"

namespace {

// An unlocked drive with only a user password.
std::string gOnDrive = "OLD";
bool gFrozen;

EFI_STATUS Change(const CHAR8* Password) {
  if (gFrozen) return EFI_DEVICE_ERROR;
  gOnDrive = Password;
  return EFI_SUCCESS;
}
EFI_STATUS EFIAPI GetStatus(DRIVE_SECURITY_PROTOCOL*, UINT16* Status) {
  *Status = DRIVE_SECURITY_SUPPORTED | (gOnDrive.empty() ? 0 : DRIVE_SECURITY_ENABLED);
  return EFI_SUCCESS;
}
EFI_STATUS EFIAPI Set(DRIVE_SECURITY_PROTOCOL*, BOOLEAN, const CHAR8* Password, UINTN) { return Change(Password); }
EFI_STATUS EFIAPI Unlock(DRIVE_SECURITY_PROTOCOL*, BOOLEAN, const CHAR8* Password) {
  return gOnDrive == Password ? EFI_SUCCESS : EFI_ACCESS_DENIED;
}
EFI_STATUS EFIAPI Disable(DRIVE_SECURITY_PROTOCOL*, BOOLEAN, const CHAR8* Password) {
  return gOnDrive == Password ? Change("") : EFI_ACCESS_DENIED;
}
EFI_STATUS EFIAPI GetFlags(DRIVE_SECURITY_PROTOCOL*, UINT32*) { return EFI_UNSUPPORTED; }

DRIVE_SECURITY_PROTOCOL gSecurity{GetStatus, Set, Unlock, Disable, nullptr, nullptr, GetFlags};

using TextDrivePassword = RunnerFixture;

TEST_F(TextDrivePassword, TheDriveChecksTheCurrentPasswordAndAloneKeepsTheNewOne) {
  using CONFIG = HDD_SECURITY_CONFIG;
  EFI_HANDLE Drive = Host::AddDevice(Host::MakePath({Host::PciNode(3, 0)}));
  ASSERT_EQ(InstallProtocol(Drive, &gSecurity), EFI_SUCCESS);
  Host::PutVariable(CONFIG::Name, CONFIG::Guid, Bytes(sizeof(CONFIG)), VARIABLE_BS);
  QUESTION User = Named(1, offsetof(CONFIG, UserPassword));
  User.VarStore = 2;
  RunForms({EfiVarStore(2, CONFIG::Guid, "IDESecDev", sizeof(CONFIG), VARIABLE_BS),
            Form(1, 0, Password(User, 0, DRIVE_PASSWORD_LENGTH))});
  SelectSecurityDrive(0);

  const struct {
    const char16_t* Keys;  // after the Enter that opens the dialog
    const char* OnDrive;
    bool Refused = false;
    bool Frozen = false;
  } Cases[] = {
      {u"new\r", "OLD", true},     {u"old\rnew\rnew\r", "OLD", true, true},
      {u"old\rnew\rnew\r", "NEW"}, {u"new\r\r\r", ""},
      {u"next\rnext\r", "NEXT"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Host::ToUtf8(Case.Keys));
    gFrozen = Case.Frozen;
    Press(u'\r');
    Type(Case.Keys);
    EXPECT_EQ(Acknowledge(u"ERROR"), Case.Refused);
    ASSERT_FALSE(ScreenShows(u"┌"));
    EXPECT_EQ(gOnDrive, Case.OnDrive);
    EXPECT_THAT(BytesIn(1), testing::Each(0));
  }
}

}  // namespace
