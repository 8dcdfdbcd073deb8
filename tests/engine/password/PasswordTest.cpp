#include <gmock/gmock.h>

#include "engine/password/Password.h"
#include "engine/password/PasswordPrompt.h"
#include "engine/post/handshake/Handshake.h"
#include "engine/post/screen/PostManager.h"
#include "platform/base/Protocol.h"
#include "platform/services/DriveSecurityState.h"
#include "platform/services/PostEvents.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Memory.h"
#include "tests/host/Reports.h"
#include "tests/host/Screen.h"
#include "tests/support/Post.h"

namespace {

using namespace Host;
using namespace std::literals;
using testing::ElementsAre;

void PowerOnWith(std::u16string_view User, std::u16string_view Admin) {
  SetPasswordRecord(User, Admin);
  StartDriverOnBoard();
  RecordAnnouncement(POST_EVENT_PASSWORD_PROMPT_START, "start");
  RecordAnnouncement(POST_EVENT_USER_LOGIN, "user");
  RecordAnnouncement(POST_EVENT_ADMIN_LOGIN, "admin");
  RecordAnnouncement(POST_EVENT_LOGIN_FAILED, "failed");
  RecordAnnouncement(POST_EVENT_PASSWORD_PROMPT_END, "end");
}

void StartPrompt(void (*Code)() = CompleteConsoles) {
  Start(Code);
  ASSERT_TRUE(RunUntil([] { return ScreenShows(u"Enter Password"); }));
}

Bytes SystemAccess() { return VariableBytes(SYSTEM_ACCESS::Name, SYSTEM_ACCESS::Guid); }

struct LOGIN {
  const char* Name;
  std::u16string_view User, Admin, Typed;
  LOGIN_LEVEL Level;
};

class PowerOnLogin : public testing::TestWithParam<LOGIN> {};

TEST_P(PowerOnLogin, GivesTheLevelOfThePassword) {
  const LOGIN& Case = GetParam();
  PowerOnWith(Case.User, Case.Admin);
  StartPrompt();
  Type(Case.Typed);
  ASSERT_EQ(Finish(), RunState::Returned);

  const bool IsUser = Case.Level == LOGIN_USER;
  EXPECT_EQ(gLoginLevel, Case.Level);
  EXPECT_THAT(SystemAccess(), ElementsAre(IsUser));
  EXPECT_THAT(Announcements(), ElementsAre("start", IsUser ? "user" : "admin", "end"));
  EXPECT_FALSE(ScreenShows(u"Enter Password"));
}

const LOGIN Logins[] = {
    {"OnlyUser", u"open", u"", u"open\r", LOGIN_ADMIN},
    {"UserOfBoth", u"open", u"root", u"open\r", LOGIN_USER},
    {"AdminOfBoth", u"open", u"root", u"root\r", LOGIN_ADMIN},
    {"SameForBoth", u"open", u"open", u"open\r", LOGIN_ADMIN},
    {"OtherCase", u"Open", u"root", u"oPEN\r", LOGIN_USER},
    {"Corrected", u"open", u"root", u"openly\b\b\r", LOGIN_USER},
    {"BeyondTheField", u"12345678901234567890", u"root", u"123456789012345678901\r", LOGIN_USER},
    {"ThirdTry", u"open", u"root", u"opener\r\rope\r\ropen\r", LOGIN_USER},
};
INSTANTIATE_TEST_SUITE_P(Password, PowerOnLogin, testing::ValuesIn(Logins),
                         [](const auto& Case) { return Case.param.Name; });

TEST(Password, ThreeWrongOnesHaltTheMachineAndEscapeIsNoTry) {
  PowerOnWith(u"open", u"");
  StartPrompt();
  Type(u"abc");
  EXPECT_TRUE(ScreenShows(u" *** "));
  EXPECT_FALSE(ScreenShows(u"abc"));
  PressKeys({SCAN_ESC, SCAN_ESC, SCAN_ESC});
  EXPECT_FALSE(ScreenShows(u"*"));

  Type(u"\r");  // the empty text is not the administrator password, though that is all zeros
  EXPECT_TRUE(ScreenShows(u"Invalid Password"));
  Type(u"open\r");  // only dismisses the message
  EXPECT_FALSE(ScreenShows(u"Invalid Password"));
  Type(u"x\r\ry\r");
  EXPECT_EQ(Finish(), RunState::Halted);
  EXPECT_TRUE(ScreenShows(u"Invalid Password"));
  EXPECT_THAT(Announcements(), ElementsAre("start", "failed", "end"));
  EXPECT_THAT(StatusCodes(), ElementsAre(StatusCode{EFI_PROGRESS_CODE, STATUS_CODE_INPUT_WAIT},
                                         StatusCode{EFI_ERROR_CODE | EFI_ERROR_MAJOR, STATUS_CODE_INVALID_PASSWORD}));
  EXPECT_THAT(SystemAccess(), ElementsAre());
}

TEST(Password, TheAdministratorIsAskedOnceAndOnlyForSetup) {
  PowerOnWith(u"", u"root");
  RecordAnnouncement(POST_EVENT_ENTERING_SETUP, "setup");
  CompleteConsoles();
  EXPECT_EQ(gLoginLevel, LOGIN_NONE);

  StartPrompt(NotifySetupEntry);
  Type(u"root\r");
  ASSERT_EQ(Finish(), RunState::Returned);
  NotifySetupEntry();
  EXPECT_THAT(Announcements(), ElementsAre("setup", "start", "admin", "end", "setup"));
  EXPECT_EQ(StatusCodes().back().Value, STATUS_CODE_USER_SETUP);
}

TEST(Password, ThePromptStaysShutWithoutMemoryAndKeepsEarlierMessages) {
  PowerOnWith(u"open", u"");
  PostManagerInterface.DisplayPostMessage(u"Memory tested");
  StartPrompt();
  FailAllocations();
  Type(u"x\r\r");
  EXPECT_TRUE(IsRunning());
  FailAllocations(0, 0);
  Type(u"open\r");
  ASSERT_EQ(Finish(), RunState::Returned);
  EXPECT_TRUE(ScreenShows(u"Memory tested"));
}

TEST(Password, DriveSecurityMayStandInForThePowerOnPrompt) {
  PowerOnWith(u"open", u"");
  DRIVE_SECURITY_STATE_PROTOCOL Drives{.ReplacesPowerOnPrompt = true, .Reserved = {}, .PromptAnyway = false};
  PublishProtocol(&Drives);
  CompleteConsoles();
  EXPECT_THAT(Announcements(), ElementsAre());

  PutVariable(CHECK_USER_PASSWORD::Name, CHECK_USER_PASSWORD::Guid, Bytes{1});
  StartPrompt(CheckUserPasswordHook);
}

TEST(Password, AnEncodedCopyIsWhatTheRecordHolds) {
  SetPasswordRecord(u"open", u"");
  const Bytes Record = VariableBytes(SETUP_PASSWORD_RECORD::Name, SETUP_PASSWORD_RECORD::Guid);
  constexpr UINTN Size = sizeof(SETUP_PASSWORD_RECORD::UserPassword);
  const SecretText Copy = DuplicateEncodedPassword(u"oPen, and what follows it"sv.substr(0, 4), Size);
  EXPECT_TRUE(SameBytes(BytesAt(Copy.Get(), Size), ByteView{Record}.first(Size)));
  EXPECT_EQ(ToBytes(BytesAt(DuplicateEncodedPassword(u"", Size).Get(), Size)), Bytes(Size));
}

}  // namespace
