// The PPPoE session that the network client has opened. The board carries IP inside it while it is active.
#pragma once

#include <array>

#include "platform/uefi/Base.h"

using EthernetAddress = std::array<UINT8, 6>;

inline constexpr EthernetAddress ETHERNET_BROADCAST = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

enum ETHER_TYPE : UINT16 {
  ETHER_TYPE_IPV4 = 0x0800,
  ETHER_TYPE_ARP = 0x0806,
  ETHER_TYPE_PPPOE_DISCOVERY = 0x8863,
  ETHER_TYPE_PPPOE_SESSION = 0x8864,
};

enum PPP_PROTOCOL : UINT16 {
  PPP_IPV4 = 0x0021,
  PPP_IPCP = 0x8021,
  PPP_LCP = 0xC021,
  PPP_PAP = 0xC023,
  PPP_CHAP = 0xC223,
};

constexpr UINTN ETHERNET_HEADER_SIZE = 14;
constexpr UINTN ETHERNET_MTU = 1500;
constexpr UINT8 PPPOE_VERSION_TYPE = 0x11;
constexpr UINTN PPPOE_HEADER_SIZE = 6;
constexpr UINT16 PPPOE_MTU = ETHERNET_MTU - PPPOE_HEADER_SIZE - sizeof(PPP_PROTOCOL);

struct [[gnu::packed]] TovuPppoeData {
  static constexpr EFI_GUID Guid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;

  BOOLEAN Active;
  EthernetAddress ClientAddress;
  EthernetAddress ServerAddress;  // the access concentrator
  UINT8 Reserved;
  UINT16 EtherType;
  UINT8 VersionType;
  UINT8 Code;
  UINT16 SessionId;  // as on the wire: big-endian
  UINT16 Protocol;
};
static_assert(sizeof(TovuPppoeData) == 22);
