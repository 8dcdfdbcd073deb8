// Carries IP inside the PPPoE session that the driver publishes. The stock network stack cannot, so once there is a
// session the board steps in between Managed Network and the controller.

#include <algorithm>

#include "board/Services.h"
#include "board/network/IpOverPppoe.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/SimpleNetwork.h"

namespace Board {
namespace {

// A frame that the stack handed over and will ask back for. Without a Replacement on the wire it can have it at once.
struct Loan {
  void* Original;
  ByteBuffer Replacement;
};

struct Controller {
  EFI_SIMPLE_NETWORK_PROTOCOL* Interface;
  EFI_SIMPLE_NETWORK_PROTOCOL Stock;
  Vector<Loan> Loans;
  ByteBuffer ArpReply;
};

ScopedEvent gSessionArrival;
const TovuPppoeData* gSession;
Vector<Controller> gControllers;

Controller* Find(const EFI_SIMPLE_NETWORK_PROTOCOL* Interface) {
  auto* Found = std::find_if(gControllers.begin(), gControllers.end(),
                             [=](const Controller& Each) { return Each.Interface == Interface; });
  return Found == gControllers.end() ? nullptr : Found;
}

bool CarriesSession(const EFI_SIMPLE_NETWORK_PROTOCOL* This) {
  return gSession->Active &&
         SameBytes(gSession->ClientAddress, {This->Mode->CurrentAddress.Addr, sizeof(EthernetAddress)});
}

EFI_STATUS EFIAPI Transmit(EFI_SIMPLE_NETWORK_PROTOCOL* This, UINTN HeaderSize, UINTN Size, void* Buffer,
                           const EFI_MAC_ADDRESS* Source, const EFI_MAC_ADDRESS* Destination, const UINT16* Protocol) {
  Controller& Nic = *Find(This);
  ByteReader Frame{Buffer, Size};
  Frame.Skip(2 * sizeof(EthernetAddress));
  const UINT16 TypeInFrame = Frame.BigU16();
  const UINT16 Type = HeaderSize != 0 && Protocol ? *Protocol : TypeInFrame;
  if (!CarriesSession(This) || (Type != ETHER_TYPE_IPV4 && Type != ETHER_TYPE_ARP)) {
    return Nic.Stock.Transmit(This, HeaderSize, Size, Buffer, Source, Destination, Protocol);
  }

  if (!Nic.Loans.Append({Buffer})) return EFI_NOT_READY;
  if (Type == ETHER_TYPE_ARP) {
    Nic.ArpReply = AnswerArp(*gSession, Frame.Rest());
    return EFI_SUCCESS;
  }
  ByteBuffer& Wrapped = Nic.Loans.Last().Replacement = WrapIpPacket(*gSession, Frame.Rest());
  const EFI_STATUS Status =
      Wrapped.Empty() ? EFI_DEVICE_ERROR
                      : Nic.Stock.Transmit(This, 0, Wrapped.Size(), Wrapped.Data(), nullptr, nullptr, nullptr);
  if (EFI_ERROR(Status)) Nic.Loans.RemoveAt(Nic.Loans.Size() - 1);
  return Status;
}

EFI_STATUS EFIAPI GetStatus(EFI_SIMPLE_NETWORK_PROTOCOL* This, UINT32* InterruptStatus, void** SentBuffer) {
  Controller& Nic = *Find(This);
  RETURN_IF_ERROR(Nic.Stock.GetStatus(This, InterruptStatus, SentBuffer));
  for (UINTN Index = 0; SentBuffer && Index < Nic.Loans.Size(); ++Index) {
    if (Nic.Loans[Index].Replacement.Data() != *SentBuffer) continue;
    *SentBuffer = Nic.Loans[Index].Original;
    Nic.Loans.RemoveAt(Index);
    break;
  }
  return EFI_SUCCESS;
}

EFI_STATUS ReceiveArpReply(Controller& Nic, UINTN* Size, void* Buffer) {
  if (std::exchange(*Size, Nic.ArpReply.Size()) < Nic.ArpReply.Size()) return EFI_BUFFER_TOO_SMALL;
  memcpy(Buffer, Nic.ArpReply.Data(), *Size);
  Nic.ArpReply.Clear();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Receive(EFI_SIMPLE_NETWORK_PROTOCOL* This, UINTN* HeaderSize, UINTN* Size, void* Buffer,
                          EFI_MAC_ADDRESS* Source, EFI_MAC_ADDRESS* Destination, UINT16* Protocol) {
  Controller& Nic = *Find(This);
  if (!CarriesSession(This)) return Nic.Stock.Receive(This, HeaderSize, Size, Buffer, Source, Destination, Protocol);
  RETURN_IF_ERROR(Nic.ArpReply.Empty() ? Nic.Stock.Receive(This, nullptr, Size, Buffer, nullptr, nullptr, nullptr)
                                       : ReceiveArpReply(Nic, Size, Buffer));
  *Size = UnwrapIpFrame(*gSession, {static_cast<UINT8*>(Buffer), *Size});

  ByteReader Header{Buffer, *Size};
  for (EFI_MAC_ADDRESS* Address : {Destination, Source}) {
    const ByteView Bytes = Header.Take(sizeof(EthernetAddress));
    if (Address) CopyBytes(Address->Addr, Bytes);
  }
  if (Protocol) *Protocol = Header.BigU16();
  if (HeaderSize) *HeaderSize = ETHERNET_HEADER_SIZE;
  return EFI_SUCCESS;
}

void EFIAPI OnSessionPublished(EFI_EVENT, void*) {
  gSession = Locate<TovuPppoeData>();
  if (!gSession) return;
  for (const EFI_HANDLE Handle : HandlesWith(EFI_SIMPLE_NETWORK_PROTOCOL::Guid)) {
    auto* Interface = ProtocolOn<EFI_SIMPLE_NETWORK_PROTOCOL>(Handle);
    if (Find(Interface) || !gControllers.Append({Interface, *Interface})) continue;
    Interface->Transmit = Transmit;
    Interface->GetStatus = GetStatus;
    Interface->Receive = Receive;
  }
}

}  // namespace

EFI_STATUS InstallPppoeCarrier() { return gSessionArrival.WatchProtocol(TovuPppoeData::Guid, OnSessionPublished); }

}  // namespace Board
