#include "tests/support/Network.h"

#include <zlib.h>

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/ManagedNetwork.h"
#include "platform/uefi/Tcp4.h"
#include "platform/uefi/Udp4.h"
#include "tests/host/Machine.h"

namespace Host {

struct Network::Child {
  virtual ~Child() = default;
  virtual void Deliver(const Bytes&) {}

  Network* Net = nullptr;
  EFI_HANDLE Handle = nullptr;
};

namespace {

// A member function as the entry of the interface that its class derives from.
template <auto Member>
struct EntryOf;
template <class Class, class... Arguments, EFI_STATUS (Class::*Member)(Arguments...)>
struct EntryOf<Member> {
  template <class Interface>
  static EFI_STATUS EFIAPI Call(Interface* This, Arguments... Each) {
    return (static_cast<Class*>(This)->*Member)(Each...);
  }
};

template <class Token>
EFI_STATUS Complete(Token*& Posted, EFI_STATUS Status) {
  if (!Posted) return EFI_SUCCESS;
  Posted->Status = Status;
  return gBS->SignalEvent(std::exchange(Posted, nullptr)->Event);
}

Bytes BytesIn(const EFI_FRAGMENT_DATA& Fragment) {
  const ByteView View = BytesAt(Fragment.FragmentBuffer, Fragment.FragmentLength);
  return {View.begin(), View.end()};
}

// The packet that a child has lent out, until its event is signalled.
struct Lent {
  EFI_EVENT Lend(Network& Net, Bytes Packet) {
    Data = std::move(Packet);
    ++Net.UnrecycledPackets;
    Recycle.Create(EVT_NOTIFY_SIGNAL, TPL_NOTIFY, OnRecycled, &Net);
    return Recycle.Get();
  }
  static void EFIAPI OnRecycled(EFI_EVENT, void* Net) { --static_cast<Network*>(Net)->UnrecycledPackets; }

  Bytes Data;
  ScopedEvent Recycle;
};

struct DhcpChild : Network::Child, EFI_DHCP4_PROTOCOL {
  DhcpChild()
      : EFI_DHCP4_PROTOCOL{.GetModeData = EntryOf<&DhcpChild::Mode>::Call,
                           .Configure = EntryOf<&DhcpChild::Setup>::Call,
                           .Start = EntryOf<&DhcpChild::Begin>::Call,
                           .Stop = EntryOf<&DhcpChild::End>::Call} {}

  EFI_STATUS Mode(EFI_DHCP4_MODE_DATA* Data) {
    *Data = {.State = Net->DhcpState,
             .ClientAddress = Network::LeasedAddress,
             .RouterAddress = Network::Router,
             .SubnetMask = {255, 255, 255, 0}};
    return EFI_SUCCESS;
  }
  EFI_STATUS Setup(const EFI_DHCP4_CONFIG_DATA*) {
    return Net->DhcpState == Dhcp4Selecting ? EFI_ACCESS_DENIED : EFI_SUCCESS;
  }
  EFI_STATUS Begin(EFI_EVENT Done) {
    using enum Network::DhcpServer;
    Net->DhcpState = Net->Dhcp == Leases ? Dhcp4Bound : Net->Dhcp == Refuses ? Dhcp4Init : Dhcp4Selecting;
    return Net->Dhcp == Silent ? EFI_SUCCESS : gBS->SignalEvent(Done);
  }
  EFI_STATUS End() {
    Net->DhcpState = Dhcp4Stopped;
    return EFI_SUCCESS;
  }
};

struct UdpChild : Network::Child, EFI_UDP4_PROTOCOL {
  UdpChild()
      : EFI_UDP4_PROTOCOL{.GetModeData = EntryOf<&UdpChild::Mode>::Call,
                          .Configure = EntryOf<&UdpChild::Setup>::Call,
                          .Routes = EntryOf<&UdpChild::Route>::Call,
                          .Transmit = EntryOf<&UdpChild::Send>::Call,
                          .Receive = EntryOf<&UdpChild::Post>::Call,
                          .Cancel = EntryOf<&UdpChild::Abort>::Call,
                          .Poll = EntryOf<&UdpChild::Step>::Call} {}
  ~UdpChild() { Abort(nullptr); }

  EFI_STATUS Mode(EFI_UDP4_CONFIG_DATA*, void*, void*, void*) { return EFI_SUCCESS; }
  EFI_STATUS Setup(const EFI_UDP4_CONFIG_DATA*) { return EFI_SUCCESS; }
  EFI_STATUS Route(BOOLEAN, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*) {
    return EFI_SUCCESS;
  }
  EFI_STATUS Send(EFI_UDP4_COMPLETION_TOKEN* Token) {
    const EFI_UDP4_TRANSMIT_DATA& Data = *Token->Packet.TxData;
    if (Net->OnDatagram)
      Answer = Net->OnDatagram(Data.UdpSessionData->DestinationAddress, BytesIn(Data.FragmentTable[0]));
    return Complete(Token, EFI_SUCCESS);
  }
  EFI_STATUS Post(EFI_UDP4_COMPLETION_TOKEN* Token) {
    return std::exchange(Posted, Token) ? EFI_ACCESS_DENIED : EFI_SUCCESS;
  }
  EFI_STATUS Abort(EFI_UDP4_COMPLETION_TOKEN*) { return Complete(Posted, EFI_ABORTED); }
  EFI_STATUS Step() {
    if (!Posted || !Answer) return EFI_NOT_READY;
    const UINT32 Size = Answer->size();
    RxData = {.RecycleSignal = Packet.Lend(*Net, *std::exchange(Answer, std::nullopt)),
              .DataLength = Size,
              .FragmentCount = 1,
              .FragmentTable = {{Size, Packet.Data.data()}}};
    Posted->Packet.RxData = &RxData;
    return Complete(Posted, EFI_SUCCESS);
  }

  std::optional<Bytes> Answer;
  EFI_UDP4_COMPLETION_TOKEN* Posted = nullptr;
  EFI_UDP4_RECEIVE_DATA RxData{};
  Lent Packet;
};

struct TcpChild : Network::Child, EFI_TCP4_PROTOCOL {
  TcpChild()
      : EFI_TCP4_PROTOCOL{.Configure = EntryOf<&TcpChild::Setup>::Call,
                          .Routes = EntryOf<&TcpChild::Route>::Call,
                          .Connect = EntryOf<&TcpChild::Dial>::Call,
                          .Transmit = EntryOf<&TcpChild::Send>::Call,
                          .Receive = EntryOf<&TcpChild::Post>::Call,
                          .Close = EntryOf<&TcpChild::HangUp>::Call,
                          .Poll = EntryOf<&TcpChild::Step>::Call} {}
  ~TcpChild() { Setup(nullptr); }

  EFI_STATUS Setup(const EFI_TCP4_CONFIG_DATA*) { return Complete(Posted, EFI_ABORTED); }
  EFI_STATUS Route(BOOLEAN, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*) {
    return EFI_SUCCESS;
  }
  EFI_STATUS Dial(EFI_TCP4_COMPLETION_TOKEN* Token) {
    return Complete(Token, Net->OnRequest ? EFI_SUCCESS : EFI_CONNECTION_RESET);
  }
  EFI_STATUS HangUp(EFI_TCP4_CLOSE_TOKEN* Token) { return Complete(Token, EFI_SUCCESS); }
  EFI_STATUS Send(EFI_TCP4_IO_TOKEN* Token) {
    const Bytes Request = BytesIn(Token->Packet.TxData->FragmentTable[0]);
    Segments = Net->OnRequest({Request.begin(), Request.end()});
    Taken = 0;
    return Complete(Token, EFI_SUCCESS);
  }
  EFI_STATUS Post(EFI_TCP4_IO_TOKEN* Token) { return std::exchange(Posted, Token) ? EFI_ACCESS_DENIED : EFI_SUCCESS; }
  EFI_STATUS Step() {
    if (!Posted || Segments.empty()) return EFI_NOT_READY;
    const std::string& Segment = Segments.front();
    if (Segment.empty()) return Complete(Posted, EFI_CONNECTION_FIN);
    EFI_TCP4_RECEIVE_DATA& Data = *Posted->Packet.RxData;
    EFI_FRAGMENT_DATA& Room = Data.FragmentTable[0];
    Data.DataLength = Room.FragmentLength =
        Segment.copy(static_cast<char*>(Room.FragmentBuffer), Room.FragmentLength, Taken);
    if ((Taken += Data.DataLength) == Segment.size()) {
      Segments.pop_front();
      Taken = 0;
    }
    return Complete(Posted, EFI_SUCCESS);
  }

  std::deque<std::string> Segments;
  UINTN Taken = 0;
  EFI_TCP4_IO_TOKEN* Posted = nullptr;
};

struct FrameChild : Network::Child, EFI_MANAGED_NETWORK_PROTOCOL {
  using Token = EFI_MANAGED_NETWORK_COMPLETION_TOKEN;

  FrameChild()
      : EFI_MANAGED_NETWORK_PROTOCOL{.GetModeData = EntryOf<&FrameChild::Mode>::Call,
                                     .Configure = EntryOf<&FrameChild::Setup>::Call,
                                     .Transmit = EntryOf<&FrameChild::Send>::Call,
                                     .Receive = EntryOf<&FrameChild::Post>::Call} {}
  ~FrameChild() { Complete(Posted, EFI_ABORTED); }

  EFI_STATUS Mode(EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE* SnpMode) {
    CopyBytes(SnpMode->CurrentAddress.Addr, Network::OwnAddress);
    return EFI_SUCCESS;
  }
  EFI_STATUS Setup(const EFI_MANAGED_NETWORK_CONFIG_DATA* Config) {
    Filter = Config->ProtocolTypeFilter;
    return Poller.StartTimer(TimerPeriodic, TimerMilliseconds(10), OnPoll, this);
  }
  EFI_STATUS Send(Token* Sent) {
    if (Net->OnFrame) Net->OnFrame(BytesIn(Sent->Packet.TxData->FragmentTable[0]));
    return Complete(Sent, EFI_SUCCESS);
  }
  EFI_STATUS Post(Token* Waiting) { return std::exchange(Posted, Waiting) ? EFI_ACCESS_DENIED : EFI_SUCCESS; }

  void Deliver(const Bytes& Frame) override {
    ByteReader Header{Frame};
    Header.Skip(2 * sizeof(EthernetAddress));
    if (Header.BigU16() == Filter && !Header.Failed()) Queue.push_back(Frame);
  }

  static void EFIAPI OnPoll(EFI_EVENT, void* Context) {
    FrameChild& Self = *static_cast<FrameChild*>(Context);
    if (!Self.Posted || Self.Queue.empty()) return;
    const UINT32 Size = Self.Queue.front().size() - ETHERNET_HEADER_SIZE;
    Self.RxData = {.RecycleEvent = Self.Packet.Lend(*Self.Net, Self.Queue.front()),
                   .HeaderLength = ETHERNET_HEADER_SIZE,
                   .DataLength = Size,
                   .MediaHeader = Self.Packet.Data.data(),
                   .PacketData = Self.Packet.Data.data() + ETHERNET_HEADER_SIZE};
    Self.Queue.pop_front();
    Self.Posted->Packet.RxData = &Self.RxData;
    Complete(Self.Posted, EFI_SUCCESS);
  }

  UINT16 Filter = 0;
  std::deque<Bytes> Queue;
  Token* Posted = nullptr;
  EFI_MANAGED_NETWORK_RECEIVE_DATA RxData{};
  Lent Packet;
  ScopedEvent Poller;
};

}  // namespace

struct Network::Binding : EFI_SERVICE_BINDING_PROTOCOL {
  template <class Kind, class Protocol>
  static std::unique_ptr<Binding> For(Network& Net) {
    auto Made = std::make_unique<Binding>(
        Binding{{EntryOf<&Binding::Create<Kind, Protocol>>::Call, EntryOf<&Binding::Destroy<Kind, Protocol>>::Call},
                Net,
                Protocol::ServiceBindingGuid});
    InstallProtocol(Net.Controller, Made.get(), Made->Guid);
    return Made;
  }

  template <class Kind, class Protocol>
  EFI_STATUS Create(EFI_HANDLE* Handle) {
    auto Made = std::make_unique<Kind>();
    RETURN_IF_ERROR(InstallProtocol<Protocol>(*Handle, Made.get()));
    Made->Net = &Net;
    Made->Handle = *Handle;
    Net.Children.push_back(std::move(Made));
    return EFI_SUCCESS;
  }

  template <class Kind, class Protocol>
  EFI_STATUS Destroy(EFI_HANDLE Handle) {
    const auto Found =
        std::find_if(Net.Children.begin(), Net.Children.end(), [=](auto& Each) { return Each->Handle == Handle; });
    RETURN_IF_ERROR(UninstallProtocol<Protocol>(Handle, static_cast<Kind*>(Found->get())));
    const auto Dying = std::move(*Found);
    Net.Children.erase(Found);
    return EFI_SUCCESS;
  }

  Network& Net;
  EFI_GUID Guid;
};

Network::Network() {
  Bindings.push_back(Binding::For<DhcpChild, EFI_DHCP4_PROTOCOL>(*this));
  Bindings.push_back(Binding::For<UdpChild, EFI_UDP4_PROTOCOL>(*this));
  Bindings.push_back(Binding::For<TcpChild, EFI_TCP4_PROTOCOL>(*this));
  Bindings.push_back(Binding::For<FrameChild, EFI_MANAGED_NETWORK_PROTOCOL>(*this));
}

Network::~Network() {
  for (const auto& Each : Bindings) UninstallProtocol(Controller, Each.get(), Each->Guid);
}

void Network::DeliverFrame(Bytes Frame) {
  for (const auto& Each : Children) Each->Deliver(Frame);
}

Bytes DnsReply(const Bytes& Query, const EFI_IPv4_ADDRESS& Address) {
  constexpr UINT8 FlagsAndCounts[] = {0x81, 0x80, 0, 1, 0, 1};
  constexpr UINT8 AddressRecord[] = {0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4};
  ByteWriter Reply;
  Reply.Bytes(Query).Bytes(AddressRecord).Write(Address).Patch(sizeof(UINT16), FlagsAndCounts);
  return {Reply.View().begin(), Reply.View().end()};
}

std::string HttpOk(const std::string& Body, const std::string& Fields) {
  return "HTTP/1.1 200 OK\r\n" + Fields + "Content-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body;
}

std::string Deflated(const std::string& Content, int WindowBits) {
  z_stream Stream{};
  deflateInit2(&Stream, Z_BEST_SPEED, Z_DEFLATED, WindowBits, 8, Z_DEFAULT_STRATEGY);
  std::string Packed(deflateBound(&Stream, Content.size()), '\0');
  Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Content.data()));
  Stream.avail_in = Content.size();
  Stream.next_out = reinterpret_cast<Bytef*>(Packed.data());
  Stream.avail_out = Packed.size();
  deflate(&Stream, Z_FINISH);
  Packed.resize(Stream.total_out);
  deflateEnd(&Stream);
  return Packed;
}

std::string ZipOf(const std::string& Name, const std::string& Content) {
  const auto* Plain = reinterpret_cast<const UINT8*>(Content.data());
  Bytes Stream(compressBound(Content.size()));
  uLongf Size = Stream.size();
  compress(Stream.data(), &Size, Plain, Content.size());
  const ByteView Raw = ByteView{Stream}.subspan(2, Size - 6);  // without zlib's header and checksum

  ByteWriter Zip;
  Zip.U32(0x04034B50).U16(20).U16(0).U16(Z_DEFLATED).U32(0).U32(crc32(0, Plain, Content.size()));
  Zip.U32(Raw.size()).U32(Content.size()).U16(Name.size()).U16(0).Bytes(BytesAt(Name.data(), Name.size())).Bytes(Raw);
  return {Zip.View().begin(), Zip.View().end()};
}

}  // namespace Host
