#include "screens/tree/Pages.h"

#include "engine/FrontEnd.h"
#include "engine/lib/HiiString.h"
#include "engine/setup/Languages.h"
#include "engine/variables/VariableIndex.h"
#include "engine/variables/Variables.h"
#include "gui/core/loop/Application.h"
#include "gui/core/render/Compositor.h"
#include "gui/core/time/Animation.h"
#include "gui/core/time/Timer.h"
#include "screens/keyboard/OnScreenKeyboard.h"
#include "screens/run/GraphicalSetup.h"

SetupPage gShownPage;
SetupPage gCurrentPage;
Weak<SetupItem> gCurrentItem;

namespace {

UINT64 gValueChanges;

// What a page that another one covers had registered in the focus list, in its order, for when it comes back. A view
// that dies leaves it by itself.
struct ParkedFocus final : PoolObject {
  SetupPage Page;
  List<CView> Views;
  ListNode<ParkedFocus> Link{this};
  ~ParkedFocus() { Views.Clear(); }
};
List<ParkedFocus> gParkedFocus;

void ForgetAllParkedFocus() {
  while (ParkedFocus* Parked = gParkedFocus.First()) delete Parked;
}
const AtSetupEnd ForgetParked{ForgetAllParkedFocus};

ParkedFocus* FindParkedFocus(const SetupTreeNode* Page) {
  for (ParkedFocus* Parked = gParkedFocus.First(); Parked; Parked = Parked->Link.ItemAfter()) {
    if (Parked->Page == Page) return Parked;
  }
  return nullptr;
}

// As the list is cleared, the view that loses the focus may show another page, which parks the list itself.
void ParkFocus(SetupTreeNode* Page) {
  CFocusList& Focus = CApplication::Instance().GetFocusList();
  if (CView* View = Page ? Page->GetView() : nullptr) View->SetFocusCovered(true);
  auto* Parked = Page ? new ParkedFocus : nullptr;
  if (!Parked) return Focus.Clear();
  if (!Focus.Park(Parked->Views)) {
    delete Parked;
    return;
  }
  // The pages that have gone, and what the page had registered before.
  for (ParkedFocus* Other = gParkedFocus.First(); Other;) {
    ParkedFocus* Next = Other->Link.ItemAfter();
    if (!Other->Page || Other->Page == Page) delete Other;
    Other = Next;
  }
  Parked->Page = Page;
  gParkedFocus.Append(Parked->Link);
}

// True when the page's views are registered again as they were.
bool UnparkFocus(const SetupTreeNode* Page) {
  ParkedFocus* Parked = FindParkedFocus(Page);
  if (!Parked) return false;
  CApplication::Instance().GetFocusList().Unpark(Parked->Views);
  delete Parked;
  return true;
}

constexpr UINT32 PAGE_TIMER_TICKS = 1000 / TIMER_TICK_MS;

CTimer gPageTimer{[] {
  WidgetEvent Tick{.Code = WIDGET_EVENT_TIMER};
  if (gShownPage) SetupItemEventHandler(gShownPage->Item.Get(), Tick);
}};
const AtSetupEnd StopPageTimer{[] { gPageTimer.Stop(); }};

void HideTooltip() {
  CView* Tooltip = CCompositor::Instance().TooltipView;
  if (Tooltip) Tooltip->SetVisible(false);
}

// Ends what the user was doing on the page that is being left. A page that was sliding in stands in its place, so that
// a dialog over it shows the page that the tab bar marks.
void LeaveShownPage() {
  CApplication& App = CApplication::Instance();
  CAnimationScheduler::Instance().FinishPointerHolders();
  if (gShownPage == gCurrentPage) {
    if (const SetupTreeNode* Focused = GetFocusedNode()) gCurrentItem = Focused->Item.Get();
  }
  App.CancelPointerCapture();
  ParkFocus(gShownPage);
  HideOnScreenKeyboard();
}

// Pages that cannot be seen need neither be composited nor keep their surfaces.
void PutOnTop(CView& Page) {
  Page.SetVisible(true);
  if (Page.GetNextSibling()) Page.BringToFront();
  const bool CoversScreen = AlphaOf(Page.GetBackgroundColor()) == ALPHA_OPAQUE &&
                            Page.GetWidth() >= Page.GetParent()->GetWidth() &&
                            Page.GetHeight() >= Page.GetParent()->GetHeight();
  for (SetupTreeNode* Other = GetFirstSetupTree(); Other && CoversScreen; Other = Other->Next) {
    if (Other->Widget && Other->GetView() != &Page) Other->GetView()->SetVisible(false);
  }
}

void FollowLanguageVariable() {
  if (const std::optional<UINT16> Language = FindLanguage(CachedBytes(gVariableCache, VARIABLE_INDEX_LANGUAGE)))
    SetHiiStringLanguage(gLanguages[*Language].AsciiCode.Get());
}

}  // namespace

void ShowSetupPage(SetupTreeNode* Page, SetupItem* FocusItem) {
  if (!Page || Page->IsExpired()) return;
  const TreeInUse Keep;
  HideTooltip();
  const bool Switching = Page != gShownPage;
  if (Switching) LeaveShownPage();
  gShownPage = Page;
  RefreshShownPage(Page, !Switching || UnparkFocus(Page));
  CView* View = Page->GetView();
  if (!View) {
    if (Page != gCurrentPage) ReturnToCurrentPage();
    return;
  }
  View->SetFocusCovered(false);
  PutOnTop(*View);
  RaiseOnScreenKeyboard();
  CCompositor::Instance().DefaultKeyView = View;
  if (!gPageTimer.IsActive()) gPageTimer.Start(PAGE_TIMER_TICKS);

  if (FocusItem && FocusItem->Node->GetRoot() == Page) FocusNode(FocusItem->Node);
  CApplication::Instance().GetFocusList().EnsureFocus();
}

void MakePageCurrent(SetupTreeNode* Page, SetupItem* FocusItem) {
  if (!Page) return;
  const SetupPage EarlierPage = std::exchange(gCurrentPage, Page);
  const Weak<SetupItem> EarlierItem = std::exchange(gCurrentItem, FocusItem ? FocusItem : Page->Item.Get());
  ShowSetupPage(Page, FocusItem);
  // A page that got no widget for want of memory takes no keys.
  if (!gCurrentPage || gCurrentPage->Widget || !EarlierPage) return;
  gCurrentPage = EarlierPage;
  gCurrentItem = EarlierItem;
  ReturnToCurrentPage();
}

void ReturnToCurrentPage() {
  // The item is noted when the page is left. On a page that was not, the focus has moved on since.
  ShowSetupPage(gCurrentPage, gShownPage == gCurrentPage ? nullptr : gCurrentItem.Get());
}

void RefreshFixedTreeTexts() {
  FollowLanguageVariable();
  for (SetupTreeNode* Page = GetFirstSetupTree(); Page; Page = Page->Next) UpdateSetupTreeTexts(Page);
  RefreshAfterValueChange();
  RefreshSetupTree(gShownPage);
}

void ForgetParkedFocus(const SetupTreeNode* Page) { delete FindParkedFocus(Page); }

UINT64 CountValueChanges() { return gValueChanges; }

void RefreshAfterValueChange() {
  ++gValueChanges;
  RebindAdvancedPages();
  RereadSetupTree(gCurrentPage);
  // The change may have hidden or greyed the question that had the focus.
  if (gCurrentPage == gShownPage) CApplication::Instance().GetFocusList().EnsureFocus();
}
