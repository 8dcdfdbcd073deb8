// The lighting popup and the hover help; and all the helpers when memory runs out.
#include "engine/board/BoardSetup.h"
#include "engine/lib/HiiString.h"
#include "gui/core/Desktop.h"
#include "gui/core/Tooltip.h"
#include "gui/core/text/TextLabel.h"
#include "screens/advanced/AdvancedMode.h"
#include "strings/Popups.h"
#include "tests/host/Memory.h"
#include "tests/support/RunningSetup.h"
#include "tests/support/Tablet.h"

namespace {

using namespace Host;

// Checks what the lighting popup stores, what the hover help shows, and that setup can still be
// left by Esc after an allocation has failed. The pointer is moved by Hover, which lets setup
// settle so that a tooltip or card has come or gone before it is looked at. The lighting tests
// tell the cached variable from the stored one, as a choice reaches the store only with the save.
void Hover(Point Where) {
  MoveTablet(Where.X, Where.Y);
  Settle();
}

TEST(Lighting, TheChoiceSetsBothSwitchesAndWaitsForTheSave) {
  const auto Stored = [] { return VariableBytes(SETUP_LED_DATA::Name, SETUP_LED_DATA::Guid); };
  // The switches are the first and last bytes. The 7 and 8 between them belong to neither and must
  // come through the save unchanged.
  const Bytes On{1, 7, 8, 1}, Off{0, 7, 8, 0};
  PutVariable(SETUP_LED_DATA::Name, SETUP_LED_DATA::Guid, On, VARIABLE_NV_BS);
  EnterSetup(true);
  PressKeys({SCAN_F4, u'\r'});
  EXPECT_TRUE(FindCachedVariable<SETUP_LED_DATA>()->LightingOn) << "the list opens on the current choice";

  // Found before the list opens, so that the click on the button's place is made while the list is
  // up.
  const Point Save = PlaceOfText(u"Save & Exit(F10)");
  ClickText(u"Lumet ON/OFF(F4)");
  Click(Save);
  EXPECT_EQ(gShownPage.Get(), gCurrentPage.Get()) << "a click beside the list only closes it";

  PressKeys({SCAN_F7, SCAN_F4});
  ClickText(u"OFF");
  EXPECT_EQ(Stored(), On);
  PressKeys({SCAN_F10, u'\r'});
  EXPECT_EQ(Stored(), Off);
}

// The hint explains the popup's two words line by line. French keeps the English words, as its users write them.
TEST(Lighting, EachLanguageNamesTheTwoChoicesInItsOwnWordsAndTheHintExplainsThose) {
  EnterSetup();
  for (const std::u16string_view Language :
       {u"en-US", u"fr-FR", u"de-DE", u"es-ES", u"ru-RU", u"ja-JP", u"ko-KR", u"zh-Hant", u"zh-Hans"}) {
    SCOPED_TRACE(ToUtf8(Language));
    const auto Text = [Language](EFI_STRING_ID Id) {
      // Asks for the string in the given language without switching setup to it. Each view covers
      // a whole literal, so data() gives a text that ends in zero.
      return std::u16string{ViewOf(GetHiiString(gHiiHandle, Id, Language.data()))};
    };
    const std::u16string Off = Text(STR_LIGHTING_OFF), On = Text(STR_LIGHTING_ON), Hint = Text(STR_LIGHTING_HINT);
    EXPECT_TRUE(Hint.starts_with(Off));
    // The second line begins after the two characters of the line break, hence the 2.
    EXPECT_TRUE(Hint.substr(Hint.find(u"\r\n") + 2).starts_with(On));
    if (Language.starts_with(u"en") || Language.starts_with(u"fr")) continue;
    EXPECT_NE(Off, u"OFF");
    EXPECT_NE(On, u"ON");
  }
}

TEST(HoverHelp, ShowsWhollyOnTheScreenWhileThePointerIsOnItsButton) {
  const std::pair<TextView, TextView> Cases[] = {
      {u"English", u"Select your preferred language"},
      {u"Airvane Control(F6)", u"Adjust your CPU"},
      {u"Search(F9)", u"Search"},
      {u"Lumet ON/OFF(F4)", u"OFF: All Lumet"},
      {u"Hot Keys", u"Display the hot keys list."},
  };
  EnterSetup();
  const CTooltip& Tooltip = *CDesktop::Instance()->GetTooltip();
  for (const auto& [Button, Help] : Cases) {
    SCOPED_TRACE(ToUtf8(Button));
    Hover(PlaceOfText(Button));
    EXPECT_TRUE(Tooltip.GetView()->GetVisible() && Tooltip.GetLabel().GetText().starts_with(Help));
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_TRUE((Rect{0, 0, 1024, 768}.Contains(Tooltip.GetView()->GetRect())));
    Hover({400, 400});
    EXPECT_FALSE(Tooltip.GetView()->GetVisible());
  }
}

TEST(HoverHelp, TheFaqCardComesAndGoesWithoutTakingTheKeys) {
  EnterSetup();
  // Plain is read once, here, while no card is up, so the lambda must be made before the first
  // hover.
  const auto CardShows = [Plain = ColorAt(990, 690)] { return ColorAt(990, 690) != Plain; };
  Hover(PlaceOfText(u"Search on FAQ"));
  EXPECT_TRUE(CardShows());
  Hover({400, 400});
  EXPECT_FALSE(CardShows());
  ClickText(u"Search on FAQ");
  EXPECT_TRUE(CardShows());
  Press(SCAN_LEFT);
  Settle();
  EXPECT_FALSE(CardShows());
}

TEST(Helpers, AFailedAllocationNeverCostsTheWayBack) {
  const std::function<void()> Uses[] = {
      [] {
        PressKeys({SCAN_F3, u'\r', u'\t', SCAN_DELETE});
      },
      [] {
        PressKeys({SCAN_F4, u'\r'});
      },
      [] { Press(SCAN_F9), Type(u"vol\r"); },
      [] {
        Press(SCAN_F9), Click({300, 72}), Click({400, 560});
      },
  };
  // Tries a failure at every seventh allocation. If a use needs 20, the rounds run at 0, 7 and 14.
  constexpr UINTN Stride = 7;
  EnterSetup();
  for (const auto& Use : Uses) {
    const UINTN Start = PoolUsage().Requests;
    UINTN Needed = 0;
    for (UINTN Successes = 0; Successes <= Needed; Successes += Stride) {
      // In the first round Needed is still 0, so nothing fails and the requests can be counted.
      // Later rounds let that many allocations succeed before one fails.
      FailAllocations(Successes, Needed == 0 ? 0 : 1);
      Use();
      // Ends the failing before the way back is tried, so the Escs below run with memory to spare.
      FailAllocations(0, 0);
      // Requests is a running total, so the count for this use is its growth since Start.
      if (Needed == 0) Needed = PoolUsage().Requests - Start;
      // A use may leave more than one layer open, so up to three Escs are allowed; a page still
      // open after that fails the test.
      for (int Tries = 0; Tries < 3 && gShownPage.Get() != gAdvancedPage.Get(); ++Tries) Press(SCAN_ESC);
      ASSERT_EQ(gShownPage.Get(), gAdvancedPage.Get()) << &Use - Uses << " after " << Successes;
    }
  }
}

}  // namespace
