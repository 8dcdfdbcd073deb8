#include "update/net/ppp/Negotiation.h"

#include "update/net/NetLog.h"

using enum PppState;

namespace {

// After this many requests without an acknowledgement, a peer that still Naks or rejects will never agree.
constexpr UINTN MaxConfigure = 10;

}  // namespace

void PppNegotiation::Start() {
  if (Current != Initial) return;
  Current = ReqSent;
  SendRequest(false);
}

void PppNegotiation::Retransmit() {
  if (Current == ReqSent || Current == AckSent) SendRequest(Unanswered.has_value());
}

void PppNegotiation::SendRequest(bool IsRepeat) {
  if (!IsRepeat) Unanswered = Sender.NewIdentifier();
  ++Unacknowledged;
  PacketBuilder Options;
  WriteRequest(Options, IsRepeat);
  Sender.SendPacket(Protocol, PPP_CONFIGURE_REQUEST, *Unanswered, Options.View());
}

// Whatever the peer had acknowledged is void; what we have acknowledged stays so, unless the link was open.
void PppNegotiation::AskAgain() {
  SendRequest(false);
  if (Current != AckSent) Current = ReqSent;
}

void PppNegotiation::Answer(const PPP_PACKET& Packet, PPP_CODE Code, ByteView Data) {
  Sender.SendPacket(Protocol, Code, Packet.Identifier, Data);
}

void PppNegotiation::GiveUp() {
  if (Current == Opened) Sender.SendPacket(Protocol, PPP_TERMINATE_REQUEST, Sender.NewIdentifier(), {});
  Current = Current == Opened ? Stopping : Stopped;
}

void PppNegotiation::Interpret(const PPP_PACKET& Packet) {
  if (Current < Stopping) return;
  LogArrival(Packet);
  switch (Packet.Code) {
    case PPP_CONFIGURE_REQUEST:
      if (Current != Stopping && HasWellFormedOptions(Packet)) ReceiveRequest(Packet);
      break;
    case PPP_CONFIGURE_ACK:
    case PPP_CONFIGURE_NAK:
    case PPP_CONFIGURE_REJECT:
      if (Current != Stopping && HasWellFormedOptions(Packet) && AnswersOurRequest(Packet)) ReceiveReply(Packet);
      break;
    case PPP_TERMINATE_REQUEST: ReceiveTerminateRequest(Packet); break;
    case PPP_TERMINATE_ACK: ReceiveTerminateAck(); break;
    default:
      if (!InterpretOther(Packet)) Answer(Packet, PPP_CODE_REJECT, Packet.Whole);
  }
}

bool PppNegotiation::HasWellFormedOptions(const PPP_PACKET& Packet) const {
  ByteReader Options{Packet.Data};
  while (!Options.Empty()) {
    const PPP_OPTION Option = PPP_OPTION::Read(Options);
    if (Option.Value.size() < ValueSize(Option.Type)) return false;
  }
  return !Options.Failed();
}

// True when the request was acknowledged.
bool PppNegotiation::AnswerRequest(const PPP_PACKET& Request) {
  PacketBuilder Naks, Rejects;
  for (ByteReader Options{Request.Data}; !Options.Empty();) JudgeOption(PPP_OPTION::Read(Options), Naks, Rejects);
  if (!Naks.Empty()) {
    NetDebugPrint(u"LCP Send NACK Message\n");
    Answer(Request, PPP_CONFIGURE_NAK, Naks.View());
  } else if (!Rejects.Empty()) {
    Answer(Request, PPP_CONFIGURE_REJECT, Rejects.View());
  } else {
    NetDebugPrint(u"LCP Send ACK Message\n");
    Answer(Request, PPP_CONFIGURE_ACK, Request.Data);
  }
  return Naks.Empty() && Rejects.Empty();
}

void PppNegotiation::ReceiveRequest(const PPP_PACKET& Request) {
  if (Current == Opened) AskAgain();
  const bool Acknowledged = AnswerRequest(Request);
  LogAnswer(Acknowledged);
  if (Current == AckRcvd) {
    if (Acknowledged) Current = Opened;
  } else {
    Current = Acknowledged ? AckSent : ReqSent;
  }
}

// A request is only ever unanswered in ReqSent and AckSent.
void PppNegotiation::ReceiveReply(const PPP_PACKET& Reply) {
  Unanswered.reset();
  if (Reply.Code == PPP_CONFIGURE_ACK) {
    Unacknowledged = 0;
    Current = Current == AckSent ? Opened : AckRcvd;
  } else if (Reply.Code == PPP_CONFIGURE_NAK ? TakeNak(Reply) : TakeReject(Reply)) {
    if (Unacknowledged >= MaxConfigure) return GiveUp();
    AskAgain();
  }
}

void PppNegotiation::ReceiveTerminateRequest(const PPP_PACKET& Request) {
  Answer(Request, PPP_TERMINATE_ACK, Request.Data);
  Current = Current == Stopping ? Starting : Current == Opened ? Stopping : ReqSent;
}

void PppNegotiation::ReceiveTerminateAck() {
  if (Current == Stopping) Current = Stopped;
  if (Current == AckRcvd) Current = ReqSent;
  if (Current == Opened) AskAgain();
}
