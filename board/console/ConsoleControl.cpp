// Console Control. Text and graphics share the stock firmware's frame buffer, so there is little to switch.

#include "platform/services/ConsoleControl.h"

#include "board/Services.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/GraphicsOutput.h"

namespace Board {
namespace {

CONSOLE_SCREEN_MODE gScreenMode = CONSOLE_SCREEN_TEXT;
EFI_GRAPHICS_OUTPUT_PROTOCOL* gDisplay;

// The text console places its cells for this display mode and does not notice when somebody sets another.
UINT32 gTextDisplayMode;

EFI_STATUS EFIAPI GetMode(CONSOLE_CONTROL_PROTOCOL*, CONSOLE_SCREEN_MODE* Mode, BOOLEAN* GopExists, BOOLEAN* Locked) {
  if (!Mode) return EFI_INVALID_PARAMETER;
  *Mode = gScreenMode;
  if (GopExists) *GopExists = gDisplay != nullptr;
  if (Locked) *Locked = false;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(CONSOLE_CONTROL_PROTOCOL*, CONSOLE_SCREEN_MODE Mode) {
  if (Mode > CONSOLE_SCREEN_GRAPHICS) return EFI_INVALID_PARAMETER;
  if (Mode == CONSOLE_SCREEN_GRAPHICS) {
    if (!gDisplay) return EFI_UNSUPPORTED;
    gST->ConOut->EnableCursor(gST->ConOut, false);
    if (gScreenMode == CONSOLE_SCREEN_TEXT) gST->ConOut->ClearScreen(gST->ConOut);
  } else if (gDisplay && gDisplay->Mode->Mode != gTextDisplayMode) {
    RETURN_IF_ERROR(gDisplay->SetMode(gDisplay, gTextDisplayMode));
  }
  gScreenMode = Mode;
  return EFI_SUCCESS;
}

// A lock would outlast a flash that fails, and this board survives an interrupted one, so it offers none.
EFI_STATUS EFIAPI LockInput(CONSOLE_CONTROL_PROTOCOL*, const CHAR16*) { return EFI_UNSUPPORTED; }

CONSOLE_CONTROL_PROTOCOL gConsoleControl{GetMode, SetMode, LockInput};

}  // namespace

EFI_STATUS InstallConsoleControl() {
  gDisplay = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (gDisplay) gTextDisplayMode = gDisplay->Mode->Mode;
  return PublishProtocol(&gConsoleControl);
}

}  // namespace Board
