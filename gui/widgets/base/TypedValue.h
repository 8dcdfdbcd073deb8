// The value of a question as a widget holds it, and its conversions to and from text.
#pragma once

#include <optional>

#include "platform/base/Text.h"
#include "platform/base/Vector.h"
#include "platform/uefi/SystemTable.h"

enum VALUE_KIND : UINT8 {
  VALUE_KIND_NONE,
  VALUE_KIND_UINT8 = 101,
  VALUE_KIND_UINT16,
  VALUE_KIND_UINT32,
  VALUE_KIND_UINT64,
  VALUE_KIND_STRING,
  VALUE_KIND_OPTION,  // the index of the chosen option
  VALUE_KIND_BOOLEAN,
  VALUE_KIND_DATE,  // an EFI_TIME, as are the two kinds of time
  VALUE_KIND_TIME,
  VALUE_KIND_INT8,
  VALUE_KIND_INT16,
  VALUE_KIND_INT32,
  VALUE_KIND_INT64,
  VALUE_KIND_PASSWORD,
  VALUE_KIND_STATIC_STRING,  // shown, never parsed
  VALUE_KIND_SHORT_TIME,     // without the seconds
  VALUE_KIND_ID_LIST = 202,  // the UINT16 ids of an ordered list's rows
};

constexpr bool IsSignedKind(VALUE_KIND Kind) { return Kind >= VALUE_KIND_INT8 && Kind <= VALUE_KIND_INT64; }
constexpr bool IsIntegerKind(VALUE_KIND Kind) {
  return IsSignedKind(Kind) || (Kind >= VALUE_KIND_UINT8 && Kind <= VALUE_KIND_UINT64);
}

// The display flags of a numeric question.
enum class DisplayFormat : UINT8 { SignedDecimal = 0x00, UnsignedDecimal = 0x10, Hexadecimal = 0x20 };

// Owns its bytes and wipes them, since they may be a password. No reading of it can pass their end. A value that could
// not get its memory is no value (false).
class TypedValue {
 public:
  TypedValue() = default;
  TypedValue(TypedValue&&) = default;
  TypedValue& operator=(TypedValue&& Other);
  ~TypedValue() { WipeBytes(Storage.Data(), Storage.Size()); }

  static TypedValue FromBytes(ByteView Bytes);
  static TypedValue FromText(TextView Text) { return FromBytes(BytesAt(Text.data(), Text.size() * sizeof(CHAR16))); }
  // An integer of any kind, an option index, a boolean.
  static TypedValue FromNumber(UINT64 Number) { return FromBytes(BytesOf(Number)); }
  static TypedValue FromTime(const EFI_TIME& Time) { return FromBytes(BytesOf(Time)); }
  TypedValue Clone() const { return *this ? FromBytes(Bytes()) : TypedValue{}; }

  explicit operator bool() const { return !Storage.Empty(); }
  ByteView Bytes() const { return Storage.Span().first(*this ? Storage.Size() - TERMINATOR_SIZE : 0); }
  // Always terminated; empty for no value.
  const CHAR16* Text() const { return *this ? reinterpret_cast<const CHAR16*>(Storage.Data()) : u""; }
  std::span<const UINT16> Ids() const;

  // The first bytes as a T; those that are lacking read as zero.
  template <class T>
  T As() const {
    T Result = {};
    CopyBytes(WritableBytesOf(Result), Bytes());
    return Result;
  }

 private:
  static constexpr UINTN TERMINATOR_SIZE = 3;  // ends a text of an odd size too

  ByteBuffer Storage;
};

// Reads the kind's width, and extends it by the kind's sign. Nothing for a kind that is no integer.
std::optional<INT64> ReadInteger(const TypedValue& Value, VALUE_KIND Kind);

// Null for no value, for a kind without a text, and without memory.
PoolString ValueToText(const TypedValue& Value, VALUE_KIND Kind, DisplayFormat Format = DisplayFormat::SignedDecimal);
PoolString IntegerToText(INT64 Number, DisplayFormat Format);
// Kind is the date or one of the two times.
PoolString TimeToText(const EFI_TIME& Time, VALUE_KIND Kind);

// An integer always has 64 bits, whatever the kind. No value when the text is not acceptable or the kind is not typed.
TypedValue TextToValue(TextView Text, VALUE_KIND Kind, DisplayFormat Format);
std::optional<UINT64> TextToInteger(TextView Text, DisplayFormat Format);

// The characters of the number's text, with its sign; but 0 has none.
UINT16 CountDigits(INT64 Number, DisplayFormat Format);
