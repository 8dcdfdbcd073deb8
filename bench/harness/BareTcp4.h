// The least that receiving a response over the firmware's TCP4 takes: the baseline of the download rows, on the host
// and in the virtual machine. It speaks to TCP4 itself, with a token, events and time limit of its own, and shares
// nothing with the network client but the options that both ask of TCP4, so that whatever the client costs above TCP4,
// its transport too, shows in the rows.
#pragma once

#include <algorithm>

#include "platform/base/Bytes.h"
#include "platform/base/Event.h"
#include "platform/uefi/Ip4.h"
#include "platform/uefi/Tcp4.h"
#include "update/net/transport/TcpOptions.h"

class BareTcp4 {
 public:
  BareTcp4() = default;
  BareTcp4(const BareTcp4&) = delete;
  ~BareTcp4() { Close(); }

  // Connects from the address of Config to Remote through a TCP4 child of Controller, adding the routes of Config that
  // have a gateway.
  EFI_STATUS Connect(EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA& Config, const EFI_IPv4_ADDRESS& Remote,
                     UINT16 RemotePort) {
    RETURN_IF_ERROR(
        gBS->HandleProtocol(Controller, &EFI_TCP4_PROTOCOL::ServiceBindingGuid, reinterpret_cast<void**>(&Binding)));
    RETURN_IF_ERROR(Binding->CreateChild(Binding, &Child));
    RETURN_IF_ERROR(gBS->OpenProtocol(Child, &EFI_TCP4_PROTOCOL::Guid, reinterpret_cast<void**>(&Tcp4), gImageHandle,
                                      Child, EFI_OPEN_PROTOCOL_BY_DRIVER));
    RETURN_IF_ERROR(Completed.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Raise, const_cast<bool*>(&Done)));
    RETURN_IF_ERROR(Limit.Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Raise, const_cast<bool*>(&Expired)));
    const EFI_TCP4_CONFIG_DATA Ends{
        .TimeToLive = 128,
        .AccessPoint = {.StationAddress = Config.StationAddress,
                        .SubnetMask = Config.SubnetMask,
                        .RemoteAddress = Remote,
                        .RemotePort = RemotePort,
                        .ActiveFlag = true},
        .ControlOption = &TCP_CONNECTION_OPTIONS,
    };
    RETURN_IF_ERROR(Tcp4->Configure(Tcp4, &Ends));
    for (UINT32 Index = 0; Index < Config.RouteTableSize; ++Index) {
      const auto& [Subnet, Mask, Gateway] = Config.RouteTable[Index];
      if (Gateway != EFI_IPv4_ADDRESS{}) RETURN_IF_ERROR(Tcp4->Routes(Tcp4, false, &Subnet, &Mask, &Gateway));
    }
    EFI_TCP4_COMPLETION_TOKEN Token{};
    return Finish(Token, Tcp4->Connect(Tcp4, Post(Token)));
  }

  // Sends all of Request, and waits until it is sent.
  EFI_STATUS Send(ByteView Request) {
    if (!Tcp4) return EFI_NOT_STARTED;
    const UINT32 Length = Request.size();
    EFI_TCP4_TRANSMIT_DATA Data{.Push = true,
                                .DataLength = Length,
                                .FragmentCount = 1,
                                .FragmentTable = {{Length, const_cast<UINT8*>(Request.data())}}};
    EFI_TCP4_IO_TOKEN Token{};
    Token.Packet.TxData = &Data;
    return Finish(Token, Tcp4->Transmit(Tcp4, Post(Token)));
  }

  // Waits for some bytes, and cuts Room down to them. EFI_CONNECTION_FIN when the peer has closed.
  EFI_STATUS Receive(ByteSpan& Room) {
    if (!Tcp4) return EFI_NOT_STARTED;
    const UINT32 Length = std::min<UINTN>(Room.size(), TCP_CONNECTION_OPTIONS.ReceiveBufferSize);
    EFI_TCP4_RECEIVE_DATA Data{.DataLength = Length, .FragmentCount = 1, .FragmentTable = {{Length, Room.data()}}};
    EFI_TCP4_IO_TOKEN Token{};
    Token.Packet.RxData = &Data;
    RETURN_IF_ERROR(Finish(Token, Tcp4->Receive(Tcp4, Post(Token))));
    Room = Room.first(std::min(Data.DataLength, Length));
    return EFI_SUCCESS;
  }

 private:
  static constexpr UINT64 WaitLimit = TimerSeconds(30);

  static void EFIAPI Raise(EFI_EVENT, void* Flag) { *static_cast<volatile bool*>(Flag) = true; }

  template <class Token>
  Token* Post(Token& Posted) {
    Done = false;
    Posted.Event = Completed.Get();
    return &Posted;
  }

  // Polls until the token posted is complete, for at most WaitLimit. One that runs out ends the connection, which
  // gives the token back.
  EFI_STATUS Finish(EFI_TCP4_COMPLETION_TOKEN& Posted, EFI_STATUS Accepted) {
    RETURN_IF_ERROR(Accepted);
    Tcp4->Poll(Tcp4);
    if (Done) return Posted.Status;  // a segment already received needs no time limit
    RETURN_IF_ERROR(gBS->SetTimer(Limit.Get(), TimerRelative, WaitLimit));
    Expired = false;  // once armed again, the limit of an earlier wait can no longer pass
    while (!Done) {
      if (Expired) {
        Close();
        return EFI_TIMEOUT;
      }
      Tcp4->Poll(Tcp4);
    }
    return Posted.Status;
  }

  // Resetting the child first gives back any token still posted.
  void Close() {
    if (Tcp4) {
      Tcp4->Configure(Tcp4, nullptr);
      gBS->CloseProtocol(Child, &EFI_TCP4_PROTOCOL::Guid, gImageHandle, Child);
    }
    if (Child) Binding->DestroyChild(Binding, Child);
    Tcp4 = nullptr;
    Child = nullptr;
  }

  EFI_SERVICE_BINDING_PROTOCOL* Binding = nullptr;
  EFI_HANDLE Child = nullptr;
  EFI_TCP4_PROTOCOL* Tcp4 = nullptr;
  ScopedEvent Completed, Limit;
  volatile bool Done = false, Expired = false;
};
