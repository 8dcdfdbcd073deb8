/*
 * Drives the password dialog by keys and reads the outcome from the texts shown and from the
 * installed passwords. Fill() opens the dialog and types a string in which each Enter moves on, so
 * a new password takes three Enters. Once one is installed, the current password is asked for
 * first and it takes four.
 */
#include "engine/password/Password.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

// Enter goes from field to field, and then presses Ok.
void Fill(std::u16string_view Keys) {
  GoToQuestion(u"Administrator Password");
  Press(u'\r');
  Type(Keys);
}

TEST(PasswordDialog, ANewPasswordIsStoredOnlyWhenBothFieldsAgreeAndAreLongEnough) {
  EnterSetup();
  for (const auto Keys : {u"abc\rabd\r\r", u"ab\rab\r\r", u"abc\r\r\r"}) {
    Fill(Keys);
    EXPECT_TRUE(Shows(u"Invalid Password"));
    Press(u'\r');
    EXPECT_TRUE(Shows(u"Create New Password") && !Shows(u"Enter Current Password"));
    Press(SCAN_ESC);
    EXPECT_FALSE(GetInstalledPasswords().Admin);
  }
  // The backspace in the empty field does nothing, the ä is not taken and the x is taken back,
  // which leaves op+en. The second field agrees although it is in capitals.
  Fill(u"\bop\u00E4+enx\b\rOP+EN\r\r");
  EXPECT_TRUE(Shows(u"Installed"));
  EXPECT_EQ(MatchPassword(u"op+en"), LOGIN_ADMIN);
}

TEST(PasswordDialog, WhatWasTypedBeforeACancelIsForgotten) {
  EnterSetup();
  Fill(u"abc\rabc");
  ClickText(u"Cancel");
  Fill(u"def\rdef");
  PressKeys({SCAN_ESC, SCAN_ESC});  // the first takes back what was typed
  Fill(u"ghi\rghi\r\r");
  EXPECT_EQ(MatchPassword(u"ghi"), LOGIN_ADMIN);
}

// The first Esc takes back what was typed into the field, and the dialog stays.
TEST(PasswordDialog, EscTakesBackTheTypingFirst) {
  EnterSetup();
  Fill(u"abc\rxyz");
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Create New Password"));
  Type(u"abc\r\r");
  EXPECT_EQ(MatchPassword(u"abc"), LOGIN_ADMIN);
}

TEST(PasswordDialog, ChangingOrClearingNeedsTheCurrentPassword) {
  EnterSetup();
  Fill(u"first\rfirst\r\r");
  const std::pair<std::u16string, std::u16string> Refusals[] = {
      {u"\rsecond\rsecond\r\r", u"Invalid Password"},
      {u"\r\r\r\r", u"Invalid Password"},
      {u"firs\rsecond\rsecond\r\r", u"Invalid Current Password. Retry?"},
      {u"first\r\r\r\r", u"Clear Old Password. Continue?"},
  };
  for (const auto& [Keys, Message] : Refusals) {
    Fill(Keys);
    EXPECT_THAT(ShownTexts(), testing::Contains(Message));
    Press(SCAN_ESC);
    EXPECT_EQ(MatchPassword(u"first"), LOGIN_ADMIN);
  }
  const std::u16string Longest(SETUP_PASSWORD_LENGTH, u'x');
  // Each field drops what exceeds SETUP_PASSWORD_LENGTH, so the y and the z do not make the two
  // differ.
  Fill(u"FIRST\r" + Longest + u"y\r" + Longest + u"z\r\r");
  EXPECT_EQ(MatchPassword(Longest), LOGIN_ADMIN);
  // Two empty new fields ask to clear the password; the fifth Enter agrees.
  Fill(Longest + u"\r\r\r\r\r");
  EXPECT_FALSE(GetInstalledPasswords().Admin);
}

}  // namespace
