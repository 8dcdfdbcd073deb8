#include "engine/board/SignatureLists.h"

#include <algorithm>

#include "platform/base/ByteReader.h"

namespace {

constexpr EFI_GUID ACCEPTED_TYPES[] = {
    EFI_CERT_X509_GUID,
    EFI_CERT_RSA2048_GUID,
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,  // X.509 by SHA-256
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,  // X.509 by SHA-384
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,  // X.509 by SHA-512
    "C1C41626-504C-4092-ACA9-41F936934328"_guid,  // SHA-256
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,  // RSA-2048 over SHA-256
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,  // RSA-2048 over SHA-1
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,  // externally managed
};

bool IsAcceptable(const EFI_SIGNATURE_LIST& List) {
  return std::ranges::count(ACCEPTED_TYPES, List.SignatureType) > 0 &&
         List.SignatureListSize >= SIGNATURE_LIST_MIN_SIZE && List.SignatureHeaderSize == 0 && List.SignatureSize > 0;
}

}  // namespace

std::optional<UINTN> CountSignatureListEntries(ByteView Lists) {
  if (Lists.size() > SIGNATURE_LIST_MAX_SIZE) return std::nullopt;
  std::optional<UINTN> Count;
  for (ByteReader Reader{Lists}; Reader.Remaining() >= sizeof(EFI_SIGNATURE_LIST);) {
    const UINTN Remaining = Reader.Remaining();
    const auto List = Reader.Read<EFI_SIGNATURE_LIST>();
    if (List.SignatureListSize > Remaining) break;
    if (!IsAcceptable(List)) return std::nullopt;
    const UINTN Signatures = Reader.Take(List.SignatureListSize - sizeof List).size();
    Count = Count.value_or(0) + (Signatures + List.SignatureSize - 1) / List.SignatureSize;
  }
  return Count;
}
