// The stock firmware write-protects some global variables that the driver writes, and resets others at every boot.
// Until the operating system takes over, the board keeps those under a GUID of its own.
//
// Its variable service also watches two names whatever their GUID. A "PlatformLangCodes" becomes its list of languages,
// whose positions it reads against its own, shorter list of three-letter codes: so the board keeps its list under a
// name of its own. A "PlatformLang" that is in the firmware's own list sets "Lang" to its code, while the firmware's
// own "PlatformLang" keeps its language; any other leaves "Lang" as it was, perhaps naming the language set before. So
// after every one the firmware's own "PlatformLang" is written again as it was at power-on, and the firmware derives
// "Lang" from that: what an operating system reads names one language, whichever the board chose.

#include "board/variables/Overlay.h"

#include <algorithm>

#include "board/Services.h"
#include "platform/base/Text.h"
#include "platform/base/Vector.h"
#include "platform/uefi/SystemTable.h"

namespace Board {
namespace {

struct OVERLAID_VARIABLE {
  TextView Name;
  const CHAR16* StoredAs;
};

constexpr CHAR16 PLATFORM_LANGUAGE[] = u"PlatformLang";
constexpr OVERLAID_VARIABLE OVERLAID[] = {
    {PLATFORM_LANGUAGE, u"PlatformLang"},
    {u"PlatformLangCodes", u"BoardPlatformLangCodes"},
    {u"OsIndicationsSupported", u"OsIndicationsSupported"},
    {u"BootOptionSupport", u"BootOptionSupport"},
    {u"Timeout", u"Timeout"},
};

EFI_RUNTIME_SERVICES gStock;
ByteBuffer gLanguageAtPowerOn;  // the stock "PlatformLang"
UINT32 gLanguageAttributes;

struct HOME {
  const CHAR16* Name;
  const EFI_GUID* Guid;
};

HOME HomeOf(const CHAR16* Name, const EFI_GUID* Guid) {
  if (!Guid || *Guid != EFI_GLOBAL_VARIABLE) return {Name, Guid};
  const auto* Overlaid = std::ranges::find(OVERLAID, ViewOf(Name), &OVERLAID_VARIABLE::Name);
  return Overlaid == std::end(OVERLAID) ? HOME{Name, Guid} : HOME{Overlaid->StoredAs, &OVERLAY_GUID};
}

ByteBuffer ReadStock(const CHAR16* Name, UINT32* Attributes = nullptr) {
  ByteBuffer Value;
  UINTN Size = 0;
  if (gStock.GetVariable(Name, &EFI_GLOBAL_VARIABLE, nullptr, &Size, nullptr) != EFI_BUFFER_TOO_SMALL) return {};
  if (!Value.Resize(Size) ||
      gStock.GetVariable(Name, &EFI_GLOBAL_VARIABLE, Attributes, &Size, Value.Data()) != EFI_SUCCESS)
    return {};
  return Value;
}

void KeepFirmwareLanguageTrue() {
  if (gLanguageAtPowerOn.Empty()) return;
  gStock.SetVariable(PLATFORM_LANGUAGE, &EFI_GLOBAL_VARIABLE, gLanguageAttributes, gLanguageAtPowerOn.Size(),
                     gLanguageAtPowerOn.Data());
}

EFI_STATUS EFIAPI GetVariable(const CHAR16* Name, const EFI_GUID* Guid, UINT32* Attributes, UINTN* Size, void* Data) {
  const HOME Home = HomeOf(Name, Guid);
  return gStock.GetVariable(Home.Name, Home.Guid, Attributes, Size, Data);
}

EFI_STATUS EFIAPI SetVariable(const CHAR16* Name, const EFI_GUID* Guid, UINT32 Attributes, UINTN Size,
                              const void* Data) {
  const HOME Home = HomeOf(Name, Guid);
  const EFI_STATUS Status = gStock.SetVariable(Home.Name, Home.Guid, Attributes, Size, Data);
  if (Status == EFI_SUCCESS && Home.Guid == &OVERLAY_GUID && ViewOf(Name) == PLATFORM_LANGUAGE)
    KeepFirmwareLanguageTrue();
  return Status;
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
  gLanguageAtPowerOn = ReadStock(PLATFORM_LANGUAGE, &gLanguageAttributes);
  RouteVariables(GetVariable, SetVariable);
  return EFI_SUCCESS;
}

}  // namespace Board
