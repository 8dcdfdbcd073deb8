#include "update/net/Inflate.h"

#include <zlib.h>

#include <algorithm>

#include "platform/base/LibraryGuard.h"
#include "platform/base/Scope.h"

namespace {

// Interrupts are masked inside zlib, so it only gets this much to do at a time.
constexpr UINTN InflateStep = 64 << 10;
// Text and images shrink to about a quarter, so this rarely has to grow.
constexpr UINTN FirstGuessFactor = 4;

int WindowBits(DEFLATE_WRAPPING Wrapping) {
  constexpr int GzipHeader = 16;
  switch (Wrapping) {
    case DEFLATE_WRAPPING::Raw: return -MAX_WBITS;
    case DEFLATE_WRAPPING::Zlib: return MAX_WBITS;
    case DEFLATE_WRAPPING::Gzip: return MAX_WBITS + GzipHeader;
  }
  return 0;
}

// Doubles the room up to the limit, outside the guard: the pool may unmask interrupts.
bool MakeRoom(ByteBuffer& Inflated, UINTN Limit) {
  const UINTN Wanted = std::max(Inflated.Size(), InflateStep);
  return Inflated.Resize(Limit - Inflated.Size() < Wanted ? Limit : Inflated.Size() + Wanted);
}

}  // namespace

EFI_STATUS InflateAll(ByteView Input, DEFLATE_WRAPPING Wrapping, UINTN Limit, ByteBuffer& Output) {
  ByteBuffer Inflated;
  if (!Inflated.Resize(std::min(Limit, std::max(Input.size() * FirstGuessFactor, InflateStep))))
    return EFI_OUT_OF_RESOURCES;
  z_stream Stream{
      .next_in = const_cast<UINT8*>(Input.data()),
      .zalloc = [](void*, uInt Count, uInt Size) { return LibraryAllocate(UINTN{Count} * Size); },
      .zfree = [](void*, void* Block) { LibraryFree(Block); },
  };
  if (LibraryGuard Guard; inflateInit2(&Stream, WindowBits(Wrapping)) != Z_OK) return EFI_OUT_OF_RESOURCES;
  OnExit End{[&] {
    LibraryGuard Guard;
    inflateEnd(&Stream);
  }};

  int Result = Z_OK;
  while (Result == Z_OK) {
    if (Stream.total_out == Inflated.Size() && Inflated.Size() < Limit && !MakeRoom(Inflated, Limit))
      return EFI_OUT_OF_RESOURCES;
    Stream.next_out = Inflated.Data() + Stream.total_out;
    Stream.avail_in = std::min(Input.size() - Stream.total_in, InflateStep);
    Stream.avail_out = std::min(Inflated.Size() - Stream.total_out, InflateStep);
    LibraryGuard Guard;
    Result = inflate(&Stream, Z_NO_FLUSH);
  }
  if (Result == Z_MEM_ERROR) return EFI_OUT_OF_RESOURCES;
  if (Result != Z_STREAM_END) return Stream.total_out == Limit ? EFI_BAD_BUFFER_SIZE : EFI_CRC_ERROR;
  Inflated.Truncate(Stream.total_out);
  Output = std::move(Inflated);
  return EFI_SUCCESS;
}
