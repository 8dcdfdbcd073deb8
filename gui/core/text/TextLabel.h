// The widget that draws every text of the graphical setup, in its view's colour.
#pragma once

#include <optional>

#include "gui/core/view/Widget.h"
#include "platform/base/Text.h"
#include "platform/canvas/Paint.h"

struct CTextBox;

struct TextStyle {
  const EFI_GUID* FontGuid = nullptr;  // null for the default face
  INT32 FontSize = 18;                 // in pixels
  Alignment HAlign = Alignment::Start;
  Alignment VAlign = Alignment::Center;
  bool MultiLine = true;
  bool WordWrap = true;
  float LineSpacingMul = 1, LineSpacingAdd = 4;
  INT32 PaddingX = 0, PaddingY = 0;
  INT32 IndentLeft = 0, InsetRight = 0;
  INT32 BlurRadius = 0;
  BlurStyle Blur = BlurStyle::Normal;
  INT32 ShadowSize = 4;  // the shadow is drawn when the view has DrawShadow
  Argb ShadowColor = OPAQUE_BLACK;
  std::optional<UINTN> Caret;  // before this character
  // 0 for as many lines as the text needs. Else a text that goes on past the last line ends there in "...".
  UINTN MaxLines = 0;
};

class CTextLabel : public CWidget {
 public:
  // Copies the text, and sizes the view to it by the view's fit flags. Without memory the label is left empty.
  void SetText(TextView Text);
  void SetText(const CHAR16* Text) { SetText(ViewOf(Text)); }
  TextView GetText() const { return ViewOf(Source); }

  const TextStyle& GetStyle() const { return Style; }
  // Has the label drawn again:  Title->Restyle().FontSize = ScaleY(20);
  TextStyle& Restyle();

  bool HasDrawing() const override { return Source || Style.Caret; }
  void Draw(Canvas& Target) override;

 protected:
  bool Build() override;

 private:
  CTextBox MakeTextBox(INT32 Width, INT32 Height) const;
  void FitViewToText();

  TextStyle Style;
  PoolString Source;  // null when empty
  PoolString Plain;   // null when Source has no escapes
};
