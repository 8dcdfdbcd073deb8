// Pool and pages. No list of the blocks is kept: it would hide leaks from the sanitizer.
#include "tests/host/Memory.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "tests/host/services/Services.h"

namespace Host {
namespace {

constexpr UINTN MEMORY_SIZE = UINTN{512} << 20;
constexpr UINT32 MEMORY_DESCRIPTOR_VERSION = 1;

constinit PoolFigures gUsage{};
constinit FailurePlan gFailures;

bool MayAllocate(UINTN Size) {
  ++gUsage.Requests;
  if (CurrentTpl() > TPL_NOTIFY) ReportFailure("Memory was allocated above TPL_NOTIFY");
  if (!gFailures.FailsNow()) return Size <= MEMORY_SIZE && gUsage.Bytes + Size <= MEMORY_SIZE;
  ++gUsage.InjectedFailures;
  return false;
}

void* Count(void* Block) {
  ++gUsage.Blocks;
  gUsage.Bytes += malloc_usable_size(Block);
  gUsage.PeakBytes = std::max(gUsage.PeakBytes, gUsage.Bytes);
  return Block;
}

EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE, UINTN Size, void** Buffer) {
  if (!Buffer) return EFI_INVALID_PARAMETER;
  *Buffer = MayAllocate(Size) ? Count(malloc(Size)) : nullptr;
  return *Buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI FreePool(void* Buffer) {
  if (!Buffer) return EFI_INVALID_PARAMETER;
  --gUsage.Blocks;
  gUsage.Bytes -= malloc_usable_size(Buffer);
  free(Buffer);
  return EFI_SUCCESS;
}

// The heap lies where it lies: an upper limit for the address is not honoured.
EFI_STATUS EFIAPI AllocatePages(EFI_ALLOCATE_TYPE Type, EFI_MEMORY_TYPE, UINTN Pages, EFI_PHYSICAL_ADDRESS* Memory) {
  if (!Memory) return EFI_INVALID_PARAMETER;
  if (Type == AllocateAddress) return EFI_NOT_FOUND;
  if (Pages == 0 || Pages > MEMORY_SIZE || !MayAllocate(Pages * EFI_PAGE_SIZE)) return EFI_OUT_OF_RESOURCES;
  *Memory = reinterpret_cast<EFI_PHYSICAL_ADDRESS>(Count(aligned_alloc(EFI_PAGE_SIZE, Pages * EFI_PAGE_SIZE)));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FreePages(EFI_PHYSICAL_ADDRESS Memory, UINTN) { return FreePool(reinterpret_cast<void*>(Memory)); }

EFI_STATUS EFIAPI GetMemoryMap(UINTN* Size, EFI_MEMORY_DESCRIPTOR* Map, UINTN* MapKey, UINTN* DescriptorSize,
                               UINT32* DescriptorVersion) {
  const EFI_MEMORY_DESCRIPTOR All{.Type = EfiConventionalMemory, .NumberOfPages = MEMORY_SIZE / EFI_PAGE_SIZE};
  if (MapKey) *MapKey = gUsage.Requests;
  if (DescriptorSize) *DescriptorSize = sizeof All;
  if (DescriptorVersion) *DescriptorVersion = MEMORY_DESCRIPTOR_VERSION;
  return CopyToCaller(BytesOf(All), Size, Map);
}

}  // namespace

void InstallMemoryServices(EFI_BOOT_SERVICES& Services) {
  Services.AllocatePool = AllocatePool;
  Services.FreePool = FreePool;
  Services.AllocatePages = AllocatePages;
  Services.FreePages = FreePages;
  Services.GetMemoryMap = GetMemoryMap;
}

PoolFigures PoolUsage() { return gUsage; }
void FailAllocations(UINTN Successes, UINTN Failures) { gFailures = {Successes, Failures}; }

SparedAllocations::SparedAllocations() : Successes(gFailures.Successes), Failures(gFailures.Failures) {
  gFailures = {};
}

SparedAllocations::~SparedAllocations() { gFailures = {Successes, Failures}; }

void* CopyToPool(ByteView Data) {
  void* Block = nullptr;
  if (EFI_ERROR(AllocatePool(EfiBootServicesData, Data.size(), &Block))) return nullptr;
  CopyBytes({static_cast<UINT8*>(Block), Data.size()}, Data);
  return Block;
}

CHAR16* CopyToPool(const std::u16string& Text) { return static_cast<CHAR16*>(CopyToPool(BytesWithTerminator(Text))); }

EFI_STATUS CopyToCaller(ByteView Data, UINTN* Size, void* Buffer) {
  if (!Size) return EFI_INVALID_PARAMETER;
  if (std::exchange(*Size, Data.size()) < Data.size()) return EFI_BUFFER_TOO_SMALL;
  if (!Buffer && !Data.empty()) return EFI_INVALID_PARAMETER;
  CopyBytes({static_cast<UINT8*>(Buffer), Data.size()}, Data);
  return EFI_SUCCESS;
}

}  // namespace Host
