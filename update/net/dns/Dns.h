// The DNS client: one query for one address, to one server.
#pragma once

#include "update/net/NetClient.h"
#include "update/net/transport/UdpTransport.h"

struct DNS_INSTANCE {
  explicit DNS_INSTANCE(const EFI_IPv4_ADDRESS& SubnetMask);

  Udp4pack Transport;
};

EFI_STATUS EFIAPI DNSInit(TOVU_DNS_PROTOCOL* This, DNS_INSTANCE** Instance, const EFI_IPv4_ADDRESS* SubnetMask);
EFI_STATUS EFIAPI DNSConnect(TOVU_DNS_PROTOCOL* This, EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes,
                             DNS_INSTANCE* Instance);
EFI_STATUS EFIAPI DNS_GetIPbyName(TOVU_DNS_PROTOCOL* This, DNS_INSTANCE* Instance, const CHAR8* HostName);
EFI_STATUS EFIAPI DNS_GetIdxIPbyName(TOVU_DNS_PROTOCOL* This, DNS_INSTANCE* Instance);
