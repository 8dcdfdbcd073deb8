#include "board/security/Sha256.h"

#include <bearssl/bearssl.h>

#include <algorithm>

#include "platform/base/ByteReader.h"
#include "platform/base/LibraryGuard.h"

namespace Board {

Digest Sha256(std::span<const ByteView> Pieces) {
  // Interrupts are masked inside the library, so it only gets this much to do at a time.
  constexpr UINTN STEP = 64 << 10;

  br_sha256_context Hash;
  {
    LibraryGuard Guard;
    br_sha256_init(&Hash);
  }
  for (const ByteView Piece : Pieces) {
    for (ByteReader Reader{Piece}; !Reader.Empty();) {
      const ByteView Step = Reader.Take(std::min(Reader.Remaining(), STEP));
      LibraryGuard Guard;
      br_sha256_update(&Hash, Step.data(), Step.size());
    }
  }
  Digest Result;
  LibraryGuard Guard;
  br_sha256_out(&Hash, Result.data());
  WipeBytes(&Hash, sizeof Hash);  // it still holds the last block, which may be a password
  return Result;
}

}  // namespace Board
