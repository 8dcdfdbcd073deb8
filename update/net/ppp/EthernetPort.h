// Sends and receives the frames of one EtherType through a Managed Network child.
#pragma once

#include "platform/base/Event.h"
#include "platform/uefi/ManagedNetwork.h"
#include "update/net/ppp/PppoeFrame.h"
#include "update/net/transport/ServiceChild.h"

class EthernetPort {
 public:
  class Listener {
   public:
    // At TPL_CALLBACK, with the Ethernet header.
    virtual void Receive_PPPOE_Frame(ByteView Bytes) = 0;
  };

  explicit EthernetPort(Listener& Receiver);

  EFI_STATUS Open(EFI_HANDLE Controller, ETHER_TYPE EtherType);
  EFI_STATUS Close();

  const EthernetAddress& Address() const { return OwnAddress; }

  // Posts a receive, and posts it again after every frame.
  EFI_STATUS Listen();

  // Does not wait for the frame to leave.
  EFI_STATUS Send(const PPPOE_FRAME& Frame);

 private:
  static void EFIAPI PppoeReceiveNotify(EFI_EVENT, void* Context);
  void Deliver(const EFI_MANAGED_NETWORK_RECEIVE_DATA& RxData);

  Listener& Receiver;
  EthernetAddress OwnAddress{};
  ScopedEvent Received;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN ReceiveToken{};
  ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL> Mnp;
};
