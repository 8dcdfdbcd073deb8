// PPPoE discovery: finds an access concentrator, gets a session from it, and ends that session.
#pragma once

#include "platform/base/Vector.h"
#include "update/net/ppp/PppoeFrame.h"

enum class PppoeState : UINT8 { Idle, PadiSent, PadrSent, Session, TerminatedByPeer };

struct PPPOE_ADDRESS {
  EthernetAddress ServerAddress{};
  EthernetAddress ClientAddress{};
  UINT16 SessionId = 0;
};

class PppoeDiscovery {
 public:
  explicit PppoeDiscovery(PppoeSender& Sender) : Sender(Sender) {}

  PppoeState State() const { return Current; }
  bool IsSearching() const { return Current == PppoeState::PadiSent || Current == PppoeState::PadrSent; }
  const PPPOE_ADDRESS& Address() const { return Addresses; }

  void Start(const EthernetAddress& ClientAddress);
  void Receive(const PPPOE_FRAME& Frame);

  // Asks again, or gives up and goes idle after five repeats.
  void OnTimer();

  // Tells the concentrator when there is a session, and goes idle.
  void PPPOETerminate();

 private:
  void Enter(PppoeState Asking);
  void SendRequest();
  void SendPadt();
  bool Expects(const PPPOE_FRAME& Frame, PppoeState Wanted) const;
  bool AnswersOurRequest(const PPPOE_TAGS& Tags) const;
  void ReceivePado(const PPPOE_FRAME& Frame, const PPPOE_TAGS& Tags);
  void ReceivePads(const PPPOE_FRAME& Frame, const PPPOE_TAGS& Tags);
  void ReceivePadt(const PPPOE_FRAME& Frame);

  PppoeSender& Sender;
  PppoeState Current = PppoeState::Idle;
  PPPOE_ADDRESS Addresses;
  UINT32 HostUniq = 0;
  UINT32 RetryCount = 0;
  ByteBuffer AcCookie;
};
