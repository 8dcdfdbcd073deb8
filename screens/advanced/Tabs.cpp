// The tab bar: a button for each top-level form.
#include "artwork/Frame.h"
#include "gui/core/loop/Application.h"
#include "screens/Theme.h"
#include "screens/advanced/FormPage.h"
#include "screens/board/BoardInfo.h"
#include "screens/questions/FormPages.h"
#include "screens/tree/MenuTemplate.h"

Weak<SetupItem> gLastTabItem;

namespace {

constexpr NODE_ID NODE_TAB = 0x7200;
constexpr INT32 WIDEST_TAB = 320;

constexpr auto Underlined = Join(With(Attribute::PictureImageFocused, PICTURE_TAB_CHOSEN),
                                 With(Attribute::PictureImageHoverFocused, PICTURE_TAB_CHOSEN));
constexpr auto TabColors =
    Join(TextColors({Theme::Secondary, Theme::Accent, Theme::Greyed, Theme::Text, Theme::Accent}),
         With(Attribute::AccentColor, Theme::Accent));
constexpr LayoutRun TabLayout[] = {
    {NODE_TAB, Theme::Middle, TabColors, Underlined, Font(15), Height(40), With(Attribute::FaceFitToChildren),
     With(Attribute::NominalWidth, WIDEST_TAB)},
};

class TabItem final : public SetupItem {
 public:
  explicit TabItem(const PAGE_DESCRIPTOR& Top) : OwnPage(Top), TargetPage(Top.PageNumber) {}

  VALUE_KIND GetValueKind() const override { return VALUE_KIND_STRING; }
  TypedValue GetValue() override { return TypedValue::FromText(ViewOf(GetPageTitle(OwnPage))); }

  void OnActivated(WidgetEvent&) override;

  const PAGE_DESCRIPTOR& OwnPage;
  UINT16 TargetPage;  // the last one opened under the tab
};

TabItem* FindTab(const PAGE_DESCRIPTOR* Top) {
  const SetupTreeNode* Bar = FindNodeById(gAdvancedPage, NODE_ADVANCED_TAB_BAR);
  for (const SetupTreeNode* Tab = Bar ? Bar->FirstChild : nullptr; Tab; Tab = Tab->Next) {
    if (&Tab->ItemAs<TabItem>()->OwnPage == Top) return Tab->ItemAs<TabItem>();
  }
  return nullptr;
}

// The tab under which the page is shown: that of the favourites when it was reached from there.
TabItem* FindTabOfPage(const PAGE_DESCRIPTOR& Page) {
  return FindTab(gFavouriteNavigation ? FindPageByFormId(FORM_FAVOURITES) : &GetTopPage(Page));
}

void TabItem::OnActivated(WidgetEvent&) {
  // The bar marks the tab that had the focus last, and a click gives none when no view had it. The page then takes the
  // focus from the tab.
  if (!CApplication::Instance().GetFocusList().GetFocus()) FocusNode(Node);
  const bool FromFavourites = gFavouriteNavigation;
  const UINT8 FavouriteDepth = gFavouriteDepth;
  gLastTabItem = this;
  gFavouriteNavigation = &OwnPage == FindPageByFormId(FORM_FAVOURITES);
  if (TargetPage == OwnPage.PageNumber && gFavouriteNavigation) gFavouriteDepth = 0;
  if (SwitchFormPage(TargetPage, PageSlideEnabled()) || SwitchFormPage(TargetPage = OwnPage.PageNumber, false)) return;
  // Short of memory for the page: the focus, and with it the mark, go back to the tab of the page still shown.
  gFavouriteNavigation = FromFavourites;
  gFavouriteDepth = FavouriteDepth;
  FocusTabOfShownPage();
}

}  // namespace

void BuildAdvancedTabs() {
  SetupTreeNode* Bar = FindNodeById(gAdvancedPage, NODE_ADVANCED_TAB_BAR);
  for (const PAGE_DESCRIPTOR& Page : gPageList) {
    if (IsTabPage(Page))
      AppendMenuItem(Bar, NODE_TAB, WIDGET_TYPE_BUTTON, PoolPtr<SetupItem>{new TabItem(Page)}, TabLayout);
  }
}

void RememberTabPage(const PAGE_DESCRIPTOR& Page) {
  if (TabItem* Tab = FindTabOfPage(Page)) Tab->TargetPage = Page.PageNumber;
}

void FocusTabOfShownPage() {
  const PAGE_DESCRIPTOR* Shown = GetPageByIndex(gActiveFormPage);
  TabItem* Tab = Shown ? FindTabOfPage(*Shown) : nullptr;
  if (!Tab) return;
  gLastTabItem = Tab;
  FocusNode(Tab->Node);
}

void FocusTabOfForm(const PAGE_DESCRIPTOR& Page) {
  TabItem* Tab = FindTab(&GetTopPage(Page));
  if (!Tab) return;
  gLastTabItem = Tab;
  FocusNode(Tab->Node);
}
