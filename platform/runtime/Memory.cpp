// The C library's memory functions.

#include "platform/base/LibraryGuard.h"
#include "platform/runtime/Abort.h"

namespace {

// Whole frames go through these functions, and an emulated processor runs the string instructions a byte at a time.
using Vector16 [[gnu::vector_size(16)]] = UINT8;
struct [[gnu::packed, gnu::may_alias]] Chunk {
  Vector16 Bytes;
};
constexpr UINTN STRIDE = 4 * sizeof(Chunk);

// Reads everything before it writes, so the two sides may overlap.
inline void MoveStride(UINT8* To, const UINT8* From) {
  const auto* Source = reinterpret_cast<const Chunk*>(From);
  auto* Destination = reinterpret_cast<Chunk*>(To);
  const Chunk A = Source[0], B = Source[1], C = Source[2], D = Source[3];
  Destination[0] = A, Destination[1] = B, Destination[2] = C, Destination[3] = D;
}

inline void MoveChunk(UINT8* To, const UINT8* From) {
  *reinterpret_cast<Chunk*>(To) = *reinterpret_cast<const Chunk*>(From);
}

void MoveUpwards(UINT8* To, const UINT8* From, UINTN Size) {
  UINTN Done = 0;
  for (; Size - Done >= STRIDE; Done += STRIDE) MoveStride(To + Done, From + Done);
  for (; Size - Done >= sizeof(Chunk); Done += sizeof(Chunk)) MoveChunk(To + Done, From + Done);
  for (; Done < Size; ++Done) To[Done] = From[Done];
}

void MoveDownwards(UINT8* To, const UINT8* From, UINTN Size) {
  for (; Size >= STRIDE; Size -= STRIDE) MoveStride(To + Size - STRIDE, From + Size - STRIDE);
  while (Size-- > 0) To[Size] = From[Size];
}

}  // namespace

extern "C" {

void* memcpy(void* To, const void* From, UINTN Size) {
  MoveUpwards(static_cast<UINT8*>(To), static_cast<const UINT8*>(From), Size);
  return To;
}

void* memmove(void* To, const void* From, UINTN Size) {
  if (reinterpret_cast<UINTN>(To) - reinterpret_cast<UINTN>(From) >= Size) return memcpy(To, From, Size);
  MoveDownwards(static_cast<UINT8*>(To), static_cast<const UINT8*>(From), Size);
  return To;
}

void* memset(void* Buffer, int Value, UINTN Size) {
  const Chunk Fill{Vector16{} + static_cast<UINT8>(Value)};
  auto* Next = static_cast<UINT8*>(Buffer);
  for (; Size >= STRIDE; Size -= STRIDE, Next += STRIDE) {
    auto* Chunks = reinterpret_cast<Chunk*>(Next);
    Chunks[0] = Fill, Chunks[1] = Fill, Chunks[2] = Fill, Chunks[3] = Fill;
  }
  for (; Size >= sizeof(Chunk); Size -= sizeof(Chunk), Next += sizeof(Chunk)) *reinterpret_cast<Chunk*>(Next) = Fill;
  while (Size-- > 0) *Next++ = static_cast<UINT8>(Value);
  return Buffer;
}

int memcmp(const void* Left, const void* Right, UINTN Size) {
  const auto *A = static_cast<const UINT8*>(Left), *B = static_cast<const UINT8*>(Right);
  for (UINTN Index = 0; Index < Size; ++Index) {
    if (A[Index] != B[Index]) return A[Index] - B[Index];
  }
  return 0;
}

void* memchr(const void* Buffer, int Value, UINTN Size) {
  for (auto* Next = static_cast<const UINT8*>(Buffer); Size-- > 0; ++Next) {
    if (*Next == static_cast<UINT8>(Value)) return const_cast<UINT8*>(Next);
  }
  return nullptr;
}

// The fortified forms, which Debian's libraries are built to call.

void* __memcpy_chk(void* To, const void* From, UINTN Size, UINTN Room) {
  if (Size > Room) Abort();
  return memcpy(To, From, Size);
}

void* __memmove_chk(void* To, const void* From, UINTN Size, UINTN Room) {
  if (Size > Room) Abort();
  return memmove(To, From, Size);
}

void* __memset_chk(void* Buffer, int Value, UINTN Size, UINTN Room) {
  if (Size > Room) Abort();
  return memset(Buffer, Value, Size);
}

void* malloc(UINTN Size) { return LibraryAllocate(Size); }
void* calloc(UINTN Count, UINTN Size) {
  void* Block = __builtin_mul_overflow(Count, Size, &Size) ? nullptr : LibraryAllocate(Size);
  return Block ? memset(Block, 0, Size) : nullptr;
}
void* realloc(void* Block, UINTN Size) { return LibraryReallocate(Block, Size); }
void free(void* Block) { LibraryFree(Block); }

}  // extern "C"
