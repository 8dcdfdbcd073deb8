// LZMA data as firmware holds it: five bytes of properties, the size, and the stream.
#pragma once

#include <optional>

#include "platform/base/Bytes.h"

// Nothing when the data is too short to be LZMA.
std::optional<UINT32> GetLzmaSize(ByteView Data);

// Output must have that size. False when the data is damaged or memory runs out.
bool DecodeLzma(ByteView Data, ByteSpan Output);
