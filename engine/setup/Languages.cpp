#include "engine/setup/Languages.h"

#include <algorithm>

#include "engine/lib/HiiString.h"
#include "engine/lib/Strings.h"
#include "forms/values/Question.h"
#include "platform/base/Nvram.h"

LANGUAGE_ENTRY* gLanguages;
UINTN gLanguageCount;

namespace {

// Every string package begins with the name of its language.
constexpr EFI_STRING_ID LANGUAGE_NAME_ID = 1;

Vector<LANGUAGE_ENTRY> gTable;

bool AddLanguage(Vector<LANGUAGE_ENTRY>& Table, std::string_view Code) {
  LANGUAGE_ENTRY Entry{DuplicateAsciiString(Code), WidenAscii(Code)};
  if (!Entry.AsciiCode || !Entry.UnicodeCode) return false;
  Entry.LanguageName = GetHiiString(gHiiHandle, LANGUAGE_NAME_ID, Entry.UnicodeCode.Get());
  Entry.NameStringId = AddStringForAllLanguages(gHiiHandle, Entry.LanguageName.Get());
  return Table.Append(std::move(Entry));
}

// 0, which is no text, when there is none to copy.
EFI_STRING_ID CopyToOwnPackage(EFI_HII_HANDLE Source, EFI_STRING_ID Id) {
  const PoolString Text = GetHiiString(Source, Id);
  const EFI_STRING_ID Copy = Text ? GetSharedString(gHiiHandle, Text.Get()) : 0;
  return Copy == INVALID_STRING_ID ? 0 : Copy;
}

}  // namespace

std::optional<UINT16> FindLanguage(ByteView StoredCode) {
  const UINTN Length = std::find(StoredCode.begin(), StoredCode.end(), 0) - StoredCode.begin();
  const std::string_view Code{reinterpret_cast<const CHAR8*>(StoredCode.data()), Length};
  for (UINT16 Index = 0; Index < gLanguageCount; ++Index) {
    if (Code == gLanguages[Index].AsciiCode.Get()) return Index;
  }
  return std::nullopt;
}

void InitializeLanguageTable() {
  Vector<LANGUAGE_ENTRY> Table;
  for (const CHAR16* Variable : {u"PlatformLangCodes", u"PlatformLang"}) {
    const PoolPtr<CHAR8> Codes = ReadNvramText(Variable, EFI_GLOBAL_VARIABLE);
    for (std::string_view Rest = Codes ? Codes.Get() : ""; !Rest.empty();) {
      const std::string_view Code = TakeListEntry(Rest);
      if (!Code.empty() && !AddLanguage(Table, Code)) return;
    }
    if (!Table.Empty()) break;
  }
  if (Table.Empty() && !AddLanguage(Table, DEFAULT_LANGUAGE)) return;

  gTable = std::move(Table);
  gLanguages = gTable.Data();
  gLanguageCount = gTable.Size();
}

EFI_STATUS BuildLanguageOptions(CONTROL_DESCRIPTOR& Control) {
  Vector<CONTROL_OPTION> Options;
  for (LANGUAGE_ENTRY& Language : Languages()) {
    Language.NameStringId = SetHiiStringAllLanguages(gHiiHandle, Language.NameStringId, Language.LanguageName.Get());
    if (!Options.Append({Language.NameStringId, Options.Size()})) return EFI_OUT_OF_RESOURCES;
  }
  RETURN_IF_ERROR(ReplaceControlOptions(Control, Options.Span()));
  Control.Prompt = CopyToOwnPackage(Control.HiiHandle, Control.Prompt);
  Control.Help = CopyToOwnPackage(Control.HiiHandle, Control.Help);
  Control.HiiHandle = gHiiHandle;
  return EFI_SUCCESS;
}
