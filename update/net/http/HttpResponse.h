// Gathers one HTTP response, however its bytes are split up. Only a 200 with a Content-Length is accepted, whose body
// comes as it is or compressed as the request offers.
#pragma once

#include "platform/base/Vector.h"
#include "update/net/Ascii.h"

// No firmware image, zipped or not, is taken to be larger, nor is a body once inflated.
constexpr UINTN MaxDownloadSize = 128 << 20;

enum class HTTP_ENCODING { Identity, Gzip, Deflate };

class HttpResponse {
 public:
  // Where the next bytes go. The body is received in place, and no more than its length is asked for.
  ByteSpan Room();

  // Count bytes have been put into Room(). An error refuses the response.
  EFI_STATUS Advance(UINTN Count);

  bool Complete() const { return !Body.Empty() && BodyReceived == Body.Size(); }
  // Both count the bytes as they come, compressed or not.
  UINTN Total() const { return Body.Size(); }
  UINTN Received() const { return BodyReceived; }
  // Once complete: the body as the server meant it, inflated when it came compressed. HTTP_FAILURE when it will not
  // inflate, or inflates to more than MaxDownloadSize.
  EFI_STATUS TakeBody(ByteBuffer& Content);

 private:
  static constexpr UINTN MaxHeaderSize = 8192;

  EFI_STATUS StartBody(AsciiView HeaderText, ByteView FirstBytes);

  UINT8 Header[MaxHeaderSize];
  UINTN HeaderReceived = 0;
  ByteBuffer Body;
  UINTN BodyReceived = 0;
  HTTP_ENCODING Encoding = HTTP_ENCODING::Identity;
};
