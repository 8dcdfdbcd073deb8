// Builds packets, files and variables byte by byte.
#pragma once

#include "platform/base/Vector.h"

// When memory runs out the writer fails for good, so a builder may write everything and ask Failed() once.
class ByteWriter {
 public:
  bool Failed() const { return HasFailed; }
  UINTN Size() const { return Buffer.Size(); }
  ByteView View() const { return Buffer.Span(); }

  // Empty when the writer failed.
  ByteBuffer Finish() { return HasFailed ? ByteBuffer{} : std::move(Buffer); }

  ByteWriter& Bytes(ByteView Data) {
    HasFailed = HasFailed || !Buffer.AppendAll(Data);
    return *this;
  }

  ByteWriter& Zeroes(UINTN Count) {
    HasFailed = HasFailed || !Buffer.Resize(Size() + Count);
    return *this;
  }

  template <class T>
  ByteWriter& Write(const T& Value) {
    return Bytes(BytesOf(Value));
  }

  // Little-endian.
  ByteWriter& U8(UINT8 Value) { return Write(Value); }
  ByteWriter& U16(UINT16 Value) { return Write(Value); }
  ByteWriter& U32(UINT32 Value) { return Write(Value); }
  ByteWriter& U64(UINT64 Value) { return Write(Value); }

  ByteWriter& BigU16(UINT16 Value) { return U16(__builtin_bswap16(Value)); }
  ByteWriter& BigU32(UINT32 Value) { return U32(__builtin_bswap32(Value)); }

  // Overwrites a field written earlier, such as a length.
  template <class T>
  void Patch(UINTN Position, const T& Value) {
    if (Position > Size() || sizeof(T) > Size() - Position) HasFailed = true;
    if (!HasFailed) memcpy(Buffer.Data() + Position, &Value, sizeof(T));
  }

 private:
  ByteBuffer Buffer;
  bool HasFailed = false;
};
