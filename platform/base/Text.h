// NUL-terminated UTF-16 text. A null pointer reads as the empty text everywhere.
#pragma once

#include <string_view>

#include "platform/base/Bytes.h"
#include "platform/base/Pool.h"

using TextView = std::u16string_view;

inline TextView ViewOf(const CHAR16* Text) { return Text ? TextView{Text} : TextView{}; }
inline TextView ViewOf(const PoolString& Text) { return ViewOf(Text.Get()); }

// The text in a fixed field, which may lack its terminator.
TextView ViewOfField(std::span<const CHAR16> Field);

inline UINTN TextLength(const CHAR16* Text) { return ViewOf(Text).size(); }

// In bytes, with the terminator.
inline UINTN TextSize(const CHAR16* Text) { return (TextLength(Text) + 1) * sizeof(CHAR16); }

inline bool SameText(const CHAR16* A, const CHAR16* B) { return ViewOf(A) == ViewOf(B); }

constexpr CHAR16 ToUpperAscii(CHAR16 Char) { return Char >= u'a' && Char <= u'z' ? Char - u'a' + u'A' : Char; }
constexpr CHAR16 ToLowerAscii(CHAR16 Char) { return Char >= u'A' && Char <= u'Z' ? Char - u'A' + u'a' : Char; }

// Copies what fits, always terminates, and tells whether all of it fitted.
bool CopyText(std::span<CHAR16> Destination, TextView Source);

PoolString DuplicateText(TextView Text);
inline PoolString DuplicateText(const CHAR16* Text) { return DuplicateText(ViewOf(Text)); }
PoolString JoinText(std::initializer_list<TextView> Pieces);
PoolString WidenAscii(std::string_view Text);

// A pool buffer of characters that is wiped whole when it is freed: for passwords.
class SecretText {
 public:
  SecretText() = default;
  // Room for Characters and a terminator, all zero.
  explicit SecretText(UINTN Characters);
  explicit SecretText(TextView Text);
  SecretText(SecretText&& Other) { *this = std::move(Other); }
  SecretText& operator=(SecretText&& Other);
  ~SecretText() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(Buffer); }
  CHAR16* Get() const { return Buffer.Get(); }
  TextView View() const { return ViewOfField(Field()); }
  // The whole buffer, with the terminator's place.
  std::span<CHAR16> Field() const { return {Buffer.Get(), Count}; }
  void Reset();

 private:
  PoolString Buffer;
  UINTN Count = 0;
};

// A plain record that is wiped when it goes out of scope.
template <class T>
struct Secret {
  T Value{};
  ~Secret() { WipeBytes(&Value, sizeof(T)); }
};
