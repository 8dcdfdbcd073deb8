// What the UDP and TCP transports share: tokens that can be waited for, and routes.
#pragma once

#include <bit>

#include "platform/base/Event.h"
#include "platform/uefi/Ip4.h"
#include "update/net/NetLog.h"

inline constexpr CHAR16 EVENTS_FAILED[] = u"InitializeInstanceData() error, close events\n";

// A completion token with its event. It must outlive the child to which it is posted.
template <class Token>
class Completion : public Token {
 public:
  EFI_STATUS Create() {
    RETURN_IF_ERROR(Signal.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnDone, this));
    this->Event = Signal.Get();
    return EFI_SUCCESS;
  }

  // Hands the token to one of the protocol's members.
  template <class Protocol, class Member>
  EFI_STATUS Post(Protocol* Interface, Member Operation) {
    this->Status = EFI_NOT_READY;
    Pending = true;
    const EFI_STATUS Accepted = Operation(Interface, this);
    if (EFI_ERROR(Accepted)) Pending = false;
    return Accepted;
  }

  bool IsPending() const { return Pending; }

  // Polls until the token is complete and gives its status. After EFI_TIMEOUT it is still posted. A token that the
  // first poll completes, as a segment already received does, costs no timer.
  template <class Protocol>
  EFI_STATUS Wait(Protocol* Interface, UINT64 Limit) {
    if (Pending) Interface->Poll(Interface);
    if (Pending) {
      if (!Timer) RETURN_IF_ERROR(LogFailure(Timer.Create(EVT_TIMER), u"Create Time Event fail = %r\n"));
      RETURN_IF_ERROR(gBS->SetTimer(Timer.Get(), TimerRelative, Limit));
      Timer.Signalled();  // forgets that an earlier wait's limit has passed since
    }
    while (Pending) {
      if (Timer.Signalled()) return EFI_TIMEOUT;
      Interface->Poll(Interface);
    }
    return this->Status;
  }

 private:
  static void EFIAPI OnDone(EFI_EVENT, void* Context) { static_cast<Completion*>(Context)->Pending = false; }

  ScopedEvent Signal;
  ScopedEvent Timer;
  volatile bool Pending = false;
};

// Adds the routes that have a gateway to a UDP or TCP child, up to the first that is refused.
template <class Protocol>
EFI_STATUS AddRoutes(Protocol* Interface, const EFI_IP4_IPCONFIG_DATA& Config, const CHAR16* FailureText) {
  NetDebugPrint(u"RouteTableSize=%x\n", Config.RouteTableSize);
  for (UINT32 Index = 0; Index < Config.RouteTableSize; ++Index) {
    const auto& [Subnet, Mask, Gateway] = Config.RouteTable[Index];
    if (Gateway == EFI_IPv4_ADDRESS{}) continue;
    NetDebugPrint(u"SubnetAddress[%x]=%x\n", Index, std::bit_cast<UINT32>(Subnet));
    NetDebugPrint(u"SubnetMask[%x]=%x\n", Index, std::bit_cast<UINT32>(Mask));
    NetDebugPrint(u"GatewayAddress[%x]=%x\n", Index, std::bit_cast<UINT32>(Gateway));
    RETURN_IF_ERROR(LogFailure(Interface->Routes(Interface, false, &Subnet, &Mask, &Gateway), FailureText));
  }
  return EFI_SUCCESS;
}
