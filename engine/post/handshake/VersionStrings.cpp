#include "engine/post/handshake/VersionStrings.h"

#include <string_view>

#include "engine/lib/HiiString.h"
#include "engine/lib/Print.h"
#include "engine/setup/Languages.h"
#include "platform/base/Protocol.h"
#include "platform/services/FirmwareVersion.h"
#include "strings/Post.h"

namespace {

// Each nibble is one digit, so the lines print these in hexadecimal.
struct VERSION {
  UINT32 Major, Minor, Build, Year;
};
constexpr VERSION EngineVersion{0x2, 0x17, 0x1246, 0x2019};

// The record without its last terminator; a dot follows each of the other fields.
struct VERSION_RECORD {
  CHAR8 Major[2], Minor[3], Build[5], Year[4];
};

UINT32 PackDigits(std::string_view Digits) {
  UINT32 Value = 0;
  for (const CHAR8 Digit : Digits) Value = Value << 4 | ((Digit - '0') & 0xF);
  return Value;
}

VERSION GetFirmwareVersion() {
  const auto* Board = Locate<FIRMWARE_VERSION_INTERFACE>();
  const CHAR8* Text = nullptr;
  UINTN Size = 0;
  if (!Board || EFI_ERROR(Board->GetRecord(FIRMWARE_VERSION_RECORD, &Text, &Size)) || Size < sizeof(VERSION_RECORD)) {
    return EngineVersion;
  }
  const auto& Record = *reinterpret_cast<const VERSION_RECORD*>(Text);
  const auto BeforeDot = [](const auto& Field) { return PackDigits({Field, sizeof Field - 1}); };
  return {BeforeDot(Record.Major), BeforeDot(Record.Minor), BeforeDot(Record.Build),
          PackDigits({Record.Year, sizeof Record.Year})};
}

template <class... Values>
void FillIn(EFI_STRING_ID Id, const CHAR16* Language, Values... Numbers) {
  const PoolString Line = WideFormat(GetHiiString(gHiiHandle, Id, Language).Get(), Numbers...);
  if (Line) SetHiiString(gHiiHandle, Id, Language, Line.Get());
}

}  // namespace

void UpdateVersionAndDateStrings() {
  const VERSION Version = GetFirmwareVersion();
  for (const LANGUAGE_ENTRY& Language : Languages()) {
    FillIn(STR_VERSION_LINE, Language.UnicodeCode.Get(), Version.Major, Version.Minor, Version.Build, Version.Year);
    FillIn(STR_TITLE_LINE, Language.UnicodeCode.Get(), EngineVersion.Year);
  }
}
