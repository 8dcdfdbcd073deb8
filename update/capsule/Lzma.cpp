#include "update/capsule/Lzma.h"

#include <lzma.h>

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "platform/base/LibraryGuard.h"
#include "platform/base/Scope.h"

namespace {

struct [[gnu::packed]] LZMA_HEADER {
  UINT8 Properties;
  UINT32 DictionarySize;
  UINT32 Size;
  UINT32 SizeHigh;  // ignored
};

// Interrupts are masked inside the library, so it only gets this much to do at a time.
constexpr UINTN DECODE_STEP = 64 << 10;

constexpr lzma_allocator POOL{
    .alloc = [](void*, size_t Count, size_t Size) { return LibraryAllocate(Count * Size); },
    .free = [](void*, void* Block) { LibraryFree(Block); },
};

// Runs the decoder until it has taken Input, or has something to report.
lzma_ret Feed(lzma_stream& Stream, ByteView Input, UINTN OutputSize) {
  Stream.next_in = Input.data();
  Stream.avail_in = Input.size();
  lzma_ret Result = LZMA_OK;
  while (Result == LZMA_OK) {
    Stream.avail_out = std::min(OutputSize - Stream.total_out, DECODE_STEP);
    LibraryGuard Guard;
    Result = lzma_code(&Stream, LZMA_RUN);
    if (Stream.avail_in == 0 && Stream.avail_out > 0) break;
  }
  return Result;
}

}  // namespace

std::optional<UINT32> GetLzmaSize(ByteView Data) {
  ByteReader Reader{Data};
  const UINT32 Size = Reader.Read<LZMA_HEADER>().Size;
  return Reader.Empty() ? std::nullopt : std::optional{Size};
}

bool DecodeLzma(ByteView Data, ByteSpan Output) {
  ByteReader Reader{Data};
  auto Header = Reader.Read<LZMA_HEADER>();
  Header.SizeHigh = 0;
  // A dictionary larger than the output is never used, and the decoder would allocate it.
  Header.DictionarySize = std::min<UINTN>(Header.DictionarySize, Output.size());

  lzma_stream Stream{.next_out = Output.data(), .allocator = &POOL};
  if (LibraryGuard Guard; lzma_alone_decoder(&Stream, UINT64_MAX) != LZMA_OK) return false;
  OnExit End{[&] {
    LibraryGuard Guard;
    lzma_end(&Stream);
  }};
  return Feed(Stream, BytesOf(Header), Output.size()) == LZMA_OK &&
         Feed(Stream, Reader.Rest(), Output.size()) == LZMA_STREAM_END;
}
