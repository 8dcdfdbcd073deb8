#include "gui/widgets/rows/SeparatorItem.h"

#include "gui/widgets/rows/Separator.h"

namespace {

constexpr INT32 THICKNESS = 2;
constexpr Argb DEFAULT_COLOR = 0xFFFFFFFF;

}  // namespace

bool CSeparatorItem::Build() {
  if (!CSetupItemWidget::Build()) return false;
  const CSeparator* Painter = MakeWidget<CSeparator>(ContentView, SeparatorStyle::Solid);
  if (!Painter) return false;
  Line = Painter->GetView();
  Line->SetHeight(THICKNESS);
  return true;
}

void CSeparatorItem::ApplyAttributes(AttributeList List) {
  CSetupItemWidget::ApplyAttributes(List);
  Line->SetColor(TextColors.Normal != 0 ? TextColors.Normal : DEFAULT_COLOR);
}

void CSeparatorItem::OnWidthChanged() {
  CSetupItemWidget::OnWidthChanged();
  Line->SetWidth(GetInnerWidth());
}

void CSeparatorItem::OnHeightChanged() {
  CSetupItemWidget::OnHeightChanged();
  Line->SetY(GetInnerHeight() / 2);
}
