// Views of raw bytes.
#pragma once

#include <cstring>
#include <span>
#include <type_traits>

#include "platform/uefi/Base.h"

using ByteView = std::span<const UINT8>;
using ByteSpan = std::span<UINT8>;

inline ByteView BytesAt(const void* Data, UINTN Size) { return {static_cast<const UINT8*>(Data), Size}; }

template <class T>
ByteView BytesOf(const T& Value) {
  static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
  return BytesAt(&Value, sizeof(T));
}

template <class T>
ByteSpan WritableBytesOf(T& Value) {
  static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
  return {reinterpret_cast<UINT8*>(&Value), sizeof(T)};
}

inline bool SameBytes(ByteView A, ByteView B) {
  return A.size() == B.size() && (A.empty() || memcmp(A.data(), B.data(), A.size()) == 0);
}

// Copies as much of Source as fits and returns that count. The two may overlap.
inline UINTN CopyBytes(ByteSpan Destination, ByteView Source) {
  const UINTN Count = Source.size() < Destination.size() ? Source.size() : Destination.size();
  if (Count > 0) memmove(Destination.data(), Source.data(), Count);
  return Count;
}

// Zeroes a secret with stores that the compiler may not drop.
inline void WipeBytes(void* Data, UINTN Size) {
  for (UINTN Index = 0; Index < Size; ++Index) static_cast<volatile UINT8*>(Data)[Index] = 0;
}
