// Reader of a variable-store image in the NVAR format, in which the firmware keeps its default values.
#pragma once

#include <optional>

#include "platform/base/Bytes.h"

// The newest data of a variable, in place in the image; nothing when the image lacks it. Damaged records are skipped.
std::optional<ByteView> NvarGetVariable(ByteView Image, const CHAR16* Name, const EFI_GUID& Guid);
