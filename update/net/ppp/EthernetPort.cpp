#include "update/net/ppp/EthernetPort.h"

#include "update/net/NetLog.h"

namespace {

constexpr CHILD_LOG_TEXTS ChildTexts{
    .LocateBinding = {u"Locate Mnp Service Binding Fail = %r\n"},
    .CreateChild = {u"Create Mnp Child Fail= %r\n", u"Create Mnp Child Handle\n"},
    .OpenProtocol = {u"Open Mnp Protocol Fail= %r\n"},
};

// A frame on its way out. It frees itself when the firmware has sent or cancelled it.
struct TRANSMISSION {
  static void EFIAPI OnDone(EFI_EVENT, void* Context) {
    PoolPtr<TRANSMISSION>{static_cast<TRANSMISSION*>(Context)}.Reset();
  }

  PacketBuilder Frame;
  ScopedEvent Done;
  EFI_MANAGED_NETWORK_TRANSMIT_DATA TxData{};
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN Token{};
};

}  // namespace

EthernetPort::EthernetPort(Listener& Receiver) : Receiver(Receiver), Mnp(ChildTexts) {}

EFI_STATUS EthernetPort::Open(EFI_HANDLE Controller, ETHER_TYPE EtherType) {
  RETURN_IF_ERROR(Mnp.Open(Controller));
  NetDebugPrint(u"Include Mnp Configuration Table\n");
  const EFI_MANAGED_NETWORK_CONFIG_DATA Config{
      .ProtocolTypeFilter = EtherType,
      .EnableUnicastReceive = true,
      .EnableBroadcastReceive = true,
      .FlushQueuesOnReset = true,
  };
  RETURN_IF_ERROR(LogFailure(Mnp->Configure(Mnp.Get(), &Config), u"Include Mnp Configuration Table Fail = %r\n"));

  EFI_SIMPLE_NETWORK_MODE Mode{};
  RETURN_IF_ERROR(LogFailure(Mnp->GetModeData(Mnp.Get(), nullptr, &Mode), u"Get Underlayer Mode(SnpMode) Fail = %r\n"));
  CopyBytes(OwnAddress, Mode.CurrentAddress.Addr);
  return EFI_SUCCESS;
}

EFI_STATUS EthernetPort::Close() {
  const EFI_STATUS Status = Mnp.Close();
  Received.Close();
  return Status;
}

EFI_STATUS EthernetPort::Listen() {
  if (!Mnp) return EFI_NOT_STARTED;
  if (Received) return EFI_SUCCESS;
  RETURN_IF_ERROR(Received.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, PppoeReceiveNotify, this));
  ReceiveToken = {.Event = Received.Get(), .Status = EFI_NOT_READY};
  const EFI_STATUS Status = Mnp->Receive(Mnp.Get(), &ReceiveToken);
  if (EFI_ERROR(Status)) Received.Close();
  return Status;
}

void EFIAPI EthernetPort::PppoeReceiveNotify(EFI_EVENT, void* Context) {
  EthernetPort& Port = *static_cast<EthernetPort*>(Context);
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN& Token = Port.ReceiveToken;
  NetDebugPrint(u"~~PPPOE Frame Received~~\n");
  if (EFI_ERROR(Token.Status) || !Token.Packet.RxData) return NetDebugPrint(u"Mnp error, Status=%r.\n", Token.Status);

  Port.Deliver(*Token.Packet.RxData);
  gBS->SignalEvent(std::exchange(Token.Packet.RxData, nullptr)->RecycleEvent);
  if (Port.Mnp) Port.Mnp->Receive(Port.Mnp.Get(), &Token);
}

void EthernetPort::Deliver(const EFI_MANAGED_NETWORK_RECEIVE_DATA& RxData) {
  PacketBuilder Frame;
  Frame.Bytes(BytesAt(RxData.MediaHeader, RxData.HeaderLength)).Bytes(BytesAt(RxData.PacketData, RxData.DataLength));
  Receiver.Receive_PPPOE_Frame(Frame.View());
}

EFI_STATUS EthernetPort::Send(const PPPOE_FRAME& Frame) {
  if (!Mnp) return EFI_NOT_STARTED;
  auto Outgoing = MakePool<TRANSMISSION>();
  if (!Outgoing) return LogFailure(EFI_OUT_OF_RESOURCES, u"EFI OUT OF RESOURCES1\n");
  RETURN_IF_ERROR(
      LogFailure(Outgoing->Done.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, TRANSMISSION::OnDone, Outgoing.Get()),
                 u"Create Event Fail\n"));

  BuildPppoeFrame(Frame, Outgoing->Frame);
  const UINT32 Size = Outgoing->Frame.Size();
  Outgoing->TxData = {.DataLength = static_cast<UINT32>(Size - ETHERNET_HEADER_SIZE),
                      .HeaderLength = ETHERNET_HEADER_SIZE,
                      .FragmentCount = 1,
                      .FragmentTable = {{Size, const_cast<UINT8*>(Outgoing->Frame.View().data())}}};
  Outgoing->Token = {.Event = Outgoing->Done.Get(), .Status = EFI_NOT_READY, .Packet = {.TxData = &Outgoing->TxData}};
  RETURN_IF_ERROR(LogFailure(Mnp->Transmit(Mnp.Get(), &Outgoing->Token), u"Mnp Transmit Fail\n"));
  static_cast<void>(Outgoing.Release());
  return EFI_SUCCESS;
}
