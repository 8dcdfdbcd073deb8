// The NVAR variable-store format, in which a board publishes its default values.
//
// Records follow one another: a header; unless data-only, a GUID or a GUID index and a terminated name; the data; and
// perhaps an extended header. The table of indexed GUIDs grows down from the end of the image.
#pragma once

#include "platform/uefi/Base.h"

constexpr UINT32 NVAR_SIGNATURE = 0x5241564E;  // "NVAR"
constexpr UINT32 NVAR_NO_NEXT = 0xFFFFFF;
constexpr UINT16 NVAR_ERASED_SIZE = 0xFFFF;
constexpr UINT8 NVAR_ERASED_FLAGS = 0xFF;

enum NVAR_FLAGS : UINT8 {
  NVAR_FLAG_ASCII_NAME = 0x02,
  NVAR_FLAG_INLINE_GUID = 0x04,
  NVAR_FLAG_DATA_ONLY = 0x08,  // a newer version, reached through Next
  NVAR_FLAG_EXTENDED_HEADER = 0x10,
  NVAR_FLAG_VALID = 0x80,
};

struct [[gnu::packed]] NVAR_HEADER {
  UINT32 Signature;
  UINT16 Size;       // of the whole record
  UINT32 Next : 24;  // from this record to the variable's next version
  UINT32 Flags : 8;
};
static_assert(sizeof(NVAR_HEADER) == 10);

// An extended header begins with a byte of flags and ends with its own size.
constexpr UINTN NVAR_MIN_EXTENDED_SIZE = sizeof(UINT8) + sizeof(UINT16);
constexpr UINT8 NVAR_EXTENDED_CHECKSUM = 0x01;
