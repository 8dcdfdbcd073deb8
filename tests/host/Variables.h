// The host firmware's variable store, seen from outside. It is empty at power-on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Bytes.h"
#include "platform/uefi/SystemTable.h"

namespace Host {

using Bytes = std::vector<UINT8>;

inline Bytes ToBytes(ByteView View) { return {View.begin(), View.end()}; }

// Stores a variable whatever the rules and the injected failures say. No data deletes it.
void PutVariable(std::u16string_view Name, const EFI_GUID& Guid, ByteView Data, UINT32 Attributes = VARIABLE_NV_BS_RT);

// Empty, and 0, when there is no such variable.
Bytes VariableBytes(std::u16string_view Name, const EFI_GUID& Guid);
UINT32 VariableAttributes(std::u16string_view Name, const EFI_GUID& Guid);

inline bool HasVariable(std::u16string_view Name, const EFI_GUID& Guid) { return VariableAttributes(Name, Guid) != 0; }

// Nothing unless the variable has the size of T.
template <class T>
std::optional<T> VariableAs(std::u16string_view Name, const EFI_GUID& Guid) {
  const Bytes Data = VariableBytes(Name, Guid);
  if (Data.size() != sizeof(T)) return std::nullopt;
  T Value;
  CopyBytes(WritableBytesOf(Value), Data);
  return Value;
}

// The names that SetVariable has stored or deleted, in order. A test may clear the list.
std::vector<std::u16string>& VariableWrites();

// SetVariable answers Status for this name from now on; EFI_SUCCESS ends it.
void RefuseVariableWrites(std::u16string_view Name, EFI_STATUS Status = EFI_DEVICE_ERROR);

// After Successes more calls of SetVariable, the next Failures fail. FailVariableWrites(0, 0) ends it.
void FailVariableWrites(UINTN Successes = 0, UINTN Failures = SIZE_MAX);

}  // namespace Host
