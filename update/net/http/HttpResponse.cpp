#include "update/net/http/HttpResponse.h"

#include <algorithm>

#include "update/net/NetClient.h"
#include "update/net/NetLog.h"

namespace {

constexpr UINT64 StatusOk = 200;
constexpr UINTN CodeDigits = 3;
constexpr UINTN RuleLength = 55;

UINT64 GetResponseCode(AsciiView StatusLine) {
  AsciiView Code = SplitAt(SplitAt(StatusLine, "HTTP/").After, " ").After;
  for (UINTN Index = 0; Index < std::min(Code.size(), CodeDigits); ++Index)
    NetDebugPrint(u"code[%d] = %c\n", Index, Code[Index]);
  NetDebugPrint(u"code[3] = '");
  const UINT64 Number = TakeDecimal(Code).value_or(0);
  NetDebugPrint(u"GetResponseCode 2 code = %d\n", Number);
  return Number;
}

// The length of a body that comes as it is. Nothing when it is encoded, or its length is missing or in doubt.
std::optional<UINT64> PlainBodyLength(AsciiView Fields) {
  std::optional<UINT64> Length;
  while (!Fields.empty()) {
    const AsciiSplit Line = SplitAt(Fields, "\r\n");
    const AsciiSplit Field = SplitAt(Line.Before, ":");
    AsciiView Value = TrimBlanks(Field.After);
    if (SameIgnoringCase(Field.Before, "Content-Length")) {
      const auto Stated = TakeDecimal(Value);
      if (!Stated || !Value.empty() || (Length && Length != Stated)) return std::nullopt;
      Length = Stated;
    } else if (SameIgnoringCase(Field.Before, "Content-Encoding") ||
               SameIgnoringCase(Field.Before, "Transfer-Encoding")) {
      if (!SameIgnoringCase(Value, "identity")) return std::nullopt;
    }
    Fields = Line.After;
  }
  return Length;
}

}  // namespace

ByteSpan HttpResponse::Room() {
  return Body.Empty() ? ByteSpan{Header}.subspan(HeaderReceived) : Body.Span().subspan(BodyReceived);
}

EFI_STATUS HttpResponse::Advance(UINTN Count) {
  if (!Body.Empty()) {
    BodyReceived += Count;
    return EFI_SUCCESS;
  }
  HeaderReceived += Count;
  const AsciiSplit Message = SplitAt(AsAscii({Header, HeaderReceived}), "\r\n\r\n");
  if (Message.Found) return StartBody(Message.Before, AsBytes(Message.After));
  return HeaderReceived < MaxHeaderSize ? EFI_SUCCESS : HTTP_FAILURE;
}

EFI_STATUS HttpResponse::StartBody(AsciiView HeaderText, ByteView FirstBytes) {
  LogRule('~', RuleLength);
  LogText(u"%a\n", AsBytes(HeaderText));
  LogRule('~', RuleLength);
  const AsciiSplit StatusLine = SplitAt(HeaderText, "\r\n");
  if (GetResponseCode(StatusLine.Before) != StatusOk) return HTTP_FAILURE;
  const UINT64 Length = PlainBodyLength(StatusLine.After).value_or(0);
  NetDebugPrint(u"MediaDataSize = %d\n", Length);
  if (Length == 0 || Length > MaxDownloadSize) return HTTP_FAILURE;
  if (FirstBytes.size() >= 4)
    NetDebugPrint(u"%x %x %x %x\n", FirstBytes[0], FirstBytes[1], FirstBytes[2], FirstBytes[3]);

  Body = ByteBuffer::Adopt(static_cast<UINT8*>(AllocPool(Length)), Length);
  if (Body.Empty()) return EFI_OUT_OF_RESOURCES;
  BodyReceived = CopyBytes(Body.Span(), FirstBytes);
  return EFI_SUCCESS;
}
