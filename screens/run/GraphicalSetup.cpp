/*
 * Runs the setup pages on the graphics screen, from entry to the last clean-up. RunGraphicalSetup
 * finds the screen and the pointer, RunOnDesktop opens the desktop and the text console, and
 * BuildAndRunSetupScreens puts up the pages and stays in the main loop until QuitGraphicalSetup
 * sets the loop's flag. Teardown must keep its order: trees, AtSetupEnd actions, desktop, fonts,
 * and after these the forms in EndSetup.
 */
#include "screens/run/GraphicalSetup.h"

#include "engine/Engine.h"
#include "engine/boot/menus/BootMenu.h"
#include "engine/hooks/Hooks.h"
#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/post/handshake/Handshake.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/PostManager.h"
#include "engine/variables/Save.h"
#include "gui/core/Desktop.h"
#include "gui/core/Tooltip.h"
#include "gui/core/loop/Application.h"
#include "gui/port/FontFiles.h"
#include "gui/widgets/base/Surroundings.h"
#include "platform/base/BootMode.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/base/Scope.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/BootVariables.h"
#include "platform/services/PictureProvider.h"
#include "screens/Theme.h"
#include "screens/Tools.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/OptionPopup.h"
#include "screens/dialogs/ProgressDialog.h"
#include "screens/keyboard/OnScreenKeyboard.h"
#include "screens/run/SetupConsole.h"
#include "screens/run/SetupPointer.h"
#include "screens/run/StartSetup.h"
#include "screens/tree/Pages.h"
#include "strings/Boxes.h"

namespace {

// Head of a list that runs through the AtSetupEnd objects themselves, so registering needs no
// memory. Without an initializer it is null before the constructors of other files run and link
// themselves in.
const AtSetupEnd* gLastAtSetupEnd;

void RefuseInput(void* Handle) {
  const Weak<SetupItem> Item = static_cast<SetupItem*>(Handle);
  // Noted before the box opens, so the way back does not depend on what the box leaves in
  // gShownPage.
  const SetupPage Page = gShownPage;
  ShowMessageBoxById(STR_ERROR, STR_INVALID_INPUT_RANGE, MESSAGE_BOX_OK);
  ShowSetupPage(Page, Item);
}

void RefuseShortText(void* Handle, const CHAR16* Typed, UINT16 MinLength) {
  const Weak<SetupItem> Item = static_cast<SetupItem*>(Handle);
  const SetupPage Page = gShownPage;
  const PoolString Format = GetHiiString(STR_TEXT_TOO_SHORT);
  // Without a format the text is null, but the box is still called and the page still shown again.
  const PoolString Text = Format ? WideFormat(Format.Get(), Typed, static_cast<UINTN>(MinLength)) : nullptr;
  ShowMessageBoxWithText(STR_ERROR, Text.Get(), MESSAGE_BOX_OK);
  ShowSetupPage(Page, Item);
}

EFI_STATUS EFIAPI IgnoreProgressBar(UINTN, UINTN, UINTN, UINTN, UINTN) { return EFI_SUCCESS; }
EFI_STATUS EFIAPI IgnoreProgressStep() { return EFI_SUCCESS; }

// Works on a copy of the table: the slots not named here keep the functions they had.
POST_MANAGER_PROTOCOL WithGraphicalDialogs(POST_MANAGER_PROTOCOL Slots) {
  Slots.DisplayMsgBox = ShowMessageBoxTexts;
  Slots.DisplayPostMenu = ShowPostMenuPopup;
  Slots.DisplayProgress = ShowProgressDialogOnce;
  Slots.InitProgressBar = IgnoreProgressBar;
  Slots.SetProgressBarPosition = IgnoreProgressStep;
  return Slots;
}

// Setup was entered by the boot-menu key. It goes on if the user asks for it, or if nothing boots.
void ShowBootPopupBeforeSetup() {
  // Down while the popup runs, and set again only after the hooks have seen the selection. The
  // loan of screen and pointer to those hooks ends after that, at the closing brace.
  gEnterSetup = false;
  ShowStartPage();
  PrepareBootMenuEntries();
  RunBootPopup(ShowPostMenuPopup);
  const ScreenLoan Loan;
  InvokeHooks(ORV_HOOK_BOOT_POPUP_SELECTION);
  gEnterSetup = true;
}

void BuildAndRunSetupScreens() {
  const ScopedValue GraphicalDialogs{PostManagerInterface, WithGraphicalDialogs(PostManagerInterface)};
  gEditBoxServices.RefuseInput = [](void* Item) { RefuseInput(Item); };
  gEditBoxServices.RefuseShortText = [](void* Item, const CHAR16* Typed, UINT16 MinLength) {
    RefuseShortText(Item, Typed, MinLength);
  };
  OfferKeyboardToEditBoxes();
  CDesktop::Instance()->GetTooltip()->SetColors(Theme::Raised, Theme::Greyed, Theme::Text);
  if (gPostStatus == POST_STATUS_BOOT_MENU) ShowBootPopupBeforeSetup();
  // Overwrites the value that the test above reads, so the two lines cannot change places.
  gPostStatus = POST_STATUS_IN_SETUP;
  // In flash boot mode no forms are loaded and the variable is not read: the flash utility runs at
  // once. Otherwise it runs after StartSetup, if the variable holds 1.
  if (!IsFlashBootMode()) StartSetup();
  if (IsFlashBootMode() || ReadNvramValue<UINT8>(u"EnterNimoUpdate", UPDATE_REQUEST_GUID) == 1) RunFlashUtility();
  // When memory sufficed for no page, no key could end the loop.
  if (gShownPage && gShownPage->Widget && !IsStartPageShown()) CApplication::Instance().Run();
}

EFI_STATUS RunOnDesktop(POINTER_DEVICE_PROTOCOL& Device) {
  CPointerDevice Pointer{Device, GetGopResolution()};
  const auto* Pictures = Locate<PICTURE_PROVIDER_PROTOCOL>();
  if (Pictures) Pictures->OpenPackage(&SETUP_PICTURE_PACKAGE);
  LoadFontFiles();

  const bool Opened = CDesktop::Open(*gGop, &Pointer);
  if (Opened) {
    // Ends with this block, so the firmware's console is back before the trees and the desktop go.
    const SetupConsole DriversConsole;
    BuildAndRunSetupScreens();
  }

  // Reached whether or not the desktop opened, so an AtSetupEnd action may find that its data was
  // never filled.
  FreeAllSetupTrees();
  AtSetupEnd::RunAll();
  CDesktop::Close();
  ReleaseFontFiles();
  if (Pictures) Pictures->ClosePackage(&SETUP_PICTURE_PACKAGE);
  return Opened ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

// A board that is set up for a power cycle gets one.
void ResetMachine() {
  InvokeHooks(ORV_HOOK_BEFORE_SYSTEM_RESET);
  // The port is read after the hooks, so a bit that they set there still counts.
  if (IoRead8(RESET_CONTROL_PORT) & RESET_CONTROL_POWER_CYCLE) {
    IoWrite8(RESET_CONTROL_PORT, RESET_CONTROL_FULL_RESET);
  } else {
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  }
}

}  // namespace

// With A constructed before B, the head is B, B's Earlier is A and A's Earlier is null. Nothing
// unlinks an object, so it has to live as long as the program.
AtSetupEnd::AtSetupEnd(void (*Release)()) : Action(Release), Earlier(std::exchange(gLastAtSetupEnd, this)) {}

// The latest registered goes first. The order between files is not fixed, so no action may count
// on one from another file. The list stays as it is, for the next run.
void AtSetupEnd::RunAll() {
  for (const AtSetupEnd* Entry = gLastAtSetupEnd; Entry; Entry = Entry->Earlier) Entry->Action();
}

bool IsGraphicalSetupRunning() { return CDesktop::Instance() != nullptr; }

void QuitGraphicalSetup() { CApplication::Instance().Quit = true; }

EFI_STATUS RunGraphicalSetup() {
  if (IsGraphicalSetupRunning()) return EFI_ALREADY_STARTED;
  RescanGop();
  auto* Pointer = Locate<POINTER_DEVICE_PROTOCOL>();
  // Tested before the entry is announced and the display mode changed, so a failure here leaves
  // both undone.
  if (!gGop || !Pointer) return EFI_NOT_FOUND;
  // The administrator's password is asked for here, before any page can show.
  NotifySetupEntry();
  // Has to precede RunOnDesktop, which takes the pointer's range from the resolution.
  SetGopMode1024Wide(gGop);

  const EFI_STATUS Status = RunOnDesktop(*Pointer);
  ClearGraphicsScreen();
  // Called on failure too. A reset comes last, when the run has let go of everything it held.
  EndSetup();
  if (gResetRequired) ResetMachine();
  return Status;
}
