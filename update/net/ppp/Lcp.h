// The Link Control Protocol. The client never asks the peer to authenticate itself.
#pragma once

#include "update/net/ppp/Negotiation.h"

enum class PppAuthKind : UINT8 { None, Chap, Pap };

class LCP_SERVICE final : public PppNegotiation {
 public:
  explicit LCP_SERVICE(PppSender& Sender) : PppNegotiation(Sender, PPP_LCP) {}

  // What the peer's request asked for.
  PppAuthKind AuthKind() const { return Authentication; }

 private:
  UINTN ValueSize(UINT8 Type) const override;
  void WriteRequest(PacketBuilder& Options, bool IsRepeat) override;
  void JudgeOption(const PPP_OPTION& Option, PacketBuilder& Naks, PacketBuilder& Rejects) override;
  bool TakeNak(const PPP_PACKET& Nak) override;
  bool TakeReject(const PPP_PACKET& Reject) override;
  bool InterpretOther(const PPP_PACKET& Packet) override;
  void LogArrival(const PPP_PACKET& Packet) const override;

  void JudgeAuthentication(const PPP_OPTION& Option, PacketBuilder& Naks);
  void NakOurOwnMagic(const PPP_OPTION& Option, PacketBuilder& Naks) const;
  void SendEchoReply(const PPP_PACKET& Request);

  PppAuthKind Authentication = PppAuthKind::None;
  UINT32 MagicNumber = 0;  // of our last request, as it lies in the packet
  UINT16 Mru = PPPOE_MTU;
  bool SendMru = true;
  bool SendMagicNumber = true;
};
