// Logs "ipv6 address ready" once the network card's IPv6 interface has an address: its link-local one, after the
// stack has checked that no other host on the link uses it.
#include "Guest.h"
#include "platform/base/Protocol.h"

namespace {

constexpr UINT64 POLL_PERIOD = 500000;  // 50 ms, in 100 ns units

struct EFI_IP6_CONFIG_INTERFACE_INFO {
  CHAR16 Name[32];
  UINT8 IfType;
  UINT32 HwAddressSize;
  UINT8 HwAddress[32];
  UINT32 AddressInfoCount;
  void* AddressInfo;
  UINT32 RouteCount;
  void* RouteTable;
};

// Only GetData is called.
struct EFI_IP6_CONFIG_PROTOCOL {
  static constexpr EFI_GUID Guid = "937FE521-95AE-4D1A-8929-48BCD90AD31A"_guid;
  static constexpr UINT32 InterfaceInfo = 0;

  void* SetData;
  EFI_STATUS(EFIAPI* GetData)(EFI_IP6_CONFIG_PROTOCOL* This, UINT32 DataType, UINTN* DataSize, void* Data);
};

EFI_EVENT gPoll;

bool HasAddress(EFI_IP6_CONFIG_PROTOCOL* Config) {
  alignas(8) static UINT8 Data[4096];
  UINTN Size = sizeof Data;
  return !EFI_ERROR(Config->GetData(Config, EFI_IP6_CONFIG_PROTOCOL::InterfaceInfo, &Size, Data)) &&
         reinterpret_cast<const EFI_IP6_CONFIG_INTERFACE_INFO*>(Data)->AddressInfoCount > 0;
}

void EFIAPI Poll(EFI_EVENT, void*) {
  for (EFI_HANDLE Handle : HandlesWith(EFI_IP6_CONFIG_PROTOCOL::Guid)) {
    if (!HasAddress(ProtocolOn<EFI_IP6_CONFIG_PROTOCOL>(Handle))) continue;
    Log("ipv6 address ready");
    gBS->SetTimer(gPoll, TimerCancel, 0);
    return;
  }
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  RETURN_IF_ERROR(gBS->CreateEvent(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Poll, nullptr, &gPoll));
  return gBS->SetTimer(gPoll, TimerPeriodic, POLL_PERIOD);
}
