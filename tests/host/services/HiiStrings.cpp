// String packages and the HII String protocol.
#include <strings.h>

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "tests/host/services/Hii.h"

namespace Host {
namespace {

using Protocol = EFI_HII_STRING_PROTOCOL;

constexpr EFI_STRING_ID LANGUAGE_NAME_ID = 1;

StringTable* TableOf(RegisteredList& List, const CHAR8* Language) {
  for (LanguageStrings& Each : List.Languages)
    if (strcasecmp(Each.Language.c_str(), Language) == 0) return &Each.Strings;
  return nullptr;
}

EFI_STRING_ID LastId(const RegisteredList& List) {
  EFI_STRING_ID Last = 0;
  for (const LanguageStrings& Each : List.Languages)
    if (!Each.Strings.empty()) Last = std::max(Last, Each.Strings.rbegin()->first);
  return Last;
}

// The other languages get an empty string of the new id, and a new language of all earlier ids.
EFI_STATUS EFIAPI NewString(const Protocol*, EFI_HII_HANDLE Handle, EFI_STRING_ID* Id, const CHAR8* Language,
                            const CHAR16* LanguageName, const CHAR16* Text, const EFI_FONT_INFO*) {
  if (!Handle || !Id || !Language || !Text) return EFI_INVALID_PARAMETER;
  RegisteredList* List = FindList(Handle);
  if (!List) return EFI_NOT_FOUND;
  if (!TableOf(*List, Language)) {
    StringTable Strings{{LANGUAGE_NAME_ID, LanguageName ? LanguageName : u""}};
    for (EFI_STRING_ID Earlier = LastId(*List); Earlier > LANGUAGE_NAME_ID; --Earlier) Strings[Earlier] = u"";
    List->Languages.push_back({Language, std::move(Strings)});
  }
  if (LastId(*List) == UINT16_MAX) return EFI_OUT_OF_RESOURCES;
  *Id = LastId(*List) + 1;
  for (LanguageStrings& Each : List->Languages) Each.Strings[*Id] = u"";
  (*TableOf(*List, Language))[*Id] = Text;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetString(const Protocol*, const CHAR8* Language, EFI_HII_HANDLE Handle, EFI_STRING_ID Id,
                            CHAR16* Buffer, UINTN* Size, EFI_FONT_INFO** Font) {
  if (!Handle || !Language || Id == 0 || !Size || (!Buffer && *Size != 0)) return EFI_INVALID_PARAMETER;
  RegisteredList* List = FindList(Handle);
  if (!List) return EFI_NOT_FOUND;
  if (Font) *Font = nullptr;
  if (const StringTable* Table = TableOf(*List, Language); Table && Table->contains(Id))
    return CopyToCaller(BytesWithTerminator(Table->at(Id)), Size, Buffer);
  const auto HasId = [Id](const LanguageStrings& Each) { return Each.Strings.contains(Id); };
  return std::ranges::any_of(List->Languages, HasId) ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI SetString(const Protocol*, EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR8* Language,
                            const CHAR16* Text, const EFI_FONT_INFO*) {
  if (!Handle || !Language || Id == 0 || !Text) return EFI_INVALID_PARAMETER;
  RegisteredList* List = FindList(Handle);
  StringTable* Table = List ? TableOf(*List, Language) : nullptr;
  if (!Table || Id > LastId(*List)) return EFI_NOT_FOUND;
  (*Table)[Id] = Text;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetLanguages(const Protocol*, EFI_HII_HANDLE Handle, CHAR8* Buffer, UINTN* Size) {
  if (!Handle || !Size || (!Buffer && *Size != 0)) return EFI_INVALID_PARAMETER;
  const RegisteredList* List = FindList(Handle);
  if (!List || List->Languages.empty()) return EFI_NOT_FOUND;
  std::string Codes;
  for (const LanguageStrings& Each : List->Languages) Codes += Each.Language + ';';
  Codes.pop_back();
  return CopyToCaller(BytesWithTerminator(Codes), Size, Buffer);
}

Protocol gStrings{NewString, GetString, SetString, GetLanguages};

}  // namespace

void InstallHiiStrings() { Install(nullptr, &gStrings); }

std::optional<LanguageStrings> ParseStringPackage(ByteView Package) {
  ByteReader Reader{Package};
  const auto Header = Reader.Read<EFI_HII_STRING_PACKAGE_HDR>();
  LanguageStrings Parsed{ReadText<CHAR8>(Reader)};
  Reader.Seek(Header.StringInfoOffset);
  for (EFI_STRING_ID Id = 1;;) {
    switch (Reader.U8()) {
      case EFI_HII_SIBT_END: return Reader.Failed() ? std::nullopt : std::optional{std::move(Parsed)};
      case EFI_HII_SIBT_STRING_UCS2: Parsed.Strings[Id++] = ReadText<CHAR16>(Reader); break;
      case EFI_HII_SIBT_STRINGS_UCS2:
        for (UINT16 Count = Reader.U16(); Count > 0; --Count) Parsed.Strings[Id++] = ReadText<CHAR16>(Reader);
        break;
      case EFI_HII_SIBT_DUPLICATE: Parsed.Strings[Id++] = Parsed.Strings[Reader.U16()]; break;
      case EFI_HII_SIBT_SKIP1: Id += Reader.U8(); break;
      case EFI_HII_SIBT_SKIP2: Id += Reader.U16(); break;
      default: return std::nullopt;
    }
  }
}

Bytes StringPackage(const std::string& Language, const StringTable& Strings) {
  Bytes Package(sizeof(EFI_HII_STRING_PACKAGE_HDR));
  Append(Package, BytesWithTerminator(Language));
  const auto HeaderSize = static_cast<UINT32>(Package.size());
  EFI_STRING_ID Next = 1;
  for (const auto& [Id, Text] : Strings) {
    if (Id > Next) {
      Package.push_back(EFI_HII_SIBT_SKIP2);
      Append(Package, BytesOf(static_cast<UINT16>(Id - Next)));
    }
    Package.push_back(EFI_HII_SIBT_STRING_UCS2);
    Append(Package, BytesWithTerminator(Text));
    Next = Id + 1;
  }
  Package.push_back(EFI_HII_SIBT_END);
  const EFI_HII_PACKAGE_HEADER Header{static_cast<UINT32>(Package.size()), EFI_HII_PACKAGE_STRINGS};
  CopyBytes(Package, BytesOf(EFI_HII_STRING_PACKAGE_HDR{Header, HeaderSize, HeaderSize, {}, LANGUAGE_NAME_ID}));
  return Package;
}

std::u16string HiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const std::string& Language) {
  RegisteredList* List = FindList(Handle);
  const StringTable* Table = List ? TableOf(*List, Language.c_str()) : nullptr;
  return Table && Table->contains(Id) ? Table->at(Id) : u"";
}

}  // namespace Host
