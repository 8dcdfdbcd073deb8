// PPPoE frames and discovery tags (RFC 2516).
#pragma once

#include <optional>

#include "update/net/ppp/PacketBuilder.h"

enum PPPOE_CODE : UINT8 {
  PPPOE_SESSION_DATA = 0x00,
  PPPOE_PADO = 0x07,
  PPPOE_PADI = 0x09,
  PPPOE_PADR = 0x19,
  PPPOE_PADS = 0x65,
  PPPOE_PADT = 0xA7,
};

enum PPPOE_TAG : UINT16 {
  TAG_END_OF_LIST = 0x0000,
  TAG_SERVICE_NAME = 0x0101,
  TAG_AC_NAME = 0x0102,
  TAG_HOST_UNIQ = 0x0103,
  TAG_AC_COOKIE = 0x0104,
  TAG_SERVICE_NAME_ERROR = 0x0201,
  TAG_AC_SYSTEM_ERROR = 0x0202,
  TAG_GENERIC_ERROR = 0x0203,
};

struct PPPOE_FRAME {
  EthernetAddress Destination;
  EthernetAddress Source;
  ETHER_TYPE EtherType;
  PPPOE_CODE Code;
  UINT16 SessionId;
  ByteView Payload;  // tags, or a PPP protocol number and packet
};

// Where frames go to be sent.
class PppoeSender {
 public:
  virtual EFI_STATUS PPPOE_Send_Frame(const PPPOE_FRAME& Frame) = 0;
};

// Reads a whole Ethernet frame. Nothing when its header is wrong or claims more than arrived.
std::optional<PPPOE_FRAME> ParsePppoeFrame(ByteView Bytes);
void BuildPppoeFrame(const PPPOE_FRAME& Frame, PacketBuilder& Bytes);

// The header and the start of the payload, but nothing of a PAP packet.
void LogPppoeFrame(const CHAR8* Direction, const PPPOE_FRAME& Frame);

// What a discovery frame says. Of a repeated tag the last one counts.
struct PPPOE_TAGS {
  std::optional<ByteView> ServiceName, AcName, HostUniq, AcCookie;
  UINTN ServiceNameCount = 0;
  bool OffersWantedService = false;  // in any of its Service-Name tags
  const CHAR16* Error = nullptr;     // the name of an error tag
};

// Nothing when a tag does not lie inside the payload.
std::optional<PPPOE_TAGS> ParsePppoeTags(ByteView Payload, ByteView WantedService);

// Leaves out a tag for which the frame has no room.
void AddPppoeTag(PacketBuilder& Tags, PPPOE_TAG Type, ByteView Value);
