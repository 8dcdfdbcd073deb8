#include "gui/widgets/rows/TreeNodeContainer.h"

#include "gui/core/render/Display.h"
#include "gui/core/text/TextLabel.h"
#include "platform/canvas/Canvas.h"

namespace {

constexpr INT32 ROW_HEIGHT = 23, INDENT = 20, TITLE_FONT_SIZE = 20;
constexpr Argb TITLE_COLOR = 0xFFFFFFFF, FOCUS_VEIL = 0x55FFFFFF, HOVER_VEIL = 0x33FFFFFF;

// The button lies at the right end of the title row. It lights up over a smaller area than it can be clicked in.
constexpr INT32 BUTTON_MARGIN = 5, BUTTON_CLICK_WIDTH = 23, BUTTON_HOVER_WIDTH = 10;
constexpr INT32 BUTTON_HOVER_TOP = 7, BUTTON_HOVER_BOTTOM = 21;

bool WantsShowing(const CView& Child) {
  const CSetupItemWidget* Item = Child.GetOwner() ? Child.GetOwner()->AsSetupItem() : nullptr;
  if (!Item) return true;
  return Child.OwnerAs<CTreeNodeContainer>() ? Item->IsEnabled() : Item->GetState() != WidgetState::Hidden;
}

}  // namespace

class CTreeNodeContainer::CTreeLayout final : public CLayout {
 public:
  explicit CTreeLayout(CTreeNodeContainer& Owner) : Node(Owner) {}
  void Layout(CView& /*Container*/) override { Node.PlaceChildren(); }

 private:
  CTreeNodeContainer& Node;
};

bool CTreeNodeContainer::Build() {
  if (!CResponsiveWidget::Build()) return false;
  Children = CView::Create(ContentView);
  Title = MakeWidget<CTextLabel>(Children);
  if (!Title) return false;
  Title->Restyle().FontSize = ScaleY(TITLE_FONT_SIZE);
  Title->Restyle().MultiLine = false;
  Title->GetView()->SetColor(TITLE_COLOR);
  Title->GetView()->SetFitWidth(true);
  Title->GetView()->SetHeight(GetRowHeight());
  return Children->MakeLayout<CTreeLayout>(*this) != nullptr;
}

INT32 CTreeNodeContainer::GetRowHeight() const { return ScaleY(ROW_HEIGHT); }

void CTreeNodeContainer::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) ApplyOwnAttribute(Property);
  ApplyFont(*Title);
  Children->Relayout();
  OnHeightChanged();
}

void CTreeNodeContainer::ApplyOwnAttribute(const LayoutProperty& Property) {
  switch (Property.Id) {
    case Attribute::TextColor: return Title->GetView()->SetColor(Property.Color());
    case Attribute::TextAlign: return Title->GetView()->SetHAlign(Property.As<Alignment>());
    case Attribute::TextVAlign: return Title->GetView()->SetVAlign(Property.As<Alignment>());
    case Attribute::FitToChildren: return Title->GetView()->SetFitToChildren(Property.Flag());
    case Attribute::TextX: return Title->GetView()->SetX(Property.Int());
    case Attribute::Expandable: Expandable = Property.Flag(); return;
    case Attribute::ExpandedImage: ExpandedIcon = Property.ImageId(); return;
    case Attribute::CollapsedImage: CollapsedIcon = Property.ImageId(); return;
    case Attribute::NodeButtonImage: ButtonIcon = Property.ImageId(); return;
    case Attribute::NodeButtonImageHover: ButtonHoverIcon = Property.ImageId(); return;
    default: return;
  }
}

void CTreeNodeContainer::SetValue(TypedValue NewValue) {
  CResponsiveWidget::SetValue(std::move(NewValue));
  if (Value) Title->SetText(ValueToText(Value, ValueKind).Get());
}

// Under a collapsed node the parent's layout hides this one again.
void CTreeNodeContainer::SetState(WidgetState NewState) {
  CResponsiveWidget::SetState(NewState);
  if (!IsEnabled()) View->SetVisible(false);
  SetExpanded(false);
}

void CTreeNodeContainer::SetExpanded(bool Expand) {
  Expanded = Expand;
  for (CView& Child : Children->Children()) {
    if (Expand && WantsShowing(Child)) Child.SetVisible(true);
  }
  Children->Relayout();
  View->Invalidate();
}

void CTreeNodeContainer::PlaceChildren() {
  const INT32 Top = ScaleY(MarginTop), Spacing = ScaleY(MarginBottom);
  INT32 Y = Top;
  for (CView* Child = Children->GetFirstInOrder(); Child; Child = Child->GetNextInOrder()) {
    if (!Expanded && Child != Title->GetView()) Child->SetVisible(false);
    if (!Child->GetVisible()) continue;
    Child->SetPosition({ScaleX(MarginLeft) + INDENT, Y});
    Y += Child->GetHeight() + Spacing;
  }
  const INT32 Before = std::exchange(ContentHeight, Y - Spacing + Top);
  if (ContentHeight != Before) OnHeightChanged();
}

void CTreeNodeContainer::OnWidthChanged() {
  const INT32 Width = View->GetParent() ? View->GetParent()->GetWidth() - INDENT : 0;
  ContentView->SetWidth(Width);
  Children->SetWidth(Width);
}

void CTreeNodeContainer::OnHeightChanged() {
  const INT32 Height = View->GetFitHeight() ? ContentHeight : GetInnerHeight();
  if (Height != ContentView->GetHeight()) {
    ContentView->SetHeight(Height);
    Children->SetHeight(Height);
  }
  if (View->GetFitHeight()) View->FitToChildren();
}

bool CTreeNodeContainer::HasDrawing() const {
  return Focused || Hovered || Expandable || CResponsiveWidget::HasDrawing();
}

void CTreeNodeContainer::Draw(Canvas& Target) {
  CResponsiveWidget::Draw(Target);
  if (Focused || Hovered) {
    const Argb Given = Focused ? BackgroundColors.Focused : BackgroundColors.Hover;
    const Argb Veil = Focused ? FOCUS_VEIL : HOVER_VEIL;
    Target.FillRect(Rect{0, 0, ContentView->GetWidth(), GetRowHeight()}, {.Color = Given != 0 ? Given : Veil});
  }
  if (Hovered && ButtonIcon != 0 && ButtonHoverIcon != 0) {
    DrawIcon(Target, ButtonHovered ? ButtonHoverIcon : ButtonIcon, Alignment::End);
  }
  if (Expandable) DrawIcon(Target, Expanded ? ExpandedIcon : CollapsedIcon, Alignment::Start);
}

void CTreeNodeContainer::DrawIcon(Canvas& Target, UINT16 ImageId, Alignment Side) const {
  const Bitmap* Icon = Picture{ImageId, Pictures.Normal.Package}.Load();
  if (!Icon) return;
  const INT32 X = Side == Alignment::Start ? 0 : ContentView->GetWidth() - Icon->Bounds().Width() - BUTTON_MARGIN;
  Target.DrawBitmap(*Icon, X, GetRowHeight() / 2 - Icon->Bounds().Height() / 2);
}

void CTreeNodeContainer::OnClick(const PointerEvent& Event) {
  const INT32 FromRight = ContentView->GetWidth() - Event.X;
  if (Event.X <= INDENT) {
    if (Expandable) SetExpanded(!Expanded);
  } else if (FromRight >= 0 && FromRight < BUTTON_CLICK_WIDTH && Event.Y > 0 && Event.Y <= GetRowHeight()) {
    ReportIfActive({.Code = WIDGET_EVENT_ACTIVATED, .Number = 0});
  }
}

void CTreeNodeContainer::OnPointerHover(const PointerEvent& Event) {
  const INT32 FromRight = ContentView->GetWidth() - BUTTON_MARGIN - Event.X;
  const bool OverButton = FromRight >= 0 && FromRight < BUTTON_HOVER_WIDTH && Event.Y >= ScaleY(BUTTON_HOVER_TOP) &&
                          Event.Y <= ScaleY(BUTTON_HOVER_BOTTOM);
  if (std::exchange(ButtonHovered, OverButton) != OverButton) View->Invalidate();
  CResponsiveWidget::OnPointerHover(Event);
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& Event) {
  ButtonHovered = false;
  CResponsiveWidget::OnPointerLeave(Event);
}
