// A network controller, frame by frame.
#pragma once

#include "platform/uefi/Base.h"

struct EFI_SIMPLE_NETWORK_MODE {
  UINT32 State;
  UINT32 HwAddressSize;
  UINT32 MediaHeaderSize;
  UINT32 MaxPacketSize;
  UINT32 NvRamSize;
  UINT32 NvRamAccessSize;
  UINT32 ReceiveFilterMask;
  UINT32 ReceiveFilterSetting;
  UINT32 MaxMCastFilterCount;
  UINT32 MCastFilterCount;
  EFI_MAC_ADDRESS MCastFilter[16];
  EFI_MAC_ADDRESS CurrentAddress;
  EFI_MAC_ADDRESS BroadcastAddress;
  EFI_MAC_ADDRESS PermanentAddress;
  UINT8 IfType;
  BOOLEAN MacAddressChangeable;
  BOOLEAN MultipleTxSupported;
  BOOLEAN MediaPresentSupported;
  BOOLEAN MediaPresent;
};
static_assert(sizeof(EFI_SIMPLE_NETWORK_MODE) == 656);

struct EFI_SIMPLE_NETWORK_PROTOCOL {
  static constexpr EFI_GUID Guid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;

  UINT64 Revision;
  void* Start;
  void* Stop;
  void* Initialize;
  void* Reset;
  void* Shutdown;
  void* ReceiveFilters;
  void* StationAddress;
  void* Statistics;
  void* MCastIpToMac;
  void* NvData;
  EFI_STATUS(EFIAPI* GetStatus)(EFI_SIMPLE_NETWORK_PROTOCOL* This, UINT32* InterruptStatus, void** SentBuffer);
  EFI_STATUS(EFIAPI* Transmit)
  (EFI_SIMPLE_NETWORK_PROTOCOL* This, UINTN HeaderSize, UINTN Size, void* Buffer, const EFI_MAC_ADDRESS* Source,
   const EFI_MAC_ADDRESS* Destination, const UINT16* Protocol);
  EFI_STATUS(EFIAPI* Receive)
  (EFI_SIMPLE_NETWORK_PROTOCOL* This, UINTN* HeaderSize, UINTN* Size, void* Buffer, EFI_MAC_ADDRESS* Source,
   EFI_MAC_ADDRESS* Destination, UINT16* Protocol);
  EFI_EVENT WaitForPacket;
  EFI_SIMPLE_NETWORK_MODE* Mode;
};
