// One connection over a TCP4 child. Every wait has a time limit, and one that runs out ends the connection.
#pragma once

#include "platform/uefi/Tcp4.h"
#include "update/net/transport/ServiceChild.h"
#include "update/net/transport/Transport.h"

class Tcp4pack {
 public:
  Tcp4pack(const EFI_IPv4_ADDRESS& Station, const EFI_IPv4_ADDRESS& Mask);

  EFI_STATUS Connect(EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes, const EFI_IPv4_ADDRESS& Remote,
                     UINT16 RemotePort);
  EFI_STATUS Disconnect();

  // Starts to send, and keeps the request until that is done.
  EFI_STATUS HttpTransmit(ByteBuffer Request);

  // Waits for some bytes and cuts Room down to them. EFI_CONNECTION_FIN when the peer has closed.
  EFI_STATUS Receive(ByteSpan& Room);

 private:
  EFI_STATUS InitializeInstanceData();
  EFI_STATUS ConfigureTcp4(const EFI_IPv4_ADDRESS& Remote, UINT16 RemotePort);
  template <class Token>
  EFI_STATUS WaitOrAbort(Token& Posted);

  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  ByteBuffer Sending;
  EFI_TCP4_TRANSMIT_DATA TxData{};
  Completion<EFI_TCP4_COMPLETION_TOKEN> ConnectionToken{};
  Completion<EFI_TCP4_IO_TOKEN> TransmitToken{};
  Completion<EFI_TCP4_IO_TOKEN> ReceiveToken{};
  Completion<EFI_TCP4_CLOSE_TOKEN> CloseToken{};
  ServiceChild<EFI_TCP4_PROTOCOL> Tcp4;
};
