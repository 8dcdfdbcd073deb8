// The signature lists of the secure-boot key databases.
#pragma once

#include <optional>

#include "platform/base/Bytes.h"

struct [[gnu::packed]] EFI_SIGNATURE_LIST {
  EFI_GUID SignatureType;
  UINT32 SignatureListSize;
  UINT32 SignatureHeaderSize;
  UINT32 SignatureSize;
};

inline constexpr EFI_GUID EFI_CERT_X509_GUID = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
inline constexpr EFI_GUID EFI_CERT_RSA2048_GUID = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;

constexpr UINTN SIGNATURE_LIST_MIN_SIZE = sizeof(EFI_SIGNATURE_LIST) + sizeof(EFI_GUID) + 1;
constexpr UINTN SIGNATURE_LIST_MAX_SIZE = 0x20000;

// The number of signatures in a sequence of lists. Nothing when a list is malformed or of an unknown type, or when
// there is no whole list; a cut-off list after whole ones is passed over.
std::optional<UINTN> CountSignatureListEntries(ByteView Lists);
