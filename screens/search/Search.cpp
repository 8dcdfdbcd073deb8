#include "screens/search/Search.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "forms/conditions/SpecialControls.h"
#include "platform/services/SetupForms.h"

namespace {

// The forms that a board keeps out of the search.
constexpr EFI_FORM_ID EXCLUDED_FORMS[] = {FORM_HIDDEN, 10022, 10023, 10024, 10025, 10027, 10028, 10038,
                                          10041,       10053, 10054, 10055, 10056, 10069, 10070, 10072,
                                          10073,       10075, 10081, 10082, 10259, 10261, 10275};
constexpr CONTROL_TYPE SEARCHED_TYPES[] = {CONTROL_TYPE_POPUP_SEL, CONTROL_TYPE_CHECKBOX, CONTROL_TYPE_NUMERIC,
                                           CONTROL_TYPE_STRING};

bool IsSearched(const CONTROL_DESCRIPTOR& Control) {
  const PAGE_DESCRIPTOR* Page = GetPageByIndex(Control.PageIndex);
  return Page && Page->FormId != 0 && Page->PageId().FormSetGuid == MAIN_FORMSET_GUID &&
         std::ranges::count(EXCLUDED_FORMS, Page->FormId) == 0 &&
         std::ranges::count(SEARCHED_TYPES, Control.ControlType) > 0 &&
         GetSpecialControlValue(Control) == SPECIAL_VALUE_NONE;
}

bool PromptContains(const CONTROL_DESCRIPTOR& Control, TextView Query) {
  PoolString Prompt = GetHiiString(Control.HiiHandle, Control.Prompt, u"en-US");
  if (!Prompt) Prompt = GetHiiString(Control.HiiHandle, Control.Prompt);
  const TextView Text = ViewOf(Prompt);
  const auto SameLetter = [](CHAR16 A, CHAR16 B) { return ToUpperAscii(A) == ToUpperAscii(B); };
  return !Query.empty() && std::search(Text.begin(), Text.end(), Query.begin(), Query.end(), SameLetter) != Text.end();
}

}  // namespace

bool IsValidQuery(TextView Query) {
  return Query.size() > 1 || (Query.size() == 1 && Query[0] >= u'0' && Query[0] <= u'9');
}

Vector<const CONTROL_DESCRIPTOR*> RunSearch(TextView Query) {
  Vector<const CONTROL_DESCRIPTOR*> Results;
  bool HasRoom = true;
  ForEachLiveControl([&](const CONTROL_DESCRIPTOR& Control) {
    if (HasRoom && IsSearched(Control) && PromptContains(Control, Query))
      HasRoom = Results.Append(&Control) && Results.Size() < MAX_SEARCH_RESULTS;
  });
  return Results;
}
