// The table of the platform's languages.
#pragma once

#include <optional>

#include "platform/base/Bytes.h"
#include "platform/base/Pool.h"
#include "platform/uefi/HiiPackage.h"

struct CONTROL_DESCRIPTOR;

// The post-manager override is shown the table, so the layout is fixed: three pointers and an id.
struct LANGUAGE_ENTRY {
  PoolPtr<CHAR8> AsciiCode;
  PoolString UnicodeCode;
  PoolString LanguageName;  // in the language itself; null when the driver has no strings at all
  EFI_STRING_ID NameStringId;
};
static_assert(sizeof(LANGUAGE_ENTRY) == 32);

extern LANGUAGE_ENTRY* gLanguages;
extern UINTN gLanguageCount;
inline std::span<LANGUAGE_ENTRY> Languages() { return {gLanguages, gLanguageCount}; }

// The position of a code as "PlatformLang" stores it.
std::optional<UINT16> FindLanguage(ByteView StoredCode);

// Builds the table from "PlatformLangCodes". The old one stays when memory runs out.
void InitializeLanguageTable();

// Gives a copy of the language question one option for each entry of the table, and moves its texts into the driver's
// package, where the names are.
EFI_STATUS BuildLanguageOptions(CONTROL_DESCRIPTOR& Control);
