#include "gui/widgets/buttons/ActionItem.h"

void CActionItem::Activate() {
  ReportIfActive({.Code = WIDGET_EVENT_ACTIVATED});
  UpdateAppearance();
}

void CActionItem::OnClick(const PointerEvent& /*Event*/) {
  if (IsEnabled()) Activate();
}

// All its pictures come from the package of the normal one.
void CActionItem::Show(CView& Layer, const Picture& Shown) const {
  Layer.ShowPicture({Shown.ImageId, Pictures.Normal.Package});
}

void CActionItem::UpdateAppearance() {
  const Look Own = GreyedLook ? Look::Greyed : GetLook();
  const bool Pointed = Own == Look::Hover || Own == Look::HoverFocused;
  if (Pointed && !Pictures.Hover) return;

  if (Toggled) {
    Show(*PictureView, Pointed ? Pictures.HoverFocused : Pictures.Hover);
  } else {
    Show(*PictureView, Pointed || Own == Look::Focused ? Pictures.Focused : Pictures.Normal);
  }
  if (Toggled && Own == Look::Focused && Pictures.Hover) {
    Show(*HoverView, Pictures.Focused);
  } else {
    HoverView->SetShowImage(false);
  }
}
