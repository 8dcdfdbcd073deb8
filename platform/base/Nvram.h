// Reading and writing NVRAM variables.
#pragma once

#include <optional>

#include "platform/base/Vector.h"
#include "platform/uefi/SystemTable.h"

// Reads the whole variable into Value, which is empty after a failure. Returns the firmware's status.
EFI_STATUS GetVariableRealloc(const CHAR16* Name, const EFI_GUID& Guid, ByteBuffer& Value,
                              UINT32* Attributes = nullptr);

// Empty when the variable is absent or cannot be read.
ByteBuffer ReadNvramVariable(const CHAR16* Name, const EFI_GUID& Guid, UINT32* Attributes = nullptr);

// A variable that holds ASCII text, always terminated; null when it is absent.
PoolPtr<CHAR8> ReadNvramText(const CHAR16* Name, const EFI_GUID& Guid);

// No bytes delete the variable.
EFI_STATUS WriteNvramVariable(const CHAR16* Name, const EFI_GUID& Guid, UINT32 Attributes, ByteView Value);

// Nothing when the variable is absent or longer than T; a shorter one is padded with zeros.
template <class T>
std::optional<T> ReadNvramValue(const CHAR16* Name, const EFI_GUID& Guid) {
  T Value{};
  UINTN Size = sizeof Value;
  if (EFI_ERROR(gRT->GetVariable(Name, &Guid, nullptr, &Size, &Value))) return std::nullopt;
  return Value;
}

template <class T>
EFI_STATUS WriteNvramValue(const CHAR16* Name, const EFI_GUID& Guid, UINT32 Attributes, const T& Value) {
  return WriteNvramVariable(Name, Guid, Attributes, BytesOf(Value));
}
