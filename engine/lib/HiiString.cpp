#include "engine/lib/HiiString.h"

#include <algorithm>

#include "engine/lib/Strings.h"
#include "engine/setup/Languages.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"

EFI_HII_FONT_PROTOCOL* gHiiFont;
EFI_HII_DATABASE_PROTOCOL* gHiiDatabase;
EFI_HII_STRING_PROTOCOL* gHiiString;
EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting;
EFI_HII_HANDLE gHiiHandle;

namespace {

struct SHARED_STRING {
  EFI_HII_HANDLE Handle;
  EFI_STRING_ID Id;
  PoolString Text;
};
Vector<SHARED_STRING> gSharedStrings;

using AsciiView = std::string_view;

// A terminated copy of a language code that needs no pool memory.
struct LANGUAGE_CODE {
  CHAR8 Text[40] = {};

  constexpr LANGUAGE_CODE() = default;
  template <class Character>
  explicit LANGUAGE_CODE(std::basic_string_view<Character> Code) {
    std::copy_n(Code.begin(), std::min(Code.size(), sizeof Text - 1), Text);
  }
  bool Empty() const { return Text[0] == 0; }
};

LANGUAGE_CODE gPlatformLanguage;
LANGUAGE_CODE gSetupLanguage;

EFI_HII_HANDLE ResolveHandle(EFI_HII_HANDLE Handle) {
  return reinterpret_cast<UINTN>(Handle) == OWN_HII_HANDLE ? gHiiHandle : Handle;
}

const CHAR8* GetPlatformLangAscii(bool Reread) {
  if (Reread || gPlatformLanguage.Empty()) {
    const PoolPtr<CHAR8> Stored = ReadNvramText(u"PlatformLang", EFI_GLOBAL_VARIABLE);
    gPlatformLanguage = LANGUAGE_CODE{AsciiView{Stored ? Stored.Get() : DEFAULT_LANGUAGE}};
  }
  return gPlatformLanguage.Text;
}

// Separated by ';'. Null on failure.
PoolPtr<CHAR8> GetHiiSupportedLanguages(EFI_HII_HANDLE Handle) {
  if (!gHiiString && EFI_ERROR(LocateHiiProtocols())) return nullptr;
  CHAR8 Probe;
  UINTN Size = 0;
  if (gHiiString->GetLanguages(gHiiString, Handle, &Probe, &Size) != EFI_BUFFER_TOO_SMALL) return nullptr;
  PoolPtr<CHAR8> List = AllocArray<CHAR8>(Size + 1);
  if (!List || EFI_ERROR(gHiiString->GetLanguages(gHiiString, Handle, List.Get(), &Size))) return nullptr;
  return List;
}

// The first candidate that suits an entry decides: the entry that begins with it, else the last of its family.
AsciiView MatchBestLanguage(AsciiView Supported, std::initializer_list<AsciiView> Candidates) {
  for (const AsciiView Candidate : Candidates) {
    const AsciiView Family{Candidate.data(), std::min(Candidate.find('-'), Candidate.size())};
    AsciiView Relative;
    for (AsciiView Rest = Supported; !Rest.empty() && !Family.empty();) {
      const AsciiView Entry = TakeListEntry(Rest);
      if (Entry.starts_with(Candidate)) return Entry;
      if (Entry.starts_with(Family)) Relative = Entry;
    }
    if (!Relative.empty()) return Relative;
  }
  return {};
}

// The first entry that begins with the language, which is shortened at a '-' until one does.
AsciiView LookUpLanguage(AsciiView Supported, AsciiView Language) {
  while (!Language.empty()) {
    for (AsciiView Rest = Supported; !Rest.empty();) {
      if (const AsciiView Entry = TakeListEntry(Rest); Entry.starts_with(Language)) return Entry;
    }
    const UINTN Dash = Language.rfind('-');
    Language = {Language.data(), Dash == AsciiView::npos ? 0 : Dash};
  }
  return {};
}

PoolString FetchString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR8* Language) {
  // Most strings fit, and the firmware walks the whole package for every call.
  CHAR16 Short[128] = {};
  UINTN Size = sizeof Short;
  const EFI_STATUS Status = ReadHiiStringInLanguage(Handle, Id, Language, &Size, Short);
  if (Status != EFI_BUFFER_TOO_SMALL) return EFI_ERROR(Status) ? nullptr : DuplicateText(Short);

  PoolString Long = AllocArray<CHAR16>(Size / sizeof(CHAR16) + 1);
  if (!Long || EFI_ERROR(ReadHiiStringInLanguage(Handle, Id, Language, &Size, Long.Get()))) return nullptr;
  return Long;
}

}  // namespace

EFI_STATUS LocateHiiProtocols() {
  gHiiFont = Locate<EFI_HII_FONT_PROTOCOL>();
  gHiiDatabase = Locate<EFI_HII_DATABASE_PROTOCOL>();
  gHiiString = Locate<EFI_HII_STRING_PROTOCOL>();
  gHiiConfigRouting = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return gHiiFont && gHiiDatabase && gHiiString && gHiiConfigRouting ? EFI_SUCCESS : EFI_NOT_FOUND;
}

PoolString GetHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Language) {
  if (!Language && gSetupLanguage.Empty()) SetHiiStringLanguage(GetPlatformLangAscii(true));
  const LANGUAGE_CODE Wanted = Language ? LANGUAGE_CODE{ViewOf(Language)} : gSetupLanguage;
  PoolString Text = FetchString(Handle, Id, Wanted.Text);
  if (!Text && AsciiView{Wanted.Text} != DEFAULT_LANGUAGE) return FetchString(Handle, Id, DEFAULT_LANGUAGE);
  return Text;
}

void SetHiiStringLanguage(const CHAR8* Language) { gSetupLanguage = LANGUAGE_CODE{AsciiView{Language}}; }

EFI_STATUS ReadHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, UINTN* Size, CHAR16* Buffer) {
  return ReadHiiStringInLanguage(Handle, Id, GetPlatformLangAscii(true), Size, Buffer);
}

EFI_STATUS ReadHiiStringInLanguage(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR8* Language, UINTN* Size,
                                   CHAR16* Buffer) {
  Handle = ResolveHandle(Handle);
  const PoolPtr<CHAR8> Supported = GetHiiSupportedLanguages(Handle);
  if (!Supported) return EFI_NOT_FOUND;
  AsciiView Untried = Supported.Get();
  const AsciiView First = TakeListEntry(Untried);
  const AsciiView Best =
      MatchBestLanguage(Supported.Get(), {Language, GetPlatformLangAscii(false), DEFAULT_LANGUAGE, First});
  if (Best.empty()) return EFI_NOT_FOUND;

  const auto ReadIn = [&](AsciiView Code) {
    return gHiiString->GetString(gHiiString, LANGUAGE_CODE{Code}.Text, Handle, Id, Buffer, Size, nullptr);
  };
  EFI_STATUS Status = ReadIn(Best);
  for (Untried = Supported.Get(); Status == EFI_INVALID_LANGUAGE && !Untried.empty();) {
    Status = ReadIn(TakeListEntry(Untried));
  }
  return Status;
}

EFI_STRING_ID SetHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Language, const CHAR16* String) {
  Handle = ResolveHandle(Handle);
  const PoolPtr<CHAR8> Supported = GetHiiSupportedLanguages(Handle);
  if (!String || !Supported) return INVALID_STRING_ID;
  const LANGUAGE_CODE Best{LookUpLanguage(Supported.Get(), LANGUAGE_CODE{ViewOf(Language)}.Text)};
  if (Best.Empty()) return INVALID_STRING_ID;

  const EFI_STATUS Status = Id == 0
                                ? gHiiString->NewString(gHiiString, Handle, &Id, Best.Text, nullptr, String, nullptr)
                                : gHiiString->SetString(gHiiString, Handle, Id, Best.Text, String, nullptr);
  return EFI_ERROR(Status) ? INVALID_STRING_ID : Id;
}

EFI_STRING_ID SetHiiStringAllLanguages(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* String) {
  for (const LANGUAGE_ENTRY& Language : Languages()) {
    const EFI_STRING_ID Stored = SetHiiString(Handle, Id, Language.UnicodeCode.Get(), String);
    if (Stored != INVALID_STRING_ID) Id = Stored;
  }
  return Id;
}

EFI_STRING_ID AddStringForAllLanguages(EFI_HII_HANDLE Handle, const CHAR16* String) {
  // The language table's own names are added before the first table exists.
  if (Languages().empty()) return SetHiiString(Handle, 0, u"en-US", String);

  EFI_STRING_ID Id = SetHiiString(Handle, 0, gLanguages[0].UnicodeCode.Get(), String);
  if (Id == INVALID_STRING_ID) return Id;
  for (const LANGUAGE_ENTRY& Language : Languages().subspan(1)) {
    if (SetHiiString(Handle, Id, Language.UnicodeCode.Get(), String) != INVALID_STRING_ID) continue;
    // Either the package lacks this language, or the language has ids of its own and the others must follow it.
    const EFI_STRING_ID Own = SetHiiString(Handle, 0, Language.UnicodeCode.Get(), String);
    if (Own != INVALID_STRING_ID) Id = SetHiiStringAllLanguages(Handle, Own, String);
  }
  return Id;
}

EFI_STRING_ID GetSharedString(EFI_HII_HANDLE Handle, const CHAR16* String) {
  for (const auto& [Owner, Id, Text] : gSharedStrings) {
    // The package may have been replaced since.
    if (Owner == Handle && SameText(Text.Get(), String) && SameText(GetHiiString(Handle, Id).Get(), String)) return Id;
  }
  const EFI_STRING_ID Id = AddStringForAllLanguages(Handle, String ? String : u"");
  if (Id != INVALID_STRING_ID) static_cast<void>(gSharedStrings.Append({Handle, Id, DuplicateText(String)}));
  return Id;
}
