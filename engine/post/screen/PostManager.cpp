#include "engine/post/screen/PostManager.h"

#include <algorithm>
#include <bit>

#include "engine/boot/options/BootOptions.h"
#include "engine/lib/Glyphs.h"
#include "engine/lib/HiiString.h"
#include "engine/post/boxes/Boxes.h"
#include "engine/post/handshake/Handshake.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/logo/Bgrt.h"
#include "engine/post/logo/Pictures.h"
#include "engine/post/logo/ProgressBar.h"
#include "engine/post/screen/Display.h"
#include "engine/post/screen/PostMessages.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/setup/Languages.h"
#include "engine/text/TextScreen.h"
#include "platform/base/Protocol.h"
#include "platform/base/Text.h"

namespace {

using OVERRIDE = POST_MANAGER_OVERRIDE_PROTOCOL;

// A dialog slot: the board's member when it overrides us, else our own function.
template <auto Member, auto Own, class... Parameters>
EFI_STATUS EFIAPI Dialog(Parameters... Arguments) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (const OVERRIDE* Override = LocatePostManagerOverride()) return (Override->*Member)(Arguments...);
  return Own(Arguments...);
}

// The text screen's logo is not in the text buffer, so the pixels are put back.
EFI_STATUS ShowMsgBoxKeepingLogo(const CHAR16* Title, const CHAR16* Message, UINT8 BoxType, UINT8* Selection) {
  const PIXEL_IMAGE Saved = gPostStatus == POST_STATUS_TEXT_SCREEN ? ReadWholeScreen() : PIXEL_IMAGE{};
  const EFI_STATUS Status = ShowMsgBox(Title, Message, BoxType, Selection);
  if (gPostStatus == POST_STATUS_TEXT_SCREEN) WriteWholeScreen(Saved);
  return Status;
}

EFI_STATUS ShowInfoBoxTexts(const CHAR16* Title, const CHAR16* Message, UINTN TimeoutSeconds, EFI_EVENT* Event) {
  return ShowInfoBox(Title, Message, TimeoutSeconds, Event);
}

EFI_STATUS EFIAPI DisplayPostMenu(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID TitleToken, EFI_STRING_ID LegendToken,
                                  POST_MENU_ITEM* Items, UINT16 Count, UINT16* Selection) {
  if (gPostStatus < POST_STATUS_WAITING) return EFI_NOT_READY;
  return Dialog<&OVERRIDE::DisplayPostMenu, ShowPostMenu>(HiiHandle, TitleToken, LegendToken, Items, Count, Selection);
}

EFI_STATUS CheckPostMessagesAllowed() {
  if (!gPostMessagesEnabled) return EFI_UNSUPPORTED;
  return gST->ConOut ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS EFIAPI DisplayPostMessage(const CHAR16* Message) {
  RETURN_IF_ERROR(CheckPostMessagesAllowed());
  PrintPostMessage(Message, true);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DisplayPostMessageEx(const CHAR16* Message, UINTN Attribute) {
  RETURN_IF_ERROR(CheckPostMessagesAllowed());
  if (Attribute != POST_MESSAGE_CONTINUE) return EFI_UNSUPPORTED;
  PrintPostMessage(Message, false);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DisplayQuietBootMessage(const CHAR16* Message, UINTN X, UINTN Y, PLACEMENT Placement,
                                          UINT32 Foreground, UINT32 Background) {
  if (!gST->ConOut) return EFI_NOT_READY;
  RescanGop();
  if (EFI_ERROR(LocateHiiProtocols()) || !gGop || !gQuietBoot) return EFI_UNSUPPORTED;
  if (ViewOf(Message).empty()) return EFI_SUCCESS;

  STRING_BITMAP Line;
  RETURN_IF_ERROR(
      RenderStringBitmap(Message, std::bit_cast<BLT_PIXEL>(Foreground), std::bit_cast<BLT_PIXEL>(Background), Line));
  DrawBltAtPlacement(Line.Pixels.Get(), {Line.Width, std::min(Line.Height, TEXT_CELL.Height)},
                     {Placement, INTN(X), INTN(Y)});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SwitchToPostScreen() {
  if (!gPostMessagesEnabled || !gQuietBoot) return EFI_UNSUPPORTED;
  RescanGop();
  if (!gGop) return EFI_UNSUPPORTED;
  gQuietBoot = false;
  ClearGraphicsScreen();
  DrawTextPostScreen();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetCurPos(UINTN Column, UINTN Row) {
  if (Column >= gMaxCols || Row >= gMaxRows) return EFI_UNSUPPORTED;
  gPostMsgCursor.Column = Column;
  gPostMsgCursor.Row = Row;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetCurPos(UINTN* Column, UINTN* Row) {
  if (!Column || !Row) return EFI_INVALID_PARAMETER;
  *Column = std::min(gPostMsgCursor.Column, gMaxCols - 1);
  *Row = std::min(gPostMsgCursor.Row, gMaxRows - 1);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI InitProgressBar(UINTN X, UINTN Y, UINTN Width, UINTN Height, UINTN Steps) {
  if (const OVERRIDE* Override = LocatePostManagerOverride())
    return Override->InitProgressBar(X, Y, Width, Height, Steps);
  return SetUpProgressBar({X, Y, Width, Height}, Steps);
}

EFI_STATUS EFIAPI SetProgressBarPosition() {
  if (const OVERRIDE* Override = LocatePostManagerOverride()) return Override->SetProgressBarPosition();
  return StepProgressBar();
}

UINT32 EFIAPI GetPostStatus() { return gPostStatus; }

EFI_STATUS EFIAPI SetPostMessageAttribute(UINT8 Attribute) {
  gPostMsgCursor.Attribute = Attribute;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPostMessageAttribute(UINT8* Attribute) {
  if (!Attribute) return EFI_INVALID_PARAMETER;
  *Attribute = gPostMsgCursor.Attribute;
  return EFI_SUCCESS;
}

struct SHARED_VALUE {
  OVERRIDE_VALUE Index;
  void* First;
  void* Second;
};

constexpr SHARED_VALUE SharedValues[] = {
    {OVERRIDE_VALUE_HII_HANDLE, &gHiiHandle, nullptr},
    {OVERRIDE_VALUE_LANGUAGES, &gLanguages, &gLanguageCount},
    {OVERRIDE_VALUE_GOP, &gGop, nullptr},
    {OVERRIDE_VALUE_POST_STATUS, nullptr, &gPostStatus},
    {OVERRIDE_VALUE_QUIET_BOOT, nullptr, &gQuietBoot},
    {OVERRIDE_VALUE_POST_SCREEN_FLAGS, nullptr, &gPostScreenFlags},
    {OVERRIDE_VALUE_BOOT_ORDER_PLACEHOLDER, nullptr, &gBootOrderPlaceholder},
    {OVERRIDE_VALUE_DRIVER_ORDER_PLACEHOLDER, nullptr, &gDriverOrderPlaceholder},
    {OVERRIDE_VALUE_BGRT, nullptr, &gBgrtTable},
    {OVERRIDE_VALUE_BGRT_KEY, nullptr, &gBgrtTableKey},
};

}  // namespace

POST_MANAGER_PROTOCOL PostManagerInterface{
    .RunBootFlowHandshake = RunBootFlowHandshake,
    .DisplayPostMessage = DisplayPostMessage,
    .DisplayPostMessageEx = DisplayPostMessageEx,
    .DisplayQuietBootMessage = DisplayQuietBootMessage,
    .DisplayMsgBox = Dialog<&OVERRIDE::DisplayMsgBox, ShowMsgBoxKeepingLogo>,
    .SwitchToPostScreen = SwitchToPostScreen,
    .SetCurPos = SetCurPos,
    .GetCurPos = GetCurPos,
    .InitProgressBar = InitProgressBar,
    .SetProgressBarPosition = SetProgressBarPosition,
    .GetPostStatus = GetPostStatus,
    .DisplayInfoBox = Dialog<&OVERRIDE::DisplayInfoBox, ShowInfoBoxTexts>,
    .SetPostMessageAttribute = SetPostMessageAttribute,
    .DisplayPostMenu = DisplayPostMenu,
    .DisplayMsgBoxEx = Dialog<&OVERRIDE::DisplayMsgBoxEx, ShowMsgBoxEx>,
    .DisplayProgress = Dialog<&OVERRIDE::DisplayProgress, ShowProgressBox>,
    .GetPostMessageAttribute = GetPostMessageAttribute,
    .DisplayTextEntryBox = Dialog<&OVERRIDE::DisplayTextEntryBox, ShowTextEntryBox>,
};

POST_MANAGER_OVERRIDE_PROTOCOL* LocatePostManagerOverride() {
  auto* Override = Locate<OVERRIDE>();
  if (!Override) return nullptr;
  EFI_STATUS Status = EFI_SUCCESS;
  for (const auto& [Index, First, Second] : SharedValues) Status = Override->SetValue(Index, true, First, Second);
  Override->Attach(gImageHandle, gST);
  return EFI_ERROR(Status) ? nullptr : Override;
}
