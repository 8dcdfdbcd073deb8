// One node of a collapsible tree in a vertical list: a title row with an expander and a button, and children below it.
#pragma once

#include "gui/widgets/base/FocusWalk.h"
#include "gui/widgets/base/SetupItemWidget.h"

class CVerticalListContainer;

// Enter and a click on the button report WIDGET_EVENT_ACTIVATED with the Number 0; the focus is reported too.
class CTreeNodeContainer final : public CResponsiveWidget {
 public:
  static constexpr WidgetIdentity Identity{u"CTreeNodeContainer"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  // Expandable, ExpandedImage, CollapsedImage, NodeButtonImage, NodeButtonImageHover; TextColor, TextAlign, TextVAlign
  // and TextX of the title. The focused and the hover Background replace the title row's white veils. MarginLeft adds
  // to the indent, MarginTop lies above and below, MarginBottom between the children.
  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;
  // Collapses the node. A greyed one is hidden too.
  void SetState(WidgetState NewState) override;
  CView* GetFocusTarget() override { return Children; }

  bool HasDrawing() const override;
  void Draw(Canvas& Target) override;
  void UpdateAppearance() override { View->Invalidate(); }

  void OnClick(const PointerEvent& Event) override;
  void OnMiddleDown(const PointerEvent& /*Event*/) override {}
  void OnPointerHover(const PointerEvent& Event) override;
  void OnPointerLeave(const PointerEvent& Event) override;
  bool HandleKey(ORV_ACTION Action) override;
  void OnFocusGained() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnNotify(WIDGET_NOTIFY Code) override;

 protected:
  bool Build() override;

 private:
  class CTreeLayout;

  void ApplyOwnAttribute(const LayoutProperty& Property);
  void PlaceChildren();
  void SetExpanded(bool Expand);
  void DrawIcon(Canvas& Target, UINT16 ImageId, Alignment Side) const;
  INT32 GetRowHeight() const;

  // ---- TreeNavigation.cpp
  CTreeNodeContainer* FindNeighbour(Direction Way) const;
  CTreeNodeContainer* FindChildNode(Direction Way) const;
  CVerticalListContainer* FindList() const;
  void TurnPage(Direction Way);
  void OnWholeTreeRequest(bool Expand);

  CView* Children = nullptr;  // the title, then the children
  CTextLabel* Title = nullptr;
  INT32 ContentHeight = 0;
  UINT16 CollapsedIcon = 0, ExpandedIcon = 0, ButtonIcon = 0, ButtonHoverIcon = 0;
  bool Expandable = false, Expanded = false, ButtonHovered = false;
};
