// The stock firmware write-protects some global variables that the driver writes, and resets others at every boot.
// Until the operating system takes over, the board keeps those under a GUID of its own.

#include "board/variables/Overlay.h"

#include <algorithm>

#include "board/Services.h"
#include "platform/base/Text.h"
#include "platform/uefi/SystemTable.h"

namespace Board {
namespace {

constexpr TextView OVERLAID[] = {u"PlatformLang", u"PlatformLangCodes", u"OsIndicationsSupported", u"BootOptionSupport",
                                 u"Timeout"};

EFI_RUNTIME_SERVICES gStock;

const EFI_GUID* HomeOf(const CHAR16* Name, const EFI_GUID* Guid) {
  const bool Overlaid = Guid && *Guid == EFI_GLOBAL_VARIABLE && std::ranges::count(OVERLAID, ViewOf(Name)) > 0;
  return Overlaid ? &OVERLAY_GUID : Guid;
}

EFI_STATUS EFIAPI GetVariable(const CHAR16* Name, const EFI_GUID* Guid, UINT32* Attributes, UINTN* Size, void* Data) {
  return gStock.GetVariable(Name, HomeOf(Name, Guid), Attributes, Size, Data);
}

EFI_STATUS EFIAPI SetVariable(const CHAR16* Name, const EFI_GUID* Guid, UINT32 Attributes, UINTN Size,
                              const void* Data) {
  return gStock.SetVariable(Name, HomeOf(Name, Guid), Attributes, Size, Data);
}

void RouteVariables(decltype(gStock.GetVariable) Get, decltype(gStock.SetVariable) Set) {
  gRT->GetVariable = Get;
  gRT->SetVariable = Set;
  gRT->Hdr.CRC32 = 0;
  gBS->CalculateCrc32(gRT, gRT->Hdr.HeaderSize, &gRT->Hdr.CRC32);
}

// The board's code does not outlive the boot services.
void EFIAPI RemoveOverlay(EFI_EVENT, void*) { RouteVariables(gStock.GetVariable, gStock.SetVariable); }

}  // namespace

EFI_STATUS InstallVariableOverlay() {
  EFI_EVENT Event;
  RETURN_IF_ERROR(gBS->CreateEvent(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_CALLBACK, RemoveOverlay, nullptr, &Event));
  gStock = *gRT;
  RouteVariables(GetVariable, SetVariable);
  return EFI_SUCCESS;
}

}  // namespace Board
