// Conversions between numbers, ASCII and UTF-16 text. Pool results are null when memory runs out.
#pragma once

#include <optional>

#include "platform/base/Text.h"

PoolPtr<CHAR8> DuplicateAsciiString(std::string_view Text);

// Keeps the low byte of each character.
PoolPtr<CHAR8> ConvertToAsciiString(const CHAR16* Text);

// Takes the first entry off a list separated by ';', such as a list of languages.
std::string_view TakeListEntry(std::string_view& List);

// Of either case.
std::optional<UINT8> HexDigitValue(CHAR16 Character);

enum class NUMBER_BASE { Decimal, Hexadecimal, SignedDecimal };

// Stops at the first character that is no digit.
UINT64 StringToNumber(const CHAR16* Text, NUMBER_BASE Base);
