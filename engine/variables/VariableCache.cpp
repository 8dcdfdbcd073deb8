// The caches: building them, and raw access to their entries.
#include <algorithm>

#include "engine/boot/options/BootOrder.h"
#include "engine/post/handshake/PostState.h"
#include "engine/variables/DriverStores.h"
#include "engine/variables/Variables.h"

VARIABLE_CACHE gVariableCache;
VARIABLE_CACHE gStdDefaultCache;
VARIABLE_CACHE gMfgDefaultCache;

namespace {

// Every variable as it was stored at the last rebuild.
VARIABLE_CACHE gInitialValues;

EFI_STATUS TakeSnapshot() {
  VARIABLE_CACHE Snapshot;
  if (!Snapshot.Resize(GetVariableCount())) return EFI_OUT_OF_RESOURCES;
  for (UINT32 Index = 0; Index < Snapshot.Size(); ++Index) Snapshot[Index].Adopt(GetVariableByIndex(Index));
  gInitialValues = std::move(Snapshot);
  return EFI_SUCCESS;
}

ByteSpan PreservedWord(const VARIABLE_CACHE& Cache) {
  const ByteSpan Value = CachedBytes(Cache, VARIABLE_INDEX_PRESERVED_WORD);
  return Value.first(std::min(Value.size(), sizeof(UINT16)));
}

bool IsValidAccess(const VARIABLE_CACHE& Cache, UINT32 Index, UINTN Size, const void* Buffer) {
  return Index < GetVariableCount() && Index < Cache.Size() && Buffer && Size != 0;
}

}  // namespace

void VARIABLE_CACHE_ENTRY::Adopt(ByteBuffer Value) {
  Size = Value.Size();
  Data = Size != 0 ? Value.Release() : nullptr;
}

bool VARIABLE_CACHE_ENTRY::Assign(ByteView Value) {
  ByteBuffer Copy;
  if (!Copy.Assign(Value)) return false;
  Adopt(std::move(Copy));
  return true;
}

bool VARIABLE_CACHE_ENTRY::Grow(UINTN NewSize) {
  if (NewSize <= Size) return true;
  ByteBuffer Larger;
  if (!Larger.Resize(NewSize)) return false;
  CopyBytes(Larger.Span(), Bytes());
  Adopt(std::move(Larger));
  return true;
}

EFI_STATUS ResizeVariableCaches() {
  for (VARIABLE_CACHE* Cache : {&gVariableCache, &gStdDefaultCache, &gMfgDefaultCache}) {
    if (!Cache->Empty() && !Cache->Resize(GetVariableCount())) return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}

ByteSpan CachedBytes(const VARIABLE_CACHE& Cache, UINT32 Index) {
  return Index < Cache.Size() ? Cache[Index].Bytes() : ByteSpan{};
}

EFI_STATUS ReadVariableCacheEntry(VARIABLE_CACHE& Cache, UINT32 Index, UINT32 Offset, UINTN Size, void* Buffer) {
  if (!IsValidAccess(Cache, Index, Size, Buffer)) return EFI_INVALID_PARAMETER;
  if (Cache[Index].Size == 0) {
    // The owning driver runs meanwhile, and may call the browser.
    ByteBuffer Stored = GetVariableByIndex(Index);
    // A value that exists only in the cache starts as zeros.
    const VARIABLE_DESCRIPTOR& Variable = gVariableList[Index];
    if (Stored.Empty() && (Variable.Flags & VARIABLE_FLAG_CACHE_ONLY) && !Stored.Resize(Variable.Size)) {
      return EFI_OUT_OF_RESOURCES;
    }
    if (Stored.Empty() || Index >= Cache.Size()) return EFI_INVALID_PARAMETER;
    Cache[Index].Adopt(std::move(Stored));
  }
  const ByteView Value = Cache[Index].Bytes();
  memset(Buffer, 0, Size);
  if (Offset < Value.size()) CopyBytes({static_cast<UINT8*>(Buffer), Size}, Value.subspan(Offset));
  return EFI_SUCCESS;
}

EFI_STATUS WriteVariableCacheEntry(VARIABLE_CACHE& Cache, UINT32 Index, UINT32 Offset, UINTN Size, const void* Buffer) {
  if (!IsValidAccess(Cache, Index, Size, Buffer) || !Cache[Index].Grow(Offset + Size)) return EFI_INVALID_PARAMETER;
  CopyBytes(Cache[Index].Bytes().subspan(Offset), BytesAt(Buffer, Size));
  return EFI_SUCCESS;
}

ByteBuffer GetCachedVariableCopy(UINT32 Index, UINTN MaxSize) {
  ByteView Value = CachedBytes(gVariableCache, Index);
  if (MaxSize != 0 && MaxSize < Value.size()) Value = Value.first(MaxSize);
  ByteBuffer Copy;
  return Copy.Assign(Value) ? std::move(Copy) : ByteBuffer{};
}

void RefreshCachedVariable(UINT32 Index) {
  if (gVariableCache.Empty() && EFI_ERROR(LoadVariableCache())) return;
  ByteBuffer Stored = GetVariableByIndex(Index);
  if (!Stored.Empty() && Index < gVariableCache.Size()) gVariableCache[Index].Adopt(std::move(Stored));
}

EFI_STATUS CreateVariableCache(VARIABLE_CACHE& Cache) {
  // Until setup is entered, other drivers may still be writing their variables.
  if (gInitialValues.Size() != GetVariableCount() || gPostStatus < POST_STATUS_IN_SETUP) {
    RETURN_IF_ERROR(TakeSnapshot());
  }
  CopyBytes(PreservedWord(gInitialValues), PreservedWord(gVariableCache));

  VARIABLE_CACHE Fresh;
  if (!Fresh.Resize(gInitialValues.Size())) return EFI_OUT_OF_RESOURCES;
  for (UINT32 Index = 0; Index < Fresh.Size(); ++Index) {
    if (!Fresh[Index].Assign(gInitialValues[Index].Bytes())) return EFI_OUT_OF_RESOURCES;
  }
  Cache = std::move(Fresh);
  return EFI_SUCCESS;
}

void FreeInitialValues() { gInitialValues.Clear(); }

EFI_STATUS LoadVariableCache(const VARIABLE_CACHE* Fallback) {
  if (!gVariableCache.Empty()) FreeInitialValues();
  // Emptied first, so that the values which exist only in the cache start afresh.
  for (UINT32 Index = 0; Index < gVariableCache.Size(); ++Index) {
    if (Index != VARIABLE_INDEX_PRESERVED_WORD) gVariableCache[Index] = {};
  }
  if (const EFI_STATUS Status = CreateVariableCache(gVariableCache); EFI_ERROR(Status)) {
    gVariableCache.Clear();
    return Status;
  }

  EFI_STATUS Status = EFI_SUCCESS;
  ForgetDriverStores();
  for (UINT32 Index = 0; Index < gVariableCache.Size(); ++Index) {
    VARIABLE_CACHE_ENTRY& Entry = gVariableCache[Index];
    NoteDriverHolds(Index, Entry.Bytes());
    if (Entry.Size == 0 && Fallback && !Entry.Assign(CachedBytes(*Fallback, Index))) Status = EFI_OUT_OF_RESOURCES;
    MaskDisabledOptions(Index, Entry.Bytes());
  }
  return Status;
}
