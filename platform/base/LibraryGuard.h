// The way into zlib, libpng, FreeType, liblzma and BearSSL. They are built for an operating system and keep data below
// the stack pointer, where the firmware's timer interrupt would overwrite it.
#pragma once

#include "platform/uefi/Base.h"

// Masks interrupts while it lives. Hold it for short steps: the firmware's timers stand still meanwhile. No firmware
// service may be called under it, except inside a LibraryPause.
class [[nodiscard]] LibraryGuard {
 public:
  LibraryGuard();
  LibraryGuard(const LibraryGuard&) = delete;
  ~LibraryGuard();

 private:
  EFI_TPL PreviousTpl;
};

// For a callback from a library that needs the firmware: lifts the guard while it lives, and does nothing when there is
// none. A library function that calls out has nothing below the stack pointer. Never longjmp across one.
class [[nodiscard]] LibraryPause {
 public:
  LibraryPause();
  LibraryPause(const LibraryPause&) = delete;
  ~LibraryPause();

 private:
  EFI_TPL CallerTpl;
};

// malloc, realloc and free over the pool, for a library's allocator hooks. Safe under the guard.
void* LibraryAllocate(UINTN Size);
void* LibraryReallocate(void* Block, UINTN Size);
void LibraryFree(void* Block);
