// The search, and the page on which its results are edited.
#include "engine/board/BoardSetup.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/save/SettingText.h"
#include "screens/search/Search.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;

// The prompts are shown in German here, yet English pieces match in either case and anywhere in a
// prompt, while the German "spannung" finds nothing.
TEST(Search, FindsTheEditableQuestionsByAPieceOfTheirEnglishPrompts) {
  EnterSetup();
  ClickText(u"English");
  ClickText(u"Deutsch");
  const std::pair<TextView, UINTN> Cases[] = {
      {u"voltage", 3},   {u"VolTAGE", 3},       {u"e vol", 1},
      {u"asset tag", 1}, {u"in standby", 1},    {u"spannung", 0},     // the prompt that is shown
      {u"security", 0},  {u"password", 0},      {u"system date", 0},  // no values that a row edits
      {u"language", 0},  {u"boot option #", 0},                       // special controls
  };
  for (const auto& [Query, Count] : Cases) EXPECT_EQ(RunSearch(Query).Size(), Count) << ToUtf8(Query);

  // Only the page's form id changes between the two searches, so the result must depend on it at
  // the time of the query. Taking result 0 relies on the count of 1 checked above.
  GetPageByIndex(RunSearch(u"asset tag")[0]->PageIndex)->FormId = 10082;
  EXPECT_TRUE(RunSearch(u"asset tag").Empty());
}

TEST(Search, AShortOrVainQueryIsAnsweredAndThePageStays) {
  constexpr CHAR16 TooShort[] = u"A query requires a minimum of two characters.";
  // One letter is refused, but a lone digit is searched. The "%s%s" row shows that a query is
  // never used as a format, and the last row that 34 typed characters are cut to 32.
  const std::pair<TextView, TextView> Cases[] = {
      {u"", TooShort},
      {u"a", TooShort},
      {u"7", u"Your Search '7' did not match any results."},
      {u"%s%s", u"Your Search '%s%s' did not match any results."},
      {u"zZzq", u"Your Search 'zZzq' did not match any results."},
      {u"0123456789012345678901234567890123",
       u"Your Search '01234567890123456789012345678901' did not match any results."},
  };
  EnterSetup();
  for (const auto& [Query, Answer] : Cases) {
    Press(SCAN_F9);
    Type(Query);
    ClickText(u"OK");
    EXPECT_TRUE(Shows(Answer)) << ToUtf8(Query);
    Press(u'\r');
    ClickText(u"Exit");
    EXPECT_EQ(gShownPage.Get(), gAdvancedPage.Get());
  }
}

TEST(Search, AResultEditsTheQuestionAndThePageBeneathFollows) {
  EnterSetup(true);
  Press(SCAN_F9);
  Type(u"memory prof\r\r");
  PressKeys({SCAN_DOWN, u'\r'});
  // Read from the question itself, not from the result's row, so the edit must have reached the
  // setting.
  const std::u16string Chosen{ViewOf(GetSettingText(FindQuestion(u"Memory Profile")))};
  EXPECT_NE(Chosen, u"Disabled");

  PressKeys({SCAN_F3, SCAN_F4, SCAN_F9, u'\t'});
  Type(u"x\r\r");
  // The x lands behind the earlier query, which the search has therefore kept.
  EXPECT_TRUE(Shows(u"memory profx"));
  EXPECT_FALSE(Shows(u"Memory Profile"));
  Press(SCAN_ESC);
  EXPECT_TRUE(IsDashboardShown());
  EXPECT_FALSE(Shows(u"Disabled"));
}

}  // namespace
