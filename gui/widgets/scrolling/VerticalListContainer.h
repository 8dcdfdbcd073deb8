// The scrolling column in which pages place their rows. It keeps the focused row in sight, and does not wrap.
#pragma once

#include "gui/widgets/scrolling/ScrollingList.h"

class CListLayout;

// The rows get their places before the next frame; code that needs them sooner calls GetFocusTarget()->FinishLayout().
class CVerticalListContainer final : public CScrollingList {
 public:
  static constexpr WidgetIdentity Identity{u"CVerticalListContainer"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  // For HandleKey: scrolls to the end like End, but only makes the last row the remembered one.
  static constexpr ORV_ACTION ACTION_SHOW_END = static_cast<ORV_ACTION>(25);

  CVerticalListContainer() : CScrollingList(TrackAxes::YOnly) {}

  // ListStart, ItemGap.
  void ApplyAttributes(AttributeList List) override;
  bool HandleKey(ORV_ACTION Action) override;
  void OnNotify(WIDGET_NOTIFY Code) override;

  // At once, and no further than it takes to show a part of the screen that belongs to a row.
  void ScrollToShow(const Rect& Area);

 protected:
  bool Build() override;

 private:
  const CView* RowAround(const CView* Item) const;
  const CView* RowToShow(const CView* Item) const;
  bool IsFirstQuestionRow(const CView& Row) const;
  void Step(Direction Way);
  CView* ScrollToEnd(Direction Way);
  void TurnPage(Direction Way);
  INT32 MeasurePage(Direction Way) const;
  void FocusFirstInSight();
  void RevealFocus();

  CListLayout* Layout = nullptr;
};
