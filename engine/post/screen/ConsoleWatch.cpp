// The driver is loaded before the consoles exist. This waits for them and then sets the POST screen up.
#include "engine/boot/options/KeyOptions.h"
#include "engine/post/handshake/PostState.h"
#include "engine/post/screen/Display.h"
#include "engine/post/screen/PostScreen.h"
#include "platform/base/Event.h"
#include "platform/base/Protocol.h"
#include "platform/services/PointerDevice.h"
#include "platform/uefi/DevicePath.h"

namespace {

struct CONSOLE_WATCH {
  const EFI_GUID& Protocol;
  bool Required = true;
  bool Seen = false;
  ScopedEvent Event = {};
  void* Registration = nullptr;
};

CONSOLE_WATCH gWatches[] = {
    {EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid},
    {CONSOLE_CONTROL_PROTOCOL::Guid},
    {EFI_SIMPLE_TEXT_INPUT_PROTOCOL::Guid},
    {EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::Guid},
    {.Protocol = POINTER_DEVICE_PROTOCOL::Guid, .Required = false},
};
ScopedEvent gGopWatch;

// A board whose one console handle carries input and output keeps the key-code protocol there.
void UseOutputHandleForInput() {
  if (!ProtocolOn<EFI_SIMPLE_TEXT_INPUT_PROTOCOL>(gST->ConsoleOutHandle)) return;
  gST->ConsoleInHandle = gST->ConsoleOutHandle;
  ResealSystemTable();
}

void NoteArrival(CONSOLE_WATCH& Watch, EFI_HANDLE Handle) {
  if (Watch.Protocol == EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid) {
    if (!ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(Handle)) return;
    gGop = ProtocolOn<EFI_GRAPHICS_OUTPUT_PROTOCOL>(Handle);
  } else if (Watch.Protocol == EFI_SIMPLE_TEXT_INPUT_PROTOCOL::Guid && !Watch.Seen) {
    if (!gST->ConIn) return;
    UseOutputHandleForInput();
  }
  Watch.Seen = true;
}

bool ConsolesComplete() {
  for (const CONSOLE_WATCH& Watch : gWatches) {
    if (Watch.Required && !Watch.Seen) return false;
  }
  return gST->ConIn;
}

void EFIAPI OnConsoleProtocolArrival(EFI_EVENT, void* Context) {
  if (gPostStatus >= POST_STATUS_ENTERING_SETUP) return;
  auto& Watch = *static_cast<CONSOLE_WATCH*>(Context);
  EFI_HANDLE Handle;
  for (UINTN Size = sizeof Handle;
       !EFI_ERROR(gBS->LocateHandle(ByRegisterNotify, nullptr, Watch.Registration, &Size, &Handle));) {
    NoteArrival(Watch, Handle);
  }
  if (gPostScreenFlags.ScreenSetUp || !ConsolesComplete()) return;
  InitPostScreen();
  EnumerateKeyOptions();
  gPostScreenFlags.ScreenSetUp = true;
}

void EFIAPI OnGopArrival(EFI_EVENT, void*) { RescanGop(); }

}  // namespace

EFI_STATUS RegisterConsoleNotifications() {
  for (CONSOLE_WATCH& Watch : gWatches) {
    RETURN_IF_ERROR(Watch.Event.WatchProtocol(Watch.Protocol, OnConsoleProtocolArrival, &Watch, &Watch.Registration));
  }
  RETURN_IF_ERROR(gGopWatch.WatchProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid, OnGopArrival));

  // Consoles may be there already. Nothing can fail any more, so the screen is not set up by a driver that then leaves.
  for (const CONSOLE_WATCH& Watch : gWatches) gBS->SignalEvent(Watch.Event.Get());
  gBS->SignalEvent(gGopWatch.Get());
  return EFI_SUCCESS;
}

void UnregisterConsoleNotifications() {
  for (CONSOLE_WATCH& Watch : gWatches) Watch.Event.Close();
  gGopWatch.Close();
}
