#include <gtest/gtest.h>

#include "engine/input/Actions.h"

namespace {

constexpr UINT32 Valid = EFI_SHIFT_STATE_VALID;

TEST(Actions, KeysMapOnlyWithTheirOwnModifiers) {
  const std::pair<EXTENDED_KEY_DATA, ORV_ACTION> Cases[] = {
      {{SCAN_NULL, u'\t', Valid}, ORV_ACTION_NEXT},
      {{SCAN_NULL, u'\t', Valid | EFI_LEFT_SHIFT_PRESSED}, ORV_ACTION_PREVIOUS},
      {{SCAN_NULL, u'\t', EFI_RIGHT_SHIFT_PRESSED}, ORV_ACTION_PREVIOUS},
      {{SCAN_NULL, u'\t', Valid | EFI_RIGHT_SHIFT_PRESSED | EFI_RIGHT_CONTROL_PRESSED}, ORV_ACTION_NONE},
      {{SCAN_ESC, CHAR_NULL, Valid}, ORV_ACTION_ABORT},
      {{SCAN_ESC, CHAR_NULL, Valid | EFI_LEFT_ALT_PRESSED}, ORV_ACTION_NONE},
      {{SCAN_NULL, u'k'}, ORV_ACTION_HELP_PAGE_UP},
      {{SCAN_NULL, u'K'}, ORV_ACTION_ALPHA},
      {{SCAN_NULL, u'7'}, ORV_ACTION_NUMERIC},
      {{SCAN_NULL, u'!'}, ORV_ACTION_NONE},
  };
  for (const auto& [Key, Action] : Cases) EXPECT_EQ(GetActionForKey(Key), Action) << &Key - &Cases[0].first;
}

}  // namespace
