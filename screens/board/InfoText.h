// What the texts about the board have in common: their colours and their length.
#pragma once

#include "engine/lib/Print.h"

inline constexpr CHAR16 ESCAPE_GREY[] = u"\x1B[;37;m";
inline constexpr CHAR16 ESCAPE_WHITE[] = u"\x1B[;45;m";
inline constexpr CHAR16 ESCAPE_RED[] = u"\x1B[;42;m";
inline constexpr CHAR16 NOT_AVAILABLE[] = u"N/A";

constexpr UINTN INFO_TEXT_CHARACTERS = 81;

// Cuts what does not fit. Null without memory.
template <class... T>
PoolString FormatInfoText(const CHAR16* Format, const T&... Arguments) {
  PoolString Text = AllocArray<CHAR16>(INFO_TEXT_CHARACTERS);
  if (Text) WideSPrint(Text.Get(), INFO_TEXT_CHARACTERS, Format, Arguments...);
  return Text;
}
