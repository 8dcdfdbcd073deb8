#include "screens/events/HotKeys.h"

#include "engine/HotKeys.h"
#include "engine/input/Actions.h"
#include "gui/core/loop/Application.h"
#include "gui/widgets/base/SetupItemWidget.h"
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

// A key that opens a page or a box first leaves the field that is being typed in, as a click on its button does, so
// that what it shows and stores holds what was typed. A refused number keeps the field, and the key does nothing.
template <void (*Handler)()>
void AfterLeavingField() {
  CSetupItemWidget* Field = CSetupItemWidget::GetFocusedItem();
  if (!Field || Field->CommitTyping()) Handler();
}

// One key a line. The previous values and the defaults take the place of what was typed, and a screenshot shows the
// field as it is.
// clang-format off
constexpr HOT_KEY_ENTRY Rows[] = {
    {SCAN_F3, AfterLeavingField<OpenFavouritesPage>},
    {SCAN_F4, AfterLeavingField<OnLightingKey>},
    {SCAN_F7, AfterLeavingField<OnModeToggleKey>},
    {SCAN_F8, AfterLeavingField<OpenBootMenuHotKey>},
    {SCAN_F9, AfterLeavingField<OpenSearch>},
    {SCAN_F6, AfterLeavingField<OnFanPageKey>},
    {SCAN_F12, OnScreenshotKey},
    {SCAN_F10, AfterLeavingField<OnF10Key>},
    {SCAN_F2, OnF2Key},
    {SCAN_F5, OnF5Key},
    {SCAN_F1, AfterLeavingField<OnF1Key>},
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
