#include "gui/widgets/rows/Separator.h"

#include "platform/canvas/Canvas.h"

namespace {

RadialGradient GlowOf(SeparatorStyle Style, const CView& View) {
  const float Width = View.GetWidth(), HalfWidth = View.GetWidth() / 2, HalfHeight = View.GetHeight() / 2;
  switch (Style) {
    case SeparatorStyle::GlowFromRight: return {{Width, HalfHeight}, Width};
    case SeparatorStyle::GlowFromLeft: return {{0, HalfHeight}, Width, WithAlpha(View.GetColor(), 0)};
    case SeparatorStyle::GlowFromMiddle: return {{HalfWidth, HalfHeight}, HalfWidth};
    default: return {};
  }
}

}  // namespace

void CSeparator::Draw(Canvas& Target) {
  Rect Line{0, 0, View->GetWidth(), View->GetHeight()};
  if (Style == SeparatorStyle::Hairline && Along == Axis::Vertical) Line.Left = Line.Right - 1;
  if (Style == SeparatorStyle::Hairline && Along == Axis::Horizontal) Line.Top = Line.Bottom - 1;
  Target.FillRect(Line, {.Color = View->GetColor(), .Gradient = GlowOf(Style, *View)});
}
