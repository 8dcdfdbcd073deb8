// IPv4 addresses and routes of a controller.
#pragma once

#include "platform/uefi/Base.h"

inline constexpr EFI_GUID EFI_IP4_CONFIG2_PROTOCOL_GUID = "5B446ED1-E30B-4FAA-871A-3654ECA36080"_guid;
// Its predecessor, withdrawn from the UEFI specification and still found in older firmware.
inline constexpr EFI_GUID EFI_IP4_CONFIG_PROTOCOL_GUID = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;

struct EFI_IP4_ROUTE_TABLE {
  EFI_IPv4_ADDRESS SubnetAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS GatewayAddress;
};

struct EFI_IP4_IPCONFIG_DATA {
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT32 RouteTableSize;
  EFI_IP4_ROUTE_TABLE* RouteTable;
};
