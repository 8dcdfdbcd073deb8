#include "update/net/transport/TcpTransport.h"

#include "platform/base/Scope.h"
#include "update/net/transport/TcpOptions.h"

namespace {

constexpr UINT64 WaitLimit = TimerSeconds(30);
constexpr UINT8 TimeToLive = 128;

constexpr CHILD_LOG_TEXTS ChildTexts{
    .LocateBinding = {u"Locate Tcp4 Binding Protocol Fail\n", u"Locate Tcp4 Binding Protocol\n"},
    .CreateChild = {u"Create Tcp Instance Fail\n", u"Create Tcp Instance\n"},
    .OpenProtocol = {u"Open Tcp Protocol Fail\n", u"Open Tcp Protocol\n"},
    .Closing = u"Debug: Close TCP4 Protocol\n",
    .CloseFailure = u"gBS->CloseProtocol(Tcp4) = %r\n",
    .DestroyFailure = u"TcpSb->DestroyChild() = %r\n",
};

}  // namespace

Tcp4pack::Tcp4pack(const EFI_IPv4_ADDRESS& Station, const EFI_IPv4_ADDRESS& Mask)
    : StationAddress(Station), SubnetMask(Mask), Tcp4(ChildTexts) {}

// Not every TCP4 driver can cancel a token; all give their tokens back when they are reset.
template <class Token>
EFI_STATUS Tcp4pack::WaitOrAbort(Token& Posted) {
  const EFI_STATUS Status = Posted.Wait(Tcp4.Get(), WaitLimit);
  if (Posted.IsPending()) {
    Tcp4->Configure(Tcp4.Get(), nullptr);
    Tcp4.Close();
  }
  return Status;
}

EFI_STATUS Tcp4pack::Connect(EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes, const EFI_IPv4_ADDRESS& Remote,
                             UINT16 RemotePort) {
  OnExit CloseChild{[this] { Tcp4.Close(); }};
  NetDebugPrint(u"Open Protocol\n");
  NetDebugPrint(u"DeviceHandle=%x\n", Controller);
  RETURN_IF_ERROR(LogFailure(Tcp4.Open(Controller), u"Open Tcp4 Protocol Fail\n"));
  NetDebugPrint(u"Initialize Instance Data\n");
  RETURN_IF_ERROR(LogFailure(LogFailure(InitializeInstanceData(), EVENTS_FAILED), u"Initialize Instance Data Fail\n"));
  NetDebugPrint(u"Configure Instance\n");
  RETURN_IF_ERROR(LogFailure(ConfigureTcp4(Remote, RemotePort), u"Configure Instance Fail\n"));
  if (Routes) {
    NetDebugPrint(u"HTTP Route\n");
    RETURN_IF_ERROR(LogFailure(AddRoutes(Tcp4.Get(), *Routes, u"TCP Add Route Fail, Status = %r\n"),
                               u"HTTP add route table fail\n"));
  }

  NetDebugPrint(u"TCP Connect\n");
  RETURN_IF_ERROR(LogFailure(ConnectionToken.Post(Tcp4.Get(), Tcp4->Connect), u"Connect to Server Fail\n"));
  NetDebugPrint(u"Tcp4->Connect success\n");
  RETURN_IF_ERROR(LogFailure(WaitOrAbort(ConnectionToken), u"Connect to Flag Fail=%r\n"));
  CloseChild.Cancel();
  return EFI_SUCCESS;
}

EFI_STATUS Tcp4pack::InitializeInstanceData() {
  RETURN_IF_ERROR(ConnectionToken.Create());
  RETURN_IF_ERROR(TransmitToken.Create());
  RETURN_IF_ERROR(ReceiveToken.Create());
  return CloseToken.Create();
}

EFI_STATUS Tcp4pack::ConfigureTcp4(const EFI_IPv4_ADDRESS& Remote, UINT16 RemotePort) {
  LogAddress(u"RemoteAddr = %d.%d.%d.%d \n", Remote);
  NetDebugPrint(u"RemotePort = %d\n", RemotePort);
  const EFI_TCP4_CONFIG_DATA Config{
      .TimeToLive = TimeToLive,
      .AccessPoint = {.StationAddress = StationAddress,
                      .SubnetMask = SubnetMask,
                      .RemoteAddress = Remote,
                      .RemotePort = RemotePort,
                      .ActiveFlag = true},
      .ControlOption = &TCP_CONNECTION_OPTIONS,
  };
  return LogFailure(Tcp4->Configure(Tcp4.Get(), &Config), u"TCP Configure Fail\n");
}

EFI_STATUS Tcp4pack::Disconnect() {
  if (!Tcp4) return EFI_NOT_STARTED;
  RETURN_IF_ERROR(CloseToken.Post(Tcp4.Get(), Tcp4->Close));
  RETURN_IF_ERROR(WaitOrAbort(CloseToken));
  return Tcp4.Close();
}

EFI_STATUS Tcp4pack::HttpTransmit(ByteBuffer Request) {
  if (!Tcp4) return EFI_NOT_STARTED;
  if (TransmitToken.IsPending()) RETURN_IF_ERROR(WaitOrAbort(TransmitToken));

  Sending = std::move(Request);
  const UINT32 Length = Sending.Size();
  LogText(u"TransferData = %a\n", Sending);
  NetDebugPrint(u"Tcp4pack->TxData.DataLength = %d\n", Length);
  TxData = {.Push = true, .DataLength = Length, .FragmentCount = 1, .FragmentTable = {{Length, Sending.Data()}}};
  TransmitToken.Packet.TxData = &TxData;
  const EFI_STATUS Status = TransmitToken.Post(Tcp4.Get(), Tcp4->Transmit);
  NetDebugPrint(u"HttpTransmit Status = %r\n", Status);
  if (EFI_ERROR(Status) || TransmitToken.IsPending()) return Status;
  NetDebugPrint(u"Tcp4pack->TxFlag set\n");
  NetDebugPrint(u"Tcp4pack->TransmitToken.CompletionToken.Status = %X\n", TransmitToken.Status);
  return TransmitToken.Status;
}

EFI_STATUS Tcp4pack::Receive(ByteSpan& Room) {
  if (!Tcp4) return EFI_NOT_STARTED;
  const UINT32 Length = std::min<UINTN>(Room.size(), TCP_CONNECTION_OPTIONS.ReceiveBufferSize);
  EFI_TCP4_RECEIVE_DATA RxData{.DataLength = Length, .FragmentCount = 1, .FragmentTable = {{Length, Room.data()}}};
  ReceiveToken.Packet.RxData = &RxData;
  RETURN_IF_ERROR(LogFailure(ReceiveToken.Post(Tcp4.Get(), Tcp4->Receive), u"HTTP Receive Fail: %r\n"));
  RETURN_IF_ERROR(WaitOrAbort(ReceiveToken));
  Room = Room.first(std::min(RxData.DataLength, Length));
  return EFI_SUCCESS;
}
