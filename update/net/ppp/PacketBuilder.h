// An outgoing packet of at most one Ethernet frame. It may hold a password, so it never moves and wipes itself.
#pragma once

#include "platform/base/Bytes.h"
#include "platform/services/PppoeData.h"

class PacketBuilder {
 public:
  PacketBuilder() = default;
  PacketBuilder(const PacketBuilder&) = delete;
  ~PacketBuilder() { WipeBytes(Storage, Length); }

  ByteView View() const { return {Storage, Length}; }
  UINTN Size() const { return Length; }
  bool Empty() const { return Length == 0; }

  // What does not fit is dropped.
  PacketBuilder& Bytes(ByteView Data) {
    Length += CopyBytes(ByteSpan{Storage}.subspan(Length), Data);
    return *this;
  }
  PacketBuilder& U8(UINT8 Value) { return Bytes(BytesOf(Value)); }
  PacketBuilder& BigU16(UINT16 Value) { return Bytes(BytesOf(__builtin_bswap16(Value))); }

 private:
  UINT8 Storage[ETHERNET_HEADER_SIZE + ETHERNET_MTU];
  UINTN Length = 0;
};
