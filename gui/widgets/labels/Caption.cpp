/*
 * Makes text labels with a shared default look; MakeLineCaption builds on MakeCaption and then
 * restricts the style to one line.
 */
#include "gui/widgets/labels/Caption.h"

#include "gui/core/render/Display.h"

namespace {

constexpr Argb DEFAULT_CAPTION_COLOR = 0xFF404040;

}  // namespace

CTextLabel* MakeCaption(CView* Parent, INT32 FontSize) {
  CTextLabel* Label = MakeWidget<CTextLabel>(Parent);
  if (!Label) return nullptr;
  Label->Restyle().FontSize = ScaleY(FontSize);
  SetTextColor(*Label, DEFAULT_CAPTION_COLOR);
  return Label;
}

CTextLabel* MakeLineCaption(CView* Parent, INT32 FontSize, Alignment Across) {
  CTextLabel* Label = MakeCaption(Parent, FontSize);
  if (!Label) return nullptr;
  TextStyle& Style = Label->Restyle();
  Style.MultiLine = Style.WordWrap = false;
  Style.HAlign = Across;
  return Label;
}

// The test for 0 lets callers pass a colour that may be unset, without checking it first.
void SetTextColor(CTextLabel& Label, Argb Color) {
  if (Color != 0) Label.GetView()->SetColor(Color);
}
