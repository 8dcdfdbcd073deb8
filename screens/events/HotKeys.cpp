#include "screens/events/HotKeys.h"

#include "engine/HotKeys.h"
#include "engine/input/Actions.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/base/Surroundings.h"
#include "screens/Tools.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/dialogs/BootMenuPopup.h"
#include "screens/fans/FanPage.h"
#include "screens/favourites/FavouritesPage.h"
#include "screens/popups/ChoicePopups.h"
#include "screens/save/ExitActions.h"
#include "screens/search/SearchPage.h"

namespace {

void DoNothing() {}

// One key a line.
// clang-format off
constexpr HOT_KEY_ENTRY Rows[] = {
    {SCAN_F3, OpenFavouritesPage},
    {SCAN_F4, OnLightingKey},
    {SCAN_F7, OnModeToggleKey},
    {SCAN_F8, OpenBootMenuHotKey},
    {SCAN_F9, OpenSearch},
    {SCAN_F6, OnFanPageKey},
    {SCAN_F12, OnScreenshotKey},
    {SCAN_F10, OnF10Key},
    {SCAN_F2, OnF2Key},
    {SCAN_F5, OnF5Key},
    {SCAN_F1, OnF1Key},
    {SCAN_ESC, OnEscKey},
    {SCAN_F11, DoNothing},
};
// clang-format on

}  // namespace

const std::span<const HOT_KEY_ENTRY> gHotKeyTable = Rows;

bool DispatchFunctionKey(const EXTENDED_KEY_DATA& Pressed) {
  // A handler may run a dialog, whose keys replace the application's last one.
  const EXTENDED_KEY_DATA Key = Pressed;
  if (gDialogOpen && Key.ScanCode != SCAN_F12) return false;
  bool Matched = false;
  for (const HOT_KEY_ENTRY& Row : gHotKeyTable) {
    if (!MatchKey(Key, Row)) continue;
    Matched = true;
    Row.Handler();
  }
  return Matched;
}

bool DispatchScreenshotKey() {
  const EXTENDED_KEY_DATA& Key = CApplication::Instance().GetLastKey();
  return Key.ScanCode == SCAN_F12 && DispatchFunctionKey(Key);
}
