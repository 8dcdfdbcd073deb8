// The frame of the advanced page: its bars, its panels and what their buttons do.
#include "artwork/Frame.h"
#include "engine/boot/launch/BootFlow.h"
#include "forms/browser/FormBrowser.h"
#include "forms/tables/Lookups.h"
#include "gui/widgets/pages/PageContainer.h"
#include "screens/Header.h"
#include "screens/Theme.h"
#include "screens/advanced/FormPage.h"
#include "screens/board/HardwareMonitor.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/dialogs/DateTimePopup.h"
#include "screens/fans/FanPage.h"
#include "screens/favourites/FavouritesPage.h"
#include "screens/popups/HoverButtons.h"
#include "screens/questions/FormPages.h"
#include "screens/questions/QuestionRows.h"
#include "screens/save/ExitActions.h"
#include "screens/save/SavePage.h"
#include "screens/tree/MenuTemplate.h"
#include "strings/Advanced.h"

SetupPage gAdvancedPage;

namespace {

enum : NODE_ID {
  NODE_PAGE = NODE_ADVANCED_FIRST_PRIVATE,
  NODE_FORMS,
  NODE_TAB_BACKDROP,
  NODE_TAB_RULE,
  NODE_HELP_BOX,
  NODE_HELP_ICON,
  NODE_TOP_BAR,
  NODE_TOOLS,
  NODE_MONITOR_RULE,
  NODE_BOTTOM_BAR,
};

// Where the focus was when the page was left for the dashboard.
Weak<SetupItem> gAdvancedFocus;

class AdvancedRootItem final : public SetupItem {
 public:
  void OnCancelled() override {
    if (!OpenParentPage()) ConfirmExitWithoutSaving();
  }
  void OnTimer() override { RefreshTimedQuestions(gCurrentFormPage); }
};

class FormsItem final : public SetupItem {
 public:
  void OnEvent(WidgetEvent& Event) override {
    if (Event.Code != WIDGET_EVENT_FOCUS_ITEM) return SetupItem::OnEvent(Event);
    // An editor's inner widgets have handles of their own, so the node is looked for.
    if (const SetupTreeNode* Focused = GetFocusedNode()) gAdvancedFocus = Focused->Item.Get();
  }
};

// The Tab key goes through the root's children in this order. Down from the bar above the forms, and Up from the bar
// below them, lead into the forms, where they last had the focus.
// clang-format off
constexpr MenuItemTemplate AdvancedRows[] = {
    {NODE_PAGE, NO_PARENT, WIDGET_TYPE_PAGE_CONTAINER, ItemOf<AdvancedRootItem>()},

    {NODE_FORMS, NODE_PAGE, WIDGET_TYPE_SETUP_PAGE_CONTAINER, ItemOf<FormsItem>()},
    {NODE_TAB_BACKDROP, NODE_FORMS, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_TAB_RULE, NODE_FORMS, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_ADVANCED_TAB_BAR, NODE_FORMS, WIDGET_TYPE_HORIZONTAL_LIST},
    {NODE_HELP_BOX, NODE_FORMS, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_HELP_ICON, NODE_HELP_BOX, WIDGET_TYPE_IMAGE_ITEM},
    {NODE_ADVANCED_HELP, NODE_HELP_BOX, WIDGET_TYPE_LABEL, ItemOf<HelpItem>()},
    {NODE_ADVANCED_FORM_PAGES, NODE_FORMS, WIDGET_TYPE_PAGE_CONTAINER},

    {NODE_BOTTOM_BAR, NODE_PAGE, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_ADVANCED_LAST_MODIFIED, NODE_BOTTOM_BAR, WIDGET_TYPE_BUTTON, Command(STR_BAR_LAST_MODIFIED, OpenChangeLogPage)},
    {NODE_ADVANCED_MODE, NODE_BOTTOM_BAR, WIDGET_TYPE_BUTTON, Command(STR_BAR_DASHBOARD, EnterDashboard)},
    {NODE_ADVANCED_HOT_KEYS, NODE_BOTTOM_BAR, WIDGET_TYPE_BUTTON, HOT_KEYS_BUTTON},
    {NODE_ADVANCED_FAQ, NODE_BOTTOM_BAR, WIDGET_TYPE_BUTTON, FAQ_BUTTON},

    {NODE_TOP_BAR, NODE_PAGE, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_ADVANCED_CLOCK, NODE_TOP_BAR, WIDGET_TYPE_CALENDAR, Command(OpenDateTimePopup)},
    {NODE_TOOLS, NODE_TOP_BAR, WIDGET_TYPE_HORIZONTAL_LIST},
    {NODE_ADVANCED_LANGUAGE, NODE_TOOLS, WIDGET_TYPE_BUTTON, LANGUAGE_BUTTON},
    {NODE_ADVANCED_FAVOURITES, NODE_TOOLS, WIDGET_TYPE_BUTTON, Command(STR_BAR_FAVOURITES, OpenFavouritesPage)},
    {NODE_ADVANCED_FANS, NODE_TOOLS, WIDGET_TYPE_BUTTON, FansButton(STR_BAR_FANS)},
    {NODE_ADVANCED_SEARCH, NODE_TOOLS, WIDGET_TYPE_BUTTON, SEARCH_BUTTON},
    {NODE_ADVANCED_LIGHTING, NODE_TOOLS, WIDGET_TYPE_BUTTON, LIGHTING_BUTTON},

    {NODE_ADVANCED_MONITOR, NODE_PAGE, WIDGET_TYPE_PAGE_CONTAINER},
    {NODE_MONITOR_RULE, NODE_PAGE, WIDGET_TYPE_IMAGE_ITEM},
};
// clang-format on

constexpr INT32 FORMS_TOP = PAGE_HEADER_HEIGHT + TOOL_BAR_HEIGHT, TAB_HEIGHT = 40,
                FORMS_HEIGHT = Theme::BottomBarTop - FORMS_TOP;
constexpr INT32 HELP_TOP = TAB_HEIGHT + FORM_PAGE_HEIGHT + 2, HELP_HEIGHT = FORMS_HEIGHT - HELP_TOP - 8;
constexpr INT32 HELP_WIDTH = QUESTION_ROW_WIDTH;

constexpr LayoutRun AdvancedLayout[] = {
    {NODE_PAGE, Theme::Page, With(Attribute::KeyMode, PageKeyMode::ArrowsCycle)},

    {NODE_FORMS, At(0, FORMS_TOP), Size(FORM_PAGE_WIDTH, FORMS_HEIGHT)},
    {NODE_TAB_BACKDROP, Theme::Bar, At(0, 0), Size(FORM_PAGE_WIDTH, TAB_HEIGHT)},
    {NODE_TAB_RULE, Theme::Rule, At(0, TAB_HEIGHT - 1), Size(FORM_PAGE_WIDTH, 1)},
    {NODE_ADVANCED_TAB_BAR, At(24, 0), Size(FORM_PAGE_WIDTH - 32, TAB_HEIGHT), With(Attribute::ItemGap, 22),
     With(Attribute::SelectOnFocus), With(Attribute::LinkMarking)},
    {NODE_ADVANCED_FORM_PAGES, At(0, TAB_HEIGHT), Size(FORM_PAGE_WIDTH, FORM_PAGE_HEIGHT),
     With(Attribute::KeyMode, PageKeyMode::Transparent)},
    {NODE_HELP_BOX, Theme::PanelBox, At(8, HELP_TOP), Size(HELP_WIDTH, HELP_HEIGHT)},
    {NODE_HELP_ICON, At(16, 13), Size(16, 16), Image(PICTURE_ICON_HELP)},
    {NODE_ADVANCED_HELP, At(42, 11), Size(HELP_WIDTH - 58, HELP_HEIGHT - 16), Font(Theme::SmallSize),
     TextColor(Theme::Secondary)},

    {NODE_BOTTOM_BAR, Theme::Bar, At(0, Theme::BottomBarTop), Size(1024, Theme::BottomBarHeight),
     With(Attribute::KeyMode, PageKeyMode::RowPassUp)},
    {NODE_ADVANCED_LAST_MODIFIED, Theme::BarButton, BottomBarPlace(4)},
    {NODE_ADVANCED_MODE, Theme::BarButton, BottomBarPlace(3)},
    {NODE_ADVANCED_HOT_KEYS, Theme::BarButton, BottomBarPlace(2), With(Attribute::ReportPointer)},
    {NODE_ADVANCED_FAQ, Theme::BarButton, BottomBarPlace(1), With(Attribute::ReportPointer)},

    {NODE_TOP_BAR, Theme::Bar, At(0, PAGE_HEADER_HEIGHT), Size(1024, FORMS_TOP - PAGE_HEADER_HEIGHT),
     With(Attribute::KeyMode, PageKeyMode::RowPassDown)},
    {NODE_ADVANCED_CLOCK, Theme::Clock, At(24, 4)},
    {NODE_TOOLS, At(228, 9), Size(788, 30), With(Attribute::ItemGap, 4), With(Attribute::NoWrap)},
    {NODE_ADVANCED_LANGUAGE, Theme::ToolButton, With(Attribute::IconImage, PICTURE_ICON_LANGUAGE)},
    {NODE_ADVANCED_FAVOURITES, Theme::ToolButton, With(Attribute::IconImage, PICTURE_ICON_FAVOURITES)},
    {NODE_ADVANCED_FANS, Theme::ToolButton, With(Attribute::IconImage, PICTURE_ICON_FANS)},
    {NODE_ADVANCED_SEARCH, Theme::ToolButton, With(Attribute::IconImage, PICTURE_ICON_SEARCH)},
    {NODE_ADVANCED_LIGHTING, Theme::ToolButton, With(Attribute::IconImage, PICTURE_ICON_LIGHTING)},

    {NODE_ADVANCED_MONITOR, Theme::Bar, At(FORM_PAGE_WIDTH, FORMS_TOP), Size(MONITOR_PANEL_WIDTH, FORMS_HEIGHT)},
    {NODE_MONITOR_RULE, Theme::Rule, At(FORM_PAGE_WIDTH, FORMS_TOP + TAB_HEIGHT - 1),
     Size(1, FORMS_HEIGHT - TAB_HEIGHT + 1)},
};

const PAGE_DESCRIPTOR* GetStartPage() {
  if (const PAGE_DESCRIPTOR* Asked = GetSendFormStartPage()) return Asked;
  const PAGE_DESCRIPTOR* Page = gStartPageIndex ? GetPageByIndex(*gStartPageIndex) : nullptr;
  if (!Page || !IsShownPage(*Page)) Page = FindPageByFormId(FORM_MAIN);
  return Page ? Page : FindLivePage(IsTabPage);
}

}  // namespace

bool BuildAdvancedMode() {
  if (!BuildSetupPage(gAdvancedPage, AdvancedRows, AdvancedLayout)) return false;
  AppendPageFrame(gAdvancedPage, STR_ADVANCED_MODE_TITLE);
  BuildHardwareMonitor(FindNodeById(gAdvancedPage, NODE_ADVANCED_MONITOR));
  BuildAdvancedTabs();
  return true;
}

void OpenStartForm() {
  MakePageCurrent(gAdvancedPage);
  const PAGE_DESCRIPTOR* Page = GetStartPage();
  if (!Page) return;
  gFavouriteNavigation = false;
  FocusTabOfForm(*Page);
  RememberTabPage(*Page);
  SwitchFormPage(Page->PageNumber, false);
}

void ShowAdvancedMode() {
  UpdateSetupTreeTexts(gAdvancedPage);
  MakePageCurrent(gAdvancedPage, gAdvancedFocus ? gAdvancedFocus : gLastTabItem);
  RebindAdvancedPages();
}

void FocusAdvancedForms() {
  const SetupTreeNode* Forms = FindNodeById(gAdvancedPage, NODE_FORMS);
  if (gShownPage == gAdvancedPage && Forms && Forms->Widget) FocusView(CView::FindNextFocusable(Forms->GetView()));
}

EFI_STATUS LeaveCurrentForm() {
  if (!gCurrentFormPage || OpenParentPage()) return EFI_UNSUPPORTED;
  ConfirmDiscardChanges();
  return EFI_SUCCESS;
}
