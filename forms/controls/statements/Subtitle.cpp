#include "forms/controls/statements/Subtitle.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "engine/text/ControlColors.h"
#include "engine/text/TextLayout.h"
#include "forms/conditions/Conditions.h"
#include "forms/controls/base/Drawing.h"

Subtitle::Subtitle() { Background = GetControlColors().StaticBackground; }

PoolString Subtitle::FetchText() const {
  return OwnText ? DuplicateText(OwnText.Get()) : GetHiiString(Descriptor.HiiHandle, Descriptor.Prompt);
}

EFI_STATUS Subtitle::Draw() {
  const CONDITION_STATE State = Descriptor.QuestionIfr ? EvaluateControlCondition(Descriptor) : COND_NONE;
  if (State != COND_NONE && State != COND_GRAYOUT) return EFI_UNSUPPORTED;
  const UINT8 Colors = State == COND_GRAYOUT ? EFI_DARKGRAY | Background : Attribute();

  const PoolString Text = FetchText();
  if (ViewOf(Text).empty()) return EFI_OUT_OF_RESOURCES;
  UINT16 Lines = 0;
  const PoolString Wrapped = WrapText(Text.Get(), Width, &Lines);
  if (!Wrapped) return EFI_OUT_OF_RESOURCES;

  // The help frame has a spare column on its right.
  const bool IsHelp = FrameType == FRAME_TYPE_HELP;
  for (UINTN Row = Top; Row < Top + Height; ++Row) DrawRepeated(Left, Row, u' ', Width + IsHelp, Colors);
  ScrollOffset = IsHelp ? std::min(ScrollOffset, CellsLeft(Lines, Height)) : 0;
  UINTN Line = 0;
  ForEachLine(Wrapped.Get(), [&](const CHAR16* LineText) {
    if (Line >= ScrollOffset && Line < ScrollOffset + Height) {
      DrawStringAligned(Left, Left + Width, Top + Line - ScrollOffset, Justify, LineText, Colors);
    }
    ++Line;
  });
  MarkDirty();
  if (IsHelp && Lines > Height) FlushTextScreen();
  return EFI_SUCCESS;
}

EFI_STATUS Subtitle::HandleAction(ORV_INPUT_EVENT& Event) {
  if (Event.IsTick()) return IsRefreshDue() ? EFI_SUCCESS : EFI_UNSUPPORTED;
  const ORV_ACTION Action = FrameType == FRAME_TYPE_HELP ? Event.Action() : ORV_ACTION_NONE;
  if (Action == ORV_ACTION_HELP_PAGE_UP || Action == ORV_ACTION_HELP_PAGE_DOWN) {
    ScrollOffset = Action == ORV_ACTION_HELP_PAGE_UP ? CellsLeft(ScrollOffset, 1) : ScrollOffset + 1;
    Draw();
  }
  return EFI_UNSUPPORTED;
}

UINTN Subtitle::GetControlHeight(FRAME_COLUMNS Frame) {
  Width = ControlWidthIn(Frame);
  return std::max<UINTN>(CountWrappedLines(FetchText().Get(), Width), 1);
}
