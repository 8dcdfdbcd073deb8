// The screenshot key: takes the picture, then asks for the USB drive.

#include "engine/lib/HiiString.h"
#include "gui/core/render/Compositor.h"
#include "gui/widgets/base/Surroundings.h"
#include "platform/base/Scope.h"
#include "screens/Tools.h"
#include "screens/dialogs/Dialog.h"
#include "strings/Boxes.h"
#include "strings/Browser.h"
#include "strings/Screenshot.h"
#include "update/files/Files.h"
#include "update/pages/Messages.h"
#include "update/screenshot/ScreenshotFile.h"

namespace {

enum : NODE_ID { NODE_TITLE = 1, NODE_DRIVES, NODE_CANCEL };

// Set from the key until the last message is closed.
const VolumeList* gDrives;

class UsbDriveList : public ListSource {
  bool Fill(Vector<PoolString>& Rows) override {
    for (const UINTN Index : gDrives->UsbIndex) {
      if (!Rows.Append(DuplicateText(gDrives->Volumes[Index].UsbLabel))) return false;
    }
    return true;
  }
};

constexpr DIALOG_BAND Band{229, 410};

constexpr MenuItemTemplate ScreenshotRows[] = {
    {NODE_TITLE, NO_PARENT, WIDGET_TYPE_LABEL, Caption(STR_SCREENSHOT_CHOOSE_DRIVE)},
    {NODE_DRIVES, NO_PARENT, WIDGET_TYPE_LIST_BOX, ItemOf<UsbDriveList>()},
    {NODE_CANCEL, NO_PARENT, WIDGET_TYPE_BUTTON, Command(STR_CANCEL, EndDialog)},
};

constexpr LayoutRun ScreenshotLayout[] = {
    {NODE_TITLE, At(256, 249), Size(512, 32), Theme::DialogTitle},
    {NODE_DRIVES, At(256, 297), Size(512, 272), Theme::DialogList, Font(Theme::BodySize)},
    {NODE_CANCEL, At(638, 594), Theme::DialogButton},
};

// Null when the user cancels.
const VOLUME* AskForDrive() {
  const ScopedValue Chosen{gOptionPopupChosen, false};
  if (SetupPage Dialog; BuildDialog(Dialog, Band, ScreenshotRows, ScreenshotLayout)) RunDialog(Dialog);
  return gOptionPopupChosen ? &gDrives->Usb(gOptionPopupChoice) : nullptr;
}

void Save(const VOLUME& Drive, ByteView File) {
  const PoolString Path = MakeScreenshotPath(Drive.Name);
  switch (Path && !File.empty() ? SaveVolumeFile(*gDrives, Path.Get(), File) : SAVE_RESULT::NotWritten) {
    case SAVE_RESULT::Saved:
      return Tell(STR_SCREENSHOT_SAVED,
                  JoinText({ViewOf(GetHiiString(STR_SCREENSHOT_SAVED_IN)), u" ", ViewOf(Path)}).Get());
    case SAVE_RESULT::NotCreated: return Tell(STR_SCREENSHOT_FAILED, STR_FILE_NOT_CREATED);
    case SAVE_RESULT::NotWritten: return Tell(STR_SCREENSHOT_FAILED, STR_SCREENSHOT_NOT_WRITTEN);
  }
}

}  // namespace

void OnScreenshotKey() {
  if (gDrives) return;
  const VolumeList Volumes = LoadVolumeList();
  const ScopedValue Busy{gDrives, &Volumes};
  if (Volumes.UsbIndex.Empty()) return Tell(STR_SCREENSHOT_FAILED, STR_SCREENSHOT_NO_DRIVE);

  const ByteBuffer File = MakeScreenshotBmp(CCompositor::Instance().GetScreenBitmap());
  if (const VOLUME* Drive = AskForDrive()) Save(*Drive, File.Span());
}
