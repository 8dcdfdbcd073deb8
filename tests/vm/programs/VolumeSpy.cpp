// Logs "file systems N" whenever the number of volumes changes, which tells a test when the firmware has seen a stick
// come or go.
#include "Guest.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/FileSystem.h"

namespace {

constexpr UINT64 POLL_PERIOD = 200000;  // 20 ms, in 100 ns units

EFI_EVENT gPoll;
UINTN gLastCount = ~UINTN{0};

void EFIAPI Poll(EFI_EVENT, void*) {
  UINTN Size = 0;
  gBS->LocateHandle(ByProtocol, &EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid, nullptr, &Size, nullptr);
  const UINTN Count = Size / sizeof(EFI_HANDLE);
  if (Count == gLastCount) return;
  gLastCount = Count;
  Log("file systems ", Count);
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  RETURN_IF_ERROR(gBS->CreateEvent(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, Poll, nullptr, &gPoll));
  return gBS->SetTimer(gPoll, TimerPeriodic, POLL_PERIOD);
}
