// Logs every string that is fetched from the HII database, which tells a test what setup puts on the screen.
#include "Guest.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Hii.h"

namespace {

decltype(EFI_HII_STRING_PROTOCOL::GetString) gGetString;

EFI_STATUS EFIAPI GetString(const EFI_HII_STRING_PROTOCOL* This, const CHAR8* Language, EFI_HII_HANDLE Packages,
                            EFI_STRING_ID Id, CHAR16* String, UINTN* Size, EFI_FONT_INFO** Font) {
  const EFI_STATUS Status = gGetString(This, Language, Packages, Id, String, Size, Font);
  if (!EFI_ERROR(Status)) Log("string ", static_cast<const CHAR16*>(String));
  return Status;
}

}  // namespace

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  gGetString = std::exchange(Locate<EFI_HII_STRING_PROTOCOL>()->GetString, GetString);
  return EFI_SUCCESS;
}
