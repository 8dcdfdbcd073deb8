#include "engine/password/PasswordBox.h"

#include <algorithm>

#include "engine/input/Actions.h"
#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/post/handshake/PostKeys.h"
#include "engine/post/screen/Display.h"
#include "engine/post/screen/PostManager.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/text/TextScreen.h"

namespace {

constexpr UINT8 BoxAttribute = EFI_TEXT_ATTR(EFI_WHITE, EFI_BLUE);
constexpr UINT8 FieldAttribute = EFI_TEXT_ATTR(EFI_BLUE, EFI_LIGHTGRAY);
constexpr UINTN BoxHeight = 5;
constexpr UINTN FieldInset = 2;  // the frame and a blank
constexpr UINTN TitleInset = 3;

void FlushRow(UINTN Row) {
  MarkRowsDirty(Row, Row);
  FlushTextScreen();
}

void DrawField(PASSWORD_FIELD Field, UINTN Width, UINTN Typed) {
  FillRectangle(Field.Column, Field.Row, Width, 1, FieldAttribute);
  for (UINTN Index = 0; Index < Typed; ++Index) DrawString(Field.Column + Index, Field.Row, u"*", FieldAttribute);
  FlushRow(Field.Row);
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut) {
    Console->SetCursorPosition(Console, Field.Column + std::min(Typed, Width - 1), Field.Row);
    Console->EnableCursor(Console, true);
  }
}

}  // namespace

PASSWORD_FIELD DrawPasswordBox(EFI_STRING_ID TitleToken, UINTN Width) {
  if (const auto* Override = LocatePostManagerOverride()) {
    PASSWORD_FIELD Field;
    Override->DrawPasswordBox(TitleToken, Width, &Field.Column, &Field.Row);
    return Field;
  }
  SetConsoleMode(CONSOLE_SCREEN_TEXT);
  if (const TEXT_MODE_SIZE Mode = QueryTextMode(); Mode.Columns != gMaxCols || Mode.Rows != gMaxRows)
    SetScreenTextMode();
  ClearGraphicsScreen();
  ForgetFlushedScreen();

  const PoolString Title = TitleToken == INVALID_STRING_ID ? nullptr : GetHiiString(TitleToken);
  const UINTN Wanted = std::max(Width + 2 * FieldInset, GetStringColumns(Title.Get()) + 2 * TitleInset);
  const UINTN BoxWidth = std::min(Wanted, gMaxCols - 2);
  const UINTN TitleLines = (Wanted + BoxWidth - 1) / BoxWidth;
  const UINTN Left = (gMaxCols - BoxWidth - 2) / 2, Top = (gMaxRows - BoxHeight) / 2;
  const UINTN Height = BoxHeight + TitleLines - 1;

  DrawBox(Left, Top, BoxWidth, Height, BoxAttribute, true, false);
  if (Title) DrawWrappedText(Left + FieldInset, Top, BoxWidth - TitleInset, TitleLines, Title.Get(), BoxAttribute);
  MarkRowsDirty(Top, Top + Height - 1);
  FlushTextScreen();
  return {Left + FieldInset, Top + TitleLines + 1};
}

EFI_STATUS ReadPassword(std::span<CHAR16> Buffer, PASSWORD_FIELD Field) {
  const UINTN MaxChars = Buffer.size() - 1;
  std::fill(Buffer.begin(), Buffer.end(), CHAR_NULL);
  if (const auto* Override = LocatePostManagerOverride()) {
    return Override->ReadPassword(Buffer.data(), MaxChars, Field.Column, Field.Row, 0);
  }
  for (UINTN Length = 0;;) {
    DrawField(Field, MaxChars, Length);
    const EXTENDED_KEY_DATA Key = WaitForKey();
    if (Key.UnicodeChar == CHAR_CARRIAGE_RETURN) {
      ResetConsoleInput();
      return EFI_SUCCESS;
    }
    if (Key.ScanCode == SCAN_ESC && Key.UnicodeChar == CHAR_NULL) {
      ResetConsoleInput();
      std::fill(Buffer.begin(), Buffer.end(), CHAR_NULL);
      return EFI_ABORTED;
    }
    if (Key.UnicodeChar == CHAR_BACKSPACE) {
      if (Length > 0) Buffer[--Length] = CHAR_NULL;
    } else if (IsPrintableAscii(Key.UnicodeChar) && Length < MaxChars) {
      Buffer[Length++] = Key.UnicodeChar;
    } else if (IsPrintableAscii(Key.UnicodeChar) || Key.IsEmpty()) {
      InvokeHooks(ORV_HOOK_INVALID_INPUT);
    }
  }
}

void ShowPasswordMessage(UINTN Width, EFI_STRING_ID Token, PASSWORD_FIELD Field, bool WaitForEnter) {
  if (const auto* Override = LocatePostManagerOverride()) {
    return Override->ShowPasswordMessage(Width, Token, Field.Column, Field.Row, WaitForEnter);
  }
  FillRectangle(Field.Column, Field.Row, Width, 1, BoxAttribute);
  if (const PoolString Message = GetHiiString(Token)) DrawString(Field.Column, Field.Row, Message.Get(), BoxAttribute);
  FlushRow(Field.Row);
  if (!WaitForEnter) return;
  while (WaitForKey().UnicodeChar != CHAR_CARRIAGE_RETURN) continue;
  FillRectangle(Field.Column, Field.Row, Width, 1, BoxAttribute);
}
