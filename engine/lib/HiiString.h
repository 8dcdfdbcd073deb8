// The HII protocols, and strings fetched and stored in the right language.
#pragma once

#include "platform/base/Pool.h"
#include "platform/uefi/Hii.h"

// Valid once LocateHiiProtocols has succeeded, which start-up makes sure of.
extern EFI_HII_FONT_PROTOCOL* gHiiFont;
extern EFI_HII_DATABASE_PROTOCOL* gHiiDatabase;
extern EFI_HII_STRING_PROTOCOL* gHiiString;
extern EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting;
EFI_STATUS LocateHiiProtocols();

// The driver's own package list; null when it could not be registered.
extern EFI_HII_HANDLE gHiiHandle;

// The handle of all ones, which the setup data's controls carry, stands for gHiiHandle.
constexpr UINTN OWN_HII_HANDLE = ~UINTN{0};
constexpr EFI_STRING_ID INVALID_STRING_ID = 0xFFFF;
constexpr CHAR8 DEFAULT_LANGUAGE[] = "en-US";

// The string in Language, or else in the setup's language, falling back to English. Null when there is none.
PoolString GetHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Language = nullptr);

// One of the driver's own strings.
inline PoolString GetHiiString(EFI_STRING_ID Id) { return GetHiiString(gHiiHandle, Id); }

// GetHiiString reads "PlatformLang" only once; this tells it that the user chose another language.
void SetHiiStringLanguage(const CHAR8* Language);

// Like the String protocol's GetString, in the best language the package has. Size is in bytes.
EFI_STATUS ReadHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, UINTN* Size, CHAR16* Buffer);
EFI_STATUS ReadHiiStringInLanguage(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR8* Language, UINTN* Size,
                                   CHAR16* Buffer);

// Id 0 makes a new string. Returns the id, INVALID_STRING_ID on failure.
EFI_STRING_ID SetHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Language, const CHAR16* String);

// SetHiiString for each of gLanguages. Returns the id; the one passed in when every language refused.
EFI_STRING_ID SetHiiStringAllLanguages(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* String);

// A new string with one id in all of gLanguages; INVALID_STRING_ID when the first language refuses it.
EFI_STRING_ID AddStringForAllLanguages(EFI_HII_HANDLE Handle, const CHAR16* String);

// The same, but a text is added to a package only once: strings cannot be taken out again, and pages ask for the same
// texts at every build. Nobody may change the string.
EFI_STRING_ID GetSharedString(EFI_HII_HANDLE Handle, const CHAR16* String);
