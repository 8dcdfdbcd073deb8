#include "platform/base/LibraryGuard.h"

#include "platform/base/Pool.h"
#include "platform/uefi/SystemTable.h"

namespace {

constexpr EFI_TPL NO_GUARD = 0;

// The priority at which the outermost guard was taken.
EFI_TPL gCallerTpl = NO_GUARD;

// The pool aligns to 8 bytes and does not tell a block's size; C code expects 16, and realloc needs the size.
constexpr UINTN BLOCK_ALIGNMENT = 16;

struct BlockHeader {
  void* PoolBlock;
  UINTN Size;
};

BlockHeader& HeaderOf(void* Block) { return static_cast<BlockHeader*>(Block)[-1]; }

}  // namespace

LibraryGuard::LibraryGuard() : PreviousTpl(gBS->RaiseTPL(TPL_HIGH_LEVEL)) {
  if (PreviousTpl != TPL_HIGH_LEVEL) gCallerTpl = PreviousTpl;
}

LibraryGuard::~LibraryGuard() {
  if (PreviousTpl != TPL_HIGH_LEVEL) gCallerTpl = NO_GUARD;
  gBS->RestoreTPL(PreviousTpl);
}

LibraryPause::LibraryPause() : CallerTpl(std::exchange(gCallerTpl, NO_GUARD)) {
  if (CallerTpl != NO_GUARD) gBS->RestoreTPL(CallerTpl);
}

LibraryPause::~LibraryPause() {
  if (CallerTpl != NO_GUARD) gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gCallerTpl = CallerTpl;
}

void* LibraryAllocate(UINTN Size) {
  constexpr UINTN Overhead = sizeof(BlockHeader) + BLOCK_ALIGNMENT - 1;
  if (Size > SIZE_MAX - Overhead) return nullptr;
  LibraryPause Pause;
  void* PoolBlock = AllocPool(Size + Overhead);
  if (!PoolBlock) return nullptr;
  void* Block = reinterpret_cast<void*>((reinterpret_cast<UINTN>(PoolBlock) + Overhead) & -BLOCK_ALIGNMENT);
  HeaderOf(Block) = {PoolBlock, Size};
  return Block;
}

void* LibraryReallocate(void* Block, UINTN Size) {
  void* Moved = LibraryAllocate(Size);
  if (!Moved || !Block) return Moved;
  const UINTN OldSize = HeaderOf(Block).Size;
  memcpy(Moved, Block, OldSize < Size ? OldSize : Size);
  LibraryFree(Block);
  return Moved;
}

void LibraryFree(void* Block) {
  if (!Block) return;
  LibraryPause Pause;
  FreePool(HeaderOf(Block).PoolBlock);
}
