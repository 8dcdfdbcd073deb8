#include "update/net/ppp/Discovery.h"

#include "update/net/NetLog.h"

namespace {

constexpr UINT8 ServiceName[] = {'B', 'I', 'O', 'S'};
constexpr UINT32 MaxRetries = 5;

}  // namespace

void PppoeDiscovery::Start(const EthernetAddress& ClientAddress) {
  Addresses = {.ServerAddress = ETHERNET_BROADCAST, .ClientAddress = ClientAddress};
  AcCookie.Clear();
  Enter(PppoeState::PadiSent);
}

void PppoeDiscovery::Enter(PppoeState Asking) {
  Current = Asking;
  RetryCount = 0;
  SendRequest();
}

// A PADI goes to everybody; a PADR is the same with the cookie, to the concentrator that was chosen.
void PppoeDiscovery::SendRequest() {
  const PPPOE_CODE Code = Current == PppoeState::PadiSent ? PPPOE_PADI : PPPOE_PADR;
  NetDebugPrint(Code == PPPOE_PADI ? u"PPPOE PADI\n" : u"PPPOE PADR\n");
  PacketBuilder Tags;
  AddPppoeTag(Tags, TAG_SERVICE_NAME, ServiceName);
  AddPppoeTag(Tags, TAG_HOST_UNIQ, BytesOf(++HostUniq));
  if (!AcCookie.Empty()) AddPppoeTag(Tags, TAG_AC_COOKIE, AcCookie);
  Sender.PPPOE_Send_Frame(
      {Addresses.ServerAddress, Addresses.ClientAddress, ETHER_TYPE_PPPOE_DISCOVERY, Code, 0, Tags.View()});
}

void PppoeDiscovery::SendPadt() {
  NetDebugPrint(u"PPPOE PADT\n");
  Sender.PPPOE_Send_Frame(
      {Addresses.ServerAddress, Addresses.ClientAddress, ETHER_TYPE_PPPOE_DISCOVERY, PPPOE_PADT, Addresses.SessionId});
}

void PppoeDiscovery::OnTimer() {
  if (Current == PppoeState::Session) return;
  if (!IsSearching()) return NetDebugPrint(u"PPPOE Debug Message:strange state %d\n", Current);
  const CHAR8* Request = Current == PppoeState::PadiSent ? "PADI" : "PADR";
  NetDebugPrint(u"PPPOE Debug Message:Timing State %a\n", Request);
  if (RetryCount++ < MaxRetries) {
    NetDebugPrint(u"PPPOE Debug Message:sending %a\n", Request);
    SendRequest();
  } else {
    NetDebugPrint(u"PPPOE Debug Message:%a retries exceeded\n", Request);
    PPPOETerminate();
  }
}

void PppoeDiscovery::PPPOETerminate() {
  NetDebugPrint(u"PPPOETerminate\n");
  if (Current == PppoeState::Idle) return NetDebugPrint(u"PPPOE Current State is IDLE\n");
  if (Current == PppoeState::Session) SendPadt();
  Current = PppoeState::Idle;
  NetDebugPrint(u"PPPOEState set to IDLE\n");
}

void PppoeDiscovery::Receive(const PPPOE_FRAME& Frame) {
  NetDebugPrint(u"Receive Discovery Session\n");
  const auto Tags = ParsePppoeTags(Frame.Payload, ServiceName);
  if (!Tags) return NetDebugPrint(u"Tags is Invalid\n");
  switch (Frame.Code) {
    case PPPOE_PADO: return ReceivePado(Frame, *Tags);
    case PPPOE_PADS: return ReceivePads(Frame, *Tags);
    case PPPOE_PADT: return ReceivePadt(Frame);
    default: return NetDebugPrint(u"PPPOE Debug Message: unkown packet code 0x%x\n", Frame.Code);
  }
}

bool PppoeDiscovery::Expects(const PPPOE_FRAME& Frame, PppoeState Wanted) const {
  if (Frame.Destination == ETHERNET_BROADCAST) {
    NetDebugPrint(u"%a Destion is broadcast address\n", Frame.Code == PPPOE_PADT ? "PADT" : "PADO");
  } else if (Current != Wanted) {
    NetDebugPrint(u"State Error: %d\n", Current);
  } else if (Wanted != PppoeState::PadiSent && Frame.Source != Addresses.ServerAddress) {
    NetDebugPrint(u"Packet not from expected server\n");
  } else {
    return true;
  }
  return false;
}

bool PppoeDiscovery::AnswersOurRequest(const PPPOE_TAGS& Tags) const {
  const bool IsOffer = Current == PppoeState::PadiSent;
  if (!Tags.HostUniq) {
    NetDebugPrint(u"HaveHostUniq = 0\n");
  } else if (Tags.HostUniq->size() != sizeof(HostUniq)) {
    NetDebugPrint(IsOffer ? u"Host-Uniq tag has wrong length: %x\n" : u"Host-Uniq tag has wrong length: %d\n",
                  Tags.HostUniq->size());
  } else if (Tags.HostUniq->front() != static_cast<UINT8>(HostUniq)) {
    NetDebugPrint(IsOffer ? u"HostUniq = %x PPPOEService->PPPOEHostUniq = %x\n" : u"wrong Host-Uniq: 0x%x\n",
                  Tags.HostUniq->front(), HostUniq);
  } else if (Tags.Error) {
    NetDebugPrint(IsOffer ? u"ERROR Type\n" : u"ErrorType: %s\n", Tags.Error);
  } else {
    return true;
  }
  return false;
}

// The first good offer wins: after it, no other is expected.
void PppoeDiscovery::ReceivePado(const PPPOE_FRAME& Frame, const PPPOE_TAGS& Tags) {
  if (Frame.SessionId != 0) return NetDebugPrint(u"PADO with nonzero session id\n");
  if (!Expects(Frame, PppoeState::PadiSent)) return;
  NetDebugPrint(u"PPPOE Receive PADO\n");
  if (!AnswersOurRequest(Tags)) return;
  if (!Tags.AcName) return NetDebugPrint(u"ACName == NULL\n");
  if (!Tags.OffersWantedService) return NetDebugPrint(u"CheckPassFlag = %x\n", 0);
  if (!AcCookie.Assign(Tags.AcCookie.value_or(ByteView{}))) return NetDebugPrint(u"EFI OUT OF RESOURCES\n");

  Addresses.ServerAddress = Frame.Source;
  Enter(PppoeState::PadrSent);
}

void PppoeDiscovery::ReceivePads(const PPPOE_FRAME& Frame, const PPPOE_TAGS& Tags) {
  if (!Expects(Frame, PppoeState::PadrSent)) return;
  NetDebugPrint(u"PPPOE Receive PADS\n");
  if (Tags.ServiceNameCount > 1) NetDebugPrint(u"more than one service name received\n");
  if (!Tags.ServiceName || !AnswersOurRequest(Tags)) return;
  LogText(u"ServiceName = %a\n", *Tags.ServiceName);

  Addresses.SessionId = Frame.SessionId;
  Current = PppoeState::Session;
  if (!SameBytes(*Tags.ServiceName, ServiceName)) PPPOETerminate();
}

void PppoeDiscovery::ReceivePadt(const PPPOE_FRAME& Frame) {
  if (Frame.SessionId == 0) return NetDebugPrint(u"PADT with 0 session id\n");
  if (!Expects(Frame, PppoeState::Session)) return;
  NetDebugPrint(u"PPPOEReceivePADT");
  if (Frame.SessionId == Addresses.SessionId) Current = PppoeState::TerminatedByPeer;
}
