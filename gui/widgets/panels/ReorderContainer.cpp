/*
 * Places the visible children from left to right in rows and starts a new row when the next one no
 * longer fits. The attributes set the layout's start and gaps, and a pointer release hands the
 * drag to the layout to drop. Keys arrive through HandleKey or, from a child, as notifications
 * that OnNotify turns back into actions; what HandleKey refuses goes on to the owner.
 */
#include "gui/widgets/panels/ReorderContainer.h"

#include "gui/core/loop/FocusList.h"
#include "gui/core/render/Display.h"
#include "gui/widgets/base/FocusWalk.h"
#include "gui/widgets/layouts/DragSortLayout.h"

class CReorderContainer::CReorderLayout final : public CDragSortLayout {
 public:
  Point Start;
  INT32 ColumnGap = 0, RowGap = 0;

 private:
  void FillSlots(CView& Container) override {
    Point Slot = Start;
    INT32 RowHeight = 0;
    for (CView* Child = Container.GetFirstInOrder(); Child; Child = Child->GetNextInOrder()) {
      if (!Child->GetVisible()) continue;
      // The gap counts after the last column too. With Start.X 5, a gap of 5 and children 30 wide,
      // a container of 100 takes two a row: the third would need 75 + 30 + 5 = 110.
      if (Slot.X + Child->GetWidth() + ColumnGap > Container.GetWidth()) {
        Slot = {Start.X, Slot.Y + std::exchange(RowHeight, 0) + RowGap};
      }
      // The range for the child's top left corner that keeps it inside the margins. In a container
      // of 200, a child 40 wide with Start.X 10 gets 10 to 150, so its right edge stops at 190.
      const Point Slack{Container.GetWidth() - Child->GetWidth(), Container.GetHeight() - Child->GetHeight()};
      PutInSlot(*Child, Slot, {Start.X, Start.Y, Slack.X - Start.X, Slack.Y - Start.Y});
      RowHeight = std::max(RowHeight, Child->GetHeight());
      Slot.X += Child->GetWidth() + ColumnGap;
    }
  }
};

bool CReorderContainer::Build() {
  ReorderLayout = CItemsPanel::Build() ? ItemsView->MakeLayout<CReorderLayout>() : nullptr;
  return ReorderLayout != nullptr;
}

void CReorderContainer::ApplyAttributes(AttributeList List) {
  CItemsPanel::ApplyAttributes(List);
  ReorderLayout->Start = {ScaleX(MarginLeft), ScaleY(MarginTop)};
  ReorderLayout->ColumnGap = ScaleX(MarginRight);
  ReorderLayout->RowGap = ScaleY(MarginBottom);
  // The fields set above are plain values and move nothing until the layout runs again.
  ItemsView->Relayout();
}

void CReorderContainer::OnPointerUp(const PointerEvent& /*Event*/) { ReorderLayout->Drop(*ItemsView); }

bool CReorderContainer::HandleKey(ORV_ACTION Action) {
  CFocusList& Focus = GetFocusList();
  switch (Action) {
    case ORV_ACTION_LEFT:
    case ORV_ACTION_UP: return GiveFocus(Focus.Neighbour(FocusStep::Earlier));
    case ORV_ACTION_RIGHT:
    case ORV_ACTION_DOWN: return GiveFocus(Focus.Neighbour(FocusStep::Later));
    case ORV_ACTION_HOME: GiveFocus(CFocusList::OutermostIn(*ItemsView, true)); return true;
    case ORV_ACTION_END: return GiveFocus(CFocusList::OutermostIn(*ItemsView, false));
    default: return false;
  }
}

// Most children turn the arrow keys into notifications, so HandleKey alone would never see them.
void CReorderContainer::OnNotify(WIDGET_NOTIFY Code) {
  if (Code == WIDGET_NOTIFY_FOCUS_GAINED) return RememberFocusedChild();
  const std::optional<ORV_ACTION> Key = KeyOf(Code);
  if (!Key) return CItemsPanel::OnNotify(Code);
  // NEXT steps like the right arrow, but the owner gets the original Code when the step fails.
  if (!HandleKey(Key == ORV_ACTION_NEXT ? ORV_ACTION_RIGHT : *Key)) View->NotifyOwnerAncestor(Code);
}
