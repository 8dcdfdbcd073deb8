// A PCI function's configuration space and its place on the bus.
#pragma once

#include "platform/uefi/Base.h"

enum EFI_PCI_IO_PROTOCOL_WIDTH : UINT32 { EfiPciIoWidthUint8, EfiPciIoWidthUint16, EfiPciIoWidthUint32 };

struct EFI_PCI_IO_PROTOCOL {
  static constexpr EFI_GUID Guid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  using ConfigAccess = EFI_STATUS(EFIAPI*)(EFI_PCI_IO_PROTOCOL* This, EFI_PCI_IO_PROTOCOL_WIDTH Width, UINT32 Offset,
                                           UINTN Count, void* Buffer);

  void* PollMem;
  void* PollIo;
  void* Mem[2];
  void* Io[2];
  struct {
    ConfigAccess Read;
    ConfigAccess Write;
  } Pci;
  void* CopyMem;
  void* Map;
  void* Unmap;
  void* AllocateBuffer;
  void* FreeBuffer;
  void* Flush;
  EFI_STATUS(EFIAPI* GetLocation)
  (EFI_PCI_IO_PROTOCOL* This, UINTN* Segment, UINTN* Bus, UINTN* Device, UINTN* Function);
};
