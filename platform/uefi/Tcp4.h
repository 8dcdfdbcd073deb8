// TCP over IPv4.
#pragma once

#include "platform/uefi/ServiceBinding.h"

constexpr EFI_STATUS EFI_CONNECTION_FIN = EFI_ERROR_BIT | 104;
constexpr EFI_STATUS EFI_CONNECTION_RESET = EFI_ERROR_BIT | 105;

struct EFI_TCP4_ACCESS_POINT {
  BOOLEAN UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT16 StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  UINT16 RemotePort;
  BOOLEAN ActiveFlag;
};

// Times are in seconds.
struct EFI_TCP4_OPTION {
  UINT32 ReceiveBufferSize;
  UINT32 SendBufferSize;
  UINT32 MaxSynBackLog;
  UINT32 ConnectionTimeout;
  UINT32 DataRetries;
  UINT32 FinTimeout;
  UINT32 TimeWaitTimeout;
  UINT32 KeepAliveProbes;
  UINT32 KeepAliveTime;
  UINT32 KeepAliveInterval;
  BOOLEAN EnableNagle;
  BOOLEAN EnableTimeStamp;
  BOOLEAN EnableWindowScaling;
  BOOLEAN EnableSelectiveAck;
  BOOLEAN EnablePathMtuDiscovery;
};

struct EFI_TCP4_CONFIG_DATA {
  UINT8 TypeOfService;
  UINT8 TimeToLive;
  EFI_TCP4_ACCESS_POINT AccessPoint;
  const EFI_TCP4_OPTION* ControlOption;
};
static_assert(sizeof(EFI_TCP4_ACCESS_POINT) == 20 && offsetof(EFI_TCP4_ACCESS_POINT, RemotePort) == 16);
static_assert(sizeof(EFI_TCP4_CONFIG_DATA) == 32 && offsetof(EFI_TCP4_CONFIG_DATA, AccessPoint) == 2);

// By itself the token of Connect.
struct EFI_TCP4_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
};

struct EFI_TCP4_RECEIVE_DATA {
  BOOLEAN UrgentFlag;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

struct EFI_TCP4_TRANSMIT_DATA {
  BOOLEAN Push;
  BOOLEAN Urgent;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_FRAGMENT_DATA FragmentTable[1];
};

struct EFI_TCP4_IO_TOKEN : EFI_TCP4_COMPLETION_TOKEN {
  union {
    EFI_TCP4_RECEIVE_DATA* RxData;
    EFI_TCP4_TRANSMIT_DATA* TxData;
  } Packet;
};

struct EFI_TCP4_CLOSE_TOKEN : EFI_TCP4_COMPLETION_TOKEN {
  BOOLEAN AbortOnClose;
};

struct EFI_TCP4_PROTOCOL {
  static constexpr EFI_GUID Guid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr EFI_GUID ServiceBindingGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;

  void* GetModeData;
  EFI_STATUS(EFIAPI* Configure)(EFI_TCP4_PROTOCOL* This, const EFI_TCP4_CONFIG_DATA* Config);
  EFI_STATUS(EFIAPI* Routes)
  (EFI_TCP4_PROTOCOL* This, BOOLEAN Delete, const EFI_IPv4_ADDRESS* Subnet, const EFI_IPv4_ADDRESS* Mask,
   const EFI_IPv4_ADDRESS* Gateway);
  EFI_STATUS(EFIAPI* Connect)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_COMPLETION_TOKEN* Token);
  void* Accept;
  EFI_STATUS(EFIAPI* Transmit)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_IO_TOKEN* Token);
  EFI_STATUS(EFIAPI* Receive)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_IO_TOKEN* Token);
  EFI_STATUS(EFIAPI* Close)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_CLOSE_TOKEN* Token);
  void* Cancel;
  EFI_STATUS(EFIAPI* Poll)(EFI_TCP4_PROTOCOL* This);
};
