#include "platform/base/Text.h"

TextView ViewOfField(std::span<const CHAR16> Field) {
  UINTN Length = 0;
  while (Length < Field.size() && Field[Length] != 0) ++Length;
  return {Field.data(), Length};
}

bool CopyText(std::span<CHAR16> Destination, TextView Source) {
  if (Destination.empty()) return false;
  const bool Fits = Source.size() < Destination.size();
  const UINTN Length = Fits ? Source.size() : Destination.size() - 1;
  if (Length > 0) memmove(Destination.data(), Source.data(), Length * sizeof(CHAR16));
  Destination[Length] = 0;
  return Fits;
}

PoolString DuplicateText(TextView Text) { return JoinText({Text}); }

PoolString JoinText(std::initializer_list<TextView> Pieces) {
  UINTN Length = 0;
  for (const TextView Piece : Pieces) Length += Piece.size();
  PoolString Joined = AllocArray<CHAR16>(Length + 1);
  if (!Joined) return nullptr;
  CHAR16* Next = Joined.Get();
  for (const TextView Piece : Pieces) {
    for (const CHAR16 Char : Piece) *Next++ = Char;
  }
  return Joined;
}

PoolString WidenAscii(std::string_view Text) {
  PoolString Wide = AllocArray<CHAR16>(Text.size() + 1);
  for (UINTN Index = 0; Wide && Index < Text.size(); ++Index) Wide[Index] = static_cast<UINT8>(Text[Index]);
  return Wide;
}

SecretText::SecretText(UINTN Characters)
    : Buffer(AllocArray<CHAR16>(Characters + 1)), Count(Buffer ? Characters + 1 : 0) {}

SecretText::SecretText(TextView Text) : SecretText(Text.size()) { CopyText(Field(), Text); }

SecretText& SecretText::operator=(SecretText&& Other) {
  if (this == &Other) return *this;
  Reset();
  Buffer = std::move(Other.Buffer);
  Count = std::exchange(Other.Count, 0);
  return *this;
}

void SecretText::Reset() {
  WipeBytes(Buffer.Get(), std::exchange(Count, 0) * sizeof(CHAR16));
  Buffer.Reset();
}
