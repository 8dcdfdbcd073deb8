#include "update/net/http/HttpResponse.h"

#include <algorithm>

#include "update/net/Inflate.h"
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

struct BODY_FORM {
  UINT64 Length;  // as it comes
  HTTP_ENCODING Encoding;
};

std::optional<HTTP_ENCODING> EncodingNamed(AsciiView Name) {
  if (SameIgnoringCase(Name, "identity")) return HTTP_ENCODING::Identity;
  if (SameIgnoringCase(Name, "gzip")) return HTTP_ENCODING::Gzip;
  if (SameIgnoringCase(Name, "deflate")) return HTTP_ENCODING::Deflate;
  return std::nullopt;
}

// Nothing when the body is chunked, compressed in a way that was not offered, or its length is missing or in doubt.
std::optional<BODY_FORM> BodyForm(AsciiView Fields) {
  std::optional<UINT64> Length;
  HTTP_ENCODING Encoding = HTTP_ENCODING::Identity;
  while (!Fields.empty()) {
    const AsciiSplit Line = SplitAt(Fields, "\r\n");
    const AsciiSplit Field = SplitAt(Line.Before, ":");
    AsciiView Value = TrimBlanks(Field.After);
    if (SameIgnoringCase(Field.Before, "Content-Length")) {
      const auto Stated = TakeDecimal(Value);
      if (!Stated || !Value.empty() || (Length && Length != Stated)) return std::nullopt;
      Length = Stated;
    } else if (SameIgnoringCase(Field.Before, "Content-Encoding")) {
      const auto Named = EncodingNamed(Value);
      if (!Named || (Encoding != HTTP_ENCODING::Identity && Named != Encoding)) return std::nullopt;
      Encoding = *Named;
    } else if (SameIgnoringCase(Field.Before, "Transfer-Encoding")) {
      if (!SameIgnoringCase(Value, "identity")) return std::nullopt;
    }
    Fields = Line.After;
  }
  if (!Length) return std::nullopt;
  return BODY_FORM{*Length, Encoding};
}

// Servers label zlib's stream as deflate, and some send it raw: its first two bytes tell which.
DEFLATE_WRAPPING WrappingOfDeflate(ByteView Body) {
  constexpr UINT8 Deflated = 8;
  constexpr UINTN HeaderCheck = 31;
  const bool IsZlib = Body.size() >= 2 && (Body[0] & 0x0F) == Deflated && (Body[0] << 8 | Body[1]) % HeaderCheck == 0;
  return IsZlib ? DEFLATE_WRAPPING::Zlib : DEFLATE_WRAPPING::Raw;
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
  const auto Form = BodyForm(StatusLine.After);
  const UINT64 Length = Form ? Form->Length : 0;
  NetDebugPrint(u"MediaDataSize = %d\n", Length);
  if (!Form || Length == 0 || Length > MaxDownloadSize) return HTTP_FAILURE;
  if (FirstBytes.size() >= 4)
    NetDebugPrint(u"%x %x %x %x\n", FirstBytes[0], FirstBytes[1], FirstBytes[2], FirstBytes[3]);

  Encoding = Form->Encoding;
  Body = ByteBuffer::Adopt(static_cast<UINT8*>(AllocPool(Length)), Length);
  if (Body.Empty()) return EFI_OUT_OF_RESOURCES;
  BodyReceived = CopyBytes(Body.Span(), FirstBytes);
  return EFI_SUCCESS;
}

EFI_STATUS HttpResponse::TakeBody(ByteBuffer& Content) {
  if (Encoding == HTTP_ENCODING::Identity) {
    Content = std::move(Body);
    return EFI_SUCCESS;
  }
  const DEFLATE_WRAPPING Wrapping = Encoding == HTTP_ENCODING::Gzip ? DEFLATE_WRAPPING::Gzip : WrappingOfDeflate(Body);
  const EFI_STATUS Status = InflateAll(Body, Wrapping, MaxDownloadSize, Content);
  NetDebugPrint(u"Inflated %d bytes into %d, Status = %r\n", Body.Size(), Content.Size(), Status);
  Body.Clear();
  return EFI_ERROR(Status) ? HTTP_FAILURE : EFI_SUCCESS;
}
