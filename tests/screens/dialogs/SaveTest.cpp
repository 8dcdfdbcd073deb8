// The save page with its change log, and the other ways of saving, discarding and leaving.
#include "engine/board/BoardSetup.h"
#include "engine/variables/Save.h"
#include "forms/browser/Callbacks.h"
#include "forms/tables/Lookups.h"
#include "forms/values/Values.h"
#include "platform/services/ChangeLog.h"
#include "platform/services/FanVariables.h"
#include "platform/services/SettingsNotKept.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/board/TuningMode.h"
#include "screens/run/GraphicalSetup.h"
#include "screens/save/ChangeLog.h"
#include "tests/host/Isolation.h"
#include "tests/host/Memory.h"
#include "tests/host/Screen.h"
#include "tests/support/BootOptions.h"
#include "tests/support/FormDriver.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr CHAR16 NUM_LOCK[] = u"Bootup NumLock State";
constexpr CHAR16 NO_CHANGES[] = u"You have not made any changes to the BIOS settings.";

// Edits the question's value directly, without keys or a driver's callback. The assertion leaves
// only this helper when it fails, and the calling test runs on.
void SetValue(std::u16string_view Prompt, ByteView Value) {
  ASSERT_EQ(WriteControlValue(FindQuestion(Prompt), Value), EFI_SUCCESS);
}
void SwitchNumLock(bool On) { SetValue(NUM_LOCK, BytesOf(On)); }
// The value as edited in setup. StoredSetup() gives the one in the variable, so the two differ
// until a save.
bool EditedNumLock() { return FindCachedVariable<SETUP_DATA>()->NumLock; }

// Stores exactly the characters of the view: zeros inside it are kept and none is added at the
// end.
void PutLog(std::u16string_view Log) {
  PutVariable(CHANGE_LOG::Name, CHANGE_LOG::Guid, BytesAt(Log.data(), Log.size() * sizeof(CHAR16)));
}

// Serves both ReadChangeLog and GatherSettingChanges, which fill the same kind of list. The texts
// are copied, since the pool strings go with Lines. A source that finds no lines must still return
// true.
std::vector<std::u16string> LinesOf(bool (*Source)(Vector<PoolString>&)) {
  Vector<PoolString> Lines;
  EXPECT_TRUE(Source(Lines));
  std::vector<std::u16string> Texts;
  for (const PoolString& Line : Lines) Texts.emplace_back(ViewOf(Line));
  return Texts;
}

// The first Enter picks the item and the second accepts its question. A box that the action itself
// brings up, such as an error or the values not kept, is still open afterwards and is for the
// caller to close.
void Choose(std::u16string_view Item) {
  GoToQuestion(Item);
  Type(u"\r\r");
  Settle();
}

TEST(SavePage, OnlyTheChangesThatWereSavedAreLogged) {
  EnterSetup();
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(NO_CHANGES));
  Press(SCAN_ESC);
  SwitchNumLock(false);
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"Bootup NumLock State [Enabled]->[Disabled]"));
  ClickText(u"Cancel");

  // Puts the stored value back. The list compares values rather than counting edits, so NumLock
  // must have no line in the log.
  SwitchNumLock(true);
  SetValue(u"POST Delay Time (seconds)", BytesOf(UINT16{12}));
  // The log opens with the time of the save, so the clock is set to a known time right before it.
  const EFI_TIME Time{2031, 2, 3, 4, 5, 6};
  gRT->SetTime(&Time);
  PressKeys({SCAN_F10, u'\r'});
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_THAT(LinesOf(ReadChangeLog), ElementsAre(u"[2031/02/03 04:05:06]", u"POST Delay Time (seconds) [3]->[12]"));
}

TEST(SavePage, ASaveWithoutChangesKeepsTheOldLog) {
  // The 36 characters end with the last letter of "unterminated" and leave out the literal's
  // closing zero. The reader must take this last line without a terminator, which makes four
  // lines.
  PutLog({u"[stamp]\0first\0[stamp 2]\0unterminated", 36});
  EnterSetup();
  ClickText(u"Last Modified");
  EXPECT_THAT(ShownTexts(), testing::IsSupersetOf({u"[stamp]", u"first", u"[stamp 2]", u"unterminated"}));
  PressKeys({SCAN_ESC, SCAN_F10, u'\r'});
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_EQ(LinesOf(ReadChangeLog).size(), 4u);
}

// The lines without the stamp that each save puts first. A log that was never written stays an
// empty list.
std::vector<std::u16string> StoredLogLines() {
  std::vector<std::u16string> Log = LinesOf(ReadChangeLog);
  if (!Log.empty()) Log.erase(Log.begin());  // its time stamp
  return Log;
}

// Works only while the prompt has no password yet: with one installed, the first field would ask
// for the current password and the keys would land one field too early.
void SetPassword(std::u16string_view Prompt, std::u16string_view Password) {
  GoToQuestion(Prompt);
  Press(u'\r');
  Type(std::u16string(Password) + u"\r" + std::u16string(Password) + u"\r\r");
  Settle();
}

// A save writes these, though no question gives them a line of values. The page and the log name each, alone or
// together, and never show a password.
TEST(SavePage, NamesEachChangeThatHasNoLineOfValues) {
  const struct {
    const char* Name;
    std::function<void()> Change;
    std::vector<std::u16string> Lines;
  } Cases[] = {
      {"boot order", [] { ASSERT_EQ(ChooseAt(0, 2), EFI_SUCCESS); }, {u"Boot order changed"}},
      {"administrator password",
       [] { SetPassword(u"Administrator Password", u"sesame1"); },
       {u"Administrator password changed"}},
      {"user password", [] { SetPassword(u"User Password", u"sesame2"); }, {u"User password changed"}},
      {"language",
       [] {
         // The choice switches the display at once, so the line expected for it is in French. This
         // is also why the French text for no changes is ruled out below, and why the case "all"
         // leaves the language alone.
         GoToQuestion(u"System Language");
         PressKeys({u'\r', SCAN_DOWN, u'\r'});
       },
       {u"Langue du système [English]->[Français]"}},
      {"tuning mode",
       [] { InSetup([] { SetTuningMode(TUNING_MODE::PowerSaving); }); },
       {u"NIMO System Tuning [Normal]->[Power Saving]"}},
      {"all",
       [] {
         ASSERT_EQ(ChooseAt(0, 2), EFI_SUCCESS);
         SetPassword(u"Administrator Password", u"sesame1");
         InSetup([] { SetTuningMode(TUNING_MODE::PowerSaving); });
       },
       {u"Boot order changed", u"Administrator password changed", u"NIMO System Tuning [Normal]->[Power Saving]"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    InChildProcess([&] {
      PutBootOption(1);
      PutBootOption(2);
      // Choosing option 2 for the first place changes the order only because 1 is stored there.
      PutOrder({1, 2});
      EnterSetup();
      Case.Change();
      Press(SCAN_F10);
      // Taken before Enter, which saves and ends setup, so that the page and the log can both be
      // compared with the same lines.
      const std::vector<std::u16string> Shown = ShownTexts();
      for (const auto& Line : Case.Lines) EXPECT_THAT(Shown, Contains(Line));
      EXPECT_THAT(Shown, Not(Contains(NO_CHANGES)));
      EXPECT_THAT(Shown, Not(Contains(u"Vous n'avez modifié aucun réglage du BIOS.")));
      Press(u'\r');
      EXPECT_EQ(Finish(), RunState::Reset);
      const std::vector<std::u16string> Log = StoredLogLines();
      for (const auto& Line : Case.Lines) EXPECT_THAT(Log, Contains(Line));
      // Searches the raw variable instead of its parsed lines, so that a password is found
      // wherever it might stand. Both test passwords begin with "sesame", so one search covers
      // them.
      const Bytes Stored = VariableBytes(CHANGE_LOG::Name, CHANGE_LOG::Guid);
      const std::u16string_view Text{reinterpret_cast<const CHAR16*>(Stored.data()), Stored.size() / 2};
      EXPECT_EQ(Text.find(u"sesame"), Text.npos);
      return true;
    });
  }
}

// Nine edits on the Monitor tab, three to each fan, give nine lines, each naming its fan.
TEST(SavePage, EachFansLinesNameTheFan) {
  constexpr std::u16string_view FANS[] = {u"CPU Fan", u"Chassis Fan 1", u"Chassis Fan 2"};
  const std::pair<std::u16string_view, Bytes> EDITS[] = {
      {u"Airvane Control", {UINT8(FAN_CONTROL_MODE::Dc)}},
      {u"Profile", {UINT8(FAN_PROFILE::Turbo)}},
      {u"Speed Low Limit", {5}},
  };
  EnterSetup();
  for (const auto Fan : FANS) {
    for (const auto& [Setting, Value] : EDITS) SetValue(std::u16string(Fan) + u" " + std::u16string(Setting), Value);
  }
  Press(SCAN_F10);
  std::vector<std::u16string> Lines = ShownTexts();
  // Keeps the lines of values and drops the title, the question and the buttons, which lack the
  // arrow.
  std::erase_if(Lines, [](const std::u16string& Text) { return Text.find(u"]->[") == Text.npos; });
  ASSERT_EQ(Lines.size(), 9u);
  for (const auto Fan : FANS) {
    for (const auto& [Setting, Value] : EDITS) {
      const std::u16string Start = std::u16string(Fan) + u" " + std::u16string(Setting) + u" [";
      // With nine lines in all, one match for each of the nine pairs of fan and setting leaves no
      // line that names no fan or the wrong one.
      EXPECT_EQ(std::ranges::count_if(Lines, [&](const std::u16string& Line) { return Line.starts_with(Start); }), 1)
          << testing::PrintToString(Lines);
    }
  }
}

TEST(SavePage, LinesOfEachKindOfQuestion) {
  using namespace Ifr;
  FormDriver Driver;
  Driver.FormSet.Guid = "B04535E3-3004-4946-9EB7-149428983053"_guid;
  EFI_QUESTION_ID Id = 0;
  // Gives each question an Id of its own but lets several share an offset, so that one write
  // changes what many kinds of question show.
  const auto At = [&](const std::u16string& Prompt, UINTN Offset) {
    QUESTION Question = FormDriver::Question(++Id, Offset);
    Question.Prompt = Driver.Text(Prompt);
    return Question;
  };
  // The values 0 and 2 read alike, so a change from one to the other shows no difference. The
  // escape sequence before Fast must not reach the line.
  const Ops Choices{Option(Driver.Text(u"Slow"), 0), Option(Driver.Text(u"\x1B[31mFast"), 1),
                    Option(Driver.Text(u"Slow"), 2)};
  Driver.Publish({
      Form(0x7000, Driver.Text(u"Logged"),
           {OneOf(At(u"  Speed ", 0), 1, Choices), OneOf(At(u"Same text", 1), 1, Choices),
            Numeric(At(u"Wide", 8), 8, {.Maximum = ~0ULL, .Display = EFI_IFR_DISPLAY_UINT_DEC}),
            Numeric(At(u"Hex", 8), 8, {.Maximum = ~0ULL, .Display = EFI_IFR_DISPLAY_UINT_HEX}),
            Numeric(At(u"Signed", 8), 1, {.Maximum = 100, .Display = EFI_IFR_DISPLAY_INT_DEC}),
            String(At(u"Name", 16), 0, 2), Password(At(u"Password", 16), 0, 2),
            SuppressIf(True(), CheckBox(At(u"Hidden", 0))), GrayOutIf(True(), CheckBox(At(u"Greyed", 0))),
            CheckBox(At(std::u16string(120, u'x'), 0)), Link({}, 2), Link({}, 10082)}),
      Form(2, 0, OneOf(At(u"Speed", 0), 1, Choices)),
      Form(10082, 0, CheckBox(At(u"Excluded", 0))),
  });
  EnterSetup();
  // Writes two bytes. The 1 at offset 0 turns Speed to Fast and the checkboxes there on. The 2 at
  // offset 1 takes Same text from one Slow to the other, which gives no line.
  SetValue(u"Greyed", Bytes{1, 2});
  // Three questions read this number from offset 8: Wide in decimal, Hex in hexadecimal, and
  // Signed just its lowest byte, 0xFB, which is -5.
  SetValue(u"Wide", BytesOf(UINT64{0xF0000000000000FB}));
  // The store receives three characters but the question holds two, so its line ends at "ab". The
  // password at the same offset changes as well and gets no line.
  SetValue(u"Name", Bytes{'a', 0, 'b', 0, 'c', 0});
  // The lines follow the form, with the spaces around Speed trimmed. The suppressed Hidden, the
  // second Speed on form 2 and the question on form 10082 all changed at offset 0 and add nothing.
  // The prompt of 120 letters fills the line up to its limit of 99 characters.
  EXPECT_THAT(
      LinesOf(GatherSettingChanges),
      ElementsAre(u"Speed [Slow]->[Fast]", u"Wide [0]->[17293822569102704891]", u"Hex [0]->[f0000000000000fb]",
                  u"Signed [0]->[-5]", u"Name []->[ab]", u"Greyed [Disabled]->[Enabled]", std::u16string(99, u'x')));
}

// Another driver's edits since setup started are listed too, also those saved already; the save writes a store only
// when it differs from what the driver holds. The change log leaves them out.
TEST(SavePage, ListsTheEditsOfOtherDriversFormsThatTheSaveWrites) {
  // Secret holds up to four characters of two bytes, offsets 2 to 9, so Hidden comes at 10.
  constexpr UINTN TURBO = 0, LEVEL = 1, SECRET = 2, HIDDEN = 10;
  // SAVED_BEFORE saves with "Save Changes", which stays in setup.
  enum TWIST { PLAIN, SAVED_BEFORE, FORMS_COME_LATER };
  // Logged are the lines of setup's own settings, which the page and the log both have. Unlogged
  // are those of the other driver, which appear on the page alone. Secret and Hidden are edited
  // without a line in either.
  const struct {
    const char* Name;
    TWIST Twist;
    std::vector<std::u16string> Logged;
    std::vector<std::pair<std::u16string, Bytes>> Edits;
    std::vector<std::u16string> Unlogged;
  } Cases[] = {
      {"only another driver's form",
       PLAIN,
       {},
       {{u"Turbo", {1}}, {u"Level", {7}}, {u"Secret", {'k', 0, 'e', 0, 'y', 0}}, {u"Hidden", {1}}},
       {u"Turbo [Disabled]->[Enabled]", u"Level [5]->[7]"}},
      {"both", PLAIN, {u"Bootup NumLock State [Enabled]->[Disabled]"}, {{u"Level", {9}}}, {u"Level [5]->[9]"}},
      {"edited back", PLAIN, {}, {{u"Turbo", {1}}, {u"Level", {6}}, {u"Turbo", {0}}, {u"Level", {5}}}, {}},
      {"nothing", PLAIN, {}, {}, {}},
      {"saved before", SAVED_BEFORE, {}, {{u"Level", {7}}}, {u"Level [5]->[7]"}},
      {"forms that came while setup ran",
       FORMS_COME_LATER,
       {},
       {{u"Turbo", {1}}, {u"Level", {7}}},
       {u"Turbo [Disabled]->[Enabled]", u"Level [5]->[7]"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    InChildProcess([&] {
      using namespace Ifr;
      FormDriver Driver;
      Driver.Data[LEVEL] = 5;
      const auto At = [&](const std::u16string& Prompt, UINTN Offset) {
        QUESTION Question = FormDriver::Question(Offset + 1, Offset);
        Question.Prompt = Driver.Text(Prompt);
        return Question;
      };
      // A function of its own, so that the forms can be published before setup starts or while it
      // runs.
      const auto Publish = [&] {
        Driver.Publish(
            Form(1, Driver.Text(u"Card"),
                 {CheckBox(At(u"Turbo", TURBO)), Numeric(At(u"Level", LEVEL), 1, {.Maximum = 50}),
                  Password(At(u"Secret", SECRET), 0, 4), SuppressIf(True(), CheckBox(At(u"Hidden", HIDDEN)))}));
      };
      if (Case.Twist != FORMS_COME_LATER) Publish();
      EnterSetup();
      if (Case.Twist == FORMS_COME_LATER) {
        Publish();
        Settle();
      }
      if (!Case.Logged.empty()) SwitchNumLock(false);
      // A copy of the driver's store that receives the same edits at the questions' offsets. It is
      // what the store must hold in the end, including the values that no line mentions.
      Bytes Edited = Driver.Data;
      for (const auto& [Prompt, Value] : Case.Edits) {
        SetValue(Prompt, Value);
        std::ranges::copy(Value, Edited.begin() + FindQuestion(Prompt).Offset);
      }
      if (Case.Twist == SAVED_BEFORE) Choose(u"Save Changes");
      // Found after the optional early save: a driver that already has the edits, or whose values
      // were edited back, holds the same bytes as Edited, and the last save must then not write to
      // it.
      const bool IsStoreChanged = Edited != Driver.Data;
      const UINTN WritesBefore = Driver.WriteCount;

      Press(SCAN_F10);
      std::vector<std::u16string> Rows = Case.Logged;
      Rows.insert(Rows.end(), Case.Unlogged.begin(), Case.Unlogged.end());
      if (Rows.empty()) Rows = {NO_CHANGES};
      // Builds the whole page: title, question, lines, buttons. Comparing all of it also shows
      // that Secret and Hidden are not listed.
      Rows.insert(Rows.begin(), {u"Save & reset", u"Save configuration and reset?"});
      Rows.insert(Rows.end(), {u"Ok", u"Cancel"});
      EXPECT_EQ(ShownTexts(), Rows);

      Press(u'\r');
      EXPECT_EQ(Finish(), RunState::Reset);
      EXPECT_EQ(Driver.Data, Edited);
      EXPECT_EQ(Driver.WriteCount != WritesBefore, IsStoreChanged);
      std::vector<std::u16string> Log = LinesOf(ReadChangeLog);
      if (!Log.empty()) Log.erase(Log.begin());  // its time stamp
      EXPECT_EQ(Log, Case.Logged);
      return true;
    });
  }
}

constexpr CHAR16 NOT_KEPT_TITLE[] = u"Values not kept by their drivers";
// The header with its clock, on the 1024 x 768 plan.
constexpr INT32 HEADER_HEIGHT = 90;

// A driver that keeps none of Level's values but 5, beside a Turbo switch that it keeps.
struct DroppingDriver : FormDriver {
  static constexpr UINTN TURBO = 0, LEVEL = 1;

  explicit DroppingDriver(UINT16 Number = 1, const std::u16string& Level = u"Level") : FormDriver(Number) {
    Data[LEVEL] = 5;
    // The store ignores writes at this offset, so Level stays at 5 while the write still reports
    // success.
    Drops = {LEVEL};
    // Holds a pointer to this object, so a DroppingDriver must stay where it was made. Ids are the
    // offset plus one, since zero is no valid question Id.
    Question = [this](const std::u16string& Prompt, UINTN Offset) {
      return FormDriver::Question(Prompt, Offset + 1, Offset);
    };
    Publish(Ifr::Form(
        1, Text(u"Card"),
        {Ifr::CheckBox(Question(u"Turbo", TURBO)), Ifr::Numeric(Question(Level, LEVEL), 1, {.Maximum = 50})}));
  }
  std::function<Ifr::QUESTION(const std::u16string&, UINTN)> Question;
};

// The save page's lines between its question and its buttons.
std::vector<std::u16string> ListedChanges() {
  const std::vector<std::u16string> Rows = ShownTexts();
  if (Rows.size() < 4) return Rows;
  return {Rows.begin() + 2, Rows.end() - 2};
}

// A driver that stores an edit itself while it is called has it listed, as the save would have written it, but not the
// other value that it changed on its own then. A value that a driver took at its own submit, acted on and cleared is
// neither listed nor written again, nor called not kept; nor is a question without a store, which only its driver
// answers for.
TEST(SavePage, ListsWhatADriverStoredItselfAndNotWhatItTookAndCleared) {
  using namespace Ifr;
  constexpr UINTN TURBO = 0, CERT = 1, COMMIT = 2, LEVEL = 3;
  FormDriver Driver;
  Driver.Drops = {CERT};
  // Turbo's callback stores the value itself and changes Level along with it, which nobody edited.
  // Commit's callback asks for the form to be applied, so the driver is given Cert before setup
  // saves.
  Driver.OnCallback = [&](const FormDriver::CALL& Call) {
    if (Call.Action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
    if (Call.QuestionId == TURBO + 1) Driver.Data[TURBO] = Driver.Data[LEVEL] = Call.Value.b;
    if (Call.QuestionId == COMMIT + 1) Call.Request = EFI_BROWSER_ACTION_REQUEST_FORM_APPLY;
    return EFI_SUCCESS;
  };
  Driver.Publish(Form(1, Driver.Text(u"Card"),
                      {CheckBox(Driver.Question(u"Turbo", TURBO + 1, TURBO, EFI_IFR_FLAG_CALLBACK)),
                       Numeric(Driver.Question(u"Cert", CERT + 1, CERT), 1, {.Maximum = 50}),
                       CheckBox(Driver.Question(u"Commit", COMMIT + 1, COMMIT, EFI_IFR_FLAG_CALLBACK)),
                       CheckBox({.Prompt = Driver.Text(u"Mode"), .Id = 9, .Flags = EFI_IFR_FLAG_CALLBACK}),
                       Numeric(Driver.Question(u"Level", LEVEL + 1, LEVEL), 1, {.Maximum = 50})}));
  EnterSetup();
  // Goes through an edit as the form does it: the old value is put aside first, then the new one
  // is written, and the driver is called last, when both are there for it.
  const auto Commit = [](std::u16string_view Prompt, UINT8 Value) {
    const CONTROL_DESCRIPTOR& Question = FindQuestion(Prompt);
    SaveCallbackOldValue(&Question);
    ASSERT_EQ(WriteControlValue(Question, BytesOf(Value)), EFI_SUCCESS);
    ASSERT_EQ(InvokeControlCallback(FindQuestion(Prompt), EFI_BROWSER_ACTION_CHANGING), EFI_SUCCESS);
  };
  gActiveFormPage = FindPageByFormSetGuidAndFormId(Driver.FormSet.Guid, 1)->PageNumber;
  SetValue(u"Cert", Bytes{7});
  // The first call submits Cert's 7, which the driver drops. The second sets Commit back to 0, so
  // neither has a change left to list.
  Commit(u"Commit", 1);
  Commit(u"Commit", 0);
  Commit(u"Turbo", 1);
  Commit(u"Mode", 1);
  ASSERT_EQ(Driver.Data[TURBO], 1);
  const UINTN WritesBefore = Driver.WriteCount;

  Press(SCAN_F10);
  EXPECT_EQ(ShownTexts(), (std::vector<std::u16string>{u"Save & reset", u"Save configuration and reset?",
                                                       u"Turbo [Disabled]->[Enabled]", u"Ok", u"Cancel"}));
  Press(u'\r');
  EXPECT_FALSE(Shows(NOT_KEPT_TITLE));
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_EQ(Driver.Data[CERT], 0);
  // The driver's own change to Level survives: the save must not put back the 0 that setup read at
  // the start.
  EXPECT_EQ(Driver.Data[LEVEL], 1);
  EXPECT_EQ(Driver.WriteCount, WritesBefore + 1);  // told of Turbo, so written once
}

// A driver may take a value with success and keep another. The user is told once, after that save; from then on the
// save page leaves the value out, since a save would not make it, and says in one line that the save gives it to its
// driver again. A record of it that does not parse, or that an operating system could have written, counts as none and
// is replaced.
TEST(SavePage, LeavesOutAValueThatItsDriverDoesNotKeep) {
  DroppingDriver Driver;
  constexpr CHAR16 TURBO_LINE[] = u"Turbo [Disabled]->[Enabled]", LEVEL_LINE[] = u"Level [5]->[7]",
                   NOT_KEPT_LINE[] = u"Not kept by their drivers at the last save: Level";
  enum RECORD { SETUPS, BROKEN, RUN_TIME };
  const struct {
    const char* Name;
    RECORD Record;
    UINT8 Turbo;
    bool Keeps;
    std::vector<std::u16string> Listed;
    bool IsTold;
  } Rounds[] = {
      {"first", SETUPS, 0, false, {LEVEL_LINE}, true},
      {"again", SETUPS, 1, false, {TURBO_LINE, NOT_KEPT_LINE}, false},
      {"alone", SETUPS, 0, false, {NOT_KEPT_LINE}, false},
      {"a broken record", BROKEN, 0, false, {LEVEL_LINE}, true},
      {"after it", SETUPS, 0, false, {NOT_KEPT_LINE}, false},
      {"a record with run-time access", RUN_TIME, 0, false, {LEVEL_LINE}, true},
      {"after that", SETUPS, 0, false, {NOT_KEPT_LINE}, false},
      {"now kept", SETUPS, 0, true, {NOT_KEPT_LINE}, false},
  };
  // Each round saves with "Save Changes", which stays in setup; the page compares with setup's start.
  EnterSetup();
  for (const auto& Round : Rounds) {
    SCOPED_TRACE(Round.Name);
    // Read before it is replaced, so that the run-time round stores the very same bytes and
    // differs in the attributes alone. The broken record is one byte too short.
    const Bytes Record = VariableBytes(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid);
    if (Round.Record == BROKEN)
      PutVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid, Bytes(sizeof(SETTING_NOT_KEPT) - 1), VARIABLE_NV_BS);
    if (Round.Record == RUN_TIME)
      PutVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid, Record, VARIABLE_NV_BS_RT);
    // The page still has the line about the last save in this round, because the record goes only
    // once a save finds the value kept.
    if (Round.Keeps) Driver.Drops.clear();
    SetValue(u"Turbo", Bytes{Round.Turbo});
    // Needed in each round, as the driver's 5 is back in the question after the save before.
    SetValue(u"Level", Bytes{7});
    Press(SCAN_F10);
    EXPECT_EQ(ListedChanges(), Round.Listed);
    Press(SCAN_ESC);
    Choose(u"Save Changes");
    EXPECT_EQ(Shows(NOT_KEPT_TITLE), Round.IsTold);
    if (Round.IsTold) {
      EXPECT_TRUE(Shows(u"Their drivers did not keep these values:\nLevel"));
      Press(u'\r');
      Settle();
    }
    EXPECT_EQ(Driver.Data[DroppingDriver::TURBO], Round.Turbo);
    EXPECT_EQ(Driver.Data[DroppingDriver::LEVEL], Round.Keeps ? 7 : 5);
    // Zero attributes mean that there is no variable: a value that was kept takes its record with
    // it.
    EXPECT_EQ(VariableAttributes(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid), Round.Keeps ? 0 : VARIABLE_NV_BS);
  }
}

// A driver that makes something of a value as it takes the save's write, and clears the field, stores a variable for
// good meanwhile: the value was not lost, so the save neither says nor records that it was not kept. A driver that only
// keeps something for this boot did lose it.
TEST(SavePage, AValueThatItsDriverStoredSomethingOfAtTheWriteIsNotCalledNotKept) {
  DroppingDriver Driver;
  constexpr EFI_GUID BOOT_OPTIONS = "5E3D5B4B-0D1F-4C8E-9A2B-6F7C8D9E0A1B"_guid;
  const struct {
    const char* Name;
    const CHAR16* Variable;
    UINT32 Attributes;
    bool IsTold;
  } Rounds[] = {{"stored for good", u"MadeOption", VARIABLE_NV_BS, false},
                {"kept for this boot", u"HeldOption", VARIABLE_BS, true}};
  EnterSetup();
  for (const auto& Round : Rounds) {
    SCOPED_TRACE(Round.Name);
    // Runs while the save writes the store. Both rounds set one byte and differ in the attributes,
    // which decide whether the variable outlasts this boot. Level is back at 5 either way, so it
    // alone cannot tell the two apart.
    Driver.OnWrite = [&] {
      const UINT8 Made = 1;
      ASSERT_EQ(gRT->SetVariable(Round.Variable, &BOOT_OPTIONS, Round.Attributes, sizeof Made, &Made), EFI_SUCCESS);
    };
    SetValue(u"Level", Bytes{7});
    Choose(u"Save Changes");
    EXPECT_EQ(Shows(NOT_KEPT_TITLE), Round.IsTold);
    if (Round.IsTold) {
      Press(u'\r');
      Settle();
    }
    EXPECT_EQ(Driver.Data[DroppingDriver::LEVEL], 5);
    EXPECT_EQ(VariableAttributes(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid), Round.IsTold ? VARIABLE_NV_BS : 0);
  }
}

// Two ports of one card publish the same store under the same GUID and name; a record of one says nothing of the
// other, and a save that reads one back keeps the records of the other.
TEST(SavePage, ARecordNamesTheStoreOfOnePortAlone) {
  DroppingDriver First(1, u"Port 1 Level");
  DroppingDriver Second(2, u"Port 2 Level");
  Second.FormSet.Guid = First.FormSet.Guid;
  Second.Drops.clear();
  // The constructor has already published the form under another GUID, so it is published again
  // with the one that both ports now share. Their number is what still sets them apart.
  Second.Publish(
      Ifr::Form(1, Second.Text(u"Card"),
                {Ifr::CheckBox(Second.Question(u"Turbo", DroppingDriver::TURBO)),
                 Ifr::Numeric(Second.Question(u"Port 2 Level", DroppingDriver::LEVEL), 1, {.Maximum = 50})}));
  EnterSetup();
  SetValue(u"Port 1 Level", Bytes{7});
  Choose(u"Save Changes");
  ASSERT_TRUE(Shows(u"Their drivers did not keep these values:\nPort 1 Level"));
  Press(u'\r');
  Settle();

  SetValue(u"Port 2 Level", Bytes{7});
  Press(SCAN_F10);
  // The names and the offset match the record of port 1 in all but the port, yet the line must
  // appear as if there were no record.
  EXPECT_EQ(ListedChanges(), std::vector<std::u16string>{u"Port 2 Level [5]->[7]"});
  Press(SCAN_ESC);
  Choose(u"Save Changes");
  EXPECT_FALSE(Shows(NOT_KEPT_TITLE));
  EXPECT_EQ(Second.Data[DroppingDriver::LEVEL], 7);

  // Port 2 was saved and kept in between. The record of port 1 must have outlived that save, or
  // this edit would be listed as an ordinary change.
  SetValue(u"Port 1 Level", Bytes{7});
  Press(SCAN_F10);
  EXPECT_THAT(ListedChanges(), Contains(u"Not kept by their drivers at the last save: Port 1 Level"));
}

// However the memory runs out during a save, a refusal is on record only when the user was told of it.
TEST(SavePage, ARefusalIsRecordedOnlyOnceTheUserIsTold) {
  DroppingDriver Driver;
  EnterSetup();
  UINTN Told = 0;
  for (UINTN Successes = 0;; ++Successes) {
    SCOPED_TRACE(Successes);
    // Empty data deletes the record. One left by the previous try would keep the box away, and the
    // check below would then fail for the wrong reason.
    PutVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid, {});
    SetValue(u"Level", Bytes{7});
    const UINTN FailuresBefore = PoolUsage().InjectedFailures;
    InSetup([&] {
      FailAllocations(Successes, 1);
      // The result is ignored because a save may well fail here; what counts is that the box and
      // the record agree.
      static_cast<void>(SaveAllVariables());
      FailAllocations(0, 0);
    });
    FailAllocations(0, 0);
    const bool IsTold = Shows(NOT_KEPT_TITLE);
    if (IsTold) {
      ++Told;
      Press(u'\r');
      Settle();
    }
    EXPECT_TRUE(IsTold || !HasVariable(SETTING_NOT_KEPT::Name, SETTING_NOT_KEPT::Guid));
    // No allocation was refused in this try, so the save has been seen with each of its
    // allocations failing.
    if (PoolUsage().InjectedFailures == FailuresBefore) break;
  }
  // Without this the loop would also pass if the box never came up and nothing was ever recorded.
  EXPECT_GT(Told, 0u);
}

// A driver that keeps none of many values: the box names as many as fit the smallest screen, counts the others, and
// keeps clear of the header's clock and of its own button on every screen.
TEST(SavePage, ABoxOfManyValuesNotKeptCountsThoseItCannotName) {
  constexpr UINTN COUNT = 40;
  // Gives each offset its own name: 0 is Value A, 25 is Value Z, 26 is Value AA and 39 is Value
  // NN.
  const auto Name = [](UINTN Offset) { return u"Value " + std::u16string(Offset / 26 + 1, u'A' + Offset % 26); };
  for (const Resolution Screen : {Resolution{800, 600}, Resolution{1024, 768}, Resolution{1920, 1080}}) {
    SCOPED_TRACE(Screen.Width);
    EXPECT_TRUE(InChildProcess([&] {
      SetDisplayModes({Screen});
      FormDriver Driver;
      Ifr::Ops Questions;
      for (UINTN Offset = 0; Offset < COUNT; ++Offset) {
        Driver.Drops.push_back(Offset);
        Questions += Ifr::CheckBox(Driver.Question(Name(Offset), Offset + 1, Offset));
      }
      Driver.Publish(Ifr::Form(1, Driver.Text(u"Card"), Questions));
      EnterSetup();
      for (UINTN Offset = 0; Offset < COUNT; ++Offset) SetValue(Name(Offset), Bytes{1});
      Choose(u"Save Changes");
      // Seven names and 33 more make the 40. The text is the same on the larger screens, which do
      // not name more.
      EXPECT_TRUE(
          Shows(u"Their drivers did not keep these values:\nValue A\nValue B\nValue C\nValue D\nValue E\n"
                u"Value F\nValue G\nand 33 more"));
      // The title is found by its Id; the message and the button are the last two children of the
      // page.
      const CView& Title = *FindNodeById(gShownPage, 1)->GetView();
      const CView& Message = *gShownPage->LastChild->Prev->GetView();
      const CView& Button = *gShownPage->LastChild->GetView();
      // The header grows with the screen's height: 90 at 768 lines, 70 at 600 and 126 at 1080,
      // rounded down.
      EXPECT_GE(Title.GetAbsY(), static_cast<INT32>(HEADER_HEIGHT * Screen.Height / 768));
      EXPECT_LT(Message.GetAbsY() + Message.GetHeight(), Button.GetAbsY());
      EXPECT_LE(Button.GetAbsY() + Button.GetHeight(), static_cast<INT32>(Screen.Height));
      return !testing::Test::HasFailure();
    }));
  }
}

TEST(ExitActions, AFailedSaveKeepsTheUserInSetupWithTheEdits) {
  EnterSetup();
  SwitchNumLock(false);
  RefuseVariableWrites(SETUP_DATA::Name);
  // Two of these items would leave setup after a save that worked, so each shows that the failure
  // holds the user back. The edit is not repeated: it must survive all three tries.
  for (const auto Item : {u"Save Changes & Reset", u"Save Changes & Exit", u"Save Changes"}) {
    Choose(Item);
    EXPECT_TRUE(Shows(u"ERROR"));
    Press(u'\r');
    Settle();
    // Stops the test here, since the next item can only be chosen on the advanced page.
    ASSERT_TRUE(IsRunning() && gAdvancedPage && gShownPage.Get() == gAdvancedPage.Get());
    EXPECT_FALSE(EditedNumLock());
    EXPECT_THAT(LinesOf(ReadChangeLog), IsEmpty());
  }
  // Lifts the refusal, and the edit that was kept all along is now saved with its stamp and its
  // one line.
  RefuseVariableWrites(SETUP_DATA::Name, EFI_SUCCESS);
  PressKeys({SCAN_F10, u'\r'});
  EXPECT_EQ(Finish(), RunState::Reset);
  EXPECT_FALSE(StoredSetup().NumLock);
  EXPECT_EQ(LinesOf(ReadChangeLog).size(), 2u);
}

TEST(ExitActions, ASaveThatAFormRefusesWritesNoSetting) {
  FormDriver Driver;
  // The condition is constantly true, so this form refuses each submit.
  Driver.Publish(
      Ifr::Form(1, Driver.Text(u"Form"),
                Ifr::CheckBox(FormDriver::Question(1, 0), 0, Ifr::NoSubmitIf(Driver.Text(u"Not so"), Ifr::True()))));
  EnterSetup();
  SwitchNumLock(false);
  PressKeys({SCAN_F10, u'\r'});
  EXPECT_TRUE(Shows(u"Not so"));
  Type(u"\r\r");
  Settle();
  // One form's refusal holds up setup's own variable too: NumLock stays on in the store and off in
  // the edit.
  EXPECT_TRUE(IsRunning() && Shows(u"System Language") && StoredSetup().NumLock && !EditedNumLock());
  EXPECT_THAT(LinesOf(ReadChangeLog), IsEmpty());
}

TEST(ExitActions, WhatEachWayOutStoresAndWhetherItResets) {
  // Leaving by an exit resets only if a reset is due and something was saved, so discarding alone
  // does not reset, but discarding after a save does. The items that name a reset do it
  // regardless. In the last row the user defaults carry the edit past the discard.
  const struct {
    std::vector<std::u16string> Items;
    bool ResetDue, Stored, Resets;
  } Cases[] = {
      {{u"Save Changes & Exit"}, false, true, false},
      {{u"Save Changes & Exit"}, true, true, true},
      {{u"Discard Changes & Exit"}, true, false, false},
      {{u"Save Changes", u"Discard Changes & Exit"}, true, true, true},
      {{u"Discard Changes & Reset"}, false, false, true},
      {{u"Save as User Defaults", u"Discard Changes", u"Restore User Defaults", u"Save Changes & Reset"},
       false,
       true,
       true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::PrintToString(Case.Items));
    InChildProcess([&] {
      EnterSetup();
      // Becomes false once the page is gone, so it shows below that each way out really took down
      // the page it started from.
      const SetupPage FirstRun = gAdvancedPage;
      SwitchNumLock(false);
      gResetRequired = Case.ResetDue;
      for (const auto& Item : Case.Items) Choose(Item);
      EXPECT_FALSE(FirstRun);
      EXPECT_EQ(!StoredSetup().NumLock, Case.Stored);
      // Whichever way it saved, Last Modified shows that save.
      EXPECT_EQ(StoredLogLines() == std::vector<std::u16string>{u"Bootup NumLock State [Enabled]->[Disabled]"},
                Case.Stored);
      EXPECT_EQ(State() == RunState::Reset, Case.Resets);
      return true;
    });
  }
}

TEST(ExitActions, PreviousValuesAndDefaultsChangeOnlyTheEditedValues) {
  SETUP_DATA Setup = StoredSetup();
  // The default is on, so storing off lets the test tell the defaults from the previous values.
  Setup.NumLock = false;
  PutVariable(SETUP_DATA::Name, SETUP_DATA::Guid, BytesOf(Setup));
  EnterSetup();
  // Read after setup has started, so that only what the keys below do can make a difference.
  const Bytes Before = VariableBytes(SETUP_DATA::Name, SETUP_DATA::Guid);
  // Declines the defaults twice, first with the other button and then with Esc; the edited value
  // must not move.
  PressKeys({SCAN_F5, SCAN_RIGHT, u'\r', SCAN_F5, SCAN_ESC});
  EXPECT_FALSE(EditedNumLock());
  PressKeys({SCAN_F5, u'\r'});
  EXPECT_TRUE(EditedNumLock());
  PressKeys({SCAN_F2, u'\r'});
  EXPECT_FALSE(EditedNumLock());
  EXPECT_EQ(VariableBytes(SETUP_DATA::Name, SETUP_DATA::Guid), Before);
}

TEST(ExitActions, PreviousValuesBringBackTheLanguageThatWasLastSaved) {
  EnterSetup();
  const auto ChooseNextLanguage = [](std::u16string_view Prompt) {
    GoToQuestion(Prompt);
    PressKeys({u'\r', SCAN_DOWN, u'\r'});
  };
  ChooseNextLanguage(u"System Language");
  // The prompt has changed with the display language, so the English one is gone until the
  // previous values are loaded.
  EXPECT_FALSE(Shows(u"System Language"));
  PressKeys({SCAN_F2, u'\r'});
  EXPECT_TRUE(Shows(u"System Language"));

  ChooseNextLanguage(u"System Language");
  InSetup(ConfirmSaveSetupValues);
  // Enter confirms the save, which stays in setup. The previous values are then those just saved,
  // so loading them keeps French, as the title of the help shows.
  PressKeys({u'\r', SCAN_F2, u'\r', SCAN_F1});
  EXPECT_TRUE(Shows(u"Aide générale"));
}

}  // namespace
