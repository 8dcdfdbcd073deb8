#include "gui/core/Tooltip.h"

#include "gui/core/render/Display.h"

namespace {

constexpr INT32 BORDER = 3;
constexpr INT32 TEXT_WIDTH = 300, FONT_SIZE = 12;
constexpr Argb PAPER = 0xFFFFFFFF;

}  // namespace

bool CTooltip::Build() {
  View->SetVisible(false);
  View->SetWidth(TEXT_WIDTH + 2 * BORDER);
  View->SetBackgroundColor(PAPER);
  Label = MakeWidget<CTextLabel>(View);
  if (!Label) return false;
  Label->Restyle().FontSize = ScaleY(FONT_SIZE);
  Label->GetView()->SetColor(OPAQUE_BLACK);
  Label->GetView()->SetFitHeight(true);
  Label->GetView()->SetPosition({BORDER, BORDER});
  return true;
}

// The screens hide the box by taking its size away.
void CTooltip::SetText(const CHAR16* Text) {
  CView& LabelView = *Label->GetView();
  if (LabelView.GetWidth() <= 0) LabelView.SetWidth(TEXT_WIDTH);
  Label->SetText(Text);
  View->SetSize(LabelView.GetWidth() + 2 * BORDER, LabelView.GetHeight() + 2 * BORDER);
}

void CTooltip::OnWidthChanged() { Label->GetView()->SetWidth(View->GetWidth() - 2 * BORDER); }
