#include "gui/widgets/buttons/CheckBox.h"

#include "artwork/Controls.h"
#include "engine/lib/HiiString.h"
#include "gui/widgets/labels/Caption.h"
#include "strings/Controls.h"

namespace {

using A = Attribute;

constexpr INT32 LEGEND_FONT_SIZE = 14;
constexpr Argb LEGEND_COLOR = 0xFFF2B700;

constexpr PictureAttributes CHECKED_IDS{
    .File = {A::CheckedFile, A::CheckedFileFocused, A::CheckedFileGreyed, A::CheckedFileHover,
             A::CheckedFileHoverFocused},
    .Package = {A::CheckedPackage, A::CheckedPackageFocused, A::CheckedPackageGreyed, A::CheckedPackageHover,
                A::CheckedPackageHoverFocused},
    .Image = {A::CheckedImage, A::CheckedImageFocused, A::CheckedImageGreyed, A::CheckedImageHover,
              A::CheckedImageHoverFocused},
};
constexpr PictureAttributes UNCHECKED_IDS{
    .File = {A::UncheckedFile, A::UncheckedFileFocused, A::UncheckedFileGreyed, A::UncheckedFileHover,
             A::UncheckedFileHoverFocused},
    .Package = {A::UncheckedPackage, A::UncheckedPackageFocused, A::UncheckedPackageGreyed, A::UncheckedPackageHover,
                A::UncheckedPackageHoverFocused},
    .Image = {A::UncheckedImage, A::UncheckedImageFocused, A::UncheckedImageGreyed, A::UncheckedImageHover,
              A::UncheckedImageHoverFocused},
};

}  // namespace

CCheckBox::CCheckBox()
    : CheckedPictures{{PICTURE_SWITCH_ON},
                      {PICTURE_SWITCH_ON_FOCUSED},
                      {PICTURE_SWITCH_ON_GREYED},
                      {PICTURE_SWITCH_ON_HOVER},
                      {PICTURE_SWITCH_ON_HOVER_FOCUSED}},
      UncheckedPictures{{PICTURE_SWITCH_OFF},
                        {PICTURE_SWITCH_OFF_FOCUSED},
                        {PICTURE_SWITCH_OFF_GREYED},
                        {PICTURE_SWITCH_OFF_HOVER},
                        {PICTURE_SWITCH_OFF_HOVER_FOCUSED}} {}

bool CCheckBox::Build() {
  if (!CResponsiveWidget::Build()) return false;
  Track = CView::Create(ContentView);
  for (CTextLabel** Legend : {&LeftLegend, &RightLegend}) {
    *Legend = MakeLineCaption(Track, LEGEND_FONT_SIZE, Alignment::Center);
    if (!*Legend) return false;
    SetTextColor(**Legend, LEGEND_COLOR);
  }
  return true;
}

void CCheckBox::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    if (Property.Id == A::SwitchStyle) Style = Property.As<SwitchStyle>();
    ApplyPicture(Property, CHECKED_IDS, CheckedPictures);
    ApplyPicture(Property, UNCHECKED_IDS, UncheckedPictures);
  }
  ShowLegends();
  UpdateAppearance();
}

void CCheckBox::SetValue(TypedValue NewValue) {
  CResponsiveWidget::SetValue(std::move(NewValue));
  if (Value) Checked = Value.As<UINT8>() != 0;
  ShowLegends();  // the language may have changed
  UpdateAppearance();
}

void CCheckBox::ShowLegends() {
  const auto Show = [this](CTextLabel& Legend, EFI_STRING_ID OnOff, EFI_STRING_ID FanMode) {
    if (Style == SwitchStyle::NoLegends) return Legend.SetText(u"");
    Legend.SetText(ViewOf(GetHiiString(Style == SwitchStyle::OnOff ? OnOff : FanMode)));
  };
  Show(*LeftLegend, STR_SWITCH_ON, STR_SWITCH_PWM);
  Show(*RightLegend, STR_SWITCH_OFF, STR_SWITCH_DC);
}

// A look that lacks one of its two pictures borrows the normal ones, so that the track never shows the wrong state.
void CCheckBox::UpdateAppearance() {
  const Look Own = GreyedLook ? Look::Greyed : GetLook();
  const Look Shown = CheckedPictures[Own] && UncheckedPictures[Own] ? Own : Look::Normal;
  Track->ShowPicture(Checked ? CheckedPictures[Shown] : UncheckedPictures[Shown]);
  for (CTextLabel* Legend : {LeftLegend, RightLegend}) SetTextColor(*Legend, TextColors[Own]);
}

void CCheckBox::Activate() {
  if (View->GetFocusable()) Report({.Code = WIDGET_EVENT_ACTIVATED, .Number = !Checked});
}

// Only the half of the other state reacts.
void CCheckBox::OnClick(const PointerEvent& Event) {
  const INT32 Middle = View->GetWidth() / 2;
  if (IsEnabled() && (Checked ? Event.X > Middle : Event.X < Middle)) Activate();
}

void CCheckBox::OnPointerHover(const PointerEvent& Event) {
  if (!NoticesHover()) return;
  CResponsiveWidget::OnPointerHover(Event);
  ReportIfActive({.Code = WIDGET_EVENT_POINTER_ENTER, .Number = 0});
}

void CCheckBox::OnPointerLeave(const PointerEvent& Event) {
  if (!NoticesLeave()) return;
  CResponsiveWidget::OnPointerLeave(Event);
  ReportIfActive({.Code = WIDGET_EVENT_POINTER_LEAVE, .Number = 1});
}

void CCheckBox::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  Track->SetWidth(GetInnerWidth());
  const INT32 Half = GetInnerWidth() / 2;
  for (CTextLabel* Legend : {LeftLegend, RightLegend}) Legend->GetView()->SetWidth(Half);
  RightLegend->GetView()->SetX(Half);
}

void CCheckBox::OnHeightChanged() {
  CResponsiveWidget::OnHeightChanged();
  for (CView* Layer : {Track, LeftLegend->GetView(), RightLegend->GetView()}) Layer->SetHeight(GetInnerHeight());
}
