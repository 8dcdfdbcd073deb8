/*
 * Shows a value as text and, where the layout asks for it, sizes the view to that text.
 * ApplyAttributes copies the view's fit flags to the inner text view, and those flags then decide
 * which way sizes flow. On a fitted axis FitViewToText sizes the view from the text; on the other
 * axis OnWidthChanged or OnHeightChanged sizes the text from the view.
 */
#include "gui/widgets/labels/Label.h"

#include "gui/widgets/labels/Caption.h"

namespace {

constexpr INT32 DEFAULT_TEXT_WIDTH = 300;

}  // namespace

bool CLabel::Build() {
  if (!CResponsiveWidget::Build()) return false;
  TextLabel = MakeCaption(ContentView);
  if (!TextLabel) return false;
  TextLabel->Restyle().VAlign = Alignment::Start;
  TextLabel->GetView()->SetFitHeight(true);
  TextLabel->GetView()->SetWidth(DEFAULT_TEXT_WIDTH);
  return true;
}

void CLabel::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    if (Property.Id == Attribute::TextAlign) TextLabel->Restyle().HAlign = Property.As<Alignment>();
    if (Property.Id == Attribute::TextVAlign) TextLabel->Restyle().VAlign = Property.As<Alignment>();
    if (Property.Id == Attribute::MinimumHeight) MinimumHeight = Property.Int();
    if (Property.Id == Attribute::MaxLines) TextLabel->Restyle().MaxLines = Property.Int();
  }
  ApplyFont(*TextLabel);
  if (BackgroundColors.Normal == 0) BackgroundColors.Normal = View->GetBackgroundColor();

  CView* Text = TextLabel->GetView();
  Text->SetFitHeight(View->GetFitHeight());
  Text->SetFitWidth(View->GetFitWidth());
  // With a fixed height, the laid-out height replaces the attribute's, so that ShowText can
  // restore it.
  if (!Text->GetFitHeight()) MinimumHeight = View->GetHeight();
}

void CLabel::SetValue(TypedValue NewValue) {
  CResponsiveWidget::SetValue(std::move(NewValue));
  if (Value) ShowText(ViewOf(ValueToText(Value, ValueKind)));
  FitViewToText();
}

void CLabel::ShowText(TextView Text) {
  // FitViewToText leaves a fixed height alone, so a label with text gets its kept height back
  // here.
  if (!Text.empty() && MinimumHeight != 0 && !TextLabel->GetView()->GetFitHeight()) View->SetHeight(MinimumHeight);
  TextLabel->SetText(Text);
}

void CLabel::FitViewToText() {
  CView* Text = TextLabel->GetView();
  const bool Empty = TextLabel->GetText().empty();
  if (Text->GetFitHeight()) {
    // With a minimum of 40 and an InsetY of 4, a text 50 high gives 58, and one 30 high gives 40.
    // An empty text folds the view to 0, whatever the minimum.
    const INT32 Height = Text->GetHeight() > MinimumHeight ? Text->GetHeight() + 2 * InsetY : MinimumHeight;
    View->SetHeight(Empty ? 0 : Height);
    // The view's height is set first, because the centring reads the inner height.
    if (TextLabel->GetStyle().VAlign == Alignment::Center) Text->SetY((GetInnerHeight() - Text->GetHeight()) / 2);
  }
  if (Text->GetFitWidth()) View->SetWidth(Empty ? 0 : Text->GetWidth() + 2 * InsetX);
}

void CLabel::UpdateAppearance() {
  SetTextColor(*TextLabel, TextColors[GetLook()]);
  ApplyBackground(GetLook());
}

void CLabel::OnClick(const PointerEvent& /*Event*/) {
  if (!IsEnabled()) return;
  UpdateAppearance();
  Report({.Code = WIDGET_EVENT_LABEL_CLICKED});
}

void CLabel::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  // A text that fits its own width sets the view's width, so it must not take the width back from
  // the view.
  if (!TextLabel->GetView()->GetFitWidth()) TextLabel->GetView()->SetWidth(GetInnerWidth());
}

void CLabel::OnHeightChanged() {
  CResponsiveWidget::OnHeightChanged();
  if (!TextLabel->GetView()->GetFitHeight()) TextLabel->GetView()->SetHeight(GetInnerHeight());
}
