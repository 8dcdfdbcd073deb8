// The variables that setup edits: their storage, and the caches in which their values wait for a save.
#pragma once

#include "engine/variables/VariableDescriptor.h"
#include "engine/variables/VariableIndex.h"
#include "platform/base/Pool.h"
#include "platform/base/Vector.h"

// Board code is shown the cache, so the layout is fixed: a pointer and a size. An entry not yet loaded has size 0.
struct VARIABLE_CACHE_ENTRY {
  PoolPtr<UINT8> Data;
  UINTN Size = 0;

  ByteSpan Bytes() const { return {Data.Get(), Size}; }

  void Adopt(ByteBuffer Value);

  // Both leave the entry as it was when memory runs out. Growing adds zeros and never shrinks.
  [[nodiscard]] bool Assign(ByteView Value);
  [[nodiscard]] bool Grow(UINTN NewSize);
};

// One entry for each variable index. A cache that does not exist is empty; one may lag behind the variable list.
using VARIABLE_CACHE = Vector<VARIABLE_CACHE_ENTRY>;

extern VARIABLE_CACHE gVariableCache;  // the values being edited
extern VARIABLE_CACHE gStdDefaultCache;
extern VARIABLE_CACHE gMfgDefaultCache;
extern bool gVariablesChanged;

// Gives each cache that exists one entry for each variable of the list; new entries are empty.
EFI_STATUS ResizeVariableCaches();

// The entry's bytes, in place; none when the cache has no such entry.
ByteSpan CachedBytes(const VARIABLE_CACHE& Cache, UINT32 Index);

// Storage: NVRAM or the owning driver. An absent variable is empty. A write refreshes the cache entry; it gives
// EFI_WARN_WRITE_FAILURE when the driver kept other bytes than it was given.
ByteBuffer GetVariableByIndex(UINT32 Index);
EFI_STATUS SetVariableByIndex(UINT32 Index, const void* Data, UINTN Size);

// Reads zero-fill what lies beyond the value. The language is read and written as a UINT16 index into gLanguages.
EFI_STATUS GetCachedVariableData(UINT32 Index, UINT32 Offset, UINTN Size, void* Buffer, bool FromStdDefaults = false);

// A user's edit: runs the changed hook and sets gVariablesChanged; the language also goes to NVRAM at once. A write to
// one of the three orders is one UINT16 element.
EFI_STATUS SetCachedVariableData(UINT32 Index, UINT32 Offset, UINTN Size, const void* Buffer);
EFI_STATUS SetCachedVariableDataNoNotify(UINT32 Index, UINT32 Offset, UINTN Size, const void* Buffer);

// Raw access to any cache. A read loads an empty entry from storage first; a write grows the entry.
EFI_STATUS ReadVariableCacheEntry(VARIABLE_CACHE& Cache, UINT32 Index, UINT32 Offset, UINTN Size, void* Buffer);
EFI_STATUS WriteVariableCacheEntry(VARIABLE_CACHE& Cache, UINT32 Index, UINT32 Offset, UINTN Size, const void* Buffer);

// The cached value, cut to MaxSize unless that is 0; empty when there is none.
ByteBuffer GetCachedVariableCopy(UINT32 Index, UINTN MaxSize = 0);

// The cached value, or else the stored one.
ByteBuffer GetVariableValueCopy(UINT32 Index);

// Reloads one entry from storage; an absent variable leaves it as it was.
void RefreshCachedVariable(UINT32 Index);

// Fills Cache from the snapshot of the stored values, which FreeInitialValues drops.
EFI_STATUS CreateVariableCache(VARIABLE_CACHE& Cache);
void FreeInitialValues();

// Rebuilds gVariableCache from storage. Absent variables take their value from Fallback.
EFI_STATUS LoadVariableCache(const VARIABLE_CACHE* Fallback = nullptr);

// Parses the forms, builds the defaults and loads the cache, with the drivers' callbacks in between.
EFI_STATUS LoadSetupValues();
