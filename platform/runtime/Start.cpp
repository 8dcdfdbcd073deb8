// What the firmware calls: makes the image fit to run C++, then enters it.

#include "platform/base/Protocol.h"
#include "platform/hardware/Hardware.h"
#include "platform/runtime/Entry.h"
#include "platform/uefi/LoadedImage.h"

namespace {

// The image is a static position-independent program, so all its relocations are of the relative kind.
struct Relocation {
  UINT64 Offset;
  UINT64 Kind;
  INT64 Addend;
};

using Constructor = void (*)();

struct Destructor {
  void (*Run)(void*);
  void* Object;
  Destructor* Earlier;
};

Destructor* gLatestDestructor;

// Stands in for a thread's control block, in which the libraries' stack protector looks for its canary.
struct {
  UINT64 Unused[5];
  UINT64 Canary;
} gThreadBlock;

}  // namespace

// From Image.ld. Hidden, so that they are reached without a relocation.
#pragma GCC visibility push(hidden)
extern "C" UINT8 gImageBase[];
extern "C" const Relocation gRelocations[], gRelocationsEnd[];
extern "C" const Constructor gConstructors[], gConstructorsEnd[];
#pragma GCC visibility pop

namespace {

void Relocate() {
  for (const Relocation* Entry = gRelocations; Entry != gRelocationsEnd; ++Entry) {
    if (Entry->Kind != 0) *reinterpret_cast<UINT8**>(gImageBase + Entry->Offset) = gImageBase + Entry->Addend;
  }
  asm volatile("" : : : "memory");
}

void DestroyGlobals() {
  while (const PoolPtr<Destructor> Latest{gLatestDestructor}) {
    gLatestDestructor = Latest->Earlier;
    Latest->Run(Latest->Object);
  }
}

UINT64 ExchangeFsBase(UINT64 Base) {
  constexpr UINT32 MSR_FS_BASE = 0xC0000100;
  const UINT64 Earlier = ReadMsr(MSR_FS_BASE);
  WriteMsr(MSR_FS_BASE, Base);
  return Earlier;
}

bool IsApplication() {
  const auto* Image = ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle);
  return Image && Image->ImageCodeType == EfiLoaderCode;
}

}  // namespace

extern "C" {

void* __dso_handle;

int __cxa_atexit(void (*Run)(void*), void* Object, void*) {
  auto Latest = MakePool<Destructor>(Destructor{Run, Object, gLatestDestructor});
  if (!Latest) return -1;
  gLatestDestructor = Latest.Release();
  return 0;
}

EFI_STATUS EFIAPI StartImage(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE* SystemTable) {
  Relocate();
  RecordSystemTable(ImageHandle, SystemTable);
  gThreadBlock.Canary = ReadTsc();
  const UINT64 EarlierFsBase = ExchangeFsBase(reinterpret_cast<UINTN>(&gThreadBlock));
  for (const Constructor* Construct = gConstructors; Construct != gConstructorsEnd; ++Construct) (*Construct)();

  const EFI_STATUS Status = ImageEntry(ImageHandle, SystemTable);
  if (EFI_ERROR(Status) || IsApplication()) {
    DestroyGlobals();
    ExchangeFsBase(EarlierFsBase);
  }
  return Status;
}

}  // extern "C"
