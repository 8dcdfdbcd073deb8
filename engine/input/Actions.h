// The actions that keys and clicks stand for. Controls and widgets see these, not raw input.
#pragma once

#include "engine/hooks/Hooks.h"
#include "platform/services/KeyCode.h"

enum ORV_ACTION : UINT32 {
  ORV_ACTION_NONE,
  ORV_ACTION_LEFT,
  ORV_ACTION_RIGHT,
  ORV_ACTION_UP,
  ORV_ACTION_DOWN,
  ORV_ACTION_PAGE_UP,
  ORV_ACTION_PAGE_DOWN,
  ORV_ACTION_NEXT,
  ORV_ACTION_PREVIOUS,
  ORV_ACTION_SELECT,
  ORV_ACTION_PLUS,
  ORV_ACTION_MINUS,
  ORV_ACTION_BACKSPACE,
  ORV_ACTION_ABORT,
  ORV_ACTION_ALPHA,  // a letter with no other meaning
  ORV_ACTION_NUMERIC,
  ORV_ACTION_HELP_PAGE_UP,
  ORV_ACTION_HELP_PAGE_DOWN,
  ORV_ACTION_HOME,
  ORV_ACTION_END,
  ORV_ACTION_CLICK,
  ORV_ACTION_BUTTON_DOWN,
  ORV_ACTION_BUTTON_UP,
  ORV_ACTION_SPACE = 24,
};

enum CLICK_KIND : UINT32 {
  CLICK_RIGHT = 1,
  CLICK_LEFT = 2,
  CLICK_DOUBLE = 4,
  CLICK_BUTTON_DOWN = 6,
  CLICK_BUTTON_UP = 9,
};

// A click on the text screen.
struct POINTER_EVENT {
  UINT32 Row;
  UINT32 Column;
  CLICK_KIND ClickKind;
};

// The defaults of the two mapping hooks. Ask GetActionForKey and GetActionForMouse instead.
ORV_ACTION MapKeyToAction(const EXTENDED_KEY_DATA& Key);
ORV_ACTION MapMouseToAction(const POINTER_EVENT& Event);

// Whether a key's modifiers are the required ones. Requiring both keys of a pair, such as both shifts, accepts either.
bool MatchKeyShiftState(UINT32 State, UINT32 Required);

// Whether Key is the one described by any record with ScanCode, UnicodeChar and KeyShiftState.
template <class KeyPattern>
bool MatchKey(const EXTENDED_KEY_DATA& Key, const KeyPattern& Pattern) {
  return Key.ScanCode == Pattern.ScanCode && Key.UnicodeChar == Pattern.UnicodeChar &&
         MatchKeyShiftState(Key.KeyShiftState, Pattern.KeyShiftState);
}

constexpr bool IsAsciiDigit(CHAR16 Char) { return Char >= u'0' && Char <= u'9'; }
constexpr bool IsAsciiLetter(CHAR16 Char) { return (Char >= u'A' && Char <= u'Z') || (Char >= u'a' && Char <= u'z'); }
constexpr bool IsPrintableAscii(CHAR16 Char) { return Char >= u' ' && Char <= u'~'; }
