// A picture with an overlay for the pointer, and the same with a short text laid over it.
#pragma once

#include "gui/core/text/TextLabel.h"
#include "gui/widgets/base/SetupItemWidget.h"

class CImageItem : public CResponsiveWidget {
 public:
  void ApplyAttributes(AttributeList List) override;
  CView* GetFocusTarget() override { return PictureView; }
  void UpdateAppearance() override;

  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnClick(const PointerEvent& Event) override;

  CView* PictureView = nullptr;
  CView* HoverView = nullptr;  // lies over it

 protected:
  bool Build() override;
};

class CImageTextItem : public CImageItem {
 public:
  void ApplyAttributes(AttributeList List) override;
  void SetValue(TypedValue NewValue) override;

  CTextLabel* Title = nullptr;

 protected:
  bool Build() override;

 private:
  static constexpr Point CENTRED{-1, -1};

  Point TitlePlace = CENTRED;
};
