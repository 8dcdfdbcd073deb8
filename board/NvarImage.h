// Writes the NVAR images in which the board publishes its default values.
#pragma once

#include <initializer_list>

#include "platform/base/Vector.h"

namespace Board {

struct NVAR_VARIABLE {
  const CHAR16* Name;
  EFI_GUID Guid;
  ByteView Data;
};

// Empty when memory runs out or a variable is too large for a record.
ByteBuffer BuildNvarImage(std::initializer_list<NVAR_VARIABLE> Variables);

}  // namespace Board
