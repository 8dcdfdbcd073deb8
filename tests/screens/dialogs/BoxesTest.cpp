// The boxes that other drivers reach through the post manager while setup runs, and the input box.
#include "engine/FrontEnd.h"
#include "engine/lib/HiiString.h"
#include "engine/post/screen/PostManager.h"
#include "screens/advanced/AdvancedMode.h"
#include "strings/Boxes.h"
#include "strings/Menus.h"
#include "tests/host/Isolation.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::ElementsAre;

// Preset in an answer, so that a box which has written nothing can be told from one that has
// answered.
constexpr UINT8 UNANSWERED = 0xAA;

// Each test starts in the advanced mode. An open box is the shown page itself, so IsBack tells
// that the last box has closed and given the page back.
class Boxes : public testing::Test {
 protected:
  void SetUp() override { EnterSetup(); }
  static bool IsBack() { return gShownPage.Get() == gAdvancedPage.Get(); }
};

// The keys cover the edges: Right has nowhere to go from a lone Ok, F10 does nothing to an open
// box, Esc declines even where Ok is the only button, and Tab moves from Yes to No.
TEST_F(Boxes, AMessageBoxAnswersByItsButtons) {
  const struct {
    UINT8 Kind;
    std::vector<std::u16string> Texts;
    std::vector<Key> Keys;
    UINT8 Answer;
  } Cases[] = {
      {MESSAGE_BOX_OK, {u"Title", u"Text", u"Ok"}, {SCAN_RIGHT, u'\r'}, MESSAGE_BOX_ACCEPTED},
      {MESSAGE_BOX_OK, {u"Title", u"Text", u"Ok"}, {SCAN_F10, SCAN_ESC}, MESSAGE_BOX_DECLINED},
      {MESSAGE_BOX_YES_NO, {u"Title", u"Text", u"Yes", u"No"}, {u'\t', u'\r'}, MESSAGE_BOX_DECLINED},
      {MESSAGE_BOX_INFO, {u"Title", u"Text", u"Ok", u"Cancel"}, {u'\r'}, MESSAGE_BOX_ACCEPTED},
  };
  for (const auto& Case : Cases) {
    UINT8 Answer = UNANSWERED;
    // The answer is written through the pointer when a later key closes the box, so the variable
    // has to live until then.
    InSetup([&] { PostManagerInterface.DisplayMsgBox(u"Title", u"Text", Case.Kind, &Answer); });
    EXPECT_EQ(ShownTexts(), Case.Texts);
    for (const Key Stroke : Case.Keys) Press(Stroke);
    EXPECT_EQ(Answer, Case.Answer);
    EXPECT_TRUE(IsBack());
  }
}

TEST_F(Boxes, ABoxOverAnotherDoesNotAnswerIt) {
  UINT8 Lower = UNANSWERED, Upper = UNANSWERED;
  InSetup([&] { ShowMessageBoxTexts(u"Lower", u"", MESSAGE_BOX_YES_NO, &Lower); });
  // Opened while the lower box still waits; the click on Ok must reach the upper one alone and
  // leave the lower answer at its preset value.
  InSetup([&] { ShowMessageBoxTexts(u"Upper", u"", MESSAGE_BOX_OK, &Upper); });
  ClickText(u"Ok");
  EXPECT_EQ(Upper, MESSAGE_BOX_ACCEPTED);
  EXPECT_EQ(Lower, UNANSWERED);
  ClickText(u"No");
  EXPECT_EQ(Lower, MESSAGE_BOX_DECLINED);
  EXPECT_TRUE(IsBack());
}

// Does without the fixture, whose SetUp would enter setup before the display mode is chosen.
TEST(MessageBox, ItsButtonsStandAtTheirPlacesOnEveryScreen) {
  for (const Resolution Screen : {Resolution{1024, 768}, Resolution{800, 600}, Resolution{1920, 1080}}) {
    InChildProcess([Screen] {
      SetDisplayModes({Screen});
      EnterSetup();
      const auto ButtonLefts = [](UINT8 Kind) {
        InSetup([Kind] { ShowMessageBoxTexts(u"Title", u"Text", Kind, nullptr); });
        std::vector<INT32> Lefts;
        // Walks back from the last child and stops at two buttons; inserting at the front restores
        // their order in the tree. A box with one button gives a list of one.
        for (const SetupTreeNode* Node = gShownPage->LastChild; Node && Lefts.size() < 2; Node = Node->Prev)
          if (Node->WidgetType == WIDGET_TYPE_BUTTON) Lefts.insert(Lefts.begin(), Node->GetView()->GetAbsX());
        // Closes the box, so that the next kind opens over the advanced page again.
        Press(SCAN_ESC);
        return Lefts;
      };
      // Places are given for a width of 1024 and the fraction is dropped: 520 becomes 406 on a
      // width of 800, and 660 becomes 1237 on 1920.
      const auto At = [Screen](INT32 X) { return static_cast<INT32>(X * Screen.Width / 1024); };
      EXPECT_THAT(ButtonLefts(MESSAGE_BOX_OK), ElementsAre(At(480))) << Screen.Width;
      EXPECT_THAT(ButtonLefts(MESSAGE_BOX_YES_NO), ElementsAre(At(520), At(660))) << Screen.Width;
      EXPECT_THAT(ButtonLefts(MESSAGE_BOX_INFO), ElementsAre(At(520), At(660))) << Screen.Width;
      return true;
    });
  }
}

TEST_F(Boxes, ALongMessageKeepsClearOfTheButtons) {
  std::u16string Text;
  for (int Line = 0; Line < 25; ++Line) Text += u"One of many lines\n";
  InSetup([&] { ShowMessageBoxTexts(u"Title", Text.c_str(), MESSAGE_BOX_OK, nullptr); });
  // The button is the last child of the box and the message stands right before it.
  const CView& Message = *gShownPage->LastChild->Prev->GetView();
  const CView& Button = *gShownPage->LastChild->GetView();
  EXPECT_LT(Message.GetAbsY() + Message.GetHeight(), Button.GetAbsY());
  EXPECT_LE(Button.GetAbsY() + Button.GetHeight(), 768);
  Press(u'\r');
}

TEST_F(Boxes, TheOptionPopupReportsTheChosenRowsOwnPosition) {
  // The first item is hidden by its kind and the third by its token, which leaves positions 1 and
  // 3 as the two rows called No.
  POST_MENU_ITEM Items[] = {{.PromptToken = STR_YES, .Kind = POST_MENU_HIDDEN},
                            {.PromptToken = STR_NO},
                            {.PromptToken = POST_MENU_HIDDEN_TOKEN},
                            {.PromptToken = STR_NO}};
  EFI_STATUS Status = EFI_NOT_READY;
  UINT16 Selection = 0;
  const auto Open = [&](UINT16 Count) {
    InSetup([&] {
      // The call returns only once the popup is left, so Status keeps its preset value while the
      // popup is open.
      Status = PostManagerInterface.DisplayPostMenu(gHiiHandle, STR_MENU_BOOT, 0xFFFF, Items, Count, &Selection);
    });
  };
  Open(4);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Boot", u"No", u"No", u"Ok", u"Cancel"));
  // Down goes to the second visible row, which is reported as 3, its position in the array, and
  // not as 1. The popup also marks the item with the hidden token as hidden in the caller's array.
  PressKeys({SCAN_DOWN, u'\r'});
  EXPECT_EQ(Status, EFI_SUCCESS);
  EXPECT_EQ(Selection, 3);
  EXPECT_EQ(Items[2].Kind, POST_MENU_HIDDEN);

  // Ok without a row chosen counts as leaving, like Esc and Cancel. The plus signs turn the
  // lambdas into function pointers, which gives the list a single element type.
  for (const auto Leave : {+[] { Press(SCAN_ESC); }, +[] { ClickText(u"Ok"); }, +[] { ClickText(u"Cancel"); }}) {
    Status = EFI_NOT_READY;
    Open(4);
    Leave();
    EXPECT_EQ(Status, EFI_UNSUPPORTED);
    EXPECT_TRUE(IsBack());
  }
  // With a count of 1 just the hidden item is passed, so there is no row to choose and a message
  // takes its place.
  Open(1);
  EXPECT_TRUE(Shows(u"No Valid File Available in the Selected File System"));
}

TEST_F(Boxes, ProgressStopsAt99AndThenCountsDots) {
  void* Handle = nullptr;
  EFI_STATUS Status;
  const auto Call = [&](UINT8 Operation, UINTN Percent, void** Given) {
    InSetup([&] {
      Status = PostManagerInterface.DisplayProgress(Operation, u"Title", u"Text", nullptr, Percent, Given, nullptr);
    });
  };
  Call(PROGRESS_BOX_OPEN, 0, &Handle);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Title", u"Text"));
  // From 100 on the figure stays at 99% and the dots count the calls, not the percentage: one,
  // two, three, then none again. The 256 would show as 0% if it were cut to a byte.
  const std::pair<UINTN, std::u16string> Steps[] = {{7, u"7%"},      {99, u"99%"},     {100, u"99%."},
                                                    {256, u"99%.."}, {100, u"99%..."}, {100, u"99%"}};
  for (const auto& [Percent, Figure] : Steps) {
    Call(PROGRESS_BOX_UPDATE, Percent, &Handle);
    EXPECT_THAT(ShownTexts(), ElementsAre(u"Title", u"Text", u"Progress: " + Figure));
  }
  // An update needs the handle that opening gave; without one it is refused.
  Call(PROGRESS_BOX_UPDATE, 50, nullptr);
  EXPECT_EQ(Status, EFI_UNSUPPORTED);
  Call(PROGRESS_BOX_CLOSE, 0, &Handle);
  EXPECT_TRUE(IsBack());
}

TEST_F(Boxes, TheInputBoxWritesTheBufferOnlyWhenAccepted) {
  // Room for four characters and the terminator. The typed text follows the a already there, so
  // bcdef fills it up to abcd and the rest is dropped.
  std::vector<CHAR16> Buffer = {u'a', 0, 0, 0, 0};
  const auto Ask = [&](EFI_HII_HANDLE Handle) {
    InSetup([&] { ShowInputBox(Handle, STR_MENU_BOOT, STR_MENU_BBS, Buffer.data(), 4); });
    EXPECT_TRUE(Shows(u"Boot") && Shows(u"BBS Menu"));
  };
  Ask(gHiiHandle);
  Type(u"bcdef\r");
  EXPECT_EQ(ViewOf(Buffer.data()), u"abcd");
  // Cancel comes first because it must leave abcd as it was; the same backspace followed by Ok
  // then stores abc. The null handle must still find both texts.
  for (const auto& [Button, Result] : {std::pair{u"Cancel", u"abcd"}, {u"Ok", u"abc"}}) {
    Ask(nullptr);
    Type(u"\b");
    ClickText(Button);
    EXPECT_EQ(ViewOf(Buffer.data()), Result);
    EXPECT_TRUE(IsBack());
  }
}

}  // namespace
