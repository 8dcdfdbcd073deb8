#include "gui/core/Tooltip.h"

#include "gui/core/render/Display.h"
#include "platform/canvas/Canvas.h"

namespace {

constexpr INT32 BORDER = 3;
constexpr INT32 TEXT_WIDTH = 300, FONT_SIZE = 12;
constexpr INT32 CORNER_RADIUS = 6, PADDING_X = 5, PADDING_Y = 2;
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

void CTooltip::SetColors(Argb Fill, Argb Frame, Argb Text) {
  FillColor = Fill;
  FrameColor = Frame;
  View->SetBackgroundColor(0);
  View->Invalidate();
  Label->GetView()->SetColor(Text);
  Label->Restyle().PaddingX = PADDING_X;
  Label->Restyle().PaddingY = PADDING_Y;
}

void CTooltip::Draw(Canvas& Target) {
  const Rect Box{0, 0, View->GetWidth(), View->GetHeight()};
  Target.FillRect(Box, {.Color = FrameColor}, CORNER_RADIUS);
  Target.FillRect(Box.Grown(-1), {.Color = FillColor}, CORNER_RADIUS - 1);
}

void CTooltip::OnWidthChanged() { Label->GetView()->SetWidth(View->GetWidth() - 2 * BORDER); }
