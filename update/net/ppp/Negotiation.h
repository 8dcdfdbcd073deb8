// The option negotiation of RFC 1661, which LCP and IPCP both run.
#pragma once

#include "update/net/ppp/PppPacket.h"

enum class PppState : UINT8 {
  Initial,
  Starting,
  Closed,
  Stopped,
  Closing,
  Stopping,
  ReqSent,
  AckRcvd,
  AckSent,
  Opened
};

class PppNegotiation {
 public:
  PppState State() const { return Current; }
  bool IsOpened() const { return Current == PppState::Opened; }
  bool HasEnded() const { return Current >= PppState::Starting && Current <= PppState::Stopped; }

  // Sends the first request. Does nothing once started.
  void Start();

  // Repeats a request that has had no answer.
  void Retransmit();

  void Interpret(const PPP_PACKET& Packet);

 protected:
  PppNegotiation(PppSender& Sender, PPP_PROTOCOL Protocol) : Sender(Sender), Protocol(Protocol) {}

  // The least value that an option of this type must carry.
  virtual UINTN ValueSize(UINT8 Type) const = 0;

  // A repeated request must have the options of the one that it repeats.
  virtual void WriteRequest(PacketBuilder& Options, bool IsRepeat) = 0;

  // One option of the peer's request. It is accepted unless it is put into one of the two lists.
  virtual void JudgeOption(const PPP_OPTION& Option, PacketBuilder& Naks, PacketBuilder& Rejects) = 0;

  // The peer's Nak or Reject of our last request: adopts what can be. True when a new request is to follow.
  virtual bool TakeNak(const PPP_PACKET& Nak) = 0;
  virtual bool TakeReject(const PPP_PACKET& Reject) = 0;

  // Any other code. False has it answered with a Code-Reject.
  virtual bool InterpretOther(const PPP_PACKET& Packet) = 0;

  // For the log: a packet is about to be handled, or the peer's request has been answered. State() is still the old
  // one.
  virtual void LogArrival(const PPP_PACKET& Packet) const = 0;
  virtual void LogAnswer(bool /*Acknowledged*/) const {}

  void Answer(const PPP_PACKET& Packet, PPP_CODE Code, ByteView Data);

  // Ends the negotiation as failed; an open link is terminated first.
  void GiveUp();

  bool IsStopping() const { return Current == PppState::Stopping; }
  bool AnswersOurRequest(const PPP_PACKET& Reply) const { return Reply.Identifier == Unanswered; }

 private:
  bool HasWellFormedOptions(const PPP_PACKET& Packet) const;
  void SendRequest(bool IsRepeat);
  void AskAgain();
  bool AnswerRequest(const PPP_PACKET& Request);
  void ReceiveRequest(const PPP_PACKET& Request);
  void ReceiveReply(const PPP_PACKET& Reply);
  void ReceiveTerminateRequest(const PPP_PACKET& Request);
  void ReceiveTerminateAck();

  PppSender& Sender;
  const PPP_PROTOCOL Protocol;
  PppState Current = PppState::Initial;
  UINTN Unacknowledged = 0;         // requests sent since the peer last acknowledged one
  std::optional<UINT8> Unanswered;  // the identifier of our last request, until it has its reply
};
