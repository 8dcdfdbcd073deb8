#include "update/net/transport/UdpTransport.h"

#include "platform/base/Scope.h"

namespace {

constexpr UINT64 WaitLimit = TimerSeconds(10);
constexpr UINT8 TimeToLive = 64;

constexpr CHILD_LOG_TEXTS ChildTexts{
    .LocateBinding = {u"Locate Udp4 Binding Protocol Fail\n", u"Locate Udp4 Binding Protocol\n"},
    .CreateChild = {u"Create Udp Instance Fail\n", u"Create Udp Instance\n"},
    .OpenProtocol = {u"Open Udp Protocol Fail Status = %r\n", u"Open Udp Protocol\n"},
    .Created = u"Udp4pack->UdpInstanceHandle=%x\n",
    .Closing = u"Debug: Close UDP4 Protocol\n",
    .CloseFailure = u"gBS->CloseProtocol(Udp4) = %r\n",
    .DestroyFailure = u"UdpSb->DestroyChild() = %r\n",
};

}  // namespace

Udp4pack::Udp4pack(const EFI_IPv4_ADDRESS& Station, const EFI_IPv4_ADDRESS& Mask, const EFI_IPv4_ADDRESS& Remote,
                   UINT16 RemotePort)
    : SubnetMask(Mask),
      Session{.SourceAddress = Station, .DestinationAddress = Remote, .DestinationPort = RemotePort},
      Udp4(ChildTexts) {}

EFI_STATUS Udp4pack::Connect(EFI_HANDLE Controller, const EFI_IP4_IPCONFIG_DATA* Routes) {
  OnExit CloseChild{[this] { Udp4.Close(); }};
  NetDebugPrint(u"Open UDP4 Protocol\n");
  NetDebugPrint(u"DeviceHandle=%x\n", Controller);
  RETURN_IF_ERROR(LogFailure(Udp4.Open(Controller), u"Open Udp4 Protocol Fail\n"));
  NetDebugPrint(u"Initialize UDP4 Instance Data\n");
  RETURN_IF_ERROR(
      LogFailure(LogFailure(InitializeInstanceData(), EVENTS_FAILED), u"Initialize UDP4 Instance Data Fail\n"));
  NetDebugPrint(u"Configure UDP4 Instance\n");
  RETURN_IF_ERROR(LogFailure(ConfigureUdp4(), u"Configure UDP4 Instance Fail\n"));
  if (Routes) {
    NetDebugPrint(u"DNS Route\n");
    RETURN_IF_ERROR(LogFailure(AddRoutes(Udp4.Get(), *Routes, u"Udp Add Route Fail, Status = %r\n"),
                               u"DNS add route table fail\n"));
  }

  EFI_UDP4_CONFIG_DATA Assigned{};
  RETURN_IF_ERROR(Udp4->GetModeData(Udp4.Get(), &Assigned, nullptr, nullptr, nullptr));
  Session.SourcePort = Assigned.StationPort;
  NetDebugPrint(u"DNSptr->Udp4CfgData->StationPort=%d\n", Assigned.StationPort);
  CloseChild.Cancel();
  return EFI_SUCCESS;
}

EFI_STATUS Udp4pack::InitializeInstanceData() {
  RETURN_IF_ERROR(LogFailure(TransmitToken.Create(), u"CreateEvent TransmitCallback error, Status = %r\n"));
  return LogFailure(ReceiveToken.Create(), u"CreateEvent ReceiveCallback error, Status = %r\n");
}

EFI_STATUS Udp4pack::ConfigureUdp4() {
  LogAddress(u"SubnetMask = %d.%d.%d.%d \n", SubnetMask);
  const EFI_UDP4_CONFIG_DATA Config{
      .AcceptBroadcast = true,
      .AllowDuplicatePort = true,
      .TimeToLive = TimeToLive,
      .StationAddress = Session.SourceAddress,
      .SubnetMask = SubnetMask,
      .RemoteAddress = Session.DestinationAddress,
      .RemotePort = Session.DestinationPort,
  };
  return LogFailure(Udp4->Configure(Udp4.Get(), &Config), u"UDP Configure Fail\n");
}

// A token that completes just as its time runs out still counts, so that what it received is recycled.
EFI_STATUS Udp4pack::WaitOrCancel(Token& Posted) {
  const EFI_STATUS Waited = Posted.Wait(Udp4.Get(), WaitLimit);
  if (Posted.IsPending()) Udp4->Cancel(Udp4.Get(), &Posted);
  return Posted.Status == EFI_SUCCESS ? EFI_SUCCESS : Waited;
}

EFI_STATUS Udp4pack::DNSTransmit(ByteView Datagram) {
  if (!Udp4) return EFI_NOT_STARTED;
  const UINT32 Length = Datagram.size();
  LogBytes(u"DNS TransferData = ", u"%x ", Datagram);
  NetDebugPrint(u"Udp4Pack->TxData.DataLength = %d\n", Length);
  EFI_UDP4_TRANSMIT_DATA TxData{.UdpSessionData = &Session,
                                .DataLength = Length,
                                .FragmentCount = 1,
                                .FragmentTable = {{Length, const_cast<UINT8*>(Datagram.data())}}};
  TransmitToken.Packet.TxData = &TxData;
  RETURN_IF_ERROR(TransmitToken.Post(Udp4.Get(), Udp4->Transmit));
  const EFI_STATUS Status = WaitOrCancel(TransmitToken);
  if (Status != EFI_TIMEOUT) NetDebugPrint(u"Udp4Pack->TxFlag set\n");
  NetDebugPrint(u"Udp4Pack->TransmitToken.Status = %r\n", Status);
  return Status;
}

EFI_STATUS Udp4pack::UDPReceive(ByteBuffer& Datagram) {
  if (!Udp4) return EFI_NOT_STARTED;
  NetDebugPrint(u"UDPReceive()\n");
  RETURN_IF_ERROR(LogFailure(ReceiveToken.Post(Udp4.Get(), Udp4->Receive), u"DNSReceive failed: %r\n"));
  const EFI_STATUS Status = WaitOrCancel(ReceiveToken);
  NetDebugPrint(u"Udp4pack->ReceiveToken.Status = %r\n", Status);
  if (Status == EFI_TIMEOUT) return Status;
  NetDebugPrint(u"UDP DEBUG: Rx Flag is set\n");
  RETURN_IF_ERROR(LogFailure(Status, u"Fail x\n"));

  const EFI_UDP4_RECEIVE_DATA& RxData = *ReceiveToken.Packet.RxData;
  OnExit Recycle{[&] { gBS->SignalEvent(RxData.RecycleSignal); }};
  Datagram.Clear();
  for (const EFI_FRAGMENT_DATA& Fragment : std::span{+RxData.FragmentTable, RxData.FragmentCount}) {
    if (!Datagram.AppendAll(BytesAt(Fragment.FragmentBuffer, Fragment.FragmentLength))) return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}
