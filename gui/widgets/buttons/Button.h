// The push button: a title on a face that follows the look, with an icon beside or above it.
#pragma once

#include "gui/core/text/TextLabel.h"
#include "gui/widgets/base/SetupItemWidget.h"

// Where the icon lies, seen from the title.
enum class IconPlacement : UINT8 { None, Left, Right, Above };

class CButton : public CResponsiveWidget {
 public:
  static constexpr WidgetIdentity Identity{u"CButton"};
  const WidgetIdentity* GetIdentity() const override { return &Identity; }

  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;
  // Shows the text and lays the button out around it.
  void SetTitle(TextView Text);
  CView* GetFocusTarget() override { return Face; }

  void Activate() override;
  void UpdateAppearance() override;
  void UpdateMarked() override;

  bool HandleKey(ORV_ACTION Action) override;
  void OnClick(const PointerEvent& Event) override;
  void OnPointerHover(const PointerEvent& Event) override;
  void OnPointerLeave(const PointerEvent& Event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  // For a button inside another widget, which keeps the focus to itself: unfocusable, and reporting all the same.
  template <auto Method, class T>
  void EmbedIn(T* Outer) {
    ReportTo<Method>(Outer);
    SetFocusable(false);
    ReportUnfocusable = true;
  }

  CTextLabel* Title = nullptr;
  CView* Face = nullptr;
  CView* Icon = nullptr;

 protected:
  bool Build() override;

 private:
  void ApplyButtonAttribute(const LayoutProperty& Property);
  bool HasIcons() const;
  void WrapTitle(TextView Text, INT32 Room);
  void FitWidth(INT32 BesideTitle);
  void ShowTitleAlone(TextView Text);
  void ShowTitleBesideIcon(TextView Text);
  void ShowTitleBelowIcon(TextView Text);
  void ShowFace(Look Which);
  void ShowMarkedFace();
  void ReportPointerLeft();

  IconPlacement Placement = IconPlacement::None;
  INT32 NominalWidth = 200;  // in which the title is laid out
  bool Fitted = false;       // the width follows the title
  Argb TitleBackground = 0, TitleFocusedBackground = 0;
  bool ActivateOnFocus = false;  // and then not by a click
  bool ReportUnfocusable = false, ReportPointer = false;
};
