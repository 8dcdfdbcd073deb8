// DEFLATE data, as zip archives and compressed HTTP bodies carry it, inflated by zlib.
#pragma once

#include "platform/base/Vector.h"

enum class DEFLATE_WRAPPING { Raw, Zlib, Gzip };

// The whole stream, which must end within Input, into Output. EFI_BAD_BUFFER_SIZE when it inflates to more than Limit
// bytes, EFI_CRC_ERROR when it is damaged or cut short. Output changes only on success.
EFI_STATUS InflateAll(ByteView Input, DEFLATE_WRAPPING Wrapping, UINTN Limit, ByteBuffer& Output);
