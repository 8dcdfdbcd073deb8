// The network client's five interfaces. The calling order is: a link (cable or PPPoE), DNS, HTTP, download.
//
// Everything runs in the caller's thread at TPL_APPLICATION. An instance that a member creates belongs to the caller,
// who holds it in a PoolPtr; destroying it closes whatever it has open.
#pragma once

#include "platform/uefi/Ip4.h"

struct DNS_INSTANCE;
struct HTTP_INSTANCE;
struct PPPOE_CONFIG;
class PPPOE_STATE;

// Lists the controllers that an interface can use. The caller frees the buffer.
template <class Interface>
using NET_DEVICE_HANDLE = EFI_STATUS(EFIAPI*)(Interface* This, UINTN* HandleCount, EFI_HANDLE** HandleBuffer);

struct TOVU_CABLE_PROTOCOL {
  static constexpr EFI_GUID Guid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  EFI_HANDLE ImageHandle;
  NET_DEVICE_HANDLE<TOVU_CABLE_PROTOCOL> DeviceHandle;
  // Gets a DHCP lease. The caller frees Config's RouteTable.
  EFI_STATUS(EFIAPI* Start)(TOVU_CABLE_PROTOCOL* This, EFI_HANDLE Controller, EFI_IP4_IPCONFIG_DATA* Config);
  EFI_STATUS(EFIAPI* Stop)(TOVU_CABLE_PROTOCOL* This);
};

struct TOVU_PPPOE_PROTOCOL {
  static constexpr EFI_GUID Guid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ControllerHandle;
  NET_DEVICE_HANDLE<TOVU_PPPOE_PROTOCOL> DeviceHandle;
  // The state keeps its own copy of Config, and wipes it when it stops.
  EFI_STATUS(EFIAPI* PPPOEInit)
  (TOVU_PPPOE_PROTOCOL* This, EFI_HANDLE Controller, PPPOE_STATE** State, const PPPOE_CONFIG* Config);
  EFI_STATUS(EFIAPI* Discovery)(TOVU_PPPOE_PROTOCOL* This, PPPOE_STATE* State);
  // EFI_INVALID_PARAMETER when the login is refused.
  EFI_STATUS(EFIAPI* Session)
  (TOVU_PPPOE_PROTOCOL* This, PPPOE_STATE* State, EFI_IPv4_ADDRESS* StationAddress, EFI_IPv4_ADDRESS* DnsServer);
  EFI_STATUS(EFIAPI* Stop)(TOVU_PPPOE_PROTOCOL* This, PPPOE_STATE* State);
};

// A reply came but failed a check. It is no error status, so only EFI_SUCCESS means that a name was resolved.
constexpr EFI_STATUS DNS_REPLY_REFUSED = 1;

struct TOVU_DNS_PROTOCOL {
  static constexpr EFI_GUID Guid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ControllerHandle;
  NET_DEVICE_HANDLE<TOVU_DNS_PROTOCOL> DNSDeviceHandle;
  EFI_STATUS(EFIAPI* DNSInit)(TOVU_DNS_PROTOCOL* This, DNS_INSTANCE** Instance, const EFI_IPv4_ADDRESS* SubnetMask);
  EFI_STATUS(EFIAPI* DNSConnect)
  (TOVU_DNS_PROTOCOL* This, EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes, DNS_INSTANCE* Instance);
  EFI_STATUS(EFIAPI* GetIPbyName)(TOVU_DNS_PROTOCOL* This, DNS_INSTANCE* Instance, const CHAR8* HostName);
  // GetIPbyName for the primary update server.
  EFI_STATUS(EFIAPI* GetIdxIPbyName)(TOVU_DNS_PROTOCOL* This, DNS_INSTANCE* Instance);
};

// A request that could not be sent, or a response that is not a plain 200 with a length.
constexpr EFI_STATUS HTTP_FAILURE = ~EFI_STATUS{0};

struct TOVU_HTTP_PROTOCOL {
  static constexpr EFI_GUID Guid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ControllerHandle;
  HTTP_INSTANCE* HttpInstance;  // stored by the caller once connected
  NET_DEVICE_HANDLE<TOVU_HTTP_PROTOCOL> DeviceHandle;
  // Always succeeds; writes Address only when Text is a dotted address.
  EFI_STATUS(EFIAPI* StrToIPv4)(const CHAR16* Text, EFI_IPv4_ADDRESS* Address);
  EFI_STATUS(EFIAPI* HTTPInit)
  (TOVU_HTTP_PROTOCOL* This, HTTP_INSTANCE** Instance, const EFI_IPv4_ADDRESS* StationAddress,
   const EFI_IPv4_ADDRESS* SubnetMask);
  EFI_STATUS(EFIAPI* HTTPConnect)
  (TOVU_HTTP_PROTOCOL* This, EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes, HTTP_INSTANCE* Instance);
  // Fetches the update index into the instance's IdexDataptr.
  EFI_STATUS(EFIAPI* GetIdx)(TOVU_HTTP_PROTOCOL* This, HTTP_INSTANCE* Instance, const CHAR8* Host, const CHAR8* Path);
  void* Reserved;
  EFI_STATUS(EFIAPI* HTTPDisconnect)(TOVU_HTTP_PROTOCOL* This, HTTP_INSTANCE* Instance);
};

struct TOVU_DOWNLOAD_PROTOCOL {
  static constexpr EFI_GUID Guid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  HTTP_INSTANCE* HttpInstance;  // stored by the caller once connected
  // With Unzip, Rom receives the image, which the instance owns until its next download. CopyToUsb copies it as it
  // came, before anybody has checked it: a caller that checks passes FALSE and copies only what passed.
  EFI_STATUS(EFIAPI* DownloadFile)
  (TOVU_DOWNLOAD_PROTOCOL* This, const CHAR8* Host, const CHAR8* Path, BOOLEAN Unzip, BOOLEAN CopyToUsb, UINT8** Rom,
   UINT64* RomSize);
  // May be called from a timer notification. Both are 0 while no download runs.
  EFI_STATUS(EFIAPI* GetDownloadProgress)(TOVU_DOWNLOAD_PROTOCOL* This, UINT64* Total, UINT64* Received);
};

struct NET_CLIENT {
  TOVU_CABLE_PROTOCOL* Cable;
  TOVU_PPPOE_PROTOCOL* Pppoe;
  TOVU_DNS_PROTOCOL* Dns;
  TOVU_HTTP_PROTOCOL* Http;
  TOVU_DOWNLOAD_PROTOCOL* Download;
};

// Installs the interfaces on gNetClientHandle, the first time, and opens them into gNetClient.
EFI_STATUS InstallNetworkClientProtocols();

extern EFI_HANDLE gNetClientHandle;
extern NET_CLIENT gNetClient;

// The caller fills these two before DNSInit.
extern EFI_IPv4_ADDRESS gDnsServerAddress;
extern EFI_IPv4_ADDRESS gStationAddress;
// What GetIPbyName found and HTTPConnect connects to.
extern EFI_IPv4_ADDRESS gServerAddress;
