// Editing each kind of question on a text-mode page.
#include "board/forms/Tabs.h"
#include "engine/lib/HiiString.h"
#include "engine/password/Password.h"
#include "engine/variables/Save.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/controls/questions/DateTimeControl.h"
#include "forms/controls/questions/NumericControl.h"
#include "forms/values/ConfigStrings.h"
#include "platform/base/Scope.h"
#include "tests/forms/controls/RunnerFixture.h"

namespace {

// Tests that edit questions by keys as a user would, then compare what the row shows, what the
// cache holds and what the driver was told.
class TextQuestions : public RunnerFixture {
 protected:
  // The text of an option is Q and 100 plus the last two decimal digits of its value: 5 reads
  // Q105. Values that agree in those digits would look alike.
  Ops Options(std::initializer_list<UINT64> Values) {
    Ops Result;
    for (const UINT64 Each : Values) Result += Option(Driver.Text(NameOf(100 + Each % 100)), Each);
    return Result;
  }
  static EFI_TIME Clock() {
    EFI_TIME Now;
    gRT->GetTime(&Now, nullptr);
    return Now;
  }
};

TEST_F(TextQuestions, TheBoardsNumbersAndChoicesReachTheCache) {
  RunBoardForm(FORM_BOOT_CONFIGURATION);
  Press(u'\r');
  // The first Enter opened the list; Up and Enter choose from it. The next round moves too but
  // ends with Esc, so the value shown must not change.
  PressKeys({SCAN_UP, u'\r'});
  const std::string Logo = FocusedValue();
  PressKeys({u'\r', SCAN_DOWN, SCAN_ESC});
  EXPECT_EQ(FocusedValue(), Logo);
  // The board keeps the quiet boot choice in the password record, so it is looked up there.
  SETUP_PASSWORD_RECORD Record;
  ReadPasswordRecord(Record);
  EXPECT_EQ(Record.QuietBoot, QUIET_BOOT_OFF);

  Press(SCAN_DOWN);
  Type(u"42");
  // Leaving the row commits the number; no Enter is needed.
  Press(SCAN_DOWN);
  EXPECT_THAT(Host::CachedNumbers(VARIABLE_INDEX_TIMEOUT), ElementsAre(42));
}

TEST_F(TextQuestions, NumbersAreTypedAndSteppedWithinTheirLimits) {
  constexpr UINT64 All = ~UINT64{0};
  RecordChanges();
  // The limits are least, greatest and step. Signed boxes get theirs as bit patterns: 0x80 and
  // 0x7F in one byte are -128 and 127. The eight-byte boxes have the limits of their types, where
  // careless arithmetic would overflow.
  RunForm(
      {Numeric(Reported(1, 0), 1, {0, 100, 5}), Numeric(Reported(2, 1), 1, {0x80, 0x7F, 1, EFI_IFR_DISPLAY_INT_DEC}),
       Numeric(Reported(3, 2), 2, {0x10, 0xFFFF, 0, EFI_IFR_DISPLAY_UINT_HEX}), Numeric(Reported(4, 8), 8, {0, All}),
       Numeric(Reported(5, 16), 8, {All << 63, All >> 1, 1, EFI_IFR_DISPLAY_INT_DEC})});
  enum OUTCOME { Committed, Ignored, Refused };
  // Cases on one question build on one another. The a in 9a8 is dropped, and + from 98 would give
  // 103, above 100, so nothing happens. A backspace on -1 leaves the sign, so 128 makes -128. An
  // emptied hexadecimal box falls back to its least value, 0x10. In the last case the 0 and its
  // backspace clear the box, after which the minus is a sign and not a step. 18446744073709551617
  // would wrap to 1 in 64 bits and has to be refused.
  const struct {
    int Id;
    const char16_t* Keys;
    const char* Shown;
    UINT64 Stored;
    OUTCOME Outcome = Committed;
  } Cases[] = {
      {1, u"9a8\r", "98", 98},
      {1, u"+", "98", 98, Ignored},
      {1, u"-", "93", 93},
      {1, u"101\r", "93", 93, Refused},
      {1, u"\b\t", "9", 9},
      {2, u"-", "-1", 0xFF},
      {2, u"300\r", "-1", 0xFF, Refused},
      {2, u"\b128\r", "-128", 0x80},
      {2, u"-", "-128", 0x80, Ignored},
      {3, u"+", "10", 0, Ignored},  // out of range: shown clamped, not written
      {3, u"Bg0e\r", "b0e", 0xB0E},
      {3, u"\b\b\b\r", "10", 0x10},
      {4, u"18446744073709551615\r", "18446744073709551615", All},
      {4, u"+", "18446744073709551615", All, Ignored},
      {4, u"18446744073709551617\r", "18446744073709551615", All, Refused},
      {5, u"5000000000\r", "5000000000", 5000000000},
      {5, u"0\b-9223372036854775808\r", "-9223372036854775808", All << 63},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Host::ToUtf8(Case.Keys));
    GoTo(Host::ToUtf8(NameOf(Case.Id)));
    // Cleared after GoTo, so that only the keys of this case count.
    Changed.clear();
    Type(Case.Keys);
    // Also closes the box, which would otherwise take the keys of the next case.
    EXPECT_EQ(Acknowledge(u"Invalid Input Range"), Case.Outcome == Refused);
    EXPECT_EQ(FocusedValue(), Case.Shown);
    EXPECT_EQ(Value(Case.Id), Case.Stored);
    // A committed change is reported exactly once; an ignored or refused one not at all.
    EXPECT_EQ(Changed.size(), Case.Outcome == Committed);
  }
}

TEST_F(TextQuestions, ARefusingDriverOrALockKeepsTheOldValue) {
  RecordChanges();
  // A byte, a check box and a time under three ids in a row, each id also being the offset.
  const auto Each = [&](int Id, UINT8 Flags) -> Ops {
    return {Byte(Named(Id, Id, Flags)), CheckBox(Named(Id + 1, Id + 1, Flags)),
            Time(Named(Id + 2, Id + 2, Flags), EFI_QF_STORAGE_NORMAL)};
  };
  RunForm({Each(1, EFI_IFR_FLAG_CALLBACK), Each(11, EFI_IFR_FLAG_READ_ONLY)});
  Verdict = EFI_INVALID_PARAMETER;
  for (const int Id : {1, 2, 3, 11, 12, 13}) {
    // The ids ending in 3 are times and get a digit, which Down then commits; the others are
    // stepped.
    Type(Id % 10 == 3 ? u"7" : u"+");
    Press(SCAN_DOWN);
    EXPECT_EQ(Value(Id), 0u) << Id;
  }
  // The driver is told of a change only after it has been accepted, so a refusal or a lock leaves
  // this empty.
  EXPECT_THAT(Changed, ElementsAre());
}

TEST_F(TextQuestions, TheBoardsClockIsSetAndKeptPossible) {
  RunBoardForm(FORM_MAIN);
  // Tab runs from month to day to year and round again. Digits push out the older ones: 3 and 1
  // turn day 15 into 31, and 1 turns month 02 into 21. Stepping the month on from 01/31 gives
  // 02/01, while stepping it back from 03/31 gives 02/29, the last day there is. A refused Tab
  // still moves on, so a single Tab then reaches the year.
  const struct {
    const char16_t* Keys;
    const char* Shown;
    bool Refused = false;
  } Steps[] = {
      {u"", "[Monday 01/15/2024]"},          {u"\t31\t\t", "[Wednesday 01/31/2024]"},
      {u"+", "[Thursday 02/01/2024]"},       {u"+\t-\t\t", "[Sunday 03/31/2024]"},
      {u"-", "[Thursday 02/29/2024]"},       {u"\t\t\t1\t", "[Thursday 02/29/2024]", true},  // month 21
      {u"\t2028\t", "[Tuesday 02/29/2028]"},
  };
  for (const auto& Step : Steps) {
    Type(Step.Keys);
    EXPECT_EQ(Acknowledge(u"Invalid Input Range"), Step.Refused);
    ASSERT_EQ(FocusedValue(), Step.Shown);
  }
  GoTo("System Time");
  // Three Tabs lead back to the hour, where - wraps from 00 to 23. The minute ends up as the 30
  // typed after Esc, committed by Up.
  Type(u"00\t\t\t-\t45");
  PressKeys({SCAN_ESC, u'3', u'0', SCAN_UP});
  EXPECT_THAT((std::array<int, 3>{Clock().Year, Clock().Hour, Clock().Minute}), ElementsAre(2028, 23, 30));
}

// As in every number box; the clock is left as it was.
TEST_F(TextQuestions, ATypedFieldOutOfRangeIsRefused) {
  RunBoardForm(FORM_MAIN);
  // The Tabs in front choose the field. Month and day start at 1, so 00 is as wrong there as 13 or
  // 32.
  const struct {
    const char* Row;
    const char16_t* Keys;
  } Cases[] = {
      {"System Time", u"25\t"}, {"System Time", u"99\t"}, {"System Time", u"\t75\t"}, {"System Time", u"\t\t88\t"},
      {"System Date", u"13\t"}, {"System Date", u"00\t"}, {"System Date", u"\t32\t"}, {"System Date", u"\t00\t"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Host::ToUtf8(Case.Keys));
    GoTo("Security");  // a row taking the focus starts at its first field
    GoTo(Case.Row);
    const EFI_TIME Before = Clock();
    Type(Case.Keys);
    EXPECT_TRUE(Acknowledge(u"Invalid Input Range"));
    const EFI_TIME After = Clock();
    EXPECT_EQ(std::tie(After.Year, After.Month, After.Day, After.Hour, After.Minute),
              std::tie(Before.Year, Before.Month, Before.Day, Before.Hour, Before.Minute));
  }
}

TEST_F(TextQuestions, AStoredDateTakesAnyDayAndReachesTheDriver) {
  RecordChanges();
  // A date in the driver's own storage is plain data: stepping March back keeps day 31, though
  // February has none. The year 999 is 0x03E7, stored with its low byte first.
  CopyBytes(Driver.Data, BytesOf(EFI_HII_DATE{999, 3, 31}));
  RunForm(Date(Reported(1, 0), EFI_QF_STORAGE_NORMAL));
  Type(u"-\t");
  EXPECT_THAT(FocusedValue(), testing::EndsWith(" 02/31/0999]"));
  EXPECT_THAT(BytesIn(1), ElementsAre(0xE7, 3, 2, 31));
  EXPECT_THAT(Changed, ElementsAre(1));
}

TEST_F(TextQuestions, OptionsWrapRoundAndOnlyAChangeReachesTheDriver) {
  RecordChanges();
  RunForm({OneOf(Reported(1, 0), 1, Options({0, 5, 9})),
           CheckBox(Named(2, 1, EFI_IFR_FLAG_CALLBACK | EFI_IFR_FLAG_RESET_REQUIRED))});
  // From the first option, 0, - wraps to the last, 9, and + comes back. Opening the list and
  // choosing the same option again is no change.
  Type(u"-");
  EXPECT_EQ(Value(1), 9u);
  Type(u"+\r\r");
  EXPECT_EQ(Value(1), 0u);
  PressKeys({u'\r', SCAN_DOWN, u'\r'});
  EXPECT_EQ(FocusedValue(), "[Q105]");
  // Question 1 does not ask for a reset; the check box below does.
  EXPECT_FALSE(gResetRequired);
  PressKeys({SCAN_DOWN, u'+'});
  EXPECT_EQ(FocusedValue(), "[Enabled]");
  // Three reports for question 1, from -, + and the new choice in the list, and one for the check
  // box.
  EXPECT_THAT(Changed, ElementsAre(1, 1, 1, 2));
  EXPECT_TRUE(gResetRequired);
}

TEST_F(TextQuestions, AValueOfNoOptionBecomesTheDefaultOrElseTheSmallestInItsWholeWidth) {
  // Four bytes of 0xEE match none of the options.
  std::ranges::fill(Driver.Data, 0xEE);
  // 0x10002 and 0x20002 have the same lower 16 bits, so a value cut to that width could not tell
  // them apart. The second list has no default, and its smallest value comes last, so taking the
  // first option would not do.
  RunForm({OneOf(Named(1, 0), 4, {Options({0x10002, 0x20002}), Default(0x20002)}),
           OneOf(Named(2, 4), 4, Options({0x30009, 0x30001}))});
  EXPECT_EQ(Value(1), 0x20002u);
  EXPECT_EQ(Value(2), 0x30001u);
}

TEST_F(TextQuestions, PlusAndMinusMoveAnEntryOfTheBootOrder) {
  for (const UINT16 Number : {1, 2, 3}) Host::PutBootOption(Number);
  Host::PutOrder({1, 2, 3});
  Host::Enumerate();
  // Offset 2 is the second of three 16-bit entries. On a boot order a step moves the entry to
  // another place instead of changing its number, which keeps each number in the list once.
  QUESTION Second = Named(1, sizeof(UINT16));
  Second.VarStore = 2;
  RunForms({EfiVarStore(2, EFI_GLOBAL_VARIABLE, "BootOrder", 6, 7), Form(1, 0, OneOf(Second, 2, Options({1, 2, 3})))});
  // Entry 2 changes places with the one before it. The question then holds 1, which - moves behind
  // 3.
  Press(u'+');
  EXPECT_THAT(Host::CachedNumbers(), ElementsAre(2, 1, 3));
  Press(u'-');
  EXPECT_THAT(Host::CachedNumbers(), ElementsAre(2, 3, 1));
}

TEST_F(TextQuestions, AnOrderedListIsReorderedInItsPopup) {
  RecordChanges();
  // Three 16-bit entries, 3, 1 and 2, and two bytes behind them that must survive the reordering.
  // The fourth option below is not in the list.
  Driver.Data = {3, 0, 1, 0, 2, 0, 0x55, 0x55};
  RunForm(OrderedList(Reported(1, 0), 2, 3, Options({1, 2, 3, 4})));
  const auto Shown = [] { return ValueAt(FirstRow) + ValueAt(FirstRow + 1) + ValueAt(FirstRow + 2); };
  // The loop needs time to draw before anything can be read, as no key has been sent yet.
  Host::RunFor(Host::Milliseconds(100));
  EXPECT_EQ(Shown(), "[Q103][Q101][Q102]");
  // The move happens only in the popup, and Esc drops it.
  PressKeys({u'\r', u'-', SCAN_ESC});
  EXPECT_EQ(Shown(), "[Q103][Q101][Q102]");
  EXPECT_THAT(Changed, ElementsAre());

  // The first entry cannot go up, so + does nothing, and - moves 3 behind 1.
  Type(u"\r+-\r");
  EXPECT_EQ(Shown(), "[Q101][Q103][Q102]");
  EXPECT_THAT(CachedBytes(gVariableCache, Question(1).VariableIndex), ElementsAre(1, 0, 3, 0, 2, 0, 0x55, 0x55));
  EXPECT_THAT(Changed, ElementsAre(1));

  Press(u'\r');
  const auto PressOn = [&](std::u16string_view Entry) {
    // The frame before the text makes this find the entry in the popup, not the same text in a row
    // of the page.
    const Host::TextPosition Place = Host::FindOnScreen(u"│ " + std::u16string{Entry});
    ORV_INPUT_EVENT Event{.Kind = ORV_INPUT_EVENT::KIND::Mouse,
                          .Mouse = {UINT32(Place.Row), UINT32(Place.Column), CLICK_BUTTON_DOWN}};
    // Handed straight to the control, without the fixture's loop.
    FindControlOnActivePage(Question(1))->HandleAction(Event);
  };
  for (const auto Entry : {u"Q101", u"Q103", u"Q102"}) PressOn(Entry);  // only the highlighted one is picked up
  // The presses have made the last two entries change places; Enter accepts the new order.
  Press(u'\r');
  EXPECT_EQ(Shown(), "[Q101][Q102][Q103]");
}

TEST_F(TextQuestions, AStringReachesTheDriverAndAResetButtonUndoesThePage) {
  RecordChanges();
  // Question 2 has a default in each of two classes, 7 in class 0 and 9 in class 1. Each button
  // names the class it loads.
  RunForm({String(Reported(1, 8), 0, 4), Byte(Named(2, 0), {Default(7), Default(9, 1)}),
           ResetButton(Driver.Text(u"Standard"), 0, 0), ResetButton(Driver.Text(u"Factory"), 0, 1)});
  Type(u"\rfull\r");
  EXPECT_EQ(FocusedValue(), "full");
  EXPECT_THAT(Changed, ElementsAre(1));
  for (const auto& [Button, Expected] : {std::pair{"Standard", "7"}, {"Factory", "9"}}) {
    GoTo(Button);
    Press(u'\r');
    // The focus is on the button, so the value is read from its own row.
    EXPECT_EQ(ValueAt(FirstRow + 1), Expected);
  }
}

TEST_F(TextQuestions, TheBoardsPasswordIsSetChangedAndCleared) {
  RunBoardForm(Board::FORM_SECURITY);
  // While no password is set, the dialog asks for the new one twice. Once there is one, it asks
  // for the old one first. Fewer than three characters are out of range, and case makes no
  // difference. An empty new password after the right old one clears it. Each case starts from the
  // password the one before left.
  const struct {
    const char16_t* Keys;  // after the Enter that opens the dialog
    const char16_t* Box;
    const char16_t* Password;  // afterwards
  } Cases[] = {
      {u"\r", u"Invalid Password", u""},
      {u"ab\r", u"Invalid Input Range", u""},
      {u"abc\rabd\r", u"Invalid Password", u""},
      {u"abc\rABC\r", nullptr, u"abc"},
      {u"abd\r", u"Invalid Password", u"abc"},
      {u"\r", u"Invalid Password", u"abc"},
      {u"aBc\rtwenty-characters-20\rtwenty-characters-20\r", nullptr, u"twenty-characters-20"},
      {u"twenty-characters-20\r\r", u"Clear Old Password", u""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Host::ToUtf8(Case.Keys));
    Press(u'\r');
    Type(Case.Keys);
    if (Case.Box) {
      ASSERT_TRUE(Acknowledge(Case.Box));
    }
    // No corner of a frame may be left, or the next Enter would go to an old dialog.
    ASSERT_FALSE(ScreenShows(u"┌"));
    // An empty text in the table stands for no password installed.
    EXPECT_EQ(GetInstalledPasswords().Admin, *Case.Password != 0);
    if (*Case.Password) {
      EXPECT_EQ(MatchPassword(Case.Password), LOGIN_ADMIN);
    }
  }
}

TEST_F(TextQuestions, ADriversPasswordIsHiddenAndKeepsItsCase) {
  RecordChanges();
  RunForm(Password(Reported(1, 0), 1, 3));
  Type(u"\rxY");
  EXPECT_TRUE(ScreenShows(u"│** "));
  // The first Enter ends the entry begun above; the rest repeats it.
  Type(u"\rxY\r");
  EXPECT_THAT(BytesIn(1), ElementsAre('x', 0, 'Y', 0, 0, 0));
  EXPECT_THAT(Changed, ElementsAre(1));
  // The old password is asked for now, and unlike the board's it must match in case.
  Type(u"\rxy\r");
  EXPECT_TRUE(Acknowledge(u"Invalid Password"));
}

TEST_F(TextQuestions, AnActionRoutesItsConfigurationAndCallsItsDriver) {
  RecordChanges();
  // Only a placeholder. The form needs the string's id now, but the text needs a header that can
  // be made only once the form has been parsed into a variable entry.
  const EFI_STRING_ID Config = Driver.Text(u"?");
  RunForm({Action(Named(1, 0, EFI_IFR_FLAG_CALLBACK | EFI_IFR_FLAG_RESET_REQUIRED), Config), Byte(Named(2, 3))});
  PoolString Header;
  ASSERT_EQ(GetConfigHeader(gVariableList[Question(2).VariableIndex], Header), EFI_SUCCESS);
  // Asks for one byte, 0x2A, at offset 3. Running the action sends this to the driver, so its own
  // data changes without a save.
  SetHiiString(Driver.Handle, Config, u"en-US", JoinText({ViewOf(Header), u"&OFFSET=0003&WIDTH=0001&VALUE=2a"}).Get());
  Press(u'\r');
  EXPECT_EQ(Driver.Data[3], 0x2A);
  EXPECT_THAT(Changed, ElementsAre(1));
  EXPECT_TRUE(gResetRequired);
}

TEST_F(TextQuestions, APollingActionCallsItsDriverOnEveryTick) {
  // The condition marks the action as one to be polled.
  RunForm({Byte(Named(1, 0)), SuppressIf(EqIdVal(1, ACTION_ITEM_REFRESH), Action(Reported(2, 0)))});
  int Calls = 0;
  Driver.OnCallback = [&](const CALL& Call) {
    // A bool is added, so only changing callbacks that carry the action's prompt count.
    Calls += Call.Action == EFI_BROWSER_ACTION_CHANGING && Call.Value.string == Question(2).Prompt;
    return EFI_SUCCESS;
  };
  Host::RunFor(Host::Seconds(1));
  // About ten ticks a second, with one to spare at either end.
  EXPECT_NEAR(Calls, 10, 1);
  // The loop goes on until TearDown, so the callback that refers to the local Calls has to be
  // replaced before this function returns.
  RecordChanges();
}

TEST_F(TextQuestions, ARefreshWaitsWhileTheUserEditsAnotherRow) {
  RunForm({Byte(Named(1, 0)), Byte(Named(2, 1), Refresh(1))});
  // A digit without Enter keeps the edit of question 1 open. The driver's new value is held back
  // for two seconds, although the refresh is due every second.
  Press(u'5');
  Driver.Data[1] = 77;
  Host::RunFor(Host::Seconds(2));
  EXPECT_EQ(Value(2), 0u);
  Press(u'\r');
  Host::RunFor(Host::Seconds(1));
  EXPECT_EQ(ValueAt(FirstRow + 1), "77");
}

TEST_F(TextQuestions, TheBoardsEditorsDrawNoDateOrNumberAndIgnoreTyping) {
  // The hook below replaces these global method tables. The guards put them back for the tests
  // that follow.
  const ScopedValue KeepDate{gDateControlMethods, gDateControlMethods};
  const ScopedValue KeepTime{gTimeControlMethods, gTimeControlMethods};
  const ScopedValue KeepNumeric{gNumericControlMethods, gNumericControlMethods};
  InvokeHooks(ORV_HOOK_ADJUST_SETUP_PAGES);
  RunForm({Date(Named(1, 0), EFI_QF_STORAGE_TIME), Byte(Named(2, 0)), Time(Named(3, 0), EFI_QF_STORAGE_TIME)});
  EXPECT_EQ(PromptAt(FirstRow) + PromptAt(FirstRow + 1) + PromptAt(FirstRow + 2), "Q3");

  Type(u"12\r+");
  // The typed 12 is dropped. Enter moves from the month to the day, and + makes the 15th the 16th.
  EXPECT_THAT((std::array{Clock().Month, Clock().Day}), ElementsAre(1, 16));
  PressKeys({SCAN_DOWN, u'7', u'\r', u'+', SCAN_DOWN});
  EXPECT_EQ(Value(2), 0u);

  // The frame passes no clicks on.
  ORV_INPUT_EVENT Beside{.Kind = ORV_INPUT_EVENT::KIND::Mouse, .Mouse = {FirstRow + 2, 0, CLICK_DOUBLE}};
  EXPECT_EQ(FindControlOnActivePage(Question(3))->HandleAction(Beside), EFI_SUCCESS);
  Type(u"45\r");
  EXPECT_THAT((std::array{Clock().Hour, Clock().Minute}), ElementsAre(12, 45));
}

}  // namespace
