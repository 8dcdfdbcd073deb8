// The DHCP client of the firmware.
#pragma once

#include "platform/uefi/ServiceBinding.h"

enum EFI_DHCP4_STATE : UINT32 { Dhcp4Stopped, Dhcp4Init, Dhcp4Selecting, Dhcp4Requesting, Dhcp4Bound };

struct EFI_DHCP4_CONFIG_DATA {
  UINT32 DiscoverTryCount;
  UINT32* DiscoverTimeout;
  UINT32 RequestTryCount;
  UINT32* RequestTimeout;
  EFI_IPv4_ADDRESS ClientAddress;
  void* Dhcp4Callback;
  void* CallbackContext;
  UINT32 OptionCount;
  const UINT8* const* OptionList;  // each: code, length, data
};

struct EFI_DHCP4_MODE_DATA {
  EFI_DHCP4_STATE State;
  EFI_DHCP4_CONFIG_DATA ConfigData;
  EFI_IPv4_ADDRESS ClientAddress;
  EFI_MAC_ADDRESS ClientMacAddress;
  EFI_IPv4_ADDRESS ServerAddress;
  EFI_IPv4_ADDRESS RouterAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT32 LeaseTime;
  void* ReplyPacket;
};

struct EFI_DHCP4_PROTOCOL {
  static constexpr EFI_GUID Guid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr EFI_GUID ServiceBindingGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;

  EFI_STATUS(EFIAPI* GetModeData)(EFI_DHCP4_PROTOCOL* This, EFI_DHCP4_MODE_DATA* Mode);
  EFI_STATUS(EFIAPI* Configure)(EFI_DHCP4_PROTOCOL* This, const EFI_DHCP4_CONFIG_DATA* Config);
  EFI_STATUS(EFIAPI* Start)(EFI_DHCP4_PROTOCOL* This, EFI_EVENT CompletionEvent);
  void* RenewRebind;
  void* Release;
  EFI_STATUS(EFIAPI* Stop)(EFI_DHCP4_PROTOCOL* This);
};
