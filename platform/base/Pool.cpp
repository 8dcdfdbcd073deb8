#include "platform/base/Pool.h"

#include "platform/uefi/SystemTable.h"

void* AllocPool(UINTN Size) {
  void* Buffer = nullptr;
  return EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, Size, &Buffer)) ? nullptr : Buffer;
}

void* AllocZeroPool(UINTN Size) {
  void* Buffer = AllocPool(Size);
  if (Buffer) memset(Buffer, 0, Size);
  return Buffer;
}

void FreePool(void* Buffer) {
  if (Buffer) gBS->FreePool(Buffer);
}

void* ResizeBuffer(void* Old, UINTN OldSize, UINTN NewSize) {
  void* New = AllocZeroPool(NewSize);
  if (!New || !Old) return New;
  memcpy(New, Old, OldSize < NewSize ? OldSize : NewSize);
  FreePool(Old);
  return New;
}
