// The board's forms, as the driver understands them.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/board/BoardSetup.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "forms/conditions/Conditions.h"
#include "forms/conditions/SpecialControls.h"
#include "forms/tables/Lookups.h"
#include "forms/values/Question.h"
#include "forms/values/Values.h"
#include "platform/services/FanVariables.h"
#include "platform/services/SetupPassword.h"
#include "platform/services/SpecialItems.h"
#include "tests/support/BootOptions.h"
#include "tests/support/Driver.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class BoardForms : public testing::Test {
  void SetUp() override {
    Host::InstallBoard();
    Host::Enumerate();
    ASSERT_EQ(LoadSetupValues(), EFI_SUCCESS);
    InvokeHooks(ORV_HOOK_ADJUST_SETUP_PAGES);
  }
};

std::u16string TextOf(EFI_HII_HANDLE Handle, EFI_STRING_ID Id) {
  return std::u16string{ViewOf(GetHiiString(Handle, Id))};
}

// Of a text statement also its right-hand text.
std::vector<std::u16string> ShownRows(EFI_FORM_ID Form) {
  std::vector<std::u16string> Rows;
  for (const CONTROL_DESCRIPTOR& Control : FindPageByFormSetGuidAndFormId(MAIN_FORMSET_GUID, Form)->Controls) {
    if (EvaluateControlCondition(Control) == COND_SUPPRESS) continue;
    Rows.push_back(TextOf(Control.HiiHandle, Control.Prompt));
    if (const EFI_STRING_ID Value = GetSecondTextToken(Control))
      Rows.back() += u": " + TextOf(Control.HiiHandle, Value);
  }
  return Rows;
}

TEST_F(BoardForms, TheTopLevelPagesAreTheTabs) {
  const UINT16 Root = FindPageByFormSetGuidAndFormId(MAIN_FORMSET_GUID, FORM_ROOT)->PageNumber;
  std::vector<std::u16string> Tabs;
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (Page.IsLive() && (Page.ParentPage == 0 || Page.ParentPage == Root) && !Page.Has(PAGE_FLAG_FORMSET_ROOT))
      Tabs.push_back(TextOf(Page.HiiHandle, Page.Title));
  }
  EXPECT_THAT(Tabs,
              ElementsAre(u"My Favorites", u"Main", u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Tools", u"Exit"));
}

TEST_F(BoardForms, EveryQuestionHasItsOwnIdAndOffersItsDefault) {
  std::set<EFI_QUESTION_ID> Ids;
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    SCOPED_TRACE(Control.QuestionId);
    EXPECT_TRUE(Control.QuestionId == 0 || Ids.insert(Control.QuestionId).second);
    if (Control.Prompt == 0 || GetSpecialControlValue(Control) != SPECIAL_VALUE_NONE) return;
    if (Control.ControlType != CONTROL_TYPE_POPUP_SEL && Control.ControlType != CONTROL_TYPE_NUMERIC) return;

    UINT64 Value = 0;
    ASSERT_EQ(ReadControlValue(Control, WritableBytesOf(Value).first(GetQuestionWidth(Control))), EFI_SUCCESS);
    if (Control.ControlType == CONTROL_TYPE_NUMERIC) {
      EXPECT_TRUE(Value >= GetQuestionMinimum(Control) && Value <= GetQuestionMaximum(Control));
    } else {
      CONTROL_OPTIONS Offered;
      GetControlOptions(Control, Offered);
      EXPECT_EQ(std::ranges::count(Offered.Options, Value, &CONTROL_OPTION::Value), 1);
    }
  });
}

TEST_F(BoardForms, TheDriverRecognisesTheSpecialItems) {
  std::map<UINT32, std::set<UINT16>> Codes;
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    const SPECIAL_CONDITION Item = FindSpecialCondition(Control);
    if (!Item.Entry) return;
    Codes[Item.Entry->Type].insert(Item.Value);
    EXPECT_EQ(EvaluateControlCondition(Control), COND_NONE);
  });
  const std::set<UINT16> Template{SPECIAL_ITEM_TEMPLATE};
  EXPECT_EQ(Codes, (decltype(Codes){{0, {1}},
                                    {SPECIAL_TYPE_BOOT_OPTION, Template},
                                    {SPECIAL_TYPE_ACTION, {1, 2, 3, 4, 5, 6, 7, 9, 10, 39}},
                                    {SPECIAL_TYPE_LANGUAGE, Template},
                                    {SPECIAL_TYPE_LEGACY_GROUP, Template},
                                    {SPECIAL_TYPE_DRIVE_SECURITY, Template},
                                    {SPECIAL_TYPE_DRIVER_HEALTH, Template},
                                    {SPECIAL_TYPE_CONTROLLER_HEALTH, Template},
                                    {SPECIAL_TYPE_ATTACHED_FORMSET, Template},
                                    {SPECIAL_TYPE_DRIVER_OPTION, Template}}));
}

TEST_F(BoardForms, RowsFollowTheValues) {
  constexpr EFI_FORM_ID SecurityForm = 10100;
  FindCachedVariable<SETUP_PASSWORD_RECORD>()->AdminPassword[1] = 1;
  const auto Security = ShownRows(SecurityForm);
  EXPECT_EQ(Security[0], u"Administrator Password: Installed");
  EXPECT_EQ(Security[1], u"User Password: Not Installed");

  FAN_SETTINGS& Fan = FindCachedVariable<AIRVANE_DATA>()->Fans[FAN_CHASSIS_1];
  EXPECT_THAT(ShownRows(FORM_MONITOR), Not(Contains(u"Chassis Fan 1 Lower Duty Cycle (%)")));
  Fan.Profile = FAN_PROFILE::Manual;
  EXPECT_THAT(ShownRows(FORM_MONITOR), Contains(u"Chassis Fan 1 Lower Duty Cycle (%)").Times(1));
  EXPECT_THAT(ShownRows(FORM_MONITOR), Contains(u"Allow Chassis Fan 1 Stop"));
  Fan.ControlMode = FAN_CONTROL_MODE::Dc;
  EXPECT_THAT(ShownRows(FORM_MONITOR), Not(Contains(u"Allow Chassis Fan 1 Stop")));
  Fan.ControlMode = FAN_CONTROL_MODE::Disabled;
  EXPECT_THAT(ShownRows(FORM_MONITOR), Not(Contains(u"Chassis Fan 1 Profile")));
  EXPECT_THAT(ShownRows(FORM_MONITOR), testing::IsSupersetOf({u"CPU Fan Profile", u"Chassis Fan 2 Profile"}));
}

}  // namespace
