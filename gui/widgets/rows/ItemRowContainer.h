// One row of a page: places a prompt and its value, and lights a band behind them for the focus and the pointer.
#pragma once

#include "gui/widgets/base/FocusWalk.h"
#include "gui/widgets/base/SetupItemWidget.h"

class CButton;
class CRowLayout;

enum class RowMode : UINT8 {
  Plain = 0,       // Left, Right and Tab are passed on
  FocusGroup = 1,  // they go round the row's children
  Mirrored = 3,    // placed from the right; Left and Right go round, Tab is passed on
};

// The band has the focused or the hover Background, and a bar in AccentColor while it has the focus. A focused picture
// takes its place. Reports WIDGET_EVENT_ROW_ENTERED and WIDGET_EVENT_ROW_LEFT.
class CItemRowContainer final : public CSetupItemWidget {
 public:
  static constexpr WidgetIdentity Identity{u"CItemRowContainer"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  // RowMode. The left and top margins are the first child's place, the right and bottom ones the gaps.
  void ApplyAttributes(AttributeList List) override;
  CView* GetFocusTarget() override { return RowView; }

  bool HandleKey(ORV_ACTION /*Action*/) override { return false; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnNotify(WIDGET_NOTIFY Code) override;
  void OnClick(const PointerEvent& Event) override;

 protected:
  bool Build() override;

 private:
  CButton* OnlyButton() const;
  void StepOrPassOn(WIDGET_NOTIFY Code, bool Steps);
  void OnChildFocus(bool Gained);
  void ShowHighlight(bool Lit);

  CView* Highlight = nullptr;
  CView* FocusBar = nullptr;
  CView* RowView = nullptr;
  CRowLayout* ItemLayout = nullptr;
  RowMode Mode = RowMode::Plain;
  bool ChildFocused = false;
};
