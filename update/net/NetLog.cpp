#include "update/net/NetLog.h"

#include <algorithm>

#include "platform/base/Protocol.h"
#include "platform/uefi/StatusCode.h"

namespace {

constexpr UINTN MessageSize = 2008;
constexpr CHAR8 OverflowMark[] = "... DEBUG BUFFER OVERFLOW!!!\n";

}  // namespace

void NetDebugVPrint(const CHAR16* Format, PrintArguments Arguments) {
  auto* StatusCodes = Locate<EFI_STATUS_CODE_PROTOCOL>();
  if (!StatusCodes) return;

  CHAR16 Wide[MessageSize];
  CHAR8 Message[MessageSize];
  const UINTN Length = WideVSPrint(Wide, MessageSize, Format, Arguments);
  std::copy_n(Wide, Length + 1, Message);
  if (Length >= MessageSize - 1) memcpy(std::end(Message) - sizeof(OverflowMark), OverflowMark, sizeof(OverflowMark));

  const EFI_STATUS_CODE_STRING_DATA Data{
      .DataHeader = {.HeaderSize = sizeof(EFI_STATUS_CODE_DATA),
                     .Size = sizeof(Data) - sizeof(EFI_STATUS_CODE_DATA),
                     .Type = EFI_STATUS_CODE_STRING_DATA::TypeGuid},
      .StringType = EfiStringAscii,
      .String = {.Ascii = Message},
  };
  StatusCodes->ReportStatusCode(EFI_DEBUG_CODE, STATUS_CODE_SOFTWARE_UNSPECIFIED, 0, nullptr, &Data.DataHeader);
}

EFI_STATUS LogFailure(EFI_STATUS Status, const CHAR16* Format) {
  if (EFI_ERROR(Status)) NetDebugPrint(Format, Status);
  return Status;
}

void LogAddress(const CHAR16* Format, const EFI_IPv4_ADDRESS& Address) {
  NetDebugPrint(Format, Address.Addr[0], Address.Addr[1], Address.Addr[2], Address.Addr[3]);
}

void LogBytes(const CHAR16* Title, const CHAR16* ByteFormat, ByteView Bytes) {
  CHAR16 Line[MessageSize] = {};
  UINTN Length = 0;
  for (const UINT8 Byte : Bytes) Length += WideSPrint(Line + Length, MessageSize - Length, ByteFormat, Byte);
  NetDebugPrint(u"%s%s\n", Title, Line);
}

void LogRule(CHAR8 Char, UINTN Length) {
  CHAR8 Rule[MessageSize] = {};
  std::fill_n(Rule, std::min(Length, MessageSize - 1), Char);
  NetDebugPrint(u"%a\n", Rule);
}

void LogText(const CHAR16* Format, ByteView Text) {
  UINT8 Terminated[MessageSize] = {};
  CopyBytes({Terminated, MessageSize - 1}, Text);
  NetDebugPrint(Format, Terminated);
}
