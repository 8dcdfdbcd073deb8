// Gathers one HTTP response, however its bytes are split up. Only a plain 200 with a Content-Length is accepted.
#pragma once

#include "platform/base/Vector.h"
#include "update/net/Ascii.h"

// No firmware image, zipped or not, is taken to be larger.
constexpr UINTN MaxDownloadSize = 128 << 20;

class HttpResponse {
 public:
  // Where the next bytes go. The body is received in place, and no more than its length is asked for.
  ByteSpan Room();

  // Count bytes have been put into Room(). An error refuses the response.
  EFI_STATUS Advance(UINTN Count);

  bool Complete() const { return !Body.Empty() && BodyReceived == Body.Size(); }
  UINTN Total() const { return Body.Size(); }
  UINTN Received() const { return BodyReceived; }
  ByteBuffer TakeBody() { return std::move(Body); }

 private:
  static constexpr UINTN MaxHeaderSize = 8192;

  EFI_STATUS StartBody(AsciiView HeaderText, ByteView FirstBytes);

  UINT8 Header[MaxHeaderSize];
  UINTN HeaderReceived = 0;
  ByteBuffer Body;
  UINTN BodyReceived = 0;
};
