/*
 * Tests controls and popup boxes one at a time, with no page or application around them. SetUp
 * publishes a small form set with its strings and variable and lets the engine parse it into
 * gPageList. A test then looks up a parsed descriptor by its prompt, makes a control or popup from
 * it, and hands it input events directly. Results are read from the screen after a flush, from the
 * variable cache or from a callback. An edit that waits for its own keys has to run under Start,
 * so that the test can type meanwhile.
 */
#include <gtest/gtest.h>

#include "engine/lib/HiiString.h"
#include "engine/variables/Save.h"
#include "engine/variables/Variables.h"
#include "forms/controls/popups/ListBox.h"
#include "forms/controls/popups/PopupEdit.h"
#include "forms/controls/runner/ControlTypes.h"
#include "forms/controls/statements/Subtitle.h"
#include "forms/parser/Parser.h"
#include "forms/tables/Tables.h"
#include "forms/values/Values.h"
#include "platform/ifr/IfrBuilder.h"
#include "tests/host/HiiDatabase.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Paths.h"
#include "tests/host/Screen.h"
#include "tests/support/Post.h"

namespace {

using namespace Host;

constexpr EFI_GUID FormGuid = "5E1C7A40-93B2-4D6F-8A15-0C7E2B94D361"_guid;

// Each is also the id of its question.
enum : EFI_STRING_ID { Name = 2, Locked, Pin, Speed, Slow, Fast, Heading };

// The layout of the driver's variable. The questions find their fields through offsetof, and the
// length of each array is the greatest length of its question: 12 characters for the name, 4 for
// the PIN.
struct STORE {
  CHAR16 Name[12] = u"old";
  CHAR16 Locked[2] = {};
  CHAR16 Pin[4] = {};
  UINT16 Speed = 0;
};

// The id serves as prompt and question id alike; the 1 is the variable store that SetUp declares.
Ifr::QUESTION Question(EFI_STRING_ID Id, UINTN Offset, UINT8 Flags = 0) { return {Id, 0, Id, 1, Offset, Flags}; }

ORV_INPUT_EVENT KeyEvent(CHAR16 Character, UINT16 ScanCode = SCAN_NULL) {
  return {.Kind = ORV_INPUT_EVENT::KIND::Key, .Key = {ScanCode, Character}};
}

EFI_STATUS Send(ORV_OBJECT& Object, ORV_INPUT_EVENT Event) { return Object.HandleAction(Event); }

// The flush has to follow the draw, because the checks read the host's screen.
void Show(ORV_OBJECT& Object) {
  EXPECT_EQ(Object.Draw(), EFI_SUCCESS);
  FlushTextScreen();
}

class Popups : public testing::Test {
 protected:
  void SetUp() override {
    using namespace Ifr;
    StartDriverOnBoard();
    // The variable and the package list must both be in place before LoadSetupValues, which reads
    // the values and parses the forms.
    PutVariable(u"Store", FormGuid, BytesOf(STORE{}));
    const Bytes Strings = StringPackage("en-US", {{Name, u"Name"},
                                                  {Locked, u"Locked"},
                                                  {Pin, u"PIN"},
                                                  {Speed, u"Speed"},
                                                  {Slow, u"Slow"},
                                                  {Fast, u"Fast"},
                                                  {Heading, u"one two three"}});
    const Ops Forms = FormSet(
        {.Guid = FormGuid, .Title = Name},
        {
            EfiVarStore(1, FormGuid, "Store", sizeof(STORE), VARIABLE_NV_BS_RT),
            Form(1, Name,
                 {
                     String(Question(Name, offsetof(STORE, Name), EFI_IFR_FLAG_RESET_REQUIRED), 2, 12),
                     GrayOutIf(True(), String(Question(Locked, offsetof(STORE, Locked)), 0, 2)),
                     Password(Question(Pin, offsetof(STORE, Pin)), 0, 4),
                     OneOf(Question(Speed, offsetof(STORE, Speed)), sizeof(UINT16), {Option(Slow, 0), Option(Fast, 1)}),
                     Ifr::Subtitle(Heading),
                 }),
        });
    Handle = AddPackageList(PackageList(FormGuid, Forms, Strings).Span(), AddDevice(MakePath({VendorNode(FormGuid)})));
    ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
  }

  // Returns a copy, so a test may alter it freely. String ids are unique only within one package
  // list, and the board's own pages are in gPageList too, hence the comparison of handles. With no
  // match the result is an empty descriptor.
  CONTROL_DESCRIPTOR Descriptor(EFI_STRING_ID Prompt) const {
    CONTROL_DESCRIPTOR Found;
    for (const PAGE_DESCRIPTOR& Page : gPageList) {
      for (const CONTROL_DESCRIPTOR& Control : Page.Controls) {
        if (Control.HiiHandle == Handle && Control.Prompt == Prompt && Control.QuestionIfr) Found = Control;
      }
    }
    return Found;
  }

  // The caller owns the control. It sits at the top left corner, so its first line is screen row
  // 0.
  PoolPtr<ORV_CONTROL> Place(EFI_STRING_ID Prompt, UINTN Width, UINTN Height) const {
    PoolPtr<ORV_CONTROL> Control;
    EXPECT_EQ(CreateControl(Descriptor(Prompt), nullptr, Control), EFI_SUCCESS);
    Control->SetDimensions(Width, Height);
    Control->SetPosition(0, 0);
    return Control;
  }

  EFI_HII_HANDLE Handle = nullptr;
};

TEST_F(Popups, AStringQuestionKeepsItsTextUnlessTheNewOneIsAccepted) {
  // Eight columns remain for the value, just enough for "older...".
  const auto Control = Place(Name, gPromptColumnWidth + 8, 1);
  // The edit starts with "old" each time. Two backspaces leave one character, below the minimum of
  // two. The last text is added to "old" and cut at twelve characters, giving "older than t", of
  // which the row shows only the beginning.
  const struct {
    std::u16string Typed;
    Key Last;
    EFI_STATUS Status;
    std::u16string Shown;
  } Cases[] = {
      {u"\bx", SCAN_ESC, EFI_SUCCESS, u"old"},
      {u"\b\b\r", u'\r', EFI_ABORTED, u"old"},  // too short; the second Enter closes the error box
      {u"er than they think", u'\r', EFI_SUCCESS, u"older..."},
  };
  for (const auto& Case : Cases) {
    EXPECT_FALSE(gResetRequired);
    EFI_STATUS Status;
    // HandleAction returns only when the edit box closes, so it runs beside the test. Status is
    // set by then and must not be read before Finish.
    Start([&] { Status = Send(*Control, KeyEvent(u'\r')); });
    Type(Case.Typed);
    // Checked before the last key, which would close the error box.
    EXPECT_EQ(ScreenShows(u"Invalid Input Range"), Case.Status == EFI_ABORTED);
    Press(Case.Last);
    ASSERT_EQ(Finish(), RunState::Returned);
    EXPECT_EQ(Status, Case.Status);
    Show(*Control);
    EXPECT_EQ(ScreenRow(0), u"Name" + std::u16string(gPromptColumnWidth - 4, u' ') + Case.Shown);
  }
  STORE Cached;
  ReadVariableCacheEntry(gVariableCache, Control->Descriptor.VariableIndex, 0, sizeof Cached, &Cached);
  EXPECT_EQ(ViewOfField(Cached.Name), u"older than t");
  // The name fills its field completely; the field behind it must stay untouched.
  EXPECT_EQ(Cached.Locked[0], 0);
  EXPECT_TRUE(gResetRequired);
  // With ten columns for the value the text breaks into "older than" and "t".
  EXPECT_EQ(Control->GetControlHeight({0, gPromptColumnWidth + 10}), 2u);
}

TEST_F(Popups, AGreyedQuestionRefusesTheFocusAndABadDescriptorGetsNoControl) {
  const auto Control = Place(Locked, 40, 1);
  EXPECT_EQ(Control->SetFocus(true), EFI_UNSUPPORTED);
  Show(*Control);
  EXPECT_EQ(CellAt(0, 0).Attribute, EFI_TEXT_ATTR(EFI_DARKGRAY, EFI_LIGHTGRAY));

  PoolPtr<ORV_CONTROL> Refused;
  // Two ways for a descriptor to be unfit: no flags at all, and a type that has nothing to
  // display.
  CONTROL_DESCRIPTOR Invalid = Descriptor(Name), Rule = Descriptor(Name);
  Invalid.Flags = 0;
  Rule.ControlType = CONTROL_TYPE_RULE;
  EXPECT_EQ(CreateControl(Invalid, nullptr, Refused), EFI_UNSUPPORTED);
  EXPECT_EQ(CreateControl(Rule, nullptr, Refused), EFI_UNSUPPORTED);
  EXPECT_FALSE(Refused);
}

TEST_F(Popups, AHiddenEditEchoesStarsAndAClickOutsideTakesTheChangesBack) {
  PopupEdit Edit;
  ASSERT_EQ(Edit.Initialize(Descriptor(Pin)), EFI_SUCCESS);
  Edit.Hidden = true;
  Edit.SetText(u"1");
  // The 1 is already there. The é is not taken, 2, 3 and 4 fill the box, and the 5 is beyond the
  // limit of four.
  for (const CHAR16 Character : TextView{u"é2345"}) Send(Edit, KeyEvent(Character));
  FlushTextScreen();
  EXPECT_EQ(Edit.GetText(), u"1234");
  EXPECT_TRUE(ScreenShows(u"│****  │") && ScreenShows(u"PIN")) << ScreenText();

  // The top left cell lies outside the box, so the click cancels and the text given to SetText
  // returns.
  Send(Edit, {.Kind = ORV_INPUT_EVENT::KIND::Mouse, .Mouse = {0, 0, CLICK_LEFT}});
  EXPECT_EQ(Edit.GetText(), u"1");
}

TEST_F(Popups, AListOfOptionsNotifiesTheChoiceOrTheCancel) {
  // Static, because the callback is a lambda without captures and could not reach a local
  // variable.
  static std::vector<int> Answers;
  ListBox List;
  ASSERT_EQ(List.Initialize(Descriptor(Speed)), EFI_SUCCESS);
  // A null notification stands for the cancel and is recorded as -1.
  List.SetCallback(nullptr, [](ORV_OBJECT*, ORV_OBJECT&, const ORV_NOTIFICATION* Choice) {
    Answers.push_back(Choice ? int(Choice->Index) : -1);
  });
  Show(List);
  EXPECT_TRUE(ScreenShows(u"─ Speed ─") && ScreenShows(u"│ Slow") && ScreenShows(u"│ Fast")) << ScreenText();
  // Page Down goes to the last option, 1, and a second one stays there. Page Up goes to 0, and Up
  // wraps from there to 1. Enter only notifies, so the same list can go on being used.
  for (const UINT16 Move : {SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_PAGE_UP, SCAN_UP}) {
    Send(List, KeyEvent(0, Move));
    Send(List, KeyEvent(u'\r'));
  }
  Send(List, KeyEvent(0, SCAN_ESC));
  EXPECT_EQ(Answers, (std::vector{1, 1, 0, 1, -1}));
}

TEST_F(Popups, HelpTextScrollsToItsEndAndBack) {
  // Six columns break the text into three lines, of which two fit. One m reaches the end, the
  // second changes nothing, and k goes back.
  const auto Help = Place(Heading, 6, 2);
  Help->FrameType = FRAME_TYPE_HELP;
  Show(*Help);
  for (const auto& [Stroke, Rows] : {std::pair{u'm', u"two|three"}, {u'm', u"two|three"}, {u'k', u"one|two"}}) {
    Send(*Help, KeyEvent(Stroke));
    EXPECT_EQ(ScreenRow(0) + u"|" + ScreenRow(1), Rows);
  }
}

TEST_F(Popups, TheReaderGivesTicksFirstAndAnEventUntilItIsCleared) {
  ActionReader Reader;
  EXPECT_FALSE(Reader.GetAction());
  Advance(Milliseconds(200));
  BufferKey(u'a');
  BufferKey(u'b');
  // The 200 milliseconds are reported as two ticks in one event, ahead of the waiting keys. The
  // second GetAction finds that event still there, since only GetNextAction clears it.
  ASSERT_TRUE(Reader.GetAction() && Reader.GetAction() && Reader.IsTick());
  EXPECT_EQ(Reader.Ticks, 2u);
  ASSERT_TRUE(Reader.GetNextAction() && Reader.IsKey());
  EXPECT_EQ(Reader.Key.UnicodeChar, u'a');
  // Both keys have left the keyboard buffer, although only the first was reported.
  EXPECT_EQ(UnreadKeyCount(), 0u);
}

}  // namespace
