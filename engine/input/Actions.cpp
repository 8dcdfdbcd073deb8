#include "engine/input/Actions.h"

namespace {

constexpr UINT32 EitherShift = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;
constexpr UINT32 ModifierPairs[] = {
    EitherShift,
    EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED,
    EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED,
    EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED,
};

struct KEY_ACTION_MAP_ENTRY {
  ORV_ACTION Action;
  CHAR16 UnicodeChar;
  UINT16 ScanCode = SCAN_NULL;
  UINT32 KeyShiftState = 0;
};

constexpr KEY_ACTION_MAP_ENTRY gKeyActionMap[] = {
    {ORV_ACTION_SELECT, CHAR_CARRIAGE_RETURN},
    {ORV_ACTION_NEXT, CHAR_TAB},
    {ORV_ACTION_PREVIOUS, CHAR_TAB, SCAN_NULL, EFI_SHIFT_STATE_VALID | EitherShift},
    {ORV_ACTION_BACKSPACE, CHAR_BACKSPACE},
    {ORV_ACTION_MINUS, u'-'},
    {ORV_ACTION_SPACE, u' '},
    {ORV_ACTION_PLUS, u'+'},
    {ORV_ACTION_LEFT, CHAR_NULL, SCAN_LEFT},
    {ORV_ACTION_RIGHT, CHAR_NULL, SCAN_RIGHT},
    {ORV_ACTION_UP, CHAR_NULL, SCAN_UP},
    {ORV_ACTION_DOWN, CHAR_NULL, SCAN_DOWN},
    {ORV_ACTION_ABORT, CHAR_NULL, SCAN_ESC},
    {ORV_ACTION_PAGE_UP, CHAR_NULL, SCAN_PAGE_UP},
    {ORV_ACTION_PAGE_DOWN, CHAR_NULL, SCAN_PAGE_DOWN},
    {ORV_ACTION_HELP_PAGE_UP, u'k'},
    {ORV_ACTION_HELP_PAGE_DOWN, u'm'},
    {ORV_ACTION_HOME, CHAR_NULL, SCAN_HOME},
    {ORV_ACTION_END, CHAR_NULL, SCAN_END},
};

}  // namespace

bool MatchKeyShiftState(UINT32 State, UINT32 Required) {
  for (const UINT32 Pair : ModifierPairs) {
    if ((Required & Pair) == Pair && (State & Pair)) State |= Pair;
  }
  return ((State ^ Required) & ~EFI_SHIFT_STATE_VALID) == 0;
}

ORV_ACTION MapKeyToAction(const EXTENDED_KEY_DATA& Key) {
  for (const KEY_ACTION_MAP_ENTRY& Entry : gKeyActionMap) {
    if (MatchKey(Key, Entry)) return Entry.Action;
  }
  if (IsAsciiLetter(Key.UnicodeChar)) return ORV_ACTION_ALPHA;
  return IsAsciiDigit(Key.UnicodeChar) ? ORV_ACTION_NUMERIC : ORV_ACTION_NONE;
}

ORV_ACTION MapMouseToAction(const POINTER_EVENT& Event) {
  switch (Event.ClickKind) {
    case CLICK_RIGHT: return ORV_ACTION_ABORT;
    case CLICK_LEFT: return ORV_ACTION_CLICK;
    case CLICK_DOUBLE: return ORV_ACTION_SELECT;
    case CLICK_BUTTON_DOWN: return ORV_ACTION_BUTTON_DOWN;
    case CLICK_BUTTON_UP: return ORV_ACTION_BUTTON_UP;
  }
  return ORV_ACTION_NONE;
}
