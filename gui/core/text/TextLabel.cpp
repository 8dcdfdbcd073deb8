#include "gui/core/text/TextLabel.h"

#include "engine/text/TextLayout.h"
#include "gui/core/text/TextBox.h"
#include "gui/port/FontFiles.h"

namespace {

constexpr INT32 DEFAULT_FONT_SIZE = 12;

// Room for the descenders of a fitted label's last line.
constexpr INT32 FIT_EXTRA_HEIGHT = 4;

// The shadow's offset and blur are this much less than its size.
constexpr INT32 SHADOW_MARGIN = 2;

RectF Moved(const RectF& Area, float By) { return {Area.Left + By, Area.Top + By, Area.Right + By, Area.Bottom + By}; }

}  // namespace

bool CTextLabel::Build() {
  View->SetHasContent(true);
  return true;
}

void CTextLabel::SetText(TextView Text) {
  if (Text.empty() && !Source) return;
  // Short of memory for the new text, the label keeps showing the old one whole.
  if (Text != GetText()) {
    PoolString Copy = Text.empty() ? nullptr : DuplicateText(Text);
    const bool MayHaveEscapes = Text.find_first_of(u"\x1B\\") != TextView::npos;
    PoolString Stripped = MayHaveEscapes && Copy ? StripAnsiEscapes(Copy.Get()) : nullptr;
    if ((!Text.empty() && !Copy) || (MayHaveEscapes && !Stripped)) return;
    Source = std::move(Copy);
    Plain = std::move(Stripped);
    View->Invalidate();
  }
  FitViewToText();
}

TextStyle& CTextLabel::Restyle() {
  View->Invalidate();
  return Style;
}

CTextBox CTextLabel::MakeTextBox(INT32 Width, INT32 Height) const {
  const INT32 FontSize = Style.FontSize > 0 ? Style.FontSize : DEFAULT_FONT_SIZE;
  return {
      .Source = GetText(),
      .Plain = Plain ? ViewOf(Plain) : GetText(),
      .Font = {FindTypeface(Style.FontGuid), FontSize},
      .Box = Rect::FromSize(Style.PaddingX + Style.IndentLeft, Style.PaddingY,
                            Width - 2 * Style.PaddingX - Style.InsetRight, Height - 2 * Style.PaddingY),
      .LinePitch = FontSize * Style.LineSpacingMul + Style.LineSpacingAdd,
      .MultiLine = Style.MultiLine,
      .WordWrap = Style.WordWrap,
      .HAlign = Style.HAlign,
      .VAlign = Style.VAlign,
      .AlignBox = Rect{0, 0, Width, Height},
      .Caret = Style.Caret,
      .MaxLines = Style.MaxLines,
  };
}

// Fitting both ways wraps the text in the parent's width; fitting the height wraps it in the view's own.
void CTextLabel::FitViewToText() {
  const bool Both = View->GetFitToChildren();
  const CView* Room = Both && View->GetParent() ? View->GetParent() : View;
  const CTextBox Text = MakeTextBox(Room->GetWidth(), Room->GetHeight());
  const INT32 Shadow = View->GetDrawShadow() ? 2 * Style.ShadowSize : 0;

  const bool FitHeight = Both || View->GetFitHeight();
  const bool FitWidth = Both || (!FitHeight && View->GetFitWidth());
  const INT32 Width = FitWidth ? MeasureText(Text.Plain, Text.Font) : 0;
  if (FitHeight) {
    View->SetHeight(static_cast<INT32>(Text.GetTextHeight()) + 2 * Style.PaddingY + FIT_EXTRA_HEIGHT + Shadow);
  }
  if (FitWidth) View->SetWidth(Width + 2 * Style.PaddingX + Style.InsetRight + Shadow);
}

void CTextLabel::Draw(Canvas& Target) {
  const CTextBox Text = MakeTextBox(View->GetWidth(), View->GetHeight());
  if (Source && View->GetDrawShadow()) {
    const INT32 Offset = Style.ShadowSize - SHADOW_MARGIN;
    CTextBox Shadow = Text;
    Shadow.Box = Moved(Text.Box, Offset);
    Shadow.AlignBox = Moved(Text.AlignBox, Offset);
    Shadow.Draw(Target, {.Color = Style.ShadowColor, .BlurRadius = Offset});
  }
  Text.Draw(Target, {.Color = View->GetColor(), .BlurRadius = Style.BlurRadius, .Blur = Style.Blur});
}
