// The packet and option layout that LCP, IPCP, PAP and CHAP share (RFC 1661).
#pragma once

#include <optional>

#include "platform/base/ByteReader.h"
#include "update/net/ppp/PacketBuilder.h"

enum PPP_CODE : UINT8 {
  PPP_CONFIGURE_REQUEST = 1,
  PPP_CONFIGURE_ACK,
  PPP_CONFIGURE_NAK,
  PPP_CONFIGURE_REJECT,
  PPP_TERMINATE_REQUEST,
  PPP_TERMINATE_ACK,
  PPP_CODE_REJECT,
  PPP_PROTOCOL_REJECT,
  PPP_ECHO_REQUEST,
  PPP_ECHO_REPLY,
  PPP_DISCARD_REQUEST,
};

constexpr UINTN PPP_HEADER_SIZE = 4;

struct PPP_PACKET {
  // Nothing when its length is impossible or exceeds what arrived.
  static std::optional<PPP_PACKET> Parse(ByteView Bytes) {
    ByteReader Reader{Bytes};
    const UINT8 Code = Reader.U8(), Identifier = Reader.U8();
    const ByteView Data = Reader.Take(Reader.BigU16() - PPP_HEADER_SIZE);
    if (Reader.Failed()) return std::nullopt;
    return PPP_PACKET{Code, Identifier, Data, Bytes.first(Reader.Position())};
  }

  UINT8 Code;
  UINT8 Identifier;
  ByteView Data;
  ByteView Whole;
};

struct PPP_OPTION {
  static constexpr UINTN HeaderSize = 2;

  // Fails the reader when the option does not lie inside it.
  static PPP_OPTION Read(ByteReader& Options) {
    const UINT8 Type = Options.U8();
    return {Type, Options.Take(Options.U8() - HeaderSize)};
  }

  void AppendTo(PacketBuilder& Options) const { Options.U8(Type).U8(HeaderSize + Value.size()).Bytes(Value); }

  UINT8 Type;
  ByteView Value;
};

// Where packets go to be sent.
class PppSender {
 public:
  // Data is cut to what a frame can carry.
  virtual EFI_STATUS SendPacket(PPP_PROTOCOL Protocol, UINT8 Code, UINT8 Identifier, ByteView Data) = 0;

  // One series for the requests of all protocols.
  UINT8 NewIdentifier() { return ++LastIdentifier; }

 private:
  UINT8 LastIdentifier = 0;
};
