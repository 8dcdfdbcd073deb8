#include "update/net/ppp/PppContext.h"

#include <algorithm>

#include "update/net/NetLog.h"

PPP_CONTEXT::PPP_CONTEXT(PppoeSender& Sender, const PPPOE_ADDRESS& Address, const PPPOE_CONFIG& Config)
    : Sender(Sender),
      Address(Address),
      Lcp(*this),
      Authentication(*this, Config),
      Ipcp(*this, Config.PrimaryDns, Config.SecondaryDns) {
  NetDebugPrint(u"PPP Environment Init\n");
}

PPP_CONTEXT::Phase PPP_CONTEXT::CurrentPhase() const {
  if (!Lcp.IsOpened()) return Phase::Lcp;
  if (Authentication.Outcome() != PppAuthentication::Result::Accepted) {
    if (Lcp.AuthKind() == PppAuthKind::Pap) return Phase::Pap;
    if (Lcp.AuthKind() == PppAuthKind::Chap) return Phase::Chap;
  }
  return Ipcp.IsOpened() ? Phase::Connected : Phase::Ipcp;
}

void PPP_CONTEXT::Start() { PppOutput(Phase::Lcp); }

void PPP_CONTEXT::PppOutput(Phase Entered) {
  if (Entered != Phase::Connected) NetDebugPrint(u"Check PPP Output\n");
  switch (Entered) {
    case Phase::Lcp:
      NetDebugPrint(u"!!PPP LCP Configure Request!!\n");
      NetDebugPrint(u"PPP LCP Configure Request\n");
      return Lcp.Start();
    case Phase::Pap: NetDebugPrint(u"!!PPP PAP Configure Request!!\n"); return Authentication.PapSendAuthenticate();
    case Phase::Chap: return NetDebugPrint(u"!!PPP CHAP Configure Request!!\n");
    case Phase::Ipcp: NetDebugPrint(u"!!PPP IPCP Configure Request!!\n"); return Ipcp.Start();
    case Phase::Connected: return NetDebugPrint(u"IPCP Current State = OPENED\n");
  }
}

void PPP_CONTEXT::Retransmit() {
  if (HasFailed()) return;
  switch (CurrentPhase()) {
    case Phase::Lcp: return Lcp.Retransmit();
    case Phase::Pap: return Authentication.PapSendAuthenticate();
    case Phase::Ipcp: return Ipcp.Retransmit();
    case Phase::Chap:
    case Phase::Connected: return;
  }
}

bool PPP_CONTEXT::IsOurs(const PPPOE_FRAME& Frame) const {
  const CHAR16* Fault = Frame.Code != PPPOE_SESSION_DATA             ? u"Session stage packet with non-0 code\n"
                        : Frame.SessionId != Address.SessionId       ? u"Session id is no match\n"
                        : Frame.Source != Address.ServerAddress      ? u"Packet not from expected server\n"
                        : Frame.Destination != Address.ClientAddress ? u"Packet is not directly for us\n"
                                                                     : nullptr;
  if (Fault) NetDebugPrint(Fault);
  return !Fault;
}

void PPP_CONTEXT::Receive(const PPPOE_FRAME& Frame) {
  NetDebugPrint(u"Receive Session Phase\n");
  if (!IsOurs(Frame) || HasFailed()) return;
  const Phase Before = CurrentPhase();
  PppDispatch(Frame.Payload);
  if (CurrentPhase() != Before && !HasFailed()) PppOutput(CurrentPhase());
}

void PPP_CONTEXT::PppDispatch(ByteView Payload) {
  ByteReader Reader{Payload};
  const UINT16 Protocol = Reader.BigU16();
  // IP, with its protocol number whole or compressed to one byte, is the firmware's business.
  if (Reader.Failed() || Protocol == PPP_IPV4 || Payload.front() == PPP_IPV4) return;
  if (Protocol != PPP_LCP && Protocol != PPP_IPCP && Protocol != PPP_PAP && Protocol != PPP_CHAP)
    return RejectProtocol(Payload);

  const auto Packet = PPP_PACKET::Parse(Reader.Rest());
  if (!Packet) return;
  if (Protocol == PPP_LCP) {
    NetDebugPrint(u"LCPCurrentState = %x\n", Lcp.State());
    NetDebugPrint(u"PPP_LCP_Interpret\n");
    Lcp.Interpret(*Packet);
  } else if (Protocol == PPP_IPCP) {
    NetDebugPrint(u"PPP NCP IP Interpret\n");
    Ipcp.Interpret(*Packet);
  } else if (Protocol == PPP_PAP) {
    Authentication.PPP_PAP_Interpret(*Packet);
  } else if (Lcp.IsOpened()) {
    Authentication.PPP_CHAP_Interpret(*Packet);
  }
}

// The packet of an unknown protocol need not have a header; its identifier is taken from where one would be.
void PPP_CONTEXT::RejectProtocol(ByteView Payload) {
  ByteReader Reader{Payload};
  Reader.Skip(sizeof(PPP_PROTOCOL) + sizeof(PPP_CODE));
  SendPacket(PPP_LCP, PPP_PROTOCOL_REJECT, Reader.U8(), Payload);
}

EFI_STATUS PPP_CONTEXT::SendPacket(PPP_PROTOCOL Protocol, UINT8 Code, UINT8 Identifier, ByteView Data) {
  Data = Data.first(std::min(Data.size(), PPPOE_MTU - PPP_HEADER_SIZE));
  PacketBuilder Payload;
  Payload.BigU16(Protocol).U8(Code).U8(Identifier).BigU16(PPP_HEADER_SIZE + Data.size()).Bytes(Data);
  return Sender.PPPOE_Send_Frame({Address.ServerAddress, Address.ClientAddress, ETHER_TYPE_PPPOE_SESSION,
                                  PPPOE_SESSION_DATA, Address.SessionId, Payload.View()});
}
