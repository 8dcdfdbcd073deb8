#include "screens/search/SearchPage.h"

#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "gui/widgets/pages/PageContainer.h"
#include "screens/Header.h"
#include "screens/Theme.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/popups/HoverButtons.h"
#include "screens/questions/QuestionRows.h"
#include "screens/search/Search.h"

namespace {

constexpr UINT16 MAX_QUERY_LENGTH = 32;

enum : NODE_ID { NODE_PAGE = 1, NODE_QUERY_PANEL, NODE_QUERY, NODE_OK, NODE_EXIT, NODE_NOTE, NODE_RULE, NODE_RESULTS };

SetupPage gSearchPage;
SetupPage gSearchReturnPage;
Weak<SetupItem> gSearchReturnItem;

void CloseSearch() {
  FreeSetupSubtree(gSearchPage);
  if (gSearchReturnPage.Get() == gDashboardRoot.Get()) EnterDashboard();  // its panels read the settings anew
  MakePageCurrent(gSearchReturnPage, gSearchReturnItem);
  RefreshAfterValueChange();
}

class SearchRoot final : public SetupItem {
  void OnCancelled() override { CloseSearch(); }
};

void TellNotFound(const CHAR16* Query) {
  const PoolString Text = WideFormat(GetHiiString(STR_SEARCH_NO_MATCH).Get(), Query);
  ShowMessageBoxTexts(GetHiiString(STR_SEARCH_NOT_FOUND).Get(), Text.Get(), MESSAGE_BOX_OK, nullptr);
}

// False when there are none.
bool BuildSearchResults(TextView Query) {
  const Vector<const CONTROL_DESCRIPTOR*> Results = RunSearch(Query);
  SetupTreeNode* List = FindNodeById(gSearchPage, NODE_RESULTS);
  if (!List) return false;
  FreeChildNodes(List);
  SetControlRows(List, Results.Span(), {.WithHelp = false, .WithMarks = false});
  if (List->Widget) List->Widget->GetFocusTarget()->SetY(0);
  RefreshSetupTree(gSearchPage);
  FocusNode(FindFocusableNode(List));
  return !Results.Empty();
}

class QueryField final : public SetupItem {
  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override { return TypedValue::FromText(Query); }

  Ref<CQuestionData> BuildValueDescriptor() override {
    Ref<CQuestionData> Data = CQuestionData::Create();
    if (Data) Data->MaxLength = MAX_QUERY_LENGTH;
    return Data;
  }

  void OnActivated(WidgetEvent& Event) override {
    CopyText(Query, Event.Value.Text());
    if (!IsValidQuery(Query)) {
      ShowMessageBoxTexts(u"", GetHiiString(STR_SEARCH_TOO_SHORT).Get(), MESSAGE_BOX_OK, nullptr);
    } else if (BuildSearchResults(Query)) {
      return;
    } else {
      TellNotFound(Query);
    }
    FocusNode(Node);
  }

  CHAR16 Query[MAX_QUERY_LENGTH + 1] = {};
};

// The field keeps what is typed until it is told to take it.
void OnSearchOk() {
  if (CSetupItemWidget* Field = FindWidgetById(gSearchPage, NODE_QUERY)) Field->HandleKey(ORV_ACTION_SELECT);
}

constexpr MenuItemTemplate SearchRows[] = {
    {NODE_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<SearchRoot>()},
    {NODE_QUERY_PANEL, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_QUERY, NODE_PAGE, WIDGET_TYPE_EDIT_BOX, ItemOf<QueryField>()},
    {NODE_OK, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_SEARCH_OK, OnSearchOk)},
    {NODE_EXIT, NODE_PAGE, WIDGET_TYPE_BUTTON, Command(STR_SEARCH_EXIT, CloseSearch)},
    {NODE_NOTE, NODE_PAGE, WIDGET_TYPE_LABEL, Caption(STR_SEARCH_NOTE)},
    {NODE_RULE, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_RESULTS, NODE_PAGE, WIDGET_TYPE_VERTICAL_LIST},
};

// The query lines up with the texts and the values of the rows.
constexpr INT32 LIST_LEFT = (1024 - QUESTION_LIST_WIDTH) / 2, LEFT = LIST_LEFT + 24, RIGHT = LIST_LEFT + 808;
constexpr INT32 QUERY_TOP = 56, PANEL_BOTTOM = 152, BUTTON_WIDTH = 112, BUTTON_STEP = BUTTON_WIDTH + 8;

constexpr LayoutRun SearchLayout[] = {
    {NODE_PAGE, Theme::Page, With(Attribute::KeyMode, PageKeyMode::TabCycles)},
    {NODE_QUERY_PANEL, Theme::Bar, At(0, PAGE_HEADER_HEIGHT), Size(1024, PANEL_BOTTOM - PAGE_HEADER_HEIGHT)},
    {NODE_QUERY, Theme::Field, At(LEFT, QUERY_TOP), Size(RIGHT - LEFT - 2 * BUTTON_STEP, Theme::ButtonHeight)},
    {NODE_OK, Theme::PrimaryButton, At(RIGHT - BUTTON_STEP - BUTTON_WIDTH, QUERY_TOP),
     Size(BUTTON_WIDTH, Theme::ButtonHeight)},
    {NODE_EXIT, Theme::Button, At(RIGHT - BUTTON_WIDTH, QUERY_TOP), Size(BUTTON_WIDTH, Theme::ButtonHeight)},
    {NODE_NOTE, Theme::Tiny, At(LEFT, 96), Size(RIGHT - LEFT, 52)},
    {NODE_RULE, Theme::Rule, At(0, PANEL_BOTTOM), Size(1024, 1)},
    {NODE_RESULTS, At(LIST_LEFT, PANEL_BOTTOM + 16), Size(QUESTION_LIST_WIDTH, PAGE_FOOTER_TOP - PANEL_BOTTOM - 24),
     With(Attribute::AccentColor, Theme::Greyed)},
};

}  // namespace

void OpenSearch() {
  if (!FindShownButton(OpenSearch) || !BuildSetupPage(gSearchPage, SearchRows, SearchLayout)) return;
  AppendPageFrame(gSearchPage, STR_SEARCH);
  const SetupTreeNode* Focused = GetFocusedNode();
  gSearchReturnPage = gShownPage;
  gSearchReturnItem = Focused ? Focused->Item.Get() : nullptr;
  MakePageCurrent(gSearchPage, FindItemById(gSearchPage, NODE_QUERY));
}
