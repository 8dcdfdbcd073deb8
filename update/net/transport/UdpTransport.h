// Datagrams to and from one server, over a UDP4 child.
#pragma once

#include "platform/uefi/Udp4.h"
#include "update/net/transport/ServiceChild.h"
#include "update/net/transport/Transport.h"

class Udp4pack {
 public:
  Udp4pack(const EFI_IPv4_ADDRESS& Station, const EFI_IPv4_ADDRESS& Mask, const EFI_IPv4_ADDRESS& Remote,
           UINT16 RemotePort);

  EFI_STATUS Connect(EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes);

  // Both wait, and give EFI_TIMEOUT after ten seconds.
  EFI_STATUS DNSTransmit(ByteView Datagram);
  EFI_STATUS UDPReceive(ByteBuffer& Datagram);

 private:
  using Token = Completion<EFI_UDP4_COMPLETION_TOKEN>;

  EFI_STATUS InitializeInstanceData();
  EFI_STATUS ConfigureUdp4();
  EFI_STATUS WaitOrCancel(Token& Posted);

  EFI_IPv4_ADDRESS SubnetMask;
  EFI_UDP4_SESSION_DATA Session;
  Token TransmitToken{};
  Token ReceiveToken{};
  ServiceChild<EFI_UDP4_PROTOCOL> Udp4;
};
