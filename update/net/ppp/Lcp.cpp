#include "update/net/ppp/Lcp.h"

#include <algorithm>

#include "update/net/NetLog.h"
#include "update/net/TimeRandom.h"

namespace {

enum : UINT8 {
  LCP_MRU = 1,
  LCP_ASYNC_MAP = 2,
  LCP_AUTHENTICATION = 3,
  LCP_MAGIC_NUMBER = 5,
  LCP_PROTOCOL_COMPRESSION = 7,
  LCP_ADDRESS_COMPRESSION = 8,
  LCP_FCS_ALTERNATIVES = 9,
};

// A session frame holds no more than PPPOE_MTU; below the least datagram that every IPv4 link carries, the peer would
// have to cut up even small packets.
constexpr UINT16 LeastMru = 576;

// The clock may not have moved since the last number was drawn.
UINT32 DrawOtherThan(UINT32 Last) {
  const UINT32 Drawn = TimeRandom();
  return Drawn == Last ? ~Drawn : Drawn;
}

void AppendWordOption(PacketBuilder& Options, UINT8 Type, UINT16 Value) {
  PPP_OPTION{Type, BytesOf(__builtin_bswap16(Value))}.AppendTo(Options);
}

}  // namespace

UINTN LCP_SERVICE::ValueSize(UINT8 Type) const {
  switch (Type) {
    case LCP_MRU:
    case LCP_AUTHENTICATION: return sizeof(UINT16);
    case LCP_MAGIC_NUMBER: return sizeof(MagicNumber);
    default: return 0;
  }
}

void LCP_SERVICE::WriteRequest(PacketBuilder& Options, bool IsRepeat) {
  NetDebugPrint(u"LCP Send Config Req\n");
  if (!IsRepeat) MagicNumber = SendMagicNumber ? DrawOtherThan(MagicNumber) : 0;
  if (SendMru) AppendWordOption(Options, LCP_MRU, Mru);
  if (SendMagicNumber) PPP_OPTION{LCP_MAGIC_NUMBER, BytesOf(MagicNumber)}.AppendTo(Options);
}

void LCP_SERVICE::JudgeOption(const PPP_OPTION& Option, PacketBuilder& Naks, PacketBuilder& Rejects) {
  switch (Option.Type) {
    case LCP_MRU:
    case LCP_ASYNC_MAP:
    case LCP_PROTOCOL_COMPRESSION:
    case LCP_ADDRESS_COMPRESSION:
    case LCP_FCS_ALTERNATIVES: break;
    case LCP_AUTHENTICATION: JudgeAuthentication(Option, Naks); break;
    case LCP_MAGIC_NUMBER: NakOurOwnMagic(Option, Naks); break;
    default: Option.AppendTo(Rejects);
  }
}

void LCP_SERVICE::JudgeAuthentication(const PPP_OPTION& Option, PacketBuilder& Naks) {
  switch (ByteReader{Option.Value}.BigU16()) {
    case PPP_CHAP:
      NetDebugPrint(u"PPP_CHAP_PROTOCOL\n");
      Authentication = PppAuthKind::Chap;
      break;
    case PPP_PAP:
      NetDebugPrint(u"PPP_PAP_PROTOCOL\n");
      Authentication = PppAuthKind::Pap;
      break;
    default: AppendWordOption(Naks, LCP_AUTHENTICATION, PPP_PAP);
  }
}

// Our own number coming back suggests a looped link.
void LCP_SERVICE::NakOurOwnMagic(const PPP_OPTION& Option, PacketBuilder& Naks) const {
  if (ByteReader{Option.Value}.U32() != MagicNumber) return;
  PPP_OPTION{LCP_MAGIC_NUMBER, BytesOf(DrawOtherThan(MagicNumber))}.AppendTo(Naks);
}

// The next request carries what the peer proposed, as far as we can take it. A Nak of our magic number may mean a
// looped link, and the next request draws a new one anyway. Of the other options only the MRU is taken up.
bool LCP_SERVICE::TakeNak(const PPP_PACKET& Nak) {
  for (ByteReader Options{Nak.Data}; !Options.Empty();) {
    const PPP_OPTION Option = PPP_OPTION::Read(Options);
    if (Option.Type != LCP_MRU) continue;
    Mru = std::clamp(ByteReader{Option.Value}.BigU16(), LeastMru, PPPOE_MTU);
    SendMru = true;
  }
  return true;
}

bool LCP_SERVICE::TakeReject(const PPP_PACKET& Reject) {
  for (ByteReader Options{Reject.Data}; !Options.Empty();) {
    const UINT8 Type = PPP_OPTION::Read(Options).Type;
    if (Type == LCP_MRU) SendMru = false;
    if (Type == LCP_MAGIC_NUMBER) SendMagicNumber = false;
  }
  return true;
}

bool LCP_SERVICE::InterpretOther(const PPP_PACKET& Packet) {
  switch (Packet.Code) {
    case PPP_CODE_REJECT: GiveUp(); return true;
    case PPP_ECHO_REQUEST:
      if (!IsStopping()) SendEchoReply(Packet);
      return true;
    case PPP_ECHO_REPLY: return IsOpened();
    case PPP_DISCARD_REQUEST: return true;
    default: return false;
  }
}

void LCP_SERVICE::SendEchoReply(const PPP_PACKET& Request) {
  if (Request.Data.size() < sizeof(MagicNumber)) return;
  NetDebugPrint(u"LCP Send Echo Reply\n");
  PacketBuilder Reply;
  Answer(Request, PPP_ECHO_REPLY,
         Reply.Bytes(BytesOf(MagicNumber)).Bytes(Request.Data.subspan(sizeof(MagicNumber))).View());
}

void LCP_SERVICE::LogArrival(const PPP_PACKET& Packet) const {
  switch (State()) {
    case PppState::Stopping: return NetDebugPrint(u"LCP Stopping State\n");
    case PppState::ReqSent: NetDebugPrint(u"LCP Req Sent State\n"); break;
    case PppState::AckRcvd: NetDebugPrint(u"LCP Ack Rcvd State\n"); break;
    case PppState::AckSent:
      NetDebugPrint(u"LCP Ack Sent State\n");
      if (Packet.Code == PPP_CONFIGURE_ACK && AnswersOurRequest(Packet))
        NetDebugPrint(u"Set LCPCurrentState to OPEND\n");
      break;
    default: NetDebugPrint(u"LCP Open State\n"); NetDebugPrint(u"received LCP code is %d\n", Packet.Code);
  }
  if (Packet.Code == PPP_CONFIGURE_REQUEST) NetDebugPrint(u"LCP_Configure_Req_Check\n");
}
