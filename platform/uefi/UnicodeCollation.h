// The Unicode Collation protocol: case-blind comparison, pattern matching and case conversion.
#pragma once

#include "platform/uefi/Base.h"

struct EFI_UNICODE_COLLATION_PROTOCOL {
  static constexpr EFI_GUID Guid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  // The protocol's first revision, which differs only in the form of its language codes.
  static constexpr EFI_GUID FirstRevisionGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;

  INTN(EFIAPI* StriColl)(EFI_UNICODE_COLLATION_PROTOCOL* This, const CHAR16* First, const CHAR16* Second);
  BOOLEAN(EFIAPI* MetaiMatch)(EFI_UNICODE_COLLATION_PROTOCOL* This, const CHAR16* String, const CHAR16* Pattern);
  void(EFIAPI* StrLwr)(EFI_UNICODE_COLLATION_PROTOCOL* This, CHAR16* String);
  void(EFIAPI* StrUpr)(EFI_UNICODE_COLLATION_PROTOCOL* This, CHAR16* String);
  void* FatToStr;
  void* StrToFat;
  const CHAR8* SupportedLanguages;
};
