#include "update/net/ppp/PppoeFrame.h"

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "update/net/NetLog.h"
#include "update/net/ppp/PppPacket.h"

namespace {

constexpr UINTN TagHeaderSize = 4;
constexpr UINTN MaxTagBytes = 1484;
constexpr UINTN LoggedBytes = 30;

}  // namespace

std::optional<PPPOE_FRAME> ParsePppoeFrame(ByteView Bytes) {
  ByteReader Reader{Bytes};
  PPPOE_FRAME Frame{.Destination = Reader.Read<EthernetAddress>(),
                    .Source = Reader.Read<EthernetAddress>(),
                    .EtherType = ETHER_TYPE{Reader.BigU16()}};
  const UINT8 VersionType = Reader.U8();
  Frame.Code = PPPOE_CODE{Reader.U8()};
  Frame.SessionId = Reader.BigU16();
  const UINT16 Length = Reader.BigU16();
  if (Reader.Failed()) {
    NetDebugPrint(u"Receive Discovery Packet Size Error\n");
  } else if (VersionType != PPPOE_VERSION_TYPE) {
    NetDebugPrint(u"Wrong Type: 0x%x\n", VersionType);
  } else if (Length > Reader.Remaining()) {
    NetDebugPrint(u"Wrong Length: %d\n", Length);
  } else {
    Frame.Payload = Reader.Take(Length);
    return Frame;
  }
  NetDebugPrint(u"Packet is Invalid\n");
  return std::nullopt;
}

void BuildPppoeFrame(const PPPOE_FRAME& Frame, PacketBuilder& Bytes) {
  Bytes.Bytes(Frame.Destination).Bytes(Frame.Source).BigU16(Frame.EtherType);
  Bytes.U8(PPPOE_VERSION_TYPE).U8(Frame.Code).BigU16(Frame.SessionId).BigU16(Frame.Payload.size());
  Bytes.Bytes(Frame.Payload);
}

void LogPppoeFrame(const CHAR8* Direction, const PPPOE_FRAME& Frame) {
  ByteReader Packet{Frame.Payload};
  const UINT16 Protocol = Frame.EtherType == ETHER_TYPE_PPPOE_SESSION ? Packet.BigU16() : 0;
  if (Protocol == PPP_PAP) return;
  NetDebugPrint(u"%a: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n", Direction,
                Frame.EtherType, PPPOE_VERSION_TYPE, Frame.Code, Frame.SessionId, Frame.Payload.size());

  // A reject quotes what it rejects, which may be our PAP request with its password.
  const UINT8 Code = Packet.U8();
  if (Protocol == PPP_LCP && (Code == PPP_PROTOCOL_REJECT || Code == PPP_CODE_REJECT)) return;
  LogBytes(u"data(first 30 bytes)= ", u"%02x", Frame.Payload.first(std::min(Frame.Payload.size(), LoggedBytes)));
}

std::optional<PPPOE_TAGS> ParsePppoeTags(ByteView Payload, ByteView WantedService) {
  PPPOE_TAGS Tags;
  for (ByteReader Reader{Payload}; !Reader.Empty();) {
    const UINT16 Type = Reader.BigU16();
    const ByteView Value = Reader.Take(Reader.BigU16());
    if (Reader.Failed()) return std::nullopt;
    switch (Type) {
      case TAG_END_OF_LIST: return Value.empty() ? std::optional{Tags} : std::nullopt;
      case TAG_SERVICE_NAME:
        Tags.ServiceName = Value;
        ++Tags.ServiceNameCount;
        Tags.OffersWantedService |= SameBytes(Value, WantedService);
        break;
      case TAG_AC_NAME: Tags.AcName = Value; break;
      case TAG_HOST_UNIQ: Tags.HostUniq = Value; break;
      case TAG_AC_COOKIE: Tags.AcCookie = Value; break;
      case TAG_SERVICE_NAME_ERROR: Tags.Error = u"Service-Name-Error"; break;
      case TAG_AC_SYSTEM_ERROR: Tags.Error = u"AC-System-Error"; break;
      case TAG_GENERIC_ERROR: Tags.Error = u"Generic-Error"; break;
    }
  }
  return Tags;
}

void AddPppoeTag(PacketBuilder& Tags, PPPOE_TAG Type, ByteView Value) {
  if (Tags.Size() + TagHeaderSize + Value.size() <= MaxTagBytes) Tags.BigU16(Type).BigU16(Value.size()).Bytes(Value);
}
