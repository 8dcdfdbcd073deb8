// Reading the ASCII text that servers send. Nothing here relies on a terminator.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/Bytes.h"

using AsciiView = std::string_view;

inline AsciiView AsAscii(ByteView Bytes) { return {reinterpret_cast<const CHAR8*>(Bytes.data()), Bytes.size()}; }
inline ByteView AsBytes(AsciiView Text) { return BytesAt(Text.data(), Text.size()); }

// The text before and after the first Separator. Without one, Before is all of it.
struct AsciiSplit {
  AsciiView Before;
  AsciiView After;
  bool Found;
};
AsciiSplit SplitAt(AsciiView Text, AsciiView Separator);

// Without leading and trailing spaces, tabs and line ends.
AsciiView TrimBlanks(AsciiView Text);

bool SameIgnoringCase(AsciiView A, AsciiView B);

// Removes the leading digits from Text. Nothing when there are none, or their value is too large.
std::optional<UINT64> TakeDecimal(AsciiView& Text);
