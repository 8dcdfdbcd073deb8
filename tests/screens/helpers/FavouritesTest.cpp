// The favourites: the stored list, the page that edits it, and the tab that shows it.
#include "engine/board/BoardSetup.h"
#include "platform/services/Favourites.h"
#include "screens/advanced/AdvancedMode.h"
#include "screens/favourites/Favourites.h"
#include "screens/questions/FormPages.h"
#include "screens/save/SettingText.h"
#include "tests/host/Isolation.h"
#include "tests/support/RunningSetup.h"

namespace {

using namespace Host;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Drives the running setup by keys and clicks and compares the prompts on show with two stored
// variables: the record list and the flag for a list emptied on purpose. A test stores its
// variables first and then calls EnterSetup, which builds the live list from them. Edits change
// the live list and the flag at once, while the record list waits for a save. GONE is a record
// whose question setup does not have: it is not shown, yet it stays stored.
constexpr UINTN DEFAULT_COUNT = 7;
constexpr MyFavRecord GONE{900, 0, FORM_TUNING};

std::vector<std::u16string> Prompts() {
  std::vector<std::u16string> Texts;
  for (const CONTROL_DESCRIPTOR* Question : GetFavouriteQuestions())
    Texts.emplace_back(ViewOf(GetTrimmedPrompt(*Question)));
  return Texts;
}

Bytes StoredList() { return VariableBytes(MyFavRecord::Name, MyFavRecord::Guid); }
std::optional<UINT8> StoredFlag() { return VariableAs<UINT8>(FAVOURITES_DELETED::Name, FAVOURITES_DELETED::Guid); }
void StoreList(ByteView List) { PutVariable(MyFavRecord::Name, MyFavRecord::Guid, List); }

void Save() {
  PressKeys({SCAN_F10, u'\r'});
  Settle();
}

TEST(Favourites, TheListAtStartFollowsTheTwoVariables) {
  const struct {
    Bytes List;
    std::optional<UINT8> DeletedAll;
    UINTN Shown;
  } Cases[] = {
      {{}, {}, DEFAULT_COUNT},
      {{}, 0, DEFAULT_COUNT},
      {{}, 1, 0},
      {{1, 2, 3}, 0, 0},                          // less than a record
      {{1, 0, 0, 0, 0x1A, 0x27, 9, 9, 9}, 1, 1},  // the second row of the advanced tab, and a torn record
  };
  // Setup is entered afresh for each row, hence the child process. The reference matters too:
  // &Case - Cases gives the index of a failing row only if Case is the array's own element.
  for (const auto& Case : Cases) {
    EXPECT_TRUE(InChildProcess([&] {
      if (!Case.List.empty()) StoreList(Case.List);
      if (Case.DeletedAll) PutVariable(FAVOURITES_DELETED::Name, FAVOURITES_DELETED::Guid, BytesOf(*Case.DeletedAll));
      EnterSetup();
      return Prompts().size() == Case.Shown;
    })) << &Case - Cases;
  }
}

TEST(Favourites, AQuestionIsAddedOnceEditedOnTheTabAndSavedBehindTheStaleRecords) {
  StoreList(BytesOf(GONE));
  EnterSetup();
  ClickText(u"My Favorites");
  Press(SCAN_F3);
  ClickText(u"Advanced");
  ClickText(u"Lumet Lighting in Standby");
  // At least one of the two Enters falls on a question that is already listed, and it must still
  // appear once.
  Type(u"\r\r");
  EXPECT_THAT(Prompts(), ElementsAre(u"Lumet Lighting in Standby"));
  EXPECT_EQ(StoredFlag(), 0);
  EXPECT_THAT(StoredList(), SizeIs(sizeof GONE));

  PressKeys({SCAN_ESC, u'\r'});
  EXPECT_FALSE(FindCachedVariable<SETUP_LED_DATA>()->StandbyLightingOn);
  // Built before Save, because saving closes the setup page. The record without a question keeps
  // its place in front.
  const MyFavRecord Expected[] = {GONE, {FindQuestion(u"Lumet Lighting in Standby").QuestionKey, 0, FORM_ADVANCED}};
  Save();
  EXPECT_TRUE(SameBytes(StoredList(), BytesOf(Expected)));
}

TEST(Favourites, AnEntryIsRemovedByDeleteAndLeadsToItsQuestionByF4OrAClick) {
  EnterSetup();
  Press(SCAN_F3);
  // Tab moves to the list of favourites. Two deletes take off Memory Profile and Memory Frequency
  // and leave CPU Core Voltage in focus, which F4 then follows.
  PressKeys({u'\t', SCAN_DELETE, SCAN_DELETE});
  EXPECT_FALSE(Shows(u"Memory Profile") || Shows(u"Memory Frequency"));
  Press(SCAN_F4);
  EXPECT_EQ(GetFocusedNode()->Item->GetControl()->Prompt, FindQuestion(u"CPU Core Voltage").Prompt);

  Press(SCAN_F3);
  ClickText(u"POST Delay Time (seconds)");
  EXPECT_EQ(gShownPage.Get(), gAdvancedPage.Get());
  EXPECT_EQ(gActiveFormId, FORM_BOOT_CONFIGURATION);
}

TEST(Favourites, DeleteAllAndRecoverDefaultAreNotedAtOnceAndAnEmptyListIsNoVariable) {
  EnterSetup();
  const std::vector<std::u16string> Defaults = Prompts();
  // Puts a list in store, so that finding none at the end shows that it was removed.
  ASSERT_EQ(SaveFavourites(), EFI_SUCCESS);
  Press(SCAN_F3);
  ClickText(u"Recover Default");
  // The second click finds the defaults already there and must not double them.
  ClickText(u"Recover Default");
  EXPECT_EQ(Prompts(), Defaults);
  EXPECT_EQ(StoredFlag(), 0);
  ClickText(u"Delete All");
  EXPECT_FALSE(Shows(Defaults[0]));
  EXPECT_EQ(StoredFlag(), 1);
  Press(SCAN_ESC);
  Save();
  EXPECT_THAT(StoredList(), IsEmpty());
  EXPECT_FALSE(gAdvancedPage);
}

TEST(Favourites, TheListTakesAHundredMoreThanWereStored) {
  StoreList(BytesOf(GONE));
  EnterSetup();
  CONTROL_DESCRIPTOR Question = FindQuestion(u"Network Stack");
  // Keys 0 to 99 are accepted beside the one stored record; key 100 is refused and ends the loop.
  // The keys differ so that no try repeats a listed question, and the descriptor is a copy, so the
  // board's own question keeps its key.
  for (Question.QuestionKey = 0; AddFavourite(Question);) ++Question.QuestionKey;
  EXPECT_EQ(Question.QuestionKey, 100);
}

TEST(Favourites, FormsThatLinkToEachOtherMakeAFiniteTree) {
  EnterSetup();
  const CONTROL_DESCRIPTOR& Link = FindQuestion(u"Security");
  CONTROL_DESCRIPTOR& Back = *GetPageControl(Link.DestPage, FindQuestion(u"Asset Tag").QuestionKey);
  // Makes Asset Tag a link on the page that Security opens. Aimed back at Security's page it
  // closes a loop, which the expansion has to cut; aimed at NO_PAGE it leads nowhere.
  Back.ControlType = CONTROL_TYPE_SUBMENU;
  for (const UINT16 Target : {Link.PageIndex, NO_PAGE}) {
    Back.DestPage = Target;
    Press(SCAN_F3);
    EXPECT_FALSE(Shows(u"Asset Tag"));
    ClickText(u"expand all");
    EXPECT_EQ(std::ranges::count(ShownTexts(), u"Asset Tag"), 1);
    Settle();  // else the next click would be the second of a double click, which the focus has left
    ClickText(u"collapse all");
    EXPECT_FALSE(Shows(u"Asset Tag"));
    ClickText(u"Exit (ESC)");
  }
}

}  // namespace
