// The driver against the board's simulated locks.

#include "board/security/Sha256.h"
#include "engine/drives/DriveList.h"
#include "engine/drives/DriveLocks.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/PostState.h"
#include "platform/base/Protocol.h"
#include "platform/services/AhciBus.h"
#include "tests/host/Isolation.h"
#include "tests/host/Paths.h"
#include "tests/host/Reports.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Post.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::ElementsAre;

constexpr CHAR16 ESCAPE = 0x1B;

// A SATA disk as the stock firmware publishes it. The board adds the lock.
struct SataDisk : EFI_DISK_INFO_PROTOCOL {
  explicit SataDisk(UINT8 Number, const Bytes& Controller = PciNode(0x1F, 2)) : EFI_DISK_INFO_PROTOCOL{}, Port(Number) {
    Identify = [](EFI_DISK_INFO_PROTOCOL*, void* Data, UINT32* Size) EFIAPI {
      ATA_IDENTITY Identity{};
      if (std::exchange(*Size, sizeof Identity) < sizeof Identity) return EFI_BUFFER_TOO_SMALL;
      memset(Identity.Words + 27, ' ', ATA_MODEL_LENGTH);
      memcpy(Identity.Words + 27, "iDks", 4);
      memcpy(Data, &Identity, sizeof Identity);
      return EFI_SUCCESS;
    };
    WhichIde = [](EFI_DISK_INFO_PROTOCOL* This, UINT32* Channel, UINT32*) EFIAPI {
      *Channel = static_cast<SataDisk*>(This)->Port;
      return EFI_SUCCESS;
    };
    const Bytes Connector = PathNode(MESSAGING_DEVICE_PATH, MSG_SATA_DP, BytesOfNumbers({Port, 0, 0}));
    Handle = AddDevice(MakePath({PciRootNode(), Controller, Connector}));
    InstallProtocol<EFI_DISK_INFO_PROTOCOL>(Handle, this);
    InstallProtocol(Handle, &Blocks);
  }

  DRIVE_SECURITY_PROTOCOL* Lock() const { return ProtocolOn<DRIVE_SECURITY_PROTOCOL>(Handle); }

  UINT16 Status() const {
    UINT16 Bits = 0;
    Lock()->GetStatus(Lock(), &Bits);
    return Bits;
  }

  bool Accepts(std::string Password, bool Master = false) const {
    Password.resize(DRIVE_PASSWORD_LENGTH);
    return Lock()->UnlockPassword(Lock(), Master, Password.c_str()) == EFI_SUCCESS;
  }

  // Before power-on.
  void HasPasswords(std::string User, std::string Master = "") const {
    const auto DigestOf = [](std::string Password) {
      const bool IsSet = !Password.empty();
      Password.resize(DRIVE_PASSWORD_LENGTH);
      return IsSet ? ToBytes(Board::Sha256(BytesAt(Password.data(), Password.size()))) : Bytes(32);
    };
    PutVariable(std::u16string{u"DriveLock"} + CHAR16(u'0' + Port), "D47A0C93-6E21-4B58-9F3C-71B8E25A04D6"_guid,
                Join({DigestOf(User), DigestOf(Master)}), VARIABLE_NV_BS);
  }

  UINT8 Port;
  EFI_HANDLE Handle;
  EFI_BLOCK_IO_MEDIA Media{};
  EFI_BLOCK_IO_PROTOCOL Blocks{.Media = &Media};
};

void Strike(std::u16string_view Keys) {
  for (const CHAR16 Each : Keys) Press(Each == ESCAPE ? Key{SCAN_ESC} : Key{Each});
}

TEST(DriveUnlock, AsksForTheUserAndThenTheMasterPassword) {
  // A refusal waits for Enter.
  const std::u16string Wrong = u"x\r\r", ThreeWrong = Wrong + Wrong + Wrong;
  const struct {
    const char* Master;
    std::u16string Keys;
    std::u16string_view LastText;
    const char* OpenedWith;
    bool Reported;
  } Cases[] = {
      {"", u"user\r", u"Press ESC To Enter Master Password", "USER", false},
      {"", ThreeWrong + u"\r", u"Invalid Password. HDD is Locked", "", true},
      {"", u"\x1B", u"Enter User password:", "", false},
      {"BOSS", u"boss\r\ruser\r", u"Enter User password:", "USER", false},
      {"BOSS", ThreeWrong + Wrong + u"boss\r", u"Enter Master password:", "BOSS", false},
      {"BOSS", ThreeWrong + Wrong + u"x\r\r", u"Invalid Password. HDD is Locked", "", true},
      {"BOSS", u"\x1B" + ThreeWrong + Wrong + u"Boss\r", u"Enter Master password:", "BOSS", false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    InChildProcess([&] {
      static SataDisk Disk{2};
      Disk.HasPasswords("USER", Case.Master);
      StartDriverOnBoard();
      RecordAnnouncement(DRIVE_PROMPT_START_SIGNAL, "start");
      RecordAnnouncement(DRIVE_PROMPT_END_SIGNAL, "end");
      Start(CompleteConsoles);
      RunUntil([] { return ScreenShows(u"P2:Disk"); });
      Strike(std::u16string_view{Case.Keys}.substr(0, Case.Keys.size() - 1));
      EXPECT_TRUE(ScreenShows(Case.LastText)) << ScreenText();
      Strike({&Case.Keys.back(), 1});
      EXPECT_EQ(Finish(), RunState::Returned);

      const DRIVE_SECURITY_RECORD& Record = **Disk.Lock()->Drives;
      EXPECT_STREQ(Record.Password, Case.OpenedWith);
      EXPECT_EQ(bool(Disk.Status() & DRIVE_SECURITY_LOCKED), !*Case.OpenedWith);
      EXPECT_EQ(bool(Record.UnlockedWithMaster), *Case.OpenedWith == 'B');
      const StatusCode Refusal{EFI_ERROR_CODE | EFI_ERROR_MAJOR, STATUS_CODE_INVALID_DRIVE_PASSWORD};
      EXPECT_EQ(std::ranges::count(StatusCodes(), Refusal), Case.Reported);
      EXPECT_THAT(Announcements(), ElementsAre("start", "end"));

      gBS->ExitBootServices(gImageHandle, 0);
      EXPECT_STREQ(Record.Password, "") << "left for the system to read";
      return true;
    });
  }
}

TEST(DriveUnlock, AnExhaustedDriveIsNotAskedAndALaterControllerAsksNothingTwice) {
  static SataDisk Disk{0};
  Disk.HasPasswords("USER", "BOSS");
  StartDriverOnBoard();
  for (int Attempt = 0; Attempt < 5; ++Attempt) Disk.Accepts("X");
  Start(CompleteConsoles);
  RunUntil([] { return ScreenShows(u"Power-off the system and then power it on to unlock the drive"); });
  Press(u'\r');
  ASSERT_EQ(Finish(), RunState::Returned);

  const SignalCounter Ended{DRIVE_UNLOCK_ENDED_GUID};
  EXPECT_EQ(Host::Run([] { PublishProtocol<void>(nullptr, DRIVE_SECURITY_READY_GUID); }), RunState::Returned);
  EXPECT_EQ(Ended.Count, 1);
  EXPECT_EQ(HandlesWith(DRIVE_PASSWORDS_VERIFIED_GUID).Size(), 2);
  EXPECT_EQ(HandlesWith(DRIVE_UNLOCK_ENDED_GUID).Size(), 1);
}

TEST(DriveList, SkipsADriveWithoutAPciNodeLabelsByBusAndKeepsItsRecords) {
  static SataDisk First{4}, Stray{1, VendorNode({})}, Second{2}, Third{3};
  StartDriverOnBoard();
  Second.Lock()->BusType = DRIVE_BUS::Other;
  Third.Lock()->BusType = DRIVE_BUS::Unnumbered;
  CompleteConsoles();
  std::vector<std::u16string> Labels;
  for (const auto& Drive : EnumerateSecurityDrives())
    Labels.emplace_back(ViewOf(GetHiiString(Drive.HiiHandle, Drive.LabelToken, u"ko-KR")));
  EXPECT_THAT(Labels, ElementsAre(u"P4:Disk", u"HDD1:Disk", u"Disk"));
  Bytes Published(sizeof(HDD_SECURITY_CONFIG));
  Published[0] = 3;
  EXPECT_EQ(VariableBytes(HDD_SECURITY_CONFIG::Name, HDD_SECURITY_CONFIG::Guid), Published);

  const EFI_STRING_ID Kept = GetDriveRecord(1)->LabelToken;
  UninstallProtocol(First.Handle, First.Lock());
  EXPECT_EQ(EnumerateSecurityDrives()[0].LabelToken, Kept);
  EXPECT_EQ(*Second.Lock()->DriveCount, 2);
  EXPECT_EQ(GetDriveRecord(2), nullptr);
}

TEST(DriveLocks, OnlyAnOpenedSataDriveIsToldToForgetItsStateBeforeAReset) {
  static AHCI_DEVICE Devices[5];
  static std::vector<INTN> Told;
  constexpr UINT16 Preserves = 1 << 6, Enabled = DRIVE_SECURITY_ENABLED, Locked = Enabled | DRIVE_SECURITY_LOCKED;
  const UINT16 Words[][3] = {{0xFFFF, Preserves, Enabled},
                             {6, 0, Enabled},
                             {6, Preserves, 0},
                             {6, Preserves, Locked},
                             {6, Preserves, Enabled}};
  static AHCI_BUS_PROTOCOL Bus{
      nullptr, [](AHCI_DEVICE* Device, const ATA_COMMAND_BLOCK* Block) EFIAPI {
        EXPECT_THAT((Numbers{Block->Command, Block->Features, Block->Count}), ElementsAre(0xEF, 0x90, 6));
        Told.push_back(Device - Devices);
        return EFI_SUCCESS;
      }};
  for (UINTN Index = 0; AHCI_DEVICE & Device : Devices) {
    Device.Identity.Words[76] = Words[Index][0];
    Device.Identity.Words[78] = Words[Index][1];
    Device.Identity.Words[128] = Words[Index++][2];
    Device.Next = std::exchange(Bus.FirstDevice, &Device);
  }
  PublishProtocol(&Bus);
  InvokeHooks(ORV_HOOK_BEFORE_SYSTEM_RESET);
  EXPECT_THAT(Told, ElementsAre(4));
}

TEST(DriveSecurityPost, LetsTheFirmwareTakeOverTheKeysAndFreezeTheDrives) {
  static SataDisk First{0}, Second{1};
  StartDriverOnBoard();
  static const auto* Post = Locate<DRIVE_SECURITY_POST_PROTOCOL>();
  ASSERT_TRUE(Post);
  Start([] {
    CompleteConsoles();
    BOOLEAN WantsSetup = true;
    UINT32 Flow = 1;
    EXPECT_EQ(Post->PollEntryKeys(&WantsSetup, &Flow), EFI_NOT_READY);
    EXPECT_FALSE(WantsSetup || Flow);

    // A timer that still ran would take the key.
    constexpr UINTN OneSecond = 1'000'000;
    Post->StopPostKeyPolling();
    BufferKey(Key{SCAN_DELETE});
    gBS->Stall(OneSecond);
    EXPECT_FALSE(gEnterSetup);
    EXPECT_EQ(Post->PollEntryKeys(&WantsSetup, &Flow), EFI_SUCCESS);
    EXPECT_TRUE(WantsSetup);
  });
  ASSERT_EQ(Finish(), RunState::Returned);

  EXPECT_FALSE(First.Status() & DRIVE_SECURITY_FROZEN);
  Post->FreezeAllDrives();
  EXPECT_TRUE(First.Status() & Second.Status() & DRIVE_SECURITY_FROZEN);
}

// Enter goes from field to field, and then presses Ok.
void Fill(std::u16string_view Question, std::u16string_view Keys) {
  GoToQuestion(Question);
  Press(u'\r');
  Type(Keys);
  Settle();
}

TEST(DrivePage, SetsChangesAndClearsThePasswordsOfTheChosenDriveOnly) {
  static SataDisk First{0}, Second{1};
  EnterSetup();
  GoToQuestion(u"Administrator Password");
  SaveScreenshot("drive-links");
  ClickText(u"P0:Disk");
  Settle();
  Fill(u"Set User Password", u"open\ropen\r\r");
  Fill(u"Set Master Password", u"boss\rboss\r\r");
  SaveScreenshot("drive-page");
  EXPECT_TRUE(First.Accepts("OPEN") && First.Accepts("BOSS", true));
  EXPECT_FALSE(Second.Status() & DRIVE_SECURITY_ENABLED);
  EXPECT_EQ(std::ranges::count(ShownTexts(), u"Installed"), 2);
  EXPECT_THAT(CachedNumbers(VARIABLE_INDEX_HDD_SECURITY), testing::Each(testing::Le(2))) << "a password was kept";

  Fill(u"Set User Password", u"boss\rnew\rnew\r\r");
  EXPECT_TRUE(Shows(u"Invalid Current Password. Retry?"));
  Press(SCAN_ESC);
  Fill(u"Set User Password", u"open\rnew\rnew\r\r");
  EXPECT_TRUE(First.Accepts("NEW"));
  Fill(u"Set User Password", u"new\r\r\r\r");
  EXPECT_FALSE(First.Status() & DRIVE_SECURITY_ENABLED);
  EXPECT_EQ(std::ranges::count(ShownTexts(), u"Not Installed"), 2);
}

TEST(DrivePage, APasswordThatTheDriveRefusesIsReported) {
  static SataDisk Disk{0};
  EnterSetup();
  GoToQuestion(u"Administrator Password");
  ClickText(u"P0:Disk");
  Settle();
  FreezeAllDrives();
  Fill(u"Set User Password", u"open\ropen\r\r");
  EXPECT_TRUE(Shows(u"Invalid Password"));
  EXPECT_EQ(Disk.Status(), DRIVE_SECURITY_SUPPORTED | DRIVE_SECURITY_FROZEN);
}

}  // namespace
