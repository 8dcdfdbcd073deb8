// The host machine's keyboard.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/uefi/Console.h"

namespace Host {

// A scan code or a character, with EFI_..._PRESSED bits: SCAN_F10, u'\r', {SCAN_DELETE, EFI_LEFT_CONTROL_PRESSED}.
struct Key {
  constexpr Key(decltype(SCAN_NULL) Scan, UINT32 Shift = 0) : Key(EFI_INPUT_KEY{Scan, CHAR_NULL}, Shift) {}
  constexpr Key(CHAR16 Char, UINT32 Shift = 0) : Key(EFI_INPUT_KEY{SCAN_NULL, Char}, Shift) {}
  constexpr Key(EFI_INPUT_KEY Input, UINT32 Shift = 0)
      : Data{Input, {EFI_SHIFT_STATE_VALID | Shift, EFI_TOGGLE_STATE_VALID}} {}
  constexpr Key(const EFI_KEY_DATA& Whole) : Data(Whole) {}

  EFI_KEY_DATA Data;
};

// Strikes a key and runs the machine until the key was read and acted on. Fails the test when nobody reads it.
void Press(Key Stroke);
void PressKeys(std::initializer_list<Key> Strokes);
void Type(std::u16string_view Text);

// Puts a key into the keyboard's buffer and runs nothing: type-ahead.
void BufferKey(Key Stroke);

// For blocking code that a test calls directly: each key is struck once the code is seen waiting for one.
void ScriptKeys(std::initializer_list<Key> Strokes);
void ScriptText(std::u16string_view Text);

// Buffered and scripted.
UINTN UnreadKeyCount();

}  // namespace Host
