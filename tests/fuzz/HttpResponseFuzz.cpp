// A web server's response, in segments of the size that the first byte gives, and its body as inflated.
#include <algorithm>

#include "platform/base/ByteReader.h"
#include "update/net/http/HttpResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* Data, UINTN Size) {
  ByteReader Input{Data, Size};
  const UINTN SegmentSize = Input.U8() + 1;
  HttpResponse Response;
  while (!Input.Empty() && !Response.Complete()) {
    const ByteView Segment = Input.Take(std::min({SegmentSize, Input.Remaining(), Response.Room().size()}));
    if (EFI_ERROR(Response.Advance(CopyBytes(Response.Room(), Segment)))) break;
  }
  ByteBuffer Body;
  if (Response.Complete()) Response.TakeBody(Body);
  return 0;
}
