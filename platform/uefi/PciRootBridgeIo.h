// Configuration space by bus, device and function.
#pragma once

#include "platform/uefi/PciIo.h"

constexpr UINT64 EfiPciAddress(UINT64 Bus, UINT64 Device, UINT64 Function, UINT8 Register) {
  return Bus << 24 | Device << 16 | Function << 8 | Register;
}

struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
  static constexpr EFI_GUID Guid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;

  using Access = EFI_STATUS(EFIAPI*)(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* This, EFI_PCI_IO_PROTOCOL_WIDTH Width,
                                     UINT64 Address, UINTN Count, void* Buffer);

  EFI_HANDLE ParentHandle;
  void* PollMem;
  void* PollIo;
  void* Mem[2];
  void* Io[2];
  struct {
    Access Read;
    Access Write;
  } Pci;
};
