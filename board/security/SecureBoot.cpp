// What the driver needs in order to tell the state of the secure-boot keys.

#include "platform/services/SecureBoot.h"

#include <algorithm>

#include "board/Services.h"
#include "board/security/Sha256.h"
#include "platform/base/Nvram.h"
#include "platform/base/Protocol.h"

namespace Board {
namespace {

EFI_STATUS EFIAPI Hash(DIGITAL_SIGNATURE_PROTOCOL*, const EFI_GUID* Algorithm, UINTN Count, const UINT8* const* Pieces,
                       const UINTN* Sizes, UINT8* Result) {
  if (*Algorithm != EFI_HASH_ALGORITHM_SHA256_GUID) return EFI_UNSUPPORTED;
  Vector<ByteView> Views;
  if (!Views.Resize(Count)) return EFI_OUT_OF_RESOURCES;
  for (UINTN Index = 0; Index < Count; ++Index) Views[Index] = {Pieces[Index], Sizes[Index]};
  std::ranges::copy(Sha256(Views.Span()), Result);
  return EFI_SUCCESS;
}

DIGITAL_SIGNATURE_PROTOCOL gSignatures{Hash};

}  // namespace

// The driver looks closer only when it has loaded values.
EFI_STATUS PublishKeyPresence() {
  SECURE_VAR_PRESENT Present;
  std::ranges::transform(KEY_DATABASES, Present.States, [](const VARIABLE_ID& Database) {
    const bool Exists = !ReadNvramVariable(Database.Name, Database.Guid).Empty();
    return Exists ? KEY_DATABASE_STATE::Present : KEY_DATABASE_STATE::Absent;
  });
  return WriteNvramValue(Present.Name, Present.Guid, VARIABLE_BS, Present);
}

EFI_STATUS InstallHashService() { return PublishProtocol(&gSignatures); }

}  // namespace Board
