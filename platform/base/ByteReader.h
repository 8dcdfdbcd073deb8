// The bounded reader through which all outside bytes go.
#pragma once

#include "platform/base/Bytes.h"

// A read past the end fails the reader for good: it is then empty and every read gives zeroes, so a parser may read a
// whole record and ask Failed() once.
class ByteReader {
 public:
  constexpr ByteReader() = default;
  constexpr explicit ByteReader(ByteView Input) : Bytes(Input) {}
  ByteReader(const void* Data, UINTN Size) : Bytes(BytesAt(Data, Size)) {}

  bool Failed() const { return HasFailed; }
  bool Empty() const { return Remaining() == 0; }
  UINTN Position() const { return Offset; }
  UINTN Remaining() const { return Bytes.size() - Offset; }
  ByteView Rest() const { return Bytes.subspan(Offset); }

  void Fail() {
    HasFailed = true;
    Offset = Bytes.size();
  }

  // A negative length arrives here as a huge one, and fails.
  ByteView Take(UINTN Length) {
    if (Length > Remaining()) {
      Fail();
      return {};
    }
    Offset += Length;
    return Bytes.subspan(Offset - Length, Length);
  }

  // A reader over the next Length bytes, failed if this one is.
  ByteReader Sub(UINTN Length) {
    ByteReader Inner{Take(Length)};
    Inner.HasFailed = HasFailed;
    return Inner;
  }

  void Skip(UINTN Length) { Take(Length); }

  void Seek(UINTN NewPosition) {
    if (HasFailed || NewPosition > Bytes.size()) return Fail();
    Offset = NewPosition;
  }

  template <class T>
  T Read() {
    static_assert(std::is_trivially_copyable_v<T>);
    T Value{};
    if (const ByteView Field = Take(sizeof(T)); !Field.empty())
      memcpy(static_cast<void*>(&Value), Field.data(), sizeof(T));
    return Value;
  }

  // Little-endian.
  UINT8 U8() { return Read<UINT8>(); }
  UINT16 U16() { return Read<UINT16>(); }
  UINT32 U24() {
    const UINT32 Low = U16();
    return Low | UINT32{U8()} << 16;
  }
  UINT32 U32() { return Read<UINT32>(); }
  UINT64 U64() { return Read<UINT64>(); }

  UINT16 BigU16() { return __builtin_bswap16(U16()); }
  UINT32 BigU32() { return __builtin_bswap32(U32()); }

 private:
  ByteView Bytes;
  UINTN Offset = 0;
  bool HasFailed = false;
};
