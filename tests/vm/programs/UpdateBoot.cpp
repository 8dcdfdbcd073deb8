// Gives the machine the hand-off blocks of a boot in the option "boot-mode", with the option "capsule" left in memory.

#include "Guest.h"
#include "platform/uefi/Hob.h"
#include "platform/uefi/SystemTable.h"

namespace {

struct {
  EFI_HOB_HANDOFF_INFO_TABLE HandOff{{EFI_HOB_TYPE_HANDOFF, sizeof HandOff}};
  EFI_HOB_UEFI_CAPSULE Capsule{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof Capsule}};
  EFI_HOB_GENERIC_HEADER End{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof End};
} gBlocks;

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  gBlocks.HandOff.BootMode = static_cast<EFI_BOOT_MODE>((*ReadOption("boot-mode"))[0]);
  if (auto Capsule = ReadOption("capsule")) {
    gBlocks.Capsule.Length = Capsule->Size();
    gBlocks.Capsule.BaseAddress = reinterpret_cast<UINTN>(Capsule->Release().Release());
  }
  return gBS->InstallConfigurationTable(&EFI_HOB_LIST_GUID, &gBlocks);
}
