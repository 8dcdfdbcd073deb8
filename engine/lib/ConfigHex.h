// The hexadecimal encodings of HII configuration strings. Text results are null when memory runs out.
#pragma once

#include "platform/base/Pool.h"
#include "platform/base/Vector.h"

// Both decode the leading hex digits of Text into Value, which takes the size they need: none gives an empty Value.
// A number has its most significant digit first and becomes little-endian; a character has four digits.
EFI_STATUS HexToNumberBuffer(const CHAR16* Text, ByteBuffer& Value);
EFI_STATUS HexToUnicodeBuffer(const CHAR16* Text, ByteBuffer& Value);

// Little-endian bytes as a number, in upper case.
PoolString NumberBufferToHex(ByteView Data);

// A question's value in upper case: a number up to 8 bytes, else UTF-16 text.
PoolString ValueToConfigHex(ByteView Data);

// In lower case: four digits a character; two digits a byte, in stored order.
PoolString UnicodeToConfigHex(const CHAR16* String);
PoolString BytesToConfigHex(ByteView Data);

// Turns a configuration response into the request for the same elements.
void RemoveConfigValues(CHAR16* Config);

// Makes Data the form browser's current value of a varstore.
EFI_STATUS SetBrowserData(ByteView Data, const EFI_GUID& VariableGuid, const CHAR16* VariableName);
