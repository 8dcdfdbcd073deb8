#include "engine/board/BoardHooks.h"

#include <algorithm>

#include "engine/boot/legacy/LegacyOrder.h"
#include "engine/boot/options/BootOptions.h"
#include "engine/post/logo/Pictures.h"
#include "engine/post/screen/PostScreen.h"
#include "forms/controls/runner/MenuControl.h"
#include "forms/tables/Tables.h"
#include "platform/base/Firmware.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/services/BoardItemControl.h"
#include "platform/services/BootLogo.h"
#include "platform/services/PendingReset.h"
#include "platform/services/SetupForms.h"

namespace {

constexpr UINTN PROMPT_LENGTH = 50;

constexpr UINT16 UPPER_CMOS_INDEX_PORT = 0x72;
constexpr UINT16 UPPER_CMOS_DATA_PORT = 0x73;
constexpr UINT8 CMOS_FLAGS_REGISTER = 0x84;
constexpr UINT8 CMOS_FLAG_CLEARED_BY_SETUP = 0x02;

// Form sets whose first form must not hang under another page.
constexpr EFI_GUID STANDALONE_FORMSET_GUID = "941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid;
constexpr struct {
  EFI_GUID FormSet;
  EFI_FORM_ID FormId;
} ROOT_FORMS[] = {{MAIN_FORMSET_GUID, FORM_ROOT}, {MAIN_FORMSET_GUID, FORM_SECOND_ROOT}, {STANDALONE_FORMSET_GUID, 0}};

bool IsPostPromptHidden() {
  const auto Switches = ReadNvramValue<BOARD_ITEM_CONTROL>(BOARD_ITEM_CONTROL::Name, BOARD_ITEM_CONTROL::Guid);
  return Switches && !Switches->ShowPostPrompt;
}

}  // namespace

void BlankPostPromptLine() {
  if (UsesPromptPicture() || !IsPostPromptHidden()) return;
  CHAR16 Blanks[PROMPT_LENGTH + 1] = {};
  std::fill_n(Blanks, PROMPT_LENGTH, u' ');
  DrawPostPromptLine(Blanks);
}

void BlankPostPromptPicture4K() {
  if (!UsesPromptPicture() || !IsPostPromptHidden()) return;
  ByteBuffer File;
  if (EFI_ERROR(ReadRawSectionFromVolumes(PROMPT_PICTURE_FILE, File))) return;
  CoverImage(File.Span(), {PLACEMENT_CENTER_BOTTOM}, PictureFit::ChangeMode);
}

void ApplyPendingReset() {
  auto* Reset = Locate<PENDING_RESET_PROTOCOL>();
  if (!Reset || !Reset->Pending) return;
  Reset->Pending = false;
  gRT->ResetSystem(static_cast<EFI_RESET_TYPE>(Reset->ResetType), EFI_SUCCESS, 0, nullptr);
  HaltMachine();
}

void BootRemainingLegacyDevices() {
  const auto Current = ReadNvramValue<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE);
  const BOOT_OPTION_ENTRY* Group = Current && ReadBbsInfo() ? FindBootOption(*Current) : nullptr;
  if (!Group) return;
  for (UINTN Device = 1; Device < Group->BbsDevices.Size(); ++Device) {
    if (auto* LegacyBios = Locate<EFI_LEGACY_BIOS_PROTOCOL>())
      LegacyBios->LegacyBoot(LegacyBios, Group->FilePath(), 0, nullptr);
  }
}

void ClearExtendedCmosFlag() {
  IoWrite8(UPPER_CMOS_INDEX_PORT, CMOS_FLAGS_REGISTER);
  const UINT8 Flags = IoRead8(UPPER_CMOS_DATA_PORT);
  IoWrite8(UPPER_CMOS_INDEX_PORT, CMOS_FLAGS_REGISTER);
  IoWrite8(UPPER_CMOS_DATA_PORT, Flags & ~CMOS_FLAG_CLEARED_BY_SETUP);
}

void AdjustSetupPages() {
  gMenuOrder = {MAIN_FORMSET_GUID, TAB_FORMS};
  for (PAGE_DESCRIPTOR& Page : gPageList) {
    const EFI_GUID& FormSet = Page.PageId().FormSetGuid;
    if (FormSet == MAIN_FORMSET_GUID && std::ranges::count(TAB_FORMS, Page.FormId) > 0) Page.ParentPage = 0;
    for (const auto& Root : ROOT_FORMS) {
      if (FormSet == Root.FormSet && Page.FormId == Root.FormId)
        Page.Flags = (Page.Flags & ~PAGE_FLAG_ATTACH) | PAGE_FLAG_FORMSET_ROOT;
    }
  }
}
