// The user's own defaults: an image of the cached values, kept in one variable.
#include <algorithm>
#include <limits>

#include "engine/hooks/Hooks.h"
#include "engine/variables/Defaults.h"
#include "engine/variables/Save.h"
#include "platform/base/ByteReader.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/Text.h"

namespace {

// The image is a UINT32 count and that many of these, each followed by its value.
struct [[gnu::packed]] USER_DEFAULTS_ENTRY {
  UINT32 VariableIndex;
  UINT16 DataSize;
  EFI_GUID VendorGuid;
  CHAR16 Name[VARIABLE_NAME_LENGTH];
};
static_assert(sizeof(USER_DEFAULTS_ENTRY) == 102);

constexpr UINT32 LEFT_OUT[] = {VARIABLE_INDEX_USER_DEFAULTS,     VARIABLE_INDEX_CALLBACK_ITEMS,
                               VARIABLE_INDEX_BOOT_ORDER,        VARIABLE_INDEX_LEGACY_DEV_ORDER,
                               VARIABLE_INDEX_BOOT_OPTION_COUNT, VARIABLE_INDEX_BOOT_MENU_COUNT};

USER_DEFAULTS_ENTRY EntryFor(UINT32 Index, UINT16 DataSize) {
  const VARIABLE_DESCRIPTOR& Variable = gVariableList[Index];
  USER_DEFAULTS_ENTRY Entry{Index, DataSize, Variable.VendorGuid, {}};
  const TextView Name = ViewOfField(Variable.Name);
  for (UINTN Position = 0; Position < Name.size(); ++Position) Entry.Name[Position] = Name[Position];
  return Entry;
}

bool Names(const USER_DEFAULTS_ENTRY& Entry, UINT32 Index) {
  if (Index >= GetVariableCount()) return false;
  CHAR16 Name[VARIABLE_NAME_LENGTH];
  memcpy(Name, Entry.Name, sizeof Name);
  return Entry.VendorGuid == gVariableList[Index].VendorGuid &&
         ViewOfField(Name) == ViewOfField(gVariableList[Index].Name);
}

// The indexes of other drivers' variables change with the drivers that are present.
ByteSpan FindCachedValue(const USER_DEFAULTS_ENTRY& Entry) {
  const ByteSpan AtSameIndex = CachedBytes(gVariableCache, Entry.VariableIndex);
  if (Names(Entry, Entry.VariableIndex) && AtSameIndex.size() == Entry.DataSize) return AtSameIndex;
  for (UINT32 Index = 0; Index < GetVariableCount(); ++Index) {
    if (Names(Entry, Index) && gVariableList[Index].Size == Entry.DataSize) return CachedBytes(gVariableCache, Index);
  }
  return {};
}

}  // namespace

EFI_STATUS SaveUserDefaults() {
  ByteWriter Image;
  UINT32 Count = 0;
  Image.U32(Count);
  for (UINT32 Index = 0; Index < GetVariableCount(); ++Index) {
    const ByteView Value = CachedBytes(gVariableCache, Index);
    if (std::ranges::count(LEFT_OUT, Index) > 0 || Value.size() > std::numeric_limits<UINT16>::max()) continue;
    // The nameless variables hold the values of questions without storage, which are never saved.
    if (!Value.empty() && gVariableList[Index].Name[0] == 0) continue;
    Image.Write(EntryFor(Index, Value.size())).Bytes(Value);
    ++Count;
  }
  Image.Patch(0, Count);
  if (Image.Failed()) return EFI_OUT_OF_RESOURCES;
  return SetVariableByIndex(VARIABLE_INDEX_USER_DEFAULTS, Image.View().data(), Image.Size());
}

void RestoreUserDefaults() {
  ByteReader Image{CachedBytes(gVariableCache, VARIABLE_INDEX_USER_DEFAULTS)};
  if (Image.Empty()) return;
  for (UINT32 Count = Image.U32(); Count > 0; --Count) {
    const auto Entry = Image.Read<USER_DEFAULTS_ENTRY>();
    const ByteView Value = Image.Take(Entry.DataSize);
    if (Image.Failed()) break;
    // A language code is as long as it is, so the record's own length stands.
    if (Entry.VariableIndex == VARIABLE_INDEX_LANGUAGE && Names(Entry, VARIABLE_INDEX_LANGUAGE)) {
      if (!Value.empty() && gVariableCache.Size() > VARIABLE_INDEX_LANGUAGE)
        (void)gVariableCache[VARIABLE_INDEX_LANGUAGE].Assign(Value);
      continue;
    }
    if (const ByteSpan Cached = FindCachedValue(Entry); Cached.size() >= Value.size()) CopyBytes(Cached, Value);
  }
  InvokeHooks(ORV_HOOK_USER_DEFAULTS_RESTORED);
  gResetRequired = true;
}
