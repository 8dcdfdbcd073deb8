// Paints a dividing line, or a glow along one, in its view's colour.
#pragma once

#include "gui/core/view/Widget.h"

enum class SeparatorStyle : UINT8 {
  Hairline,  // along the bottom edge, or the right one
  Solid,
  Blank,
  GlowFromRight,
  GlowFromLeft,
  GlowFromMiddle,
};

class CSeparator final : public CWidget {
 public:
  explicit CSeparator(SeparatorStyle Kind, Axis Line = Axis::Horizontal) : Style(Kind), Along(Line) {}

  bool HasDrawing() const override { return Style != SeparatorStyle::Blank; }
  void Draw(Canvas& Target) override;

 private:
  SeparatorStyle Style;
  Axis Along;
};
