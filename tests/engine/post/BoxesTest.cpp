#include <gmock/gmock.h>

#include "engine/lib/HiiString.h"
#include "engine/password/Password.h"
#include "engine/password/PasswordPrompt.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/PostManager.h"
#include "engine/variables/Variables.h"
#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "tests/host/Keyboard.h"
#include "tests/host/Machine.h"
#include "tests/host/Memory.h"
#include "tests/host/Screen.h"
#include "tests/support/Post.h"

namespace {

using namespace Host;

POST_MANAGER_PROTOCOL& Post = PostManagerInterface;

EFI_STRING_ID Token(const std::u16string& Text) { return AddStringForAllLanguages(gHiiHandle, Text.c_str()); }

bool IsHighlighted(std::u16string_view Text) {
  const TextPosition At = FindOnScreen(Text);
  return At && CellAt(At.Column, At.Row).Attribute == EFI_TEXT_ATTR(EFI_WHITE, EFI_BLACK);
}

class Boxes : public testing::Test {
 protected:
  void SetUp() override {
    SetPasswordRecord(u"", u"");
    StartDriverOnBoard();
    CompleteConsoles();
    Post.SetCurPos(40, 15);
    Post.DisplayPostMessage(u"under the box");
    gPostStatus = POST_STATUS_WAITING;
    Before = ScreenText();
  }

  template <class Call>
  void Open(Call Slot) {
    Start([this, Slot] { Status = Slot(); });
  }

  // The dialog has ended and left the screen as it was.
  EFI_STATUS Result() {
    EXPECT_EQ(Finish(Seconds(1)), RunState::Returned) << ScreenText();
    EXPECT_EQ(ScreenText(), Before);
    return Status;
  }

  std::string Before;
  EFI_STATUS Status = EFI_NOT_STARTED;
};

TEST_F(Boxes, AMessageBoxAnswersWithItsButton) {
  const struct {
    UINT8 Kind;
    std::vector<Key> Keys;
    std::u16string Chosen;
    Key Last;
    UINT8 Answer;
  } Cases[] = {
      {MESSAGE_BOX_OK, {SCAN_RIGHT}, u"Ok", u'\r', 0},
      {MESSAGE_BOX_OK_CANCEL, {SCAN_RIGHT, SCAN_RIGHT}, u"Cancel", u'\r', 1},
      {MESSAGE_BOX_YES_NO, {SCAN_RIGHT, SCAN_LEFT, SCAN_LEFT}, u"Yes", u'\r', 0},
      {MESSAGE_BOX_YES_NO, {}, u"Yes", SCAN_ESC, 1},
  };
  for (const auto& Case : Cases) {
    UINT8 Answer = 9;
    Open([&] { return Post.DisplayMsgBox(u"Hi", u"Go?", Case.Kind, &Answer); });
    for (const Key Stroke : Case.Keys) Press(Stroke);
    EXPECT_TRUE(IsHighlighted(Case.Chosen) && ScreenShows(u" Hi ") && ScreenShows(u"Go?")) << ScreenText();
    Press(Case.Last);
    EXPECT_EQ(Result(), EFI_SUCCESS);
    EXPECT_EQ(Answer, Case.Answer);
  }
}

TEST_F(Boxes, ALongMessageIsWrappedAndCutToTheScreen) {
  std::u16string Message;
  for (int Word = 0; Word < 1000; ++Word) Message += u"word ";
  Open([&] { return Post.DisplayMsgBox(Message.c_str(), Message.c_str(), MESSAGE_BOX_OK, nullptr); });
  EXPECT_EQ(FindOnScreen(u"┌"), (TextPosition{27, 1})) << ScreenText();
  EXPECT_EQ(FindOnScreen(u"┘"), (TextPosition{71, 29}));
  EXPECT_TRUE(ScreenShows(u"... ┐") && IsHighlighted(u"Ok"));
  Press(u'\r');
  EXPECT_EQ(Result(), EFI_SUCCESS);
}

TEST_F(Boxes, AnExtendedBoxEndsOnAnOptionOrAHotKey) {
  const EFI_STRING_ID Options[] = {Token(u"Retry"), Token(u"Skip"), Token(u"Stop"), 0, 0};
  const MSGBOX_HOT_KEY HotKeys[] = {{SCAN_F1, 0, 0}, {0, u'q', EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED}};
  UINT8 Answer = 9;
  MSGBOX_HOT_KEY Pressed{};
  const auto Show = [&](UINT8 Kind, const EFI_STRING_ID* Tokens, UINT16 Count, UINT16 HotKeyCount) {
    Open([&, Kind, Tokens, Count, HotKeyCount] {
      return Post.DisplayMsgBoxEx(u"Disk", u"Failed", u"F1: help", MESSAGE_BOX_STYLE_ERROR, Kind, Tokens, Count,
                                  HotKeys, HotKeyCount, &Answer, &Pressed);
    });
  };
  Show(MESSAGE_BOX_OPTIONS, Options, 5, 0);
  EXPECT_EQ(Result(), EFI_UNSUPPORTED);
  Show(MESSAGE_BOX_OPTIONS, nullptr, 0, 0);
  EXPECT_EQ(Result(), EFI_INVALID_PARAMETER);

  Show(MESSAGE_BOX_INFO, nullptr, 0, 0);
  EXPECT_TRUE(ScreenShows(u"─ F1: help ─"));
  Press(u'x');
  EXPECT_EQ(Result(), EFI_SUCCESS);

  Show(MESSAGE_BOX_OPTIONS, Options, 0, 2);
  PressKeys({u'q', {u'q', EFI_RIGHT_ALT_PRESSED}});
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(Pressed, HotKeys[1]);
  EXPECT_EQ(Answer, 9);

  Show(MESSAGE_BOX_OPTIONS, Options, 3, 2);
  PressKeys({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT});
  EXPECT_TRUE(IsHighlighted(u"Stop"));
  EXPECT_EQ(CellAt(50, 14).Attribute, EFI_TEXT_ATTR(EFI_WHITE, EFI_RED));
  Press(u'\r');
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(Answer, 2);
}

TEST_F(Boxes, AnInfoBoxLeavesAfterItsTimeoutOrNever) {
  const UINTN Events = OpenEventCount();
  EFI_EVENT Timer = nullptr;
  ASSERT_EQ(Post.DisplayInfoBox(u"Note", u"Fan stopped", 3, &Timer), EFI_SUCCESS);
  Advance(Milliseconds(2900));
  EXPECT_TRUE(Timer && ScreenShows(u"Fan stopped"));
  Advance(Milliseconds(200));
  EXPECT_EQ(ScreenText(), Before);
  EXPECT_EQ(OpenEventCount(), Events);

  ASSERT_EQ(Post.DisplayInfoBox(u"Note", u"Fan stopped", 0, nullptr), EFI_SUCCESS);
  Advance(Seconds(60));
  EXPECT_TRUE(ScreenShows(u"Fan stopped"));
}

TEST_F(Boxes, AProgressBoxFillsAndReportsKeys) {
  void* Handle = nullptr;
  MSGBOX_HOT_KEY Pressed{};
  const auto Operate = [&](UINT8 Operation, UINTN Percent) {
    return Post.DisplayProgress(Operation, u"Copy", u"Twenty characters...", u"Esc", Percent, &Handle, &Pressed);
  };
  EXPECT_EQ(Operate(PROGRESS_BOX_UPDATE, 0), EFI_UNSUPPORTED);
  ASSERT_EQ(Operate(PROGRESS_BOX_OPEN, 0), EFI_SUCCESS);
  for (const auto& [Percent, Label, Cells] : {std::tuple{0, u"─0%─", 0}, {51, u"─51%─", 11}, {250, u"─100%─", 22}}) {
    Operate(PROGRESS_BOX_UPDATE, Percent);
    EXPECT_TRUE(ScreenShows(Label) &&
                ScreenShows(u"│" + std::u16string(Cells, u'█') + std::u16string(22 - Cells, u' ') + u"│"))
        << ScreenText();
  }
  BufferKey(SCAN_ESC);
  Operate(PROGRESS_BOX_UPDATE, 100);
  EXPECT_EQ(Pressed.ScanCode, SCAN_ESC);
  Operate(PROGRESS_BOX_CLOSE, 0);
  EXPECT_EQ(ScreenText(), Before);
}

TEST_F(Boxes, TextEntryFiltersEachFieldAndCopiesBackOnlyOnEnter) {
  CHAR16 Number[4] = u"1", Secret[9] = u"", Even[9] = u"";
  TEXT_INPUT_ITEM Items[] = {{Token(u"Number"), 3, TEXT_INPUT_DIGITS, false, Number},
                             {Token(u"Secret"), 8, TEXT_INPUT_LETTERS, true, Secret},
                             {Token(u"Even"), 8, TEXT_INPUT_VALIDATED, false, Even}};
  const auto Show = [&] {
    const TplGuard FromANotification{TPL_CALLBACK};
    const EFI_STATUS Answer = Post.DisplayTextEntryBox(
        gHiiHandle, Token(u"Enter"), Items, 3,
        [](UINTN Item, CHAR16 Character, CHAR16*) EFIAPI -> BOOLEAN { return Item == 2 && Character % 2 == 0; });
    EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
    return Answer;
  };
  Open(Show);
  Type(u"a!234\ta1bc\b\r1234");
  EXPECT_TRUE(ScreenShows(u"Number  [123]") && ScreenShows(u"Secret  [**      ]") && IsHighlighted(u"24 "))
      << ScreenText();
  Press(u'\r');
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(std::u16string(Number) + Secret + Even, u"123ab24");

  Open(Show);
  PressKeys({SCAN_END, u'\b', SCAN_HOME, u'\b', SCAN_ESC});
  EXPECT_EQ(Result(), EFI_ABORTED);
  EXPECT_EQ(std::u16string(Number) + Secret + Even, u"123ab24");

  Items[0].MaxSize = 90;
  Open(Show);
  EXPECT_EQ(Result(), EFI_UNSUPPORTED);
}

class Menu : public Boxes {
 protected:
  void Show(UINT16 First) {
    Selection = First;
    Open([this] {
      return Post.DisplayPostMenu(nullptr, Token(u"Pick"), Token(u"One\nTwo"), Items.data(), Items.size(), &Selection);
    });
  }

  std::vector<POST_MENU_ITEM> Items;
  UINT16 Selection = 0;
};

TEST_F(Menu, AnswersWithTheCallersIndexAndSkipsWhatCannotBeChosen) {
  Items = {{POST_MENU_HIDDEN_TOKEN},
           {.PromptToken = Token(u"Off"), .Kind = POST_MENU_DISABLED},
           {Token(u"First")},
           {POST_MENU_SEPARATOR_TOKEN},
           {.PromptToken = Token(u"Secret"), .Key = {SCAN_F4, 0, 0}, .Kind = POST_MENU_HIDDEN},
           {Token(u"Middle"), {0, u'x', 0}},
           {Token(u"Last")}};
  const struct {
    UINT16 First;
    std::vector<Key> Keys;
    EFI_STATUS Status;
    UINT16 Selection;
  } Cases[] = {
      {0, {u'\r'}, EFI_SUCCESS, 2},          {99, {SCAN_DOWN, u'\r'}, EFI_SUCCESS, 5},
      {2, {SCAN_UP, u'\r'}, EFI_SUCCESS, 6}, {6, {SCAN_DOWN, u'\r'}, EFI_SUCCESS, 2},
      {6, {u'x'}, EFI_SUCCESS, 5},           {6, {SCAN_F4}, EFI_SUCCESS, 4},
      {5, {SCAN_ESC}, EFI_ABORTED, 5},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(&Case - Cases);
    Show(Case.First);
    EXPECT_TRUE(ScreenShows(u"Pick") && ScreenShows(u"Two") && ScreenShows(u"Off") && !ScreenShows(u"Secret"));
    for (const Key Stroke : Case.Keys) Press(Stroke);
    EXPECT_EQ(Result(), Case.Status);
    EXPECT_EQ(Selection, Case.Selection);
  }

  Items.push_back({.PromptToken = Token(u"Leave"), .Key = {SCAN_F10, 0, 0}, .Kind = POST_MENU_EXIT_KEY});
  Show(2);
  PressKeys({SCAN_ESC, SCAN_F10});
  EXPECT_EQ(Result(), EFI_ABORTED);

  Items.resize(1);
  Show(0);
  EXPECT_EQ(Result(), EFI_UNSUPPORTED);
  gPostStatus = POST_STATUS_QUIET_BOOT;
  Show(0);
  EXPECT_EQ(Result(), EFI_NOT_READY);
}

TEST_F(Menu, ALongOneScrollsWithTheSelection) {
  for (CHAR16 Letter = u'A'; Letter <= u'Z'; ++Letter) Items.push_back({Token(u"Item " + std::u16string{Letter})});
  Show(0);
  EXPECT_TRUE(ScreenShows(u"Item S") && !ScreenShows(u"Item T") && ScreenShows(u"▼")) << ScreenText();
  for (int Step = 0; Step < 19; ++Step) Press(SCAN_DOWN);
  EXPECT_TRUE(IsHighlighted(u"Item T") && ScreenShows(u"Item B") && !ScreenShows(u"Item A"));
  for (int Step = 0; Step < 20; ++Step) Press(SCAN_UP);
  EXPECT_TRUE(IsHighlighted(u"Item Z") && ScreenShows(u"Item H"));
  Press(u'\r');
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(Selection, 25);
}

TEST_F(Menu, ACallbackMayOpenABoxAndChangeTheItems) {
  const auto Unlock = [](void* Context, void*, UINT16*, UINTN) EFIAPI {
    Post.DisplayMsgBox(u"", u"Unlocked", MESSAGE_BOX_OK, nullptr);
    auto& Entries = *static_cast<std::vector<POST_MENU_ITEM>*>(Context);
    Entries[0].Kind = POST_MENU_DISABLED;
    Entries[1].Kind = POST_MENU_NORMAL;
  };
  Items = {{.PromptToken = Token(u"Unlock"), .Callback = Unlock, .Context = &Items},
           {.PromptToken = Token(u"Extra"), .Kind = POST_MENU_HIDDEN}};
  Show(0);
  Press(u'\r');
  EXPECT_TRUE(ScreenShows(u"Unlocked"));
  Press(u'\r');
  EXPECT_TRUE(IsHighlighted(u"Extra")) << ScreenText();
  Press(u'\r');
  EXPECT_EQ(Result(), EFI_SUCCESS);
  EXPECT_EQ(Selection, 1);
}

TEST_F(Menu, EveryDialogEndsWhicheverAllocationFails) {
  Items = {{Token(u"First")}, {Token(u"Second")}};
  CHAR16 Text[5] = u"abc";
  TEXT_INPUT_ITEM Field{Token(u"Text"), 4, TEXT_INPUT_ANY, false, Text};
  const std::function<EFI_STATUS()> Dialogs[] = {
      [] { return Post.DisplayMsgBox(u"Hi", u"Go?", MESSAGE_BOX_YES_NO, nullptr); },
      [&] { return Post.DisplayPostMenu(nullptr, Field.PromptToken, Field.PromptToken, Items.data(), 2, &Selection); },
      [&] { return Post.DisplayTextEntryBox(gHiiHandle, Field.PromptToken, &Field, 1, nullptr); },
  };
  for (const auto& Dialog : Dialogs) {
    for (UINTN Successes = 0, Injected = SIZE_MAX; Injected != PoolUsage().InjectedFailures; ++Successes) {
      Injected = PoolUsage().InjectedFailures;
      BufferKey(u'\r');
      FailAllocations(Successes, 1);
      EXPECT_THAT(Dialog(), testing::AnyOf(EFI_SUCCESS, EFI_OUT_OF_RESOURCES));
      FailAllocations(0, 0);
    }
  }
}

TEST_F(Boxes, AnOverrideTakesDialogsAndPromptsOverUnlessItDeclines) {
  static std::vector<UINT32> Values;
  static EFI_STATUS Verdict = EFI_SUCCESS;
  POST_MANAGER_OVERRIDE_PROTOCOL Override{};
  Override.SetValue = [](OVERRIDE_VALUE Index, BOOLEAN, void*, void*)
                          EFIAPI { return Values.push_back(Index), Verdict; };
  Override.Attach = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) EFIAPI { return EFI_SUCCESS; };
  Override.DisplayInfoBox = [](const CHAR16*, const CHAR16*, UINTN Seconds, EFI_EVENT*) EFIAPI { return Seconds + 1; };
  Override.PromptPassword = [](PASSWORD_PROMPT_TYPE Type, UINT64* Attempts, UINTN) EFIAPI -> UINT32 {
    return Type == PASSWORD_PROMPT_SETUP && *Attempts == 3 ? LOGIN_USER : LOGIN_NONE;
  };
  PublishProtocol(&Override);

  EXPECT_EQ(Post.DisplayInfoBox(u"", u"Ours", 41, nullptr), 42u);
  EXPECT_THAT(Values, testing::ElementsAre(0, 3, 4, 5, 6, 7, 8, 9, 12, 13));
  SetPasswordRecord(u"", u"root");
  LoadVariableCache();
  PromptSetupPassword();
  EXPECT_EQ(gLoginLevel, LOGIN_USER);
  EXPECT_EQ(ScreenText(), Before);

  Verdict = EFI_UNSUPPORTED;
  Post.DisplayInfoBox(u"", u"Ours", 0, nullptr);
  EXPECT_TRUE(ScreenShows(u"Ours"));
}

}  // namespace
