// Formatted print into UTF-16 text.
//
// Conversions: %s UTF-16, %a %S ASCII, %c, %g %G pointer to a GUID, %r status, %d %i %x %X (32 bits; with l 64).
// A number takes a 0 flag and a width, which may be *.
#pragma once

#include <array>
#include <span>
#include <type_traits>

#include "platform/base/Pool.h"
#include "platform/uefi/Base.h"

// One argument: an integer, an enumerator or a pointer. A format that asks for more than it was given prints 0 or
// nothing.
struct PRINT_ARGUMENT {
  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T> PRINT_ARGUMENT(T Value) : Number(static_cast<UINT64>(Value)) {}
  PRINT_ARGUMENT(const void* Value) : Number(reinterpret_cast<UINTN>(Value)), Pointer(Value) {}
  template <class T>
  PRINT_ARGUMENT(const PoolPtr<T>& Value) : PRINT_ARGUMENT(Value.Get()) {}

  UINT64 Number;
  const void* Pointer = nullptr;
};
using PrintArguments = std::span<const PRINT_ARGUMENT>;

// Count is the buffer's size in characters, terminator included; 0 means no limit. Returns the characters written, or
// all ones without a buffer or a format.
UINTN WideVSPrint(CHAR16* Buffer, UINTN Count, const CHAR16* Format, PrintArguments Arguments);

// The whole result in a buffer of its own; null without memory or a format.
PoolString WideVFormat(const CHAR16* Format, PrintArguments Arguments);

template <class... T>
UINTN WideSPrint(CHAR16* Buffer, UINTN Count, const CHAR16* Format, const T&... Arguments) {
  return WideVSPrint(Buffer, Count, Format, std::array<PRINT_ARGUMENT, sizeof...(T)>{Arguments...});
}

template <UINTN Count, class... T>
UINTN WideSPrint(CHAR16 (&Buffer)[Count], const CHAR16* Format, const T&... Arguments) {
  return WideSPrint(Buffer, Count, Format, Arguments...);
}

template <class... T>
PoolString WideFormat(const CHAR16* Format, const T&... Arguments) {
  return WideVFormat(Format, std::array<PRINT_ARGUMENT, sizeof...(T)>{Arguments...});
}

// Null for a status without a name.
const CHAR8* GetStatusName(EFI_STATUS Status);
