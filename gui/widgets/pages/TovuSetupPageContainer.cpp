#include "gui/widgets/pages/TovuSetupPageContainer.h"

#include "gui/widgets/scrolling/HorizontalListContainer.h"
#include "platform/base/Scope.h"

void CTovuSetupPageContainer::OnNotify(WIDGET_NOTIFY Code) {
  switch (Code) {
    case WIDGET_NOTIFY_KEY_LEFT: return SendToTabBar(ORV_ACTION_LEFT);
    case WIDGET_NOTIFY_KEY_RIGHT: return SendToTabBar(ORV_ACTION_RIGHT);
    case WIDGET_NOTIFY_KEY_DOWN:
      // From a tab, Down leads into its page.
      if (View->GetTag() && View->GetTag()->OwnerAs<CHorizontalListContainer>())
        View->GetInnermostTag()->HandleKey(ORV_ACTION_SELECT);
      return;
    case WIDGET_NOTIFY_KEY_NEXT: return View->NotifyOwnerAncestor(Code);
    case WIDGET_NOTIFY_FOCUS_GAINED: TakeFocusNews(); return ReportFocusedItem();
    default: return;
  }
}

void CTovuSetupPageContainer::SendToTabBar(ORV_ACTION Action) {
  if (InTabBar) return;
  const ScopedValue Guard{InTabBar, true};
  for (CView& Child : ContentView->Children()) {
    if (!Child.OwnerAs<CHorizontalListContainer>()) continue;
    Child.HandleKey(Action);
    return;
  }
}

void CTovuSetupPageContainer::ReportFocusedItem() {
  if (!View->GetTag() || !View->GetTag()->OwnerAs<CPageContainer>()) return;
  CWidget* Innermost = View->GetInnermostTag()->GetOwner();
  if (const CSetupItemWidget* Item = Innermost ? Innermost->AsSetupItem() : nullptr) {
    Report({.Code = WIDGET_EVENT_FOCUS_ITEM, .FocusedItem = Item->GetEngineHandle()});
  }
}
