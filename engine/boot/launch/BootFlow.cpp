#include "engine/boot/launch/BootFlow.h"

#include <algorithm>

#include "engine/boot/launch/Launch.h"
#include "engine/password/Password.h"
#include "engine/post/boxes/Boxes.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/logo/Pictures.h"
#include "engine/post/screen/PostScreen.h"
#include "engine/text/TextScreen.h"
#include "forms/tables/Tables.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/services/SetupForms.h"
#include "platform/uefi/Console.h"
#include "platform/uefi/LoadOption.h"

namespace {

constexpr CHAR16 BOOT_FLOW_NAME[] = u"BootFlow";

constexpr BOOT_FLOW_PAGE MAIN_PAGE{MAIN_FORMSET_CLASS, 0, FORM_MAIN};
constexpr BOOT_FLOW_PAGE ERROR_PAGE{0xF00C, 0, 1};
constexpr BOOT_FLOW_PAGE RECOVERY_PAGE{0x40, 0, 1};
constexpr BOOT_FLOW_PAGE SERVICE_PAGE{0x79, 0, 1};

EFI_STATUS RequestBootMenu() {
  const auto [HasUserPassword, HasAdminPassword] = GetInstalledPasswords();
  if (HasUserPassword && (!HasAdminPassword || gLoginLevel == LOGIN_USER)) return EFI_SUCCESS;
  gPostStatus = POST_STATUS_BOOT_MENU;
  gEnterSetup = true;
  return EFI_SUCCESS;
}

EFI_STATUS BootHotKeyOption() {
  return gHotKeyBootOption == NO_HOT_KEY_BOOT_OPTION ? EFI_NOT_FOUND : LaunchBootOptionByNumber(gHotKeyBootOption);
}

EFI_STATUS RequestReturnAfterBoot() {
  gBootFlow = BOOT_FLOW_RETURN_AFTER_BOOT;
  return EFI_SUCCESS;
}

BOOT_FLOW_ENTRY gBootFlowTable[] = {
    {.Condition = BOOT_FLOW_NORMAL},
    {.Condition = BOOT_FLOW_UPDATE_REQUEST, .Page = MAIN_PAGE},
    {.Condition = BOOT_FLOW_MAIN_PAGE, .Page = MAIN_PAGE},
    {.Condition = BOOT_FLOW_ERROR_PAGE, .Page = ERROR_PAGE, .ReturnCallbackStatus = false, .TryDefaultBootFile = true},
    {.Condition = BOOT_FLOW_RECOVERY_PAGE, .Page = RECOVERY_PAGE, .TryDefaultBootFile = true},
    {.Condition = BOOT_FLOW_SERVICE_PAGE, .Page = SERVICE_PAGE, .TryDefaultBootFile = true},
    {.Condition = BOOT_FLOW_FIRMWARE_UI, .Page = MAIN_PAGE, .TryDefaultBootFile = true},
    {.Condition = BOOT_FLOW_IMAGE, .Callback = DrawBootFlowImage},
    {.Condition = BOOT_FLOW_HOT_KEY_OPTION, .Callback = BootHotKeyOption},
    {.Condition = BOOT_FLOW_BOOT_MENU, .Callback = RequestBootMenu},
    {.Condition = BOOT_FLOW_REGISTERED_HOT_KEY},
    {.Condition = BOOT_FLOW_NO_SETUP, .ReportNotStarted = true, .SkipSetup = true},
    {.Condition = BOOT_FLOW_RETURN_AFTER_BOOT,
     .TryDefaultBootFile = true,
     .SkipSetup = true,
     .Callback = RequestReturnAfterBoot},
};

const BOOT_FLOW_ENTRY* RequestedBootFlow() {
  const UINT32 ForTpm = ReadNvramValue<UINT32>(u"TPMBootFlow", TPM_BOOT_FLOW_GUID).value_or(BOOT_FLOW_NORMAL);
  return FindBootFlow(ForTpm != BOOT_FLOW_NORMAL ? ForTpm : ReadBootFlow());
}

void SelectBootFlowPage(const BOOT_FLOW_PAGE& Wanted) {
  for (UINT32 Index = 0; Index < gPageList.Size(); ++Index) {
    const PAGE_DESCRIPTOR& Page = gPageList[Index];
    if (Page.FormId != Wanted.FormId || Page.PageId().Class != Wanted.Class ||
        Page.PageId().SubClass != Wanted.SubClass)
      continue;
    gEnterSetup = true;
    gStartPageIndex = Index;
    return;
  }
}

void ShowBootFlowInfo(const BOOT_FLOW_ENTRY& Row) {
  SetConsoleMode(CONSOLE_SCREEN_TEXT);
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Console = gST->ConOut;
  if (!Console) return;
  Console->Reset(Console, false);
  if (EFI_ERROR(Console->QueryMode(Console, Console->Mode->Mode, &gMaxCols, &gMaxRows))) UseFallbackTextSize();
  ClearTextScreen();
  ShowInfoBox({.TextToken = Row.InfoStringToken}, Row.InfoTimeout);
}

}  // namespace

std::optional<UINT32> gStartPageIndex;

BOOT_FLOW_ENTRY* FindBootFlow(UINT32 Condition) {
  const auto Row = std::ranges::find(gBootFlowTable, Condition, &BOOT_FLOW_ENTRY::Condition);
  return Row == std::end(gBootFlowTable) ? nullptr : Row;
}

UINT32 ReadBootFlow() { return ReadNvramValue<UINT32>(BOOT_FLOW_NAME, BOOT_FLOW_GUID).value_or(BOOT_FLOW_NORMAL); }

EFI_STATUS WriteBootFlow(UINT32 Flow) { return WriteNvramValue(BOOT_FLOW_NAME, BOOT_FLOW_GUID, VARIABLE_BS, Flow); }

EFI_STATUS RunBootFlow() {
  const BOOT_FLOW_ENTRY* Row = RequestedBootFlow();
  if (!Row) return EFI_SUCCESS;
  const EFI_STATUS Status = Row->Callback ? Row->Callback() : EFI_SUCCESS;
  if (Row->InfoStringToken != 0) ShowBootFlowInfo(*Row);
  if (Row->Page) SelectBootFlowPage(*Row->Page);
  if (Row->SkipSetup) {
    gEnterSetup = false;
    return EFI_NOT_STARTED;
  }
  return Row->ReturnCallbackStatus ? Status : EFI_UNSUPPORTED;
}

EFI_STATUS RunBootFlowAfterBootFailure() {
  const BOOT_FLOW_ENTRY* Row = RequestedBootFlow();
  if (!Row) return EFI_SUCCESS;
  if (Row->Page) {
    SelectBootFlowPage(*Row->Page);
    return EFI_NOT_STARTED;
  }
  if (Row->TryDefaultBootFile) {
    LaunchFileFromAnyVolume(EFI_REMOVABLE_MEDIA_FILE_NAME);
    SignalProtocolEvent(DEFAULT_BOOT_FILE_FAILED_SIGNAL);
    LaunchFirmwareFile(LAST_RESORT_APPLICATION_GUID);
  }
  return Row->ReportNotStarted ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}
