// A text with an icon beside it and, under the pointer, a small badge at its right end that removes it.
#pragma once

#include "gui/widgets/buttons/Button.h"

// The Number of the WIDGET_EVENT_ACTIVATED that the item reports.
enum ICON_TEXT_COMMAND : UINT32 {
  ICON_TEXT_REMOVE = 0,  // Delete, or a click on the badge
  ICON_TEXT_CHOOSE = 3,  // F4, or the middle button
};

// Any other click is reported as WIDGET_EVENT_LABEL_CLICKED, and the focus as WIDGET_EVENT_FOCUS_GAINED.
class CIconTextItem final : public CResponsiveWidget {
 public:
  // TextAlign, TextVAlign, TextX, FitHeight and FitToChildren of the text; FaceFitToChildren, NominalWidth, IconSize,
  // IconPlacement, TitleBackground, TitleFocusedBackground, BadgeImage, BadgeImageHover.
  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;
  void Activate() override;
  void UpdateAppearance() override;
  void UpdateMarked() override;

  void OnClick(const PointerEvent& Event) override;
  void OnMiddleDown(const PointerEvent& Event) override;
  void OnPointerHover(const PointerEvent& Event) override;
  void OnPointerLeave(const PointerEvent& Event) override;
  bool HandleKey(ORV_ACTION Action) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool Build() override;

 private:
  void ApplyOwnAttribute(const LayoutProperty& Property);
  bool HasIconPlace() const { return Placement == IconPlacement::Left || Placement == IconPlacement::Right; }
  void FitAroundText();
  void PlaceBadge();
  void ShowBackground(Look Which);
  bool IsAtRightEnd(const PointerEvent& Event) const;
  void Send(ICON_TEXT_COMMAND Command);

  CView *IconView = nullptr, *TextView = nullptr, *BadgeView = nullptr;
  CTextLabel* Label = nullptr;
  IconPlacement Placement = IconPlacement::None;
  INT32 TextWidth = 200;
  Argb LabelBackground = 0, LabelHotBackground = 0;
  UINT16 BadgeImage = 0, BadgeHoverImage = 0;
  bool BadgeHovered = false;
};
