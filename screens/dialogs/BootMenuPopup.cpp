#include "screens/dialogs/BootMenuPopup.h"

#include "engine/boot/launch/Launch.h"
#include "engine/boot/menus/BootEntries.h"
#include "platform/base/Nvram.h"
#include "platform/services/BoardItemControl.h"
#include "screens/dashboard/Dashboard.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/run/SetupPointer.h"
#include "strings/Boxes.h"
#include "strings/Menus.h"

namespace {

class BootMenuList final : public ListSource {
 protected:
  bool Fill(Vector<PoolString>& Rows) override {
    EntryOfRow.Truncate(0);
    for (UINT16 Entry = 0; Entry < GetBootEntryCount(); ++Entry) {
      if (IsBootEntryDisabled(Entry) || IsBootEntryHidden(Entry)) continue;
      if (!EntryOfRow.Append(Entry) || !Rows.Append(DuplicateText(GetBootEntryName(Entry)))) return false;
    }
    return true;
  }

  void OnChosen(UINTN Row) override {
    if (Row < EntryOfRow.Size()) BootEntryFromSetup(EntryOfRow[Row]);
  }

 private:
  Vector<UINT16> EntryOfRow;
};

enum : NODE_ID { NODE_TITLE = 1, NODE_LIST, NODE_CANCEL };

constexpr MenuItemTemplate BootMenuRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_BOOT_MENU_TITLE)},
    {NODE_LIST, NO_PARENT, WIDGET_TYPE_LIST_BOX, ItemOf<BootMenuList>()},
    {NODE_CANCEL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, ReturnToCurrentPage)},
};

constexpr LayoutRun BootMenuLayout[] = {
    {NODE_TITLE, Theme::DialogTitle, At(256, 239), Width(512), FitHeight()},
    {NODE_LIST, Theme::DialogChoices, At(256, 277), Size(512, 300)},
    {NODE_CANCEL, Theme::DialogButton, At(638, 594)},
};

SetupPage gBootMenuPopup;

}  // namespace

void BootEntryFromSetup(UINTN Entry) {
  {
    const ScreenLoan Loan{&POINTER_DEVICE_PROTOCOL::Release};
    LaunchBootEntry(Entry);
  }
  ReturnToCurrentPage();
}

void OpenBootMenu() {
  if (GetBootEntryCount() == 0) {
    ShowMessageBoxById(STR_BOOT_MENU_TITLE, STR_NO_BOOTABLE_DEVICES, MESSAGE_BOX_OK);
  } else if (BuildDialog(gBootMenuPopup, {.Height = 410}, BootMenuRows, BootMenuLayout)) {
    ShowSetupPage(gBootMenuPopup);
  }
}

void OpenBootMenuHotKey() {
  const auto Switches = ReadNvramValue<BOARD_ITEM_CONTROL>(BOARD_ITEM_CONTROL::Name, BOARD_ITEM_CONTROL::Guid);
  if (IsDashboardShown() && Switches && Switches->BootMenuKey) OpenBootMenu();
}
