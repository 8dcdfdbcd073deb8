// The IP Control Protocol (RFC 1332, RFC 1877): the peer proposes our address and name servers, and we adopt them.
#pragma once

#include "update/net/ppp/Negotiation.h"

class IPCP_SERVICE final : public PppNegotiation {
 public:
  // The name servers are our first proposal, normally 0.0.0.0.
  IPCP_SERVICE(PppSender& Sender, const EFI_IPv4_ADDRESS& PrimaryDns, const EFI_IPv4_ADDRESS& SecondaryDns);

  const EFI_IPv4_ADDRESS& Address() const { return Station.Value; }
  const EFI_IPv4_ADDRESS& DnsServer() const { return Primary.Value; }

 private:
  struct AddressOption {
    UINT8 Type;
    const CHAR8* Name;
    EFI_IPv4_ADDRESS Value;
    bool Wanted = true;
  };

  UINTN ValueSize(UINT8 Type) const override;
  void WriteRequest(PacketBuilder& Options, bool IsRepeat) override;
  void JudgeOption(const PPP_OPTION& Option, PacketBuilder& Naks, PacketBuilder& Rejects) override;
  bool TakeNak(const PPP_PACKET& Nak) override;
  bool TakeReject(const PPP_PACKET& Reject) override;
  bool InterpretOther(const PPP_PACKET& Packet) override;
  void LogArrival(const PPP_PACKET& Packet) const override;
  void LogAnswer(bool Acknowledged) const override;

  void LogCheck(const CHAR16* Format, bool Passed) const;
  AddressOption* Find(UINT8 Type);

  AddressOption Station, Primary, Secondary;
};
