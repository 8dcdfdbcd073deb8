#include "gui/widgets/buttons/Button.h"

#include "gui/widgets/labels/Caption.h"

namespace {

// Beside an icon: where the left one of the two starts, where the right one starts beyond the other's width, and what
// a fitted button adds to their widths.
constexpr INT32 LEADING_X = 2, TRAILING_GAP = 5, FITTED_EXTRA_WIDTH = 9;
constexpr INT32 FITTED_EXTRA_HEIGHT = 4;

constexpr UINT8 MARKED_ALPHA = 0x14;

}  // namespace

bool CButton::Build() {
  if (!CResponsiveWidget::Build()) return false;
  Icon = CView::Create(ContentView);
  Face = CView::Create(ContentView);
  Title = MakeCaption(Face);
  if (!Icon || !Title) return false;
  Title->GetView()->SetFitToChildren(true);
  Title->GetView()->SetFitHeight(true);
  View->SetFocusable(true);
  return true;
}

void CButton::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) ApplyButtonAttribute(Property);
  ApplyFont(*Title);

  CView* Text = Title->GetView();
  if (BackgroundColors.Normal == 0) BackgroundColors.Normal = View->GetBackgroundColor();
  if (TitleBackground == 0) TitleBackground = Text->GetBackgroundColor();
  Text->SetSize(View->GetWidth() - Text->GetX(), View->GetHeight());
}

void CButton::ApplyButtonAttribute(const LayoutProperty& Property) {
  CView* Text = Title->GetView();
  switch (Property.Id) {
    case Attribute::TextAlign:
      Title->Restyle().HAlign = Property.As<Alignment>();
      return Text->SetHAlign(Property.As<Alignment>());
    case Attribute::TextVAlign: return Text->SetVAlign(Property.As<Alignment>());
    case Attribute::TextX: Text->SetAlignOffsetX(Property.Int()); return Text->SetX(Property.Int());
    case Attribute::FitHeight: Text->SetFitToChildren(false); return Face->SetFitHeight(true);
    case Attribute::WrapTitle: Text->SetFitToChildren(false); return Text->SetFitHeight(true);
    case Attribute::MaxLines: Title->Restyle().MaxLines = Property.Int(); return;
    case Attribute::FitToChildren: return Text->SetFitToChildren(Property.Flag());
    case Attribute::FaceFitToChildren: Fitted = Property.Flag(); return;
    case Attribute::IconSize: return Icon->SetSize(Property.Int(), Property.Int());
    case Attribute::NominalWidth: NominalWidth = Property.Int(); return View->SetWidth(NominalWidth);
    case Attribute::IconPlacement: Placement = Property.As<IconPlacement>(); return;
    case Attribute::ActivateOnFocus: ActivateOnFocus = Property.Flag(); return;
    case Attribute::TitleBackground: TitleBackground = Property.Color(); return;
    case Attribute::TitleFocusedBackground: TitleFocusedBackground = Property.Color(); return;
    case Attribute::ReportUnfocusable: ReportUnfocusable = Property.Flag(); return;
    case Attribute::ReportPointer: ReportPointer = Property.Flag(); return;
    default: return;
  }
}

void CButton::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  Face->SetWidth(GetInnerWidth());
}

void CButton::OnHeightChanged() {
  CResponsiveWidget::OnHeightChanged();
  Face->SetHeight(GetInnerHeight());
}

// ---- The title and its layout

void CButton::SetValue(TypedValue NewValue) {
  CResponsiveWidget::SetValue(std::move(NewValue));
  if (const PoolString Text = ValueToText(Value, ValueKind)) SetTitle(ViewOf(Text));
}

void CButton::SetTitle(TextView Text) {
  switch (Placement) {
    case IconPlacement::Left:
    case IconPlacement::Right: return ShowTitleBesideIcon(Text);
    case IconPlacement::Above: return ShowTitleBelowIcon(Text);
    default: return ShowTitleAlone(Text);
  }
}

bool CButton::HasIcons() const {
  return std::ranges::any_of(ALL_LOOKS, [this](Look Which) { return static_cast<bool>(Icons[Which]); });
}

void CButton::WrapTitle(TextView Text, INT32 Room) {
  Face->SetWidth(Room);
  Title->GetView()->SetWidth(Room);
  Title->SetText(Text);
}

// The offset of the content is kept on both sides.
void CButton::FitWidth(INT32 BesideTitle) {
  View->SetWidth(Title->GetView()->GetWidth() + BesideTitle + 2 * ContentView->GetX());
  Face->SetWidth(Title->GetView()->GetWidth());
}

void CButton::ShowTitleAlone(TextView Text) {
  CView* Label = Title->GetView();
  Fitted ? WrapTitle(Text, NominalWidth) : Title->SetText(Text);
  if (Fitted) {
    FitWidth(0);
  } else if (View->GetFitHeight() && Label->GetHeight() > View->GetHeight()) {
    View->SetHeight(Label->GetHeight() + FITTED_EXTRA_HEIGHT);
  }
}

void CButton::ShowTitleBesideIcon(TextView Text) {
  CView* Label = Title->GetView();
  const INT32 Margins = 2 * ContentView->GetX() + Label->GetX();
  WrapTitle(Text, Fitted ? NominalWidth : View->GetWidth() - Margins - TRAILING_GAP - Icon->GetWidth());
  if (!HasIcons()) return FitWidth(0);
  if (Fitted) FitWidth(Icon->GetWidth() + FITTED_EXTRA_WIDTH);
  Face->SetWidth(Label->GetWidth());

  const auto [Leading, Trailing] = Placement == IconPlacement::Left ? std::pair{Icon, Face} : std::pair{Face, Icon};
  Leading->SetX(LEADING_X);
  Trailing->SetX(Leading->GetWidth() + TRAILING_GAP);
  const INT32 Middle = View->GetHeight() / 2;
  Label->SetY(Middle - Label->GetHeight() / 2);
  if (Icon->GetHeight() < View->GetHeight()) Icon->SetY(Middle - Icon->GetHeight() / 2);
}

void CButton::ShowTitleBelowIcon(TextView Text) {
  CView* Label = Title->GetView();
  WrapTitle(Text, NominalWidth);
  if (!HasIcons()) return;
  View->SetSize(NominalWidth, Icon->GetHeight() + Label->GetHeight());
  Icon->SetPosition({NominalWidth / 2 - Icon->GetWidth() / 2, 0});
  Face->SetPosition({0, Icon->GetHeight()});
  Face->SetSize(NominalWidth, Label->GetHeight());
  Label->SetPosition({NominalWidth / 2 - Label->GetWidth() / 2, 0});
}

// ---- Looks

void CButton::UpdateMarked() {
  CResponsiveWidget::UpdateMarked();
  UpdateAppearance();
}

void CButton::UpdateAppearance() {
  const Look Own = GreyedLook ? Look::Greyed : GetLook();
  const bool OnlyMarked = Marked && Own == Look::Normal;
  ApplyBoxColors(Own);
  OnlyMarked ? ShowMarkedFace() : ShowFace(Own);
  SetTextColor(*Title, OnlyMarked ? AccentColor : TextColors[Own]);

  const Look Shown = OnlyMarked ? Look::Focused : Own;
  if (Shown == Look::Normal || Shown == Look::Hover) {
    Title->GetView()->SetBackgroundColor(TitleBackground);
  } else if (Shown != Look::Greyed && TitleFocusedBackground != 0) {
    Title->GetView()->SetBackgroundColor(TitleFocusedBackground);
  }
  if (Placement != IconPlacement::None && Icons[Shown]) Icon->ShowPicture(Icons[Shown]);
}

void CButton::ShowFace(Look Which) {
  if (Pictures[Which]) return Face->ShowPicture(Pictures[Which]);
  if (Which == Look::Normal) Face->SetShowImage(false);
  ApplyBackground(Which);
}

void CButton::ShowMarkedFace() {
  if (Pictures.Focused) return Face->ShowPicture(Pictures.Focused);
  if (BackgroundColors.Focused != 0) View->SetBackgroundColor(WithAlpha(BackgroundColors.Focused, MARKED_ALPHA));
}

// ---- Keys, pointer and focus

void CButton::Activate() {
  ReportPointerLeft();
  if (ReportUnfocusable || View->GetFocusable()) ReportIfBound({.Code = WIDGET_EVENT_ACTIVATED});
  UpdateAppearance();
}

void CButton::ReportPointerLeft() {
  if (ReportPointer) ReportIfActive({.Code = WIDGET_EVENT_POINTER_LEAVE, .Number = 1});
}

bool CButton::HandleKey(ORV_ACTION Action) { return ActivateOnSelect(Action); }

void CButton::OnClick(const PointerEvent& /*Event*/) {
  if (IsEnabled() && !ActivateOnFocus) Activate();
}

void CButton::OnPointerHover(const PointerEvent& Event) {
  if (!NoticesHover()) return;
  CResponsiveWidget::OnPointerHover(Event);
  CWidget::OnPointerHover(Event);
  if (ReportPointer) ReportIfActive({.Code = WIDGET_EVENT_POINTER_ENTER, .Number = 0});
}

void CButton::OnPointerLeave(const PointerEvent& Event) {
  if (!NoticesLeave()) return;
  CResponsiveWidget::OnPointerLeave(Event);
  CWidget::OnPointerLeave(Event);
  ReportPointerLeft();
}

void CButton::OnFocusGained() {
  CResponsiveWidget::OnFocusGained();
  if (!ActivateOnFocus) {
    ReportIfActive({.Code = WIDGET_EVENT_FOCUS_GAINED, .Number = 1});
  } else if (IsEnabled()) {
    Activate();
  }
}

void CButton::OnFocusLost() {
  Hovered = false;
  CResponsiveWidget::OnFocusLost();
  ReportPointerLeft();
  ReportIfActive({.Code = WIDGET_EVENT_FOCUS_LOST, .Number = 0});
}
