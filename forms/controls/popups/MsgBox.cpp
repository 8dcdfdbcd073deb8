#include "forms/controls/popups/MsgBox.h"

#include <algorithm>

#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/post/handshake/PostState.h"
#include "forms/controls/base/Drawing.h"
#include "strings/Boxes.h"

namespace {

constexpr UINTN MaxWidth = 45;
constexpr UINTN Padding = 4;  // the frame and a blank, on both sides or above and below
constexpr UINTN ButtonRows = 2;
constexpr UINTN MaxButtonWidth = 10;
constexpr UINTN FullPercent = 100;

UINT8 AttributeOfStyle(UINT8 Style) {
  switch (Style) {
    case MESSAGE_BOX_STYLE_LIGHT: return EFI_TEXT_ATTR(EFI_BLUE, EFI_LIGHTGRAY);
    case MESSAGE_BOX_STYLE_SUCCESS: return EFI_TEXT_ATTR(EFI_WHITE, EFI_GREEN);
    case MESSAGE_BOX_STYLE_WARNING:
    case MESSAGE_BOX_STYLE_ERROR: return EFI_TEXT_ATTR(EFI_WHITE, EFI_RED);
    case MESSAGE_BOX_STYLE_GREY:
    case MESSAGE_BOX_STYLE_GREY_ALTERNATE: return EFI_TEXT_ATTR(EFI_WHITE, EFI_LIGHTGRAY);
    default: return EFI_TEXT_ATTR(EFI_WHITE, EFI_BLUE);
  }
}

// Anything else is centred.
TEXT_ALIGNMENT JustificationOf(MESSAGE_BOX_ALIGNMENT Alignment) {
  switch (Alignment) {
    case MESSAGE_BOX_LEFT_ALIGNED: return TEXT_ALIGNMENT::Left;
    case MESSAGE_BOX_RIGHT_ALIGNED: return TEXT_ALIGNMENT::Right;
    default: return TEXT_ALIGNMENT::Center;
  }
}

// Each cell stands for a whole number of percent, so the bar is cut to a length that nearly divides a hundred.
UINTN FilledCells(UINTN Percent, UINTN Room) {
  if (Percent >= FullPercent) return Room;
  constexpr UINTN Slack = 2;
  UINTN Length = Room;
  while (FullPercent % Length > Slack) --Length;
  const UINTN PercentPerCell = FullPercent / Length;
  return std::min((Percent + PercentPerCell - 1) / PercentPerCell, Room);
}

}  // namespace

// Outside setup only the box's own rows are put back: the others may show a logo, or newer messages.
MsgBox::~MsgBox() {
  if (!SavedScreen || OverSetup) return;
  const UINTN First = std::min(Top * gMaxCols, SCREEN_CELLS);
  const UINTN Count = std::min((Height + 1) * gMaxCols, SCREEN_CELLS - First);
  std::copy_n(SavedScreen->Attribute.begin() + First, Count, gScreen->Attribute.begin() + First);
  std::copy_n(SavedScreen->Character.begin() + First, Count, gScreen->Character.begin() + First);
  Abandon();
  MarkRowsDirty(Top, Top + Height);
  FlushTextScreen();
}

EFI_STATUS MsgBox::Open(const MSGBOX_CONTENT& Content) {
  Text.OwnText = DuplicateText(Content.Message);
  Title = DuplicateText(Content.Title);
  if (!Text.OwnText || !Title) return EFI_OUT_OF_RESOURCES;
  Kind = KindOfBox(Content.BoxType);
  if (Kind == MESSAGE_BOX_INFO || Kind == MESSAGE_BOX_PROGRESS) BottomLine = DuplicateText(Content.BottomLine);
  FetchButtons(Content.OptionTokens);

  const UINT8 Colors = AttributeOfStyle(Content.Style);
  SetAttributes(ForegroundOf(Colors), BackgroundBitsOf(Colors));
  Text.SetAttributes(Foreground, Background);
  Text.Justify = JustificationOf(AlignmentOfBox(Content.BoxType));

  Width = std::max(WidestLine(Content.Message), GetStringColumns(Content.Title)) + Padding;
  if (const UINTN Bottom = GetStringColumns(BottomLine.Get()); Bottom + Padding > Width) Width = Bottom + 2 * Padding;
  Width = std::min(std::max(Width, WidthForButtons()), MaxWidth);

  const UINTN OtherRows = Padding + (Kind == MESSAGE_BOX_INFO ? 0 : ButtonRows);
  const UINTN MaxLines = gMaxRows - 2 - OtherRows;
  Text.SetDimensions(Width - 2, std::min(CountWrappedLines(Content.Message, Width - 2), MaxLines));
  Height = Text.Height + OtherRows;

  if (gPostStatus == POST_STATUS_BOOTING) ClearTextScreen();
  OverSetup = gPostStatus == POST_STATUS_IN_SETUP;
  SaveScreen();
  return EFI_SUCCESS;
}

void MsgBox::FetchButtons(std::span<const EFI_STRING_ID> OptionTokens) {
  static constexpr EFI_STRING_ID OkCancel[] = {STR_OK, STR_CANCEL}, YesNo[] = {STR_YES, STR_NO};
  std::span<const EFI_STRING_ID> Tokens{OkCancel, 1};
  if (Kind == MESSAGE_BOX_INFO || Kind == MESSAGE_BOX_PROGRESS) Tokens = {};
  if (Kind == MESSAGE_BOX_OK_CANCEL) Tokens = OkCancel;
  if (Kind == MESSAGE_BOX_YES_NO) Tokens = YesNo;
  if (Kind == MESSAGE_BOX_OPTIONS) Tokens = OptionTokens.first(std::min(OptionTokens.size(), MAX_MSGBOX_OPTIONS));

  const UINTN Cells = Kind == MESSAGE_BOX_OPTIONS ? MaxWidth : MaxButtonWidth;
  for (const EFI_STRING_ID Token : Tokens) Buttons[ButtonCount++] = CutText(GetHiiString(Token).Get(), Cells);
}

// So that the buttons under a short message neither overlap nor touch the frame.
UINTN MsgBox::WidthForButtons() const {
  UINTN Widest = 0;
  for (const PoolString& Button : Buttons) Widest = std::max(Widest, GetStringColumns(Button.Get()));
  return (ButtonCount + (Kind != MESSAGE_BOX_OPTIONS)) * (Widest + 2);
}

EFI_STATUS MsgBox::Draw() {
  Memo::Draw();
  if (Kind != MESSAGE_BOX_INFO) DrawSeparator(Left, Top + Height - 3, Width);
  if (Kind == MESSAGE_BOX_PROGRESS) DrawProgress();
  DrawButtons();
  Text.SetPosition(Left + 1, Top + 2);
  Text.Draw();
  DrawMemoLine(BottomLine.Get(), Top + Height - 1);
  FlushTextScreen();
  return EFI_SUCCESS;
}

void MsgBox::DrawButtons() const {
  const UINTN Row = Top + Height - 2;
  for (UINTN Index = 0; Index < ButtonCount; ++Index) {
    const CHAR16* Label = Buttons[Index].Get();
    if (!Label) continue;
    const UINT8 Colors = Index == Selection ? HIGHLIGHT_ATTRIBUTE : Attribute();
    if (Kind == MESSAGE_BOX_OPTIONS) {
      const UINTN Cell = Width / ButtonCount, Start = Left + Index * Cell;
      const PoolString Cut = CutText(Label, Cell - 2);
      if (Cut) DrawStringAligned(Start, Start + Cell, Row, TEXT_ALIGNMENT::Center, Cut.Get(), Colors);
    } else {
      DrawString(Left + (ButtonCount == 1 ? Width / 2 : (Index + 1) * (Width / 3) - 2), Row, Label, Colors);
    }
  }
}

void MsgBox::DrawProgress() const {
  CHAR16 Number[sizeof "100%"];
  WideSPrint(Number, u"%d%%", std::min(Percent, FullPercent));
  DrawStringAligned(Left, Left + Width, Top + Height - 3, TEXT_ALIGNMENT::Center, Number, Attribute());
  DrawRepeated(Left + 1, Top + Height - 2, GLYPH_FULL_BLOCK, FilledCells(Percent, Width - 2), Background | EFI_CYAN);
}

void MsgBox::Choose(UINT8 Choice) {
  Answer = Selection = Choice;
  Notify({.Kind = ORV_NOTIFY_BUTTON, .Index = Choice});
}

EFI_STATUS MsgBox::HandleAction(ORV_INPUT_EVENT& Event) {
  if (!Event.IsKey()) return EFI_UNSUPPORTED;
  switch (Event.Action()) {
    case ORV_ACTION_LEFT:
      if (Selection > 0) --Selection;
      return Draw();
    case ORV_ACTION_RIGHT:
      if (Selection + 1u < ButtonCount) ++Selection;
      return Draw();
    case ORV_ACTION_SELECT:
      if (Kind != MESSAGE_BOX_INFO) Choose(Selection);
      return EFI_SUCCESS;
    case ORV_ACTION_ABORT:
      Choose(MESSAGE_BOX_DECLINED);
      Event.ClearAction();
      return EFI_SUCCESS;
    default: return EFI_SUCCESS;
  }
}
