// The package lists, as the HII protocols of the host firmware share them.
#pragma once

#include "platform/uefi/Hii.h"
#include "tests/host/HiiDatabase.h"
#include "tests/host/services/Services.h"

namespace Host {

struct LanguageStrings {
  std::string Language;
  StringTable Strings;
};

struct RegisteredList {
  EFI_GUID Guid;
  EFI_HANDLE Driver;
  std::vector<Bytes> Packages;  // all but the strings
  std::vector<LanguageStrings> Languages;
};

// Oldest first.
std::map<EFI_HII_HANDLE, RegisteredList>& RegisteredLists();
RegisteredList* FindList(EFI_HII_HANDLE Handle);

UINT8 PackageType(ByteView Package);
std::optional<LanguageStrings> ParseStringPackage(ByteView Package);

}  // namespace Host
