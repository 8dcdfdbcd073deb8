// UDP over IPv4.
#pragma once

#include "platform/uefi/ServiceBinding.h"

struct EFI_UDP4_CONFIG_DATA {
  BOOLEAN AcceptBroadcast;
  BOOLEAN AcceptPromiscuous;
  BOOLEAN AcceptAnyPort;
  BOOLEAN AllowDuplicatePort;
  UINT8 TypeOfService;
  UINT8 TimeToLive;
  BOOLEAN DoNotFragment;
  UINT32 ReceiveTimeout;
  UINT32 TransmitTimeout;
  BOOLEAN UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT16 StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  UINT16 RemotePort;
};

struct EFI_UDP4_SESSION_DATA {
  EFI_IPv4_ADDRESS SourceAddress;
  UINT16 SourcePort;
  EFI_IPv4_ADDRESS DestinationAddress;
  UINT16 DestinationPort;
};

struct EFI_UDP4_TRANSMIT_DATA {
  EFI_UDP4_SESSION_DATA* UdpSessionData;
  EFI_IPv4_ADDRESS* GatewayAddress;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

struct EFI_UDP4_RECEIVE_DATA {
  EFI_TIME TimeStamp;
  EFI_EVENT RecycleSignal;
  EFI_UDP4_SESSION_DATA UdpSession;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];  // FragmentCount of them
};

struct EFI_UDP4_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
  union {
    EFI_UDP4_RECEIVE_DATA* RxData;
    EFI_UDP4_TRANSMIT_DATA* TxData;
  } Packet;
};

struct EFI_UDP4_PROTOCOL {
  static constexpr EFI_GUID Guid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr EFI_GUID ServiceBindingGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;

  EFI_STATUS(EFIAPI* GetModeData)
  (EFI_UDP4_PROTOCOL* This, EFI_UDP4_CONFIG_DATA* Config, void* Ip4Mode, void* MnpConfig, void* SnpMode);
  EFI_STATUS(EFIAPI* Configure)(EFI_UDP4_PROTOCOL* This, const EFI_UDP4_CONFIG_DATA* Config);
  void* Groups;
  EFI_STATUS(EFIAPI* Routes)
  (EFI_UDP4_PROTOCOL* This, BOOLEAN Delete, const EFI_IPv4_ADDRESS* Subnet, const EFI_IPv4_ADDRESS* Mask,
   const EFI_IPv4_ADDRESS* Gateway);
  EFI_STATUS(EFIAPI* Transmit)(EFI_UDP4_PROTOCOL* This, EFI_UDP4_COMPLETION_TOKEN* Token);
  EFI_STATUS(EFIAPI* Receive)(EFI_UDP4_PROTOCOL* This, EFI_UDP4_COMPLETION_TOKEN* Token);
  EFI_STATUS(EFIAPI* Cancel)(EFI_UDP4_PROTOCOL* This, EFI_UDP4_COMPLETION_TOKEN* Token);
  EFI_STATUS(EFIAPI* Poll)(EFI_UDP4_PROTOCOL* This);
};
