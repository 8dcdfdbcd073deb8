// The factory of a network protocol's children. Each protocol names its own as ServiceBindingGuid.
#pragma once

#include "platform/uefi/Base.h"

struct EFI_SERVICE_BINDING_PROTOCOL {
  EFI_STATUS(EFIAPI* CreateChild)(EFI_SERVICE_BINDING_PROTOCOL* This, EFI_HANDLE* Child);
  EFI_STATUS(EFIAPI* DestroyChild)(EFI_SERVICE_BINDING_PROTOCOL* This, EFI_HANDLE Child);
};

// One piece of a packet, for every network protocol.
struct EFI_FRAGMENT_DATA {
  UINT32 FragmentLength;
  void* FragmentBuffer;
};
