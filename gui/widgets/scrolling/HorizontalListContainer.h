// A scrolling row of items, such as the tab bar. The arrow keys go along it, and round its ends unless told not to.
#pragma once

#include "gui/widgets/scrolling/ScrollingList.h"

class CListLayout;

class CHorizontalListContainer final : public CScrollingList {
 public:
  static constexpr WidgetIdentity Identity{u"CHorizontalListContainer"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  CHorizontalListContainer() : CScrollingList(TrackAxes::Both) {}

  // ListStart, ItemGap, SelectOnFocus, NoWrap.
  void ApplyAttributes(AttributeList List) override;
  bool HandleKey(ORV_ACTION Action) override;
  void OnNotify(WIDGET_NOTIFY Code) override;

 protected:
  bool Build() override;

 private:
  bool Step(Direction Way);

  CListLayout* ItemsLayout = nullptr;
  bool SelectOnFocus = false;  // an item that an arrow key reaches is also activated
  bool NoWrap = false;
};
