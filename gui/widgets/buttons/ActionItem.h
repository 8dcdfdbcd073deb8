// A picture that can be activated, and that shows whether the thing it switches is on.
#pragma once

#include "gui/widgets/pictures/ImageItem.h"

// The normal and the focused picture show it off, the hover and the hover-focused picture on.
class CActionItem : public CImageItem {
 public:
  void Activate() override;
  void UpdateAppearance() override;

  bool HandleKey(ORV_ACTION Action) override { return ActivateOnSelect(Action); }
  void OnClick(const PointerEvent& Event) override;

  bool Toggled = false;  // shown from the next UpdateAppearance on

 private:
  void Show(CView& Layer, const Picture& Shown) const;
};
