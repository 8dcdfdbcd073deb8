#include <gmock/gmock.h>

#include "engine/boot/launch/BootFlow.h"
#include "engine/boot/launch/Launch.h"
#include "engine/boot/menus/BootMenu.h"
#include "engine/boot/menus/SpecialItems.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/PostState.h"
#include "engine/variables/Save.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"
#include "platform/uefi/BlockIo.h"
#include "platform/uefi/UsbIo.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Reports.h"
#include "tests/host/Screen.h"
#include "tests/support/BootOptions.h"

namespace {

using namespace Host;
using testing::ElementsAre;
using testing::IsEmpty;

EFI_STATUS Launch(const Bytes& Path) { return LaunchBootOption(AsPath(Path), {}, true); }

// Option N starts a program named "N" that returns.
void PutNumberedPrograms(UINT16 Count, UINT16 Inactive) {
  Drive& Disk = AddDrive();
  for (UINT16 Number = 0; Number < Count; ++Number) {
    PutBootOption(Number, {.Description = OptionName(u"System ", Number),
                           .Path = PutProgram(Disk, {std::to_string(Number)}),
                           .Attributes = Number != Inactive});
  }
  Enumerate();
}

TEST(Launch, TheProgramRunsWithItsDataAndEverythingIsPutBack) {
  SignalCounter Before{BEFORE_BOOT_SIGNAL}, After{AFTER_BOOT_SIGNAL};
  const auto Entry = [&](EFI_HANDLE Image) {
    const auto* Loaded = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(Image);
    EXPECT_THAT(ToBytes(BytesAt(Loaded->LoadOptions, Loaded->LoadOptionsSize)), ElementsAre(1, 2, 3));
    EXPECT_EQ(VariableAs<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE), 7);
    EXPECT_EQ(CurrentTpl(), TPL_APPLICATION);
    EXPECT_EQ(gPostStatus, POST_STATUS_BOOTING);
    EXPECT_TRUE(IsProtocolInstalled(MENU_LAUNCH_MARKER_GUID));
    EXPECT_EQ(std::pair(Before.Count, After.Count), std::pair(1, 0));
    return EFI_ABORTED;
  };
  PutBootOption(7, {.Path = PutProgram(AddDrive(), {"loader", Entry}), .Data = {1, 2, 3}});
  Enumerate();
  gPostStatus = POST_STATUS_BOOT_MENU;
  const UINTN Events = OpenEventCount();
  {
    const TplGuard Raised{TPL_CALLBACK};
    EXPECT_EQ(LaunchBootEntry(0), EFI_ABORTED);
    EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
  }
  EXPECT_EQ(After.Count, 1);
  EXPECT_EQ(gPostStatus, POST_STATUS_BOOT_MENU);
  EXPECT_EQ(OpenEventCount(), Events);
  EXPECT_FALSE(HasVariable(u"BootCurrent", EFI_GLOBAL_VARIABLE) || IsProtocolInstalled(MENU_LAUNCH_MARKER_GUID));
  EXPECT_EQ(StatusCodes().back().Value, STATUS_CODE_BOOT_OPTION_FAILED);
  EXPECT_EQ(LaunchBootEntry(1), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(LaunchBootOptionByNumber(1), EFI_NOT_FOUND);
}

TEST(Launch, TheDefaultFileStandsInForAPathToAVolumeOrAUsbDevice) {
  Drive& Stick = AddDrive();
  Stick.PutFile(EFI_REMOVABLE_MEDIA_FILE_NAME, ProgramFile({"default"}));
  static UINT16 Language = 0x409;
  static EFI_USB_IO_PROTOCOL Usb{
      .UsbGetDeviceDescriptor =
          [](EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_DESCRIPTOR* Device) EFIAPI {
            *Device = {.DeviceClass = 8, .IdVendor = 0x11, .IdProduct = 0x22, .StrSerialNumber = 3};
            return EFI_SUCCESS;
          },
      .UsbGetStringDescriptor =
          [](EFI_USB_IO_PROTOCOL*, UINT16, UINT8, CHAR16** Text) EFIAPI {
            *Text = DuplicateText(u"AB").Release();
            return EFI_SUCCESS;
          },
      .UsbGetSupportedLanguages =
          [](EFI_USB_IO_PROTOCOL*, UINT16** Languages, UINT16* Size) EFIAPI {
            *Languages = &Language;
            *Size = sizeof Language;
            return EFI_SUCCESS;
          },
  };
  static EFI_DISK_IO_PROTOCOL DiskIo;
  EFI_HANDLE Device = nullptr;
  InstallProtocol(Device, &Usb);
  InstallProtocol(Device, &DiskIo);
  void* Opened;
  gBS->OpenProtocol(Device, &DiskIo.Guid, &Opened, gImageHandle, Stick.Handle, EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
  Enumerate();

  const auto Class = [](const Bytes& Data) {
    return MakePath({PathNode(MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP, Data)});
  };
  const auto Wwid = [](const Numbers& Data) {
    return MakePath({PathNode(MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP, BytesOfNumbers(Data))});
  };
  const std::pair<Bytes, EFI_STATUS> Cases[] = {
      {PathOf(Stick.Handle), EFI_SUCCESS},
      {MakePath({PathOf(Stick.Handle), FileNode(u"\\gone.efi")}), EFI_NOT_FOUND},
      {Class({0xFF, 0xFF, 0x22, 0, 8, 0xFF, 0xFF}), EFI_SUCCESS},
      {Class({0xFF, 0xFF, 0xFF, 0xFF, 9, 0xFF, 0xFF}), EFI_NOT_FOUND},
      {Wwid({0, 0x11, 0x22, u'A', u'B'}), EFI_SUCCESS},
      {Wwid({0, 0x11, 0x22, u'A', u'B', u'C'}), EFI_NOT_FOUND},
      {Wwid({0, 0x11, 0x22}), EFI_NOT_FOUND},
      {MakePath({PathNode(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, Bytes{1})}), EFI_NOT_FOUND},
  };
  for (const auto& Case : Cases) EXPECT_EQ(Launch(Case.first), Case.second) << &Case - Cases;
  EXPECT_EQ(StartedPrograms().size(), 3);
}

TEST(Launch, ARefusedProgramIsExplainedAndNotStarted) {
  const Bytes Path = PutProgram(AddDrive(), {.Name = "unsigned", .LoadStatus = EFI_SECURITY_VIOLATION});
  Enumerate();
  Start([&] { EXPECT_TRUE(EFI_ERROR(Launch(Path))); });
  ASSERT_TRUE(RunUntil([] { return ScreenShows(u"Secure Boot Violation"); }));
  Press(u'\r');
  EXPECT_EQ(Finish(), RunState::Returned);
  EXPECT_THAT(StartedPrograms(), IsEmpty());
  EXPECT_EQ(StatusCodes().back().Value, STATUS_CODE_BOOT_OPTION_LOAD_ERROR);
}

TEST(BootFlow, EachRequestGetsItsAnswerBeforeAndAfterTheBootAttempts) {
  const struct {
    UINT32 Flow, TpmFlow;
    EFI_STATUS First, AfterFailure;
    bool EntersSetup, TriesDefaultFile;
  } Cases[] = {
      {BOOT_FLOW_NORMAL, 0, EFI_SUCCESS, EFI_UNSUPPORTED, false, false},
      {3, 0, EFI_SUCCESS, EFI_SUCCESS, false, false},
      {BOOT_FLOW_FIRMWARE_UI, 0, EFI_SUCCESS, EFI_NOT_STARTED, true, false},
      {BOOT_FLOW_ERROR_PAGE, 0, EFI_UNSUPPORTED, EFI_NOT_STARTED, false, false},
      {BOOT_FLOW_BOOT_MENU, 0, EFI_SUCCESS, EFI_UNSUPPORTED, true, false},
      {BOOT_FLOW_BOOT_MENU, BOOT_FLOW_NO_SETUP, EFI_NOT_STARTED, EFI_NOT_STARTED, false, false},
      {BOOT_FLOW_HOT_KEY_OPTION, 0, EFI_NOT_FOUND, EFI_UNSUPPORTED, false, false},
      {BOOT_FLOW_RETURN_AFTER_BOOT, 0, EFI_NOT_STARTED, EFI_UNSUPPORTED, false, true},
  };
  AddDrive().PutFile(EFI_REMOVABLE_MEDIA_FILE_NAME, ProgramFile({"default"}));
  static int Handovers;
  static RETURN_AFTER_BOOT_PROTOCOL Service{[]() EFIAPI { return ++Handovers, EFI_SUCCESS; }};
  PublishProtocol(&Service);
  Enumerate();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    WriteBootFlow(Case.Flow);
    PutVariable(u"TPMBootFlow", TPM_BOOT_FLOW_GUID, BytesOf(Case.TpmFlow));
    gEnterSetup = false;
    EXPECT_EQ(RunBootFlow(), Case.First);
    EXPECT_EQ(gEnterSetup, Case.EntersSetup);
    EXPECT_EQ(RunBootFlowAfterBootFailure(), Case.AfterFailure);
    EXPECT_EQ(Handovers > 0, Case.TriesDefaultFile);
  }
  EXPECT_THAT(StartedPrograms(), IsEmpty());
}

TEST(BootMenu, TheChoiceBootsFirstAndDisabledEntriesNever) {
  const struct {
    std::vector<Key> Keys;
    std::vector<std::string> Booted;
  } Cases[] = {
      {{SCAN_DOWN, u'\r'}, {"2", "1", "3"}},
      {{SCAN_ESC}, {"1", "2", "3"}},
      {{SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, u'\r'}, {}},
  };
  PutNumberedPrograms(4, 0);
  ASSERT_EQ(PrepareBootMenuEntries(), EFI_SUCCESS);
  for (const auto& [Keys, Booted] : Cases) {
    gPostStatus = POST_STATUS_BOOT_MENU;
    StartedPrograms().clear();
    for (const Key Stroke : Keys) ScriptKeys({Stroke});
    ShowBootPopupMenu();
    MarkBbsPopupAndBoot();
    EXPECT_EQ(StartedPrograms(), Booted);
    EXPECT_EQ(gEnterSetup, Booted.empty());
  }
  EXPECT_EQ(VariableAs<UINT32>(u"BbsPopupCalled", BBS_POPUP_CALLED_GUID), 0x55AA55AA);
}

TEST(BootMenu, HiddenEntriesAreInNeitherMenuButStillBoot) {
  Drive& Disk = AddDrive();
  for (UINT16 Number = 0; Number < 4; ++Number) {
    const bool Hidden = Number == 1;
    PutBootOption(Number, {.Description = Hidden ? u"Recovery" : OptionName(u"System ", Number),
                           .Path = PutProgram(Disk, {std::to_string(Number)}),
                           .Attributes = Number == 0 ? 0 : LOAD_OPTION_ACTIVE | (Hidden ? LOAD_OPTION_HIDDEN : 0)});
  }
  Enumerate();
  ASSERT_EQ(PrepareBootMenuEntries(), EFI_SUCCESS);

  gPostStatus = POST_STATUS_BOOT_MENU;
  Start(ShowBootPopupMenu);
  ASSERT_TRUE(RunUntil([] { return ScreenShows(u"System 0003"); }));
  EXPECT_FALSE(ScreenShows(u"Recovery"));
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(Finish(), RunState::Returned);
  MarkBbsPopupAndBoot();
  EXPECT_THAT(StartedPrograms(), ElementsAre("3", "1", "2"));

  Start(ShowBbsPopupMenu);
  ASSERT_TRUE(RunUntil([] { return ScreenShows(u"BBS MENU"); }));
  EXPECT_FALSE(ScreenShows(u"Recovery"));
  EXPECT_EQ(FindOnScreen(u"System 0002"), (TextPosition{20, 11}));
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(Finish(), RunState::Returned);
  EXPECT_EQ(gBootPopupSelection, 2);
}

// A package never gives a string back, so a menu that added its names at every opening would fill it.
TEST(BootMenu, OpeningItAgainAndAgainAddsNoStrings) {
  const auto PackageSize = [] {
    UINTN Size = 0;
    gHiiDatabase->ExportPackageLists(gHiiDatabase, gHiiHandle, &Size, nullptr);
    return Size;
  };
  PutNumberedPrograms(3, 3);
  ASSERT_EQ(PrepareBootMenuEntries(), EFI_SUCCESS);
  gPostStatus = POST_STATUS_BOOT_MENU;
  UINTN FirstSize = 0;
  for (int Opening = 0; Opening < 20; ++Opening) {
    ScriptKeys({SCAN_ESC});
    ShowBootPopupMenu();
    if (Opening == 0) FirstSize = PackageSize();
  }
  EXPECT_NE(FirstSize, 0U);
  EXPECT_EQ(PackageSize(), FirstSize);
  EXPECT_EQ(UnreadKeyCount(), 0U);

  Start(ShowBootPopupMenu);
  ASSERT_TRUE(RunUntil([] { return ScreenShows(u"System 0002"); }));
  Press(SCAN_ESC);
  EXPECT_EQ(Finish(), RunState::Returned);
}

TEST(BootMenu, ThePlainListScrollsAndShortensLongNames) {
  PutBootOption(11, {std::u16string(29, u'x')});
  PutNumberedPrograms(11, 0);
  ASSERT_EQ(PrepareBootMenuEntries(), EFI_SUCCESS);
  Start(ShowBbsPopupMenu);
  ASSERT_TRUE(RunUntil([] { return ScreenShows(u"BBS MENU"); }));
  EXPECT_EQ(FindOnScreen(std::u16string(25, u'x') + u"... "), (TextPosition{20, 10}));
  EXPECT_FALSE(ScreenShows(u"▲"));

  for (int Step = 0; Step < 8; ++Step) Press(SCAN_DOWN);
  EXPECT_EQ(FindOnScreen(u"System 0007"), (TextPosition{20, 17}));
  EXPECT_EQ(CellAt(20, 17).Attribute, EFI_WHITE);
  EXPECT_EQ(FindOnScreen(u"▲"), (TextPosition{50, 10}));
  EXPECT_EQ(FindOnScreen(u"▼"), (TextPosition{50, 17}));
  Press(u'\r');
  EXPECT_EQ(Finish(), RunState::Returned);
  EXPECT_EQ(gBootPopupSelection, 8);
}

TEST(SpecialItems, AFileListIsTriedUntilOneStarts) {
  AddDrive();
  Drive& Stick = AddDrive();
  Enumerate();
  const SPECIAL_GUID_DESCRIPTOR Shell{{}, u"\\one|\\two|\\three", SPECIAL_FLAG_TRY_FILE_LIST, {}};
  EXPECT_TRUE(EFI_ERROR(LaunchSpecialItem({.Entry = &Shell})));
  PutProgram(Stick, {"two"});
  PutProgram(Stick, {"three"});
  EXPECT_EQ(LaunchSpecialItem({.Entry = &Shell}), EFI_SUCCESS);
  EXPECT_THAT(StartedPrograms(), ElementsAre("two"));
}

}  // namespace
