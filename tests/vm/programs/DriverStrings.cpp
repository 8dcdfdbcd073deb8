// Logs the driver's string that the option "string-id" names, as the firmware's own HII services give it.

#include "platform/base/ByteReader.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Hii.h"
#include "tests/vm/programs/Guest.h"

EFI_STATUS ImageEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  const auto* Database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  const auto* Strings = Locate<EFI_HII_STRING_PROTOCOL>();
  const auto Id = ReadOption("string-id");
  if (!Id) return EFI_NOT_FOUND;

  EFI_HII_HANDLE Lists[128];
  UINTN Size = sizeof(Lists);
  RETURN_IF_ERROR(Database->ListPackageLists(Database, EFI_HII_PACKAGE_STRINGS, nullptr, &Size, Lists));
  for (EFI_HII_HANDLE List : std::span{Lists, Size / sizeof(EFI_HII_HANDLE)}) {
    for (const CHAR8* Language : {"fr-FR", "ja-JP"}) {
      CHAR16 Text[256];
      UINTN TextSize = sizeof(Text);
      if (!EFI_ERROR(
              Strings->GetString(Strings, Language, List, ByteReader{Id->Span()}.U16(), Text, &TextSize, nullptr))) {
        Log(Language, ": ", Text);
      }
    }
  }
  return ChecksDone();
}
