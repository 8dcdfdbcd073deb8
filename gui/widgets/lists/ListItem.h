// Labels that can be activated: the row of a list box, and the same standing free on a page.
#pragma once

#include "gui/widgets/labels/Label.h"

class CListItemBase : public CLabel {
 public:
  static constexpr WidgetIdentity Identity{u"CListItemBase"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  void ApplyAttributes(AttributeList List) override;
  CView* GetFocusTarget() override { return nullptr; }
  void SetClickHandler(CClickHandler Handler, UINT32 Index);

  void Activate() override { ClickHandler(RowIndex); }
  void OnClick(const PointerEvent& /*Event*/) override { Activate(); }
  // The focused look without the focus, which stays with the list.
  void SetHighlighted(bool Highlighted);

 protected:
  bool Build() override;

 private:
  CClickHandler ClickHandler;
  UINT32 RowIndex = 0;
};

class CListItem : public CListItemBase {
 public:
  bool HandleKey(ORV_ACTION Action) override { return Action != ORV_ACTION_NEXT && ActivateOnSelect(Action); }

 protected:
  bool Build() override;
};
