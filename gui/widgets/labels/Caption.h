// The text labels that controls hold inside them.
#pragma once

#include "gui/core/text/TextLabel.h"

inline constexpr INT32 DEFAULT_CAPTION_SIZE = 20;

// Dark grey and vertically centred. FontSize is in design units. Null without memory or without a parent.
CTextLabel* MakeCaption(CView* Parent, INT32 FontSize = DEFAULT_CAPTION_SIZE);
// One that shows a single line, cut at the last character that fits.
CTextLabel* MakeLineCaption(CView* Parent, INT32 FontSize = DEFAULT_CAPTION_SIZE, Alignment Across = Alignment::Start);

// A colour of 0 leaves the current one.
void SetTextColor(CTextLabel& Label, Argb Color);
