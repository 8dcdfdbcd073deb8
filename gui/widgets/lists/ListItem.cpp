#include "gui/widgets/lists/ListItem.h"

#include "gui/widgets/labels/Caption.h"

namespace {

constexpr INT32 TEXT_RIGHT_MARGIN = 10;
constexpr Argb TEXT_COLOR = 0xFFFFFFFF;

}  // namespace

bool CListItemBase::Build() {
  if (!CLabel::Build()) return false;
  View->SetWidth(View->GetParent()->GetWidth());
  View->SetFocusable(true);
  TextStyle& Style = TextLabel->Restyle();
  Style.WordWrap = false;
  Style.InsetRight = TEXT_RIGHT_MARGIN;
  SetTextColor(*TextLabel, TEXT_COLOR);
  return true;
}

void CListItemBase::ApplyAttributes(AttributeList List) {
  CLabel::ApplyAttributes(List);
  TextLabel->GetView()->SetFitHeight(true);
  if (const CView* Parent = View->GetParent()) TextLabel->GetView()->SetWidth(Parent->GetWidth());
}

void CListItemBase::SetClickHandler(CClickHandler Handler, UINT32 Index) {
  ClickHandler = Handler;
  RowIndex = Index;
}

void CListItemBase::SetHighlighted(bool Highlighted) {
  Focused = Highlighted;
  UpdateAppearance();
}

bool CListItem::Build() {
  SetClickHandler([this](UINT32 /*Index*/) { ReportIfActive({.Code = WIDGET_EVENT_ACTIVATED}); }, 0);
  return CListItemBase::Build();
}
