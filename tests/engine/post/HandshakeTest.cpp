#include <gmock/gmock.h>

#include "engine/boot/launch/BootFlow.h"
#include "engine/boot/options/KeyOptions.h"
#include "engine/password/Password.h"
#include "engine/post/handshake/Handshake.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/PostManager.h"
#include "engine/variables/Variables.h"
#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/CmosFailure.h"
#include "platform/services/PostEvents.h"
#include "platform/uefi/LoadOption.h"
#include "tests/host/Drives.h"
#include "tests/host/Images.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Paths.h"
#include "tests/host/Screen.h"
#include "tests/support/Post.h"

namespace {

using namespace Host;
using testing::ElementsAre;

constexpr UINT16 Endless = 0xFFFF;

// Boot0000 and Boot0001 fail, Boot0002 takes the machine over, and Boot0003 calls the handshake.
enum : UINT16 { Fails, FailsToo, System, Nests };

EFI_STATUS gResult;

void AddOption(Drive& Disk, UINT16 Number, const Program& Loader) {
  const std::u16string Name = u"Boot000" + std::u16string(1, u'0' + Number);
  Disk.PutFile(u"\\" + Name, ProgramFile(Loader));
  const Bytes Path = MakePath({PathOf(Disk.Handle), FileNode(u"\\" + Name)});
  Bytes Value{LOAD_OPTION_ACTIVE, 0, 0, 0, UINT8(Path.size()), 0, 'x', 0, 0, 0};
  Value.insert(Value.end(), Path.begin(), Path.end());
  PutVariable(Name, EFI_GLOBAL_VARIABLE, Value);
}

void SetUpMachine(std::vector<UINT16> Order, UINT16 Timeout = 0) {
  const Program Loaders[] = {
      {"fails", [](EFI_HANDLE) { return EFI_LOAD_ERROR; }},
      {"fails too", [](EFI_HANDLE) { return EFI_DEVICE_ERROR; }},
      {"system", [](EFI_HANDLE) -> EFI_STATUS { HaltMachine(); }},
      {"nests", [](EFI_HANDLE) { return gResult = RunBootFlowHandshake(); }},
  };
  StartDriverOnBoard();
  StartedPrograms().clear();
  Drive& Disk = AddDrive({.IsUsb = false});
  for (const UINT16 Number : Order) AddOption(Disk, Number, Loaders[Number]);
  PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesAt(Order.data(), Order.size() * sizeof(UINT16)));
  gRT->SetVariable(u"Timeout", &EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, sizeof Timeout, &Timeout);

  // These tests end where setup begins.
  static ScopedEvent StayInSetup;
  StayInSetup.WatchProtocol(POST_EVENT_SETUP_RETURNED, [](EFI_EVENT, void*) EFIAPI {
    for (;;) Idle();
  });
  CompleteConsoles();
}

void StartHandshake() {
  Start([] { gResult = RunBootFlowHandshake(); });
}

bool OpensSetup() {
  return RunUntil([] { return gInSetup; });
}

void PutBootNext(const Bytes& Value) { PutVariable(u"BootNext", EFI_GLOBAL_VARIABLE, Value); }
bool HasBootNext() { return HasVariable(u"BootNext", EFI_GLOBAL_VARIABLE); }

class Timeout : public testing::TestWithParam<std::pair<int, Duration>> {};

TEST_P(Timeout, PassesBeforeTheBoot) {
  const auto [Stored, Wait] = GetParam();
  SetUpMachine({System}, Stored);
  if (Stored < 0) gRT->SetVariable(u"Timeout", &EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, 0, nullptr);
  SetPollInterval(std::max(Wait / 1000, Milliseconds(1)));
  const Duration Before = Now();
  StartHandshake();
  ASSERT_EQ(Finish(Seconds(10000)), RunState::Halted);
  EXPECT_NEAR(Now() - Before, Wait, Wait / 200 + Milliseconds(10));

  UINT16 After;
  UINTN Size = sizeof After;
  ASSERT_EQ(gRT->GetVariable(u"Timeout", &EFI_GLOBAL_VARIABLE, nullptr, &Size, &After), EFI_SUCCESS);
  EXPECT_EQ(After, Stored < 0 ? 10 : Stored);
}
INSTANTIATE_TEST_SUITE_P(Handshake, Timeout,
                         testing::Values(std::pair{0, 0}, std::pair{3, Seconds(3)}, std::pair{-1, Seconds(10)},
                                         std::pair{7000, Milliseconds(6553400)}));

class SetupKey : public testing::TestWithParam<Key> {};

TEST_P(SetupKey, EndsAnEndlessWaitWhichOtherKeysDoNot) {
  SetUpMachine({System}, Endless);
  StartHandshake();
  PressKeys({{SCAN_DELETE, EFI_LEFT_CONTROL_PRESSED}, u'x', SCAN_F3});
  RunFor(Seconds(20));
  EXPECT_EQ(gPostStatus, POST_STATUS_WAITING);

  BufferKey(GetParam());
  ASSERT_TRUE(OpensSetup());
  EXPECT_THAT(StartedPrograms(), ElementsAre());
  EXPECT_EQ(PostManagerInterface.DisplayPostMessage(u"muted"), EFI_UNSUPPORTED);
}
INSTANTIATE_TEST_SUITE_P(Handshake, SetupKey, testing::Values(Key{SCAN_DELETE}, Key{SCAN_F2}, Key{u'.'}));

TEST(Handshake, TheBootMenuKeyCountsBeforeTheHandshakeToo) {
  SetPasswordRecord(u"", u"");
  SetUpMachine({System});
  Press(SCAN_F8);
  EXPECT_TRUE(ScreenShows(u"Entering Boot Menu..."));
  StartHandshake();
  ASSERT_TRUE(OpensSetup());
  EXPECT_EQ(ReadBootFlow(), BOOT_FLOW_BOOT_MENU);
}

TEST(Handshake, AHotKeyBootsItsOption) {
  SetUpMachine({Fails, System}, Endless);
  StartHandshake();
  ASSERT_TRUE(gBootHotKeys.Append({{{SCAN_F5, 0}, {}}, Fails, 0}) &&
              gBootHotKeys.Append({{{SCAN_F6, 0}, {}}, System, 0}));
  BufferKey(SCAN_F6);
  EXPECT_EQ(Finish(), RunState::Halted);
  EXPECT_THAT(StartedPrograms(), ElementsAre("system"));
}

TEST(Handshake, TriesBootNextThenTheOrderThenSetup) {
  SetUpMachine({Fails, FailsToo});
  PutBootNext({FailsToo, 0});
  RecordAnnouncement(POST_EVENT_BEFORE_CMOS_NOTICE, "notice");
  RecordAnnouncement(POST_EVENT_BEFORE_WAIT, "wait");
  RecordAnnouncement(POST_EVENT_AFTER_WAIT, "waited");
  RecordAnnouncement(POST_EVENT_FIRST_BOOT_RETURNED, "returned");
  StartHandshake();
  ASSERT_TRUE(OpensSetup());
  EXPECT_THAT(StartedPrograms(), ElementsAre("fails too", "fails", "fails too"));
  EXPECT_FALSE(HasBootNext());
  EXPECT_THAT(Announcements(), ElementsAre("notice", "wait", "waited", "returned"));
}

TEST(Handshake, LeavesAMalformedBootNextAlone) {
  SetUpMachine({System, Fails});
  PutBootNext({Fails, 0, 0, 0});
  StartHandshake();
  EXPECT_EQ(Finish(), RunState::Halted);
  EXPECT_THAT(StartedPrograms(), ElementsAre("system"));
  EXPECT_TRUE(HasBootNext());
}

TEST(Handshake, AFlowWithoutSetupWaitsForAKeyWhenNothingCanBoot) {
  SetUpMachine({}, Endless);
  WriteBootFlow(BOOT_FLOW_NO_SETUP);
  StartHandshake();
  ASSERT_TRUE(RunUntil([] { return ScreenShows(u"No option to boot to."); }));
  Press(u'x');
  EXPECT_FALSE(gInSetup);
  BufferKey(SCAN_DELETE);
  EXPECT_TRUE(OpensSetup());
}

TEST(Handshake, ANestedCallOpensSetup) {
  SetUpMachine({Nests, System});
  StartHandshake();
  ASSERT_TRUE(OpensSetup());
  EXPECT_EQ(gHandshakeDepth, 2u);
  EXPECT_THAT(StartedPrograms(), ElementsAre("nests"));
}

TEST(Handshake, NothingOpensSetupForWhoeverGaveOnlyThePowerOnPassword) {
  SetUpMachine({Nests, System}, Endless);
  gLoginLevel = LOGIN_USER;
  WriteBootFlow(BOOT_FLOW_ERROR_PAGE);  // which would keep anybody else in setup
  StartHandshake();
  BufferKey(SCAN_DELETE);
  EXPECT_EQ(Finish(), RunState::Halted);
  EXPECT_THAT(StartedPrograms(), ElementsAre("nests", "system"));
  EXPECT_EQ(gResult, EFI_UNSUPPORTED);
}

TEST(Handshake, WithSetupClosedAFailingOrderIsRetriedOnceASecond) {
  SetUpMachine({Fails});
  gLoginLevel = LOGIN_USER;
  StartHandshake();
  RunFor(Milliseconds(2500));
  EXPECT_THAT(StartedPrograms(), ElementsAre("fails", "fails", "fails"));
}

TEST(Handshake, TheOperatingSystemAsksForSetupOnce) {
  PutVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, BytesOf(UINT64{0x105}));
  SetUpMachine({System});
  EXPECT_EQ(VariableAs<UINT64>(u"OsIndications", EFI_GLOBAL_VARIABLE), 0x104u);
  StartHandshake();
  EXPECT_TRUE(OpensSetup());
}

TEST(Handshake, AnUpdateRequestBecomesTheBootFlow) {
  SetUpMachine({System});
  PutVariable(u"EnterNimoUpdate", UPDATE_REQUEST_GUID, Bytes{1});
  StartHandshake();
  EXPECT_TRUE(OpensSetup());
  EXPECT_EQ(ReadBootFlow(), BOOT_FLOW_UPDATE_REQUEST);
  EXPECT_EQ(VariableAttributes(u"BootFlow", BOOT_FLOW_GUID), VARIABLE_BS);
}

TEST(Handshake, AFastBootGivesControlBack) {
  static int Launches;
  RETURN_AFTER_BOOT_PROTOCOL Launcher{[]() EFIAPI { return ++Launches, EFI_NO_MEDIA; }};
  PublishProtocol(&Launcher);
  SetUpMachine({Fails, System}, Endless);

  const struct {
    const char* Name;
    void (*Arrange)();
    EFI_STATUS Result;
    int Launches;
  } Cases[] = {
      {"after one attempt", [] {}, EFI_NO_MEDIA, 1},
      {"for BootNext",
       [] {
         PutBootNext({System, 0});
       },
       EFI_UNSUPPORTED, 0},
      {"for a setup key", [] { BufferKey(SCAN_DELETE); }, EFI_UNSUPPORTED, 0},
      {"for a password not yet given",
       [] {
         SetPasswordRecord(u"open", u"");
         LoadVariableCache();
       },
       EFI_UNSUPPORTED, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Launches = 0;
    gEnterSetup = false;
    WriteBootFlow(BOOT_FLOW_RETURN_AFTER_BOOT);
    Case.Arrange();
    EXPECT_EQ(RunBootFlowHandshake(), Case.Result);
    EXPECT_EQ(Launches, Case.Launches);
    EXPECT_EQ(ReadBootFlow(), BOOT_FLOW_NORMAL);
    EXPECT_EQ(gHandshakeDepth, 0u);
  }
}

TEST(Handshake, TheCmosNoticeMayAskForSetupAndIsAcknowledged) {
  SetUpMachine({System});
  static CMOS_FAILURE_NOTICE_INTERFACE Notice{};
  Notice.Prepare = []() EFIAPI { Notice.FailurePending = true; };
  Notice.ShowNotice = [](BOOLEAN*) EFIAPI { return CMOS_NOTICE_ENTER_SETUP; };
  CMOS_FAILURE_CHECK_INTERFACE Check{[](CMOS_FAILURE_NOTICE_INTERFACE*) EFIAPI { return EFI_SUCCESS; }};
  PublishProtocol(&Notice);
  PublishProtocol(&Check);
  PutVariable(CMOS_FAILURE_FLAG::Name, CMOS_FAILURE_FLAG::Guid, Bytes{9, 1});

  StartHandshake();
  EXPECT_TRUE(OpensSetup());
  EXPECT_THAT(VariableBytes(CMOS_FAILURE_FLAG::Name, CMOS_FAILURE_FLAG::Guid), ElementsAre(9, 0));
}

}  // namespace
