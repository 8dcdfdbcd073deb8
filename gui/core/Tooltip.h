// The box that shows hover help. It starts hidden; the screens place and show its view.
#pragma once

#include "gui/core/text/TextLabel.h"

class CTooltip : public CWidget {
 public:
  // Copies the text and sizes the box to it.
  void SetText(const CHAR16* Text);
  CTextLabel& GetLabel() const { return *Label; }

  // In place of black on white: a rounded box with a frame, and more room round the text.
  void SetColors(Argb Fill, Argb Frame, Argb Text);

  bool HasDrawing() const override { return FillColor != 0; }
  void Draw(Canvas& Target) override;
  void OnWidthChanged() override;

 protected:
  bool Build() override;

 private:
  CTextLabel* Label = nullptr;
  Argb FillColor = 0, FrameColor = 0;
};
