// Takes the machine over as an operating system does, reuses the board's memory, and then needs a variable.

#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/LoadedImage.h"
#include "tests/vm/programs/Guest.h"

EFI_STATUS ImageEntry(EFI_HANDLE Self, EFI_SYSTEM_TABLE*) {
  const auto* Parent = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(Self)->ParentHandle);
  static EFI_MEMORY_DESCRIPTOR Map[512];
  UINTN Size, Key, DescriptorSize;
  UINT32 Version;
  do {
    Size = sizeof(Map);
    RETURN_IF_ERROR(gBS->GetMemoryMap(&Size, Map, &Key, &DescriptorSize, &Version));
  } while (EFI_ERROR(gBS->ExitBootServices(Self, Key)));

  constexpr UINT8 BREAKPOINT = 0xCC;
  memset(Parent->ImageBase, BREAKPOINT, Parent->ImageSize);
  const auto First = ReadNvramValue<UINT16>(u"BootOrder", EFI_GLOBAL_VARIABLE);
  if (First) WriteNvramValue(u"BootNext", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, *First);
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  return EFI_DEVICE_ERROR;
}
