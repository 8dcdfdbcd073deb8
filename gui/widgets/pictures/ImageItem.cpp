/*
 * Shows a picture in one view and a pointer overlay in a second one above it, both kept at the
 * item's inner size. UpdateAppearance chooses the pictures from the state. The text variant adds a
 * label inside the picture's view and places it whenever a value arrives.
 */
#include "gui/widgets/pictures/ImageItem.h"

#include "gui/widgets/labels/Caption.h"
#include "gui/widgets/rows/ItemRowContainer.h"

namespace {

constexpr INT32 TITLE_FONT_SIZE = 9;
constexpr Argb TITLE_COLOR = 0xFFFFFFFF;
// A centred title is centred in this much less than the width.
constexpr INT32 TITLE_RIGHT_MARGIN = 3;

}  // namespace

bool CImageItem::Build() {
  if (!CResponsiveWidget::Build()) return false;
  PictureView = CView::Create(ContentView);
  HoverView = CView::Create(ContentView);
  return PictureView && HoverView;
}

void CImageItem::ApplyAttributes(AttributeList List) {
  CResponsiveWidget::ApplyAttributes(List);
  // A colour of 0 counts as none, and the view keeps what the base gave it.
  if (BackgroundColors.Normal == 0) return;
  // In one view only, or a translucent colour would be laid on twice.
  View->SetBackgroundColor(0);
  PictureView->SetBackgroundColor(BackgroundColors.Normal);
}

void CImageItem::UpdateAppearance() {
  const Picture& Shown = State == WidgetState::Greyed ? Pictures.Greyed : Pictures.Normal;
  // With no picture for the state, the one shown before stays.
  if (Shown) PictureView->ShowPicture(Shown);
  if (Hovered && IsEnabled() && Pictures.Hover) {
    HoverView->ShowPicture(Pictures.Hover);
  } else {
    HoverView->SetShowImage(false);
  }
}

void CImageItem::OnWidthChanged() {
  CResponsiveWidget::OnWidthChanged();
  for (CView* Layer : {PictureView, HoverView}) Layer->SetWidth(GetInnerWidth());
}

void CImageItem::OnHeightChanged() {
  CResponsiveWidget::OnHeightChanged();
  for (CView* Layer : {PictureView, HoverView}) Layer->SetHeight(GetInnerHeight());
}

// A picture in a page's row, such as the arrow before a link, is part of the row.
void CImageItem::OnClick(const PointerEvent& Event) {
  const CView* Ancestor = View->GetOwnerAncestor();
  // The row takes the click in place of this item, whose own handling is then skipped.
  if (CItemRowContainer* Row = Ancestor ? Ancestor->OwnerAs<CItemRowContainer>() : nullptr) return Row->OnClick(Event);
  CResponsiveWidget::OnClick(Event);
}

bool CImageTextItem::Build() {
  if (!CImageItem::Build()) return false;
  // As a child of PictureView the title lies below HoverView, so the overlay covers it too.
  Title = MakeCaption(PictureView, TITLE_FONT_SIZE);
  if (!Title) return false;
  SetTextColor(*Title, TITLE_COLOR);
  // SetValue centres by the label's size, which therefore has to follow the text.
  Title->GetView()->SetFitToChildren(true);
  return true;
}

void CImageTextItem::ApplyAttributes(AttributeList List) {
  CImageItem::ApplyAttributes(List);
  for (const LayoutProperty& Property : List) {
    if (Property.Id == Attribute::TitleX) TitlePlace.X = Property.Int();
    if (Property.Id == Attribute::TitleY) TitlePlace.Y = Property.Int();
  }
  ApplyFont(*Title);
  if (BackgroundColors.Normal != 0) Title->GetView()->SetBackgroundColor(BackgroundColors.Normal);
}

void CImageTextItem::SetValue(TypedValue NewValue) {
  CImageItem::SetValue(std::move(NewValue));
  // An empty value leaves the former text and its place.
  if (!Value) return;
  Title->SetText(Value.Text());
  CView* Text = Title->GetView();
  // Measured after SetText, which changes the label's size. An inner width of 103 and a text of 40
  // give 100 / 2 - 20 = 30. The inner size must be settled by now, as a later resize does not move
  // the title.
  const Point Centred{(GetInnerWidth() - TITLE_RIGHT_MARGIN) / 2 - Text->GetWidth() / 2,
                      GetInnerHeight() / 2 - Text->GetHeight() / 2};
  // Centring needs both coordinates at -1; once the layout gives one of them, the pair is used as
  // it stands.
  Text->SetPosition(TitlePlace == CENTRED ? Centred : TitlePlace);
}
