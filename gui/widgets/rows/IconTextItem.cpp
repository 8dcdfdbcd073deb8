/*
 * Lays out a text, an optional icon and a badge that appears under the pointer, and reports
 * clicks, keys and focus to the owner. SetValue fills the label and, when the label fits its text,
 * shrinks the item around text and icon. State changes end in UpdateAppearance, which picks one
 * look and takes background, text colour, icon and badge from it. The badge's place depends on the
 * content's size, so every resize places it again.
 */
#include "gui/widgets/rows/IconTextItem.h"

#include "gui/core/render/Display.h"
#include "gui/core/text/TextLabel.h"

namespace {

constexpr INT32 FONT_SIZE = 20;
constexpr INT32 FIRST_X = 2, SECOND_GAP = 5, ICON_ROOM = 9;  // of the icon and the text, side by side
// A click counts in a strip of 23 from the right edge, wider than the badge itself, which covers 5
// to 15 from that edge.
constexpr INT32 BADGE_SIZE = 10, BADGE_MARGIN = 5, BADGE_CLICK_WIDTH = 23;

// An item that is only marked has a faint copy of the focused look.
constexpr UINT8 MARKED_BACKGROUND_ALPHA = 0x14, MARKED_TEXT_ALPHA = 100;

}  // namespace

bool CIconTextItem::Build() {
  if (!CResponsiveWidget::Build()) return false;
  IconView = CView::Create(ContentView);
  TextView = CView::Create(ContentView);
  BadgeView = CView::Create(ContentView);
  Label = MakeWidget<CTextLabel>(TextView);
  if (!IconView || !BadgeView || !Label) return false;
  Label->Restyle().FontSize = ScaleY(FONT_SIZE);
  Label->GetView()->SetColor(TextColors.Normal);
  // Fitting is the default, so SetValue resizes the item unless an attribute turns this off.
  Label->GetView()->SetFitToChildren(true);
  Label->GetView()->SetFitHeight(true);
  View->SetFocusable(true);
  return true;
}

void CIconTextItem::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) ApplyOwnAttribute(Property);
  ApplyFont(*Label);
  // Follows the loop, in which NominalWidth may have changed the view's width.
  Label->GetView()->SetSize(View->GetWidth(), View->GetHeight());
  PlaceBadge();
  UpdateAppearance();
}

void CIconTextItem::ApplyOwnAttribute(const LayoutProperty& Property) {
  CView& Text = *Label->GetView();
  switch (Property.Id) {
    case Attribute::TextAlign: return Text.SetHAlign(Property.As<Alignment>());
    case Attribute::TextVAlign: return Text.SetVAlign(Property.As<Alignment>());
    case Attribute::FitHeight: return Text.SetFitHeight(Property.Flag());
    case Attribute::FitToChildren: return Text.SetFitToChildren(Property.Flag());
    case Attribute::TextX: return Text.SetX(Property.Int());
    case Attribute::FaceFitToChildren: return TextView->SetFitToChildren(Property.Flag());
    case Attribute::IconSize: return IconView->SetSize(Property.Int(), Property.Int());
    // Kept apart from the view's width, which FitAroundText shrinks, so that the next text can
    // wrap in the full width again.
    case Attribute::NominalWidth: TextWidth = Property.Int(); return View->SetWidth(TextWidth);
    case Attribute::IconPlacement: Placement = Property.As<IconPlacement>(); return;
    case Attribute::TitleBackground: LabelBackground = Property.Color(); return;
    case Attribute::TitleFocusedBackground: LabelHotBackground = Property.Color(); return;
    case Attribute::BadgeImage: BadgeImage = Property.ImageId(); return;
    case Attribute::BadgeImageHover:
      BadgeHoverImage = Property.ImageId();
      // The badge gets its size with the hover picture, without which UpdateAppearance does not
      // show it.
      return BadgeView->SetSize(BADGE_SIZE, BADGE_SIZE);
    default: return;
  }
}

void CIconTextItem::SetValue(TypedValue NewValue) {
  CResponsiveWidget::SetValue(std::move(NewValue));
  const bool Fits = Label->GetView()->GetFitToChildren();
  // FitAroundText has narrowed this view to the former text; a longer one would otherwise wrap in
  // that width.
  if (Fits) TextView->SetWidth(TextWidth);  // the text wraps in this
  if (Value && (Fits || !HasIconPlace())) Label->SetText(ValueToText(Value, ValueKind).Get());
  if (Fits) FitAroundText();
  PlaceBadge();
}

void CIconTextItem::FitAroundText() {
  CView& Text = *Label->GetView();
  const INT32 Width = Text.GetWidth(), IconWidth = IconView->GetWidth();
  const bool WithIcon = HasIconPlace() && Icons.Normal;
  // A text of 60 and an icon of 16 make 85. With the icon first, it covers 2 to 18 and the text 21
  // to 81; with the text first, that covers 2 to 62 and the icon 65 to 81. Either way 4 remain at
  // the right.
  View->SetWidth(WithIcon ? Width + IconWidth + ICON_ROOM : Width);
  // Comes after the view's own change of width, since OnWidthChanged stretches TextView over the
  // whole item.
  TextView->SetWidth(Width);
  if (!WithIcon) return;

  const bool IconFirst = Placement == IconPlacement::Left;
  IconView->SetX(IconFirst ? FIRST_X : Width + SECOND_GAP);
  TextView->SetX(IconFirst ? IconWidth + SECOND_GAP : FIRST_X);
  Text.SetY(View->GetHeight() / 2 - Text.GetHeight() / 2);
  // An icon taller than the item starts at the top: 20 / 2 - 30 / 2 would be -5.
  IconView->SetY(std::max(View->GetHeight() / 2 - IconView->GetHeight() / 2, 0));
}

void CIconTextItem::PlaceBadge() {
  BadgeView->SetPosition({ContentView->GetWidth() - BadgeView->GetWidth() - BADGE_MARGIN,
                          ContentView->GetHeight() / 2 - BadgeView->GetHeight() / 2});
}

void CIconTextItem::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  TextView->SetWidth(GetInnerWidth());
  PlaceBadge();
}

void CIconTextItem::OnHeightChanged() {
  CResponsiveWidget::OnHeightChanged();
  TextView->SetHeight(GetInnerHeight());
  PlaceBadge();
}

void CIconTextItem::UpdateMarked() {
  CResponsiveWidget::UpdateMarked();
  UpdateAppearance();
}

void CIconTextItem::UpdateAppearance() {
  // Being marked replaces only the normal look; an item that is hovered, focused or greyed keeps
  // its own.
  const Look Which = GetLook() == Look::Normal && Marked ? Look::Focused : GetLook();
  const bool UnderPointer = Which == Look::Hover || Which == Look::HoverFocused;
  ShowBackground(Which);
  // A look without a text colour leaves the last one in place.
  if (TextColors[Which] != 0) Label->GetView()->SetColor(TextColors[Which]);
  Label->GetView()->SetBackgroundColor(Which == Look::HoverFocused ? LabelHotBackground : LabelBackground);
  if (HasIconPlace() && Icons[Which]) IconView->ShowPicture(Icons[Which]);

  const bool ShowBadge = UnderPointer && BadgeImage != 0 && BadgeHoverImage != 0;
  if (!ShowBadge) return BadgeView->SetShowImage(false);
  BadgeView->ShowPicture({BadgeHovered ? BadgeHoverImage : BadgeImage, Pictures.Normal.Package});
}

void CIconTextItem::ShowBackground(Look Which) {
  // The focused look without the focus means that the item is just marked. A focused picture, if
  // there is one, is shown at full strength instead.
  const bool Faint = Which == Look::Focused && !Focused && !Pictures.Focused;
  // Set on both paths, so that an item once faint becomes opaque again.
  TextView->SetAlpha(Faint ? MARKED_TEXT_ALPHA : ALPHA_OPAQUE);
  if (Pictures[Which]) return TextView->ShowPicture(Pictures[Which]);
  TextView->SetShowImage(false);
  TextView->SetBackgroundColor(Faint ? WithAlpha(BackgroundColors.Focused, MARKED_BACKGROUND_ALPHA)
                                     : BackgroundColors[Which]);
}

void CIconTextItem::Send(ICON_TEXT_COMMAND Command) {
  ReportIfActive({.Code = WIDGET_EVENT_ACTIVATED, .Number = Command});
}

void CIconTextItem::Activate() {
  Send(ICON_TEXT_CHOOSE);
  UpdateAppearance();
}

bool CIconTextItem::HandleKey(ORV_ACTION Action) {
  // Select is consumed without a report; choosing by key goes through F4 below.
  if (Action == ORV_ACTION_SELECT) return true;
  // F4 and Delete are told by their scan code, whatever Action they arrive as.
  const UINT16 ScanCode = GetLastScanCode();
  if (ScanCode != SCAN_F4 && ScanCode != SCAN_DELETE) return CResponsiveWidget::HandleKey(Action);
  Send(ScanCode == SCAN_F4 ? ICON_TEXT_CHOOSE : ICON_TEXT_REMOVE);
  return true;
}

void CIconTextItem::OnFocusGained() {
  CResponsiveWidget::OnFocusGained();
  ReportIfActive({.Code = WIDGET_EVENT_FOCUS_GAINED});
}

void CIconTextItem::OnFocusLost() {
  // Cleared before the base runs, so that a redraw from there shows the plain badge.
  BadgeHovered = false;
  CResponsiveWidget::OnFocusLost();
}

bool CIconTextItem::IsAtRightEnd(const PointerEvent& Event) const {
  // In a content 100 wide, X from 78 to 100 counts: 78 leaves 22, while 77 leaves 23 and is out.
  const INT32 FromRight = ContentView->GetWidth() - Event.X;
  return FromRight >= 0 && FromRight < BADGE_CLICK_WIDTH && Event.Y > 0 && Event.Y <= ContentView->GetHeight();
}

void CIconTextItem::OnClick(const PointerEvent& Event) {
  if (!IsEnabled()) return;
  if (IsAtRightEnd(Event)) return Send(ICON_TEXT_REMOVE);
  ReportIfActive({.Code = WIDGET_EVENT_LABEL_CLICKED});
}

void CIconTextItem::OnMiddleDown(const PointerEvent& Event) {
  // A middle press in the badge's strip does nothing, so aiming at removal does not choose the
  // item.
  if (IsEnabled() && !IsAtRightEnd(Event)) Activate();
}

// The badge is hard to hit, so the area reaches a little below it.
void CIconTextItem::OnPointerHover(const PointerEvent& Event) {
  if (!IsEnabled()) return;
  const INT32 FromRight = ContentView->GetWidth() - BADGE_MARGIN - Event.X;
  const INT32 FromMiddle = Event.Y - ContentView->GetHeight() / 2;
  const bool OverBadge =
      FromRight >= 0 && FromRight < BADGE_SIZE && FromMiddle > -BADGE_SIZE / 2 && FromMiddle <= BADGE_SIZE;
  // Stores the new state and compares the old one, so moves within the same area cause no redraw.
  // The first hover goes on even when the badge state is unchanged, because Hovered is still
  // false.
  if (std::exchange(BadgeHovered, OverBadge) == OverBadge && Hovered) return;
  CSetupItemWidget::OnPointerHover(Event);
  UpdateAppearance();
  CWidget::OnPointerHover(Event);
}

void CIconTextItem::OnPointerLeave(const PointerEvent& Event) {
  // An item disabled under the pointer must still get the leave, or it would stay hovered.
  if (!IsEnabled() && !Hovered) return;
  BadgeHovered = false;
  CResponsiveWidget::OnPointerLeave(Event);
  CWidget::OnPointerLeave(Event);
}
