// PPP inside a PPPoE session: link control, then authentication, then the addresses.
#pragma once

#include "update/net/ppp/Authentication.h"
#include "update/net/ppp/Discovery.h"
#include "update/net/ppp/Ipcp.h"
#include "update/net/ppp/Lcp.h"

class PPP_CONTEXT final : PppSender {
 public:
  enum class Phase : UINT8 { Lcp, Pap, Chap, Ipcp, Connected };

  PPP_CONTEXT(PppoeSender& Sender, const PPPOE_ADDRESS& Address, const PPPOE_CONFIG& Config);

  void Start();
  void Receive(const PPPOE_FRAME& Frame);

  // Repeats the current phase's request: the first is often sent before the concentrator listens.
  void Retransmit();

  Phase CurrentPhase() const;
  bool WasRefused() const { return Authentication.Outcome() == PppAuthentication::Result::Refused; }
  bool HasFailed() const { return Lcp.HasEnded() || Ipcp.HasEnded() || WasRefused(); }
  const IPCP_SERVICE& Addresses() const { return Ipcp; }

  void ForgetLogin() { Authentication.ForgetLogin(); }

 private:
  EFI_STATUS SendPacket(PPP_PROTOCOL Protocol, UINT8 Code, UINT8 Identifier, ByteView Data) override;
  bool IsOurs(const PPPOE_FRAME& Frame) const;
  void PppDispatch(ByteView Payload);
  void RejectProtocol(ByteView Payload);
  void PppOutput(Phase Entered);

  PppoeSender& Sender;
  const PPPOE_ADDRESS& Address;
  LCP_SERVICE Lcp;
  PppAuthentication Authentication;
  IPCP_SERVICE Ipcp;
};
